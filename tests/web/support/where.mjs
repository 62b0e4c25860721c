// Where the tests find the page and put what they report: the browser build's page folder
// (MAKEOVER_WEB_PAGE, default build-web/web) and a folder for frames that differ and for the
// figures measured (MAKEOVER_WEB_REPORT, default build-web/browser-tests).
import {mkdirSync} from 'node:fs';
import path from 'node:path';

import {root} from './native.mjs';

export function pageFolder() {
  return process.env.MAKEOVER_WEB_PAGE || path.join(root, 'build-web/web');
}

export function reportFolder() {
  const folder = process.env.MAKEOVER_WEB_REPORT || path.join(root, 'build-web/browser-tests');
  mkdirSync(folder, {recursive: true});
  return folder;
}

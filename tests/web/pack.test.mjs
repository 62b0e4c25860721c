// The page's content pack, written by the generator built for node, holds the very pictures and
// particle files of the desktop's (build/assets), which the page's frames are held to. The MP3
// encoder's floating point may round a sound otherwise; the sounds are only asked to be there.
import assert from 'node:assert/strict';
import {readFileSync, readdirSync} from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';

import {root} from './support/native.mjs';
import {pageFolder} from './support/where.mjs';

const desktop = path.join(root, 'build/assets');
const page = path.join(path.dirname(pageFolder()), 'assets');

test('the page\'s pack has the desktop\'s files, its pictures and particle files byte for byte', () => {
  const names = readdirSync(desktop).sort();
  assert.deepEqual(readdirSync(page).sort(), names);
  const differing = names.filter((name) => !/\.(mp3|wav)$/.test(name))
      .filter((name) => !readFileSync(path.join(page, name)).equals(readFileSync(path.join(desktop, name))));
  assert.deepEqual(differing, []);
});

// The content checker's contact sheet of the placeholder pack, as a team opens it: from a local
// file, with no server, in Chromium, where every picture it links is drawn (each thumbnail, each
// screen and each played-through script's screenshot), every sound has its player, and each
// screen's outlines lie over its picture.
import assert from 'node:assert/strict';
import {execFile} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {pathToFileURL} from 'node:url';
import {promisify} from 'node:util';
import {after, before, test} from 'node:test';

import {launchChromium} from './support/browser.mjs';
import {root} from './support/native.mjs';

const run = promisify(execFile);

const checker = process.env.MAKEOVER_ASSETS_CHECK || path.join(root, 'build/bin/makeover-assets');
const pack = process.env.MAKEOVER_ASSETS || path.join(root, 'build/assets');

let folder;
let browser;

before(async () => {
  folder = mkdtempSync(path.join(tmpdir(), 'makeover-sheet-'));
  await run(checker, ['check', pack, '--html', folder], {maxBuffer: 16 << 20});
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  if (folder) rmSync(folder, {recursive: true, force: true});
});

test('the contact sheet opens from a file and every picture on it is drawn', async (t) => {
  const page = await browser.newPage();
  try {
    await page.goto(pathToFileURL(path.join(folder, 'index.html')).href, {waitUntil: 'load', timeout: 120000});
    const pictures = await page.evaluate(() =>
      [...document.images].map((img) => ({src: img.getAttribute('src'), complete: img.complete, width: img.naturalWidth})));
    t.diagnostic(`${pictures.length} pictures`);
    assert.ok(pictures.length > 1600, `only ${pictures.length} pictures on the sheet`);
    const undrawn = pictures.filter((p) => !p.complete || p.width === 0).map((p) => p.src);
    assert.deepEqual(undrawn, []);

    const screens = await page.evaluate(() => [...document.querySelectorAll('.shot')].map((shot) => ({
      drawn: shot.querySelector('img')?.naturalWidth > 0,
      boxes: shot.querySelectorAll('.box').length,
      inside: [...shot.querySelectorAll('.box')].every((box) => {
        const b = box.getBoundingClientRect(), s = shot.getBoundingClientRect();
        return b.right > s.left && b.left < s.right && b.bottom > s.top && b.top < s.bottom;
      }),
    })));
    assert.equal(screens.length, 7);
    for (const [i, s] of screens.entries()) {
      assert.ok(s.drawn, `screen ${i} is not drawn`);
      assert.ok(s.boxes > 0, `screen ${i} has no touch box outlined`);
      assert.ok(s.inside, `screen ${i} has a box off its picture`);
    }

    const sounds = await page.evaluate(() => [...document.querySelectorAll('audio')].map((a) => a.getAttribute('src')));
    assert.equal(sounds.length, 9);
  } finally {
    await page.close();
  }
});

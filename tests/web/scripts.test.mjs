// Every script of scripts/ played on the game's page in Chromium, frame by frame with real mouse
// or touch input, held to the desktop player (`makeover --headless --renderer gles`) playing the
// same script: each screenshot and the last frame within a small tolerance (WebGL on SwiftShader
// and GL ES on Mesa round differently), and the sound the page made to the sound the game asked
// for. A script that moves a touch (drags, moves, cancels: a mouse cannot cancel) is played by
// touch, the others by mouse; a drag with the mouse has a test of its own (page.test.mjs).
import assert from 'node:assert/strict';
import {readFileSync, readdirSync} from 'node:fs';
import path from 'node:path';
import {test} from 'node:test';

import {expectClose} from './support/compare.mjs';
import {playNatively, root} from './support/native.mjs';
import {parseScript, playScript} from './support/script.mjs';
import {chromiumSession} from './support/session.mjs';
import {checkSound} from './support/sound.mjs';

const scripts = readdirSync(path.join(root, 'scripts')).filter((f) => f.endsWith('.script')).sort();

function inputFor(commands) {
  return commands.some((c) => ['move', 'drag', 'cancel'].includes(c.name)) ? 'touch' : 'mouse';
}

const session = chromiumSession();

for (const name of scripts) {
  test(`${name} plays on the page as on the desktop`, async (t) => {
    const file = path.join(root, 'scripts', name);
    const commands = parseScript(readFileSync(file, 'utf8'));
    const input = inputFor(commands);
    const native = await playNatively(file);
    await session.withGame({query: '?clock=fixed&audiolog'}, async (game) => {
      const started = performance.now();
      let compared = 0;
      await playScript(game, commands, input, (shot, frame) => {
        expectClose(frame, path.join(native.folder, shot), `${name}: ${shot}`);
        compared++;
      });
      expectClose(await game.capture(), path.join(native.folder, 'last-frame.png'), `${name}: last frame`);
      const seconds = (performance.now() - started) / 1000;
      t.diagnostic(`${name} by ${input}: ${compared + 1} frames compared, ${seconds.toFixed(1)} s`);
      checkSound(native.trace, await game.page.evaluate(() => makeover.audioLog));
      assert.deepEqual(game.problems, []);
    });
  });
}

// The page's figures, measured and reported, not held to any bound (they depend on the machine):
// the sizes of its files raw and as the build compressed them, the time from the page's start to
// its first frame, and the frames per second of every level at 1024 x 768 and in a 1920 x 1080
// window, on whatever WebGL the browser has (SwiftShader, headless). Written to figures.json in
// the report folder.
import assert from 'node:assert/strict';
import {readFileSync, statSync, writeFileSync} from 'node:fs';
import path from 'node:path';
import {after, test} from 'node:test';

import {parseScript, playScript} from './support/script.mjs';
import {chromiumSession} from './support/session.mjs';
import {pageFolder, reportFolder} from './support/where.mjs';

const houses = [[266.4, 228.3], [146.6, 419.9], [450.1, 464.9], [605.8, 657.6], [876, 411]];
const measuredSeconds = 3;

const figures = {};
const session = chromiumSession();

after(() => {
  writeFileSync(path.join(reportFolder(), 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
});

test('the page\'s files, raw and as the build compressed them', (t) => {
  figures.files = {};
  const list = JSON.parse(readFileSync(path.join(pageFolder(), 'makeover.files.json'), 'utf8'));
  const size = (name) => statSync(path.join(pageFolder(), name)).size;
  for (const [file, {name}] of Object.entries(list.files)) {
    const sizes = {bytes: size(name), gzip: size(`${name}.gz`), brotli: size(`${name}.br`)};
    figures.files[file] = sizes;
    const kb = (n) => `${(n / 1024).toFixed(0)} KB`;
    t.diagnostic(`${file} (${name}): ${kb(sizes.bytes)}, gzip ${kb(sizes.gzip)}, brotli ${kb(sizes.brotli)}`);
    assert.ok(sizes.brotli < sizes.bytes && sizes.gzip < sizes.bytes);
  }
});

test('from the page\'s start to its first frame', async (t) => {
  const times = [];
  for (let i = 0; i < 3; i++) {
    await session.withGame({}, async (game) => {
      times.push(game.firstFrameMs);
      figures.webgl = await game.page.evaluate(() => {
        const gl = canvas.getContext('webgl');
        const info = gl.getExtension('WEBGL_debug_renderer_info');
        return info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER);
      });
    });
  }
  times.sort((a, b) => a - b);
  figures.firstFrameMs = times.map(Math.round);
  t.diagnostic(`first frame after ${figures.firstFrameMs.join(', ')} ms (WebGL: ${figures.webgl})`);
  assert.ok(times.every((ms) => ms > 0));
});

for (const [width, height] of [[1024, 768], [1920, 1080]]) {
  test(`frames per second of every level in a ${width}x${height} window`, async (t) => {
    const key = `${width}x${height}`;
    figures.framesPerSecond = figures.framesPerSecond || {};
    figures.framesPerSecond[key] = {};
    for (const [level, [x, y]] of houses.entries()) {
      await session.withGame({width, height, query: '?clock=fixed'}, async (game) => {
        await playScript(game, parseScript(`wait 1\ntap 516 199\nwait 1.5\ntap ${x} ${y}\nwait 1.5\n`),
                         'mouse', () => {});
        const rate = await game.page.evaluate(async (seconds) => {
          makeover.run();
          await new Promise((resolve) => setTimeout(resolve, 500));
          const frames = makeover.frames();
          const start = performance.now();
          await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
          return (makeover.frames() - frames) / ((performance.now() - start) / 1000);
        }, measuredSeconds);
        const canvasSize = await game.page.evaluate(() => `${canvas.width}x${canvas.height}`);
        figures.framesPerSecond[key][`level ${level + 1}`] = Math.round(rate * 10) / 10;
        figures.canvas = {...figures.canvas, [key]: canvasSize};
        t.diagnostic(`level ${level + 1} on a ${canvasSize} canvas: ${rate.toFixed(1)} frames a second`);
        assert.ok(rate > 0);
      });
    }
  });
}

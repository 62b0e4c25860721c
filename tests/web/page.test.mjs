// What only a real browser can show of the game's page: it loads with its progress bar, a mouse
// drags as a finger does and a second finger is nobody's, a WebGL context lost and given back
// draws the same pictures again, a hidden page pauses the game and its music, the canvas keeps
// the game's shape as the window changes and touches follow it, Escape and the browser's back
// are the back key, and the sound waits for the user's first gesture.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import {launchChromium} from './support/browser.mjs';
import {expectClose} from './support/compare.mjs';
import {GamePage, servePage} from './support/game_page.mjs';
import {playTextNatively} from './support/native.mjs';
import {parseScript, playScript} from './support/script.mjs';
import {pageFolder} from './support/where.mjs';

let server;
let browser;

before(async () => {
  server = await servePage(pageFolder());
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  server?.close();
});

// Plays `text` on a fixed-clock page and natively at the same size; compares every screenshot.
// Natively `before` is played first: what the page went through before it was handed in.
async function playBoth(text, {input = 'mouse', width = 1024, height = 768, game, before = ''} = {}) {
  const native = await playTextNatively(before + text, `${width}x${height}`);
  const page = game ?? await GamePage.open(browser, server.url, {width, height, query: '?clock=fixed&audiolog'});
  await playScript(page, parseScript(text), input, (shot, frame) => {
    expectClose(frame, `${native.folder}/${shot}`, shot);
  });
  return {page, native};
}

const untilInLog = (game, test) =>
  game.page.waitForFunction(test, {polling: 50, timeout: 10000});

const toTheMap = 'wait 1\ntap 516 199\nwait 1.5\n';

describe('the page', () => {
  test('loads the game with its progress bar and then shows only the canvas', async () => {
    const game = await GamePage.open(browser, server.url);
    try {
      const page = await game.page.evaluate(() => ({
        progress: document.getElementById('progress').value,
        loadingHidden: document.getElementById('loading').hidden,
        canvas: [canvas.width, canvas.height],
      }));
      assert.deepEqual(page, {progress: 1, loadingHidden: true, canvas: [1024, 768]});
      assert.ok(game.firstFrameMs > 0);
      assert.deepEqual(game.problems, []);
    } finally {
      await game.close();
    }
  });

  test('says why when the game cannot be loaded', async () => {
    const page = await browser.newPage();
    try {
      await page.setRequestInterception(true);
      page.on('request', (r) => r.url().endsWith('.data') ? r.respond({status: 404, body: ''}) : r.continue());
      await page.goto(server.url);
      const why = await page.evaluate(() => makeover.ready.then(() => 'shown', (e) => e.message));
      assert.match(why, /cannot fetch makeover\.data: 404/);
      assert.equal(await page.$eval('#failure', (e) => e.hidden), false);
    } finally {
      await page.close();
    }
  });
});

describe('touches', () => {
  test('the mouse drags the saw as a finger does', async () => {
    const {page} = await playBoth(`${toTheMap}tap 266.4 228.3\nwait 1.5\ntap 227 533\nwait 0.5\n` +
      'down 675 400\nmove 600 420 5\nmove 521 440 86\nscreenshot sawing.png\nup 521 440\n' +
      'wait 1.2\nscreenshot sawn.png\n');
    await page.close();
  });

  test('a second finger is nobody\'s while the first is down', async () => {
    const game = await GamePage.open(browser, server.url, {query: '?clock=fixed'});
    try {
      await game.step(60);
      const play = await game.pagePoint({x: 516, y: 199});
      const aside = await game.pagePoint({x: 100, y: 700});
      const touch = (type, points) => game.cdp.send('Input.dispatchTouchEvent', {type, touchPoints: points});
      const first = {x: aside.x, y: aside.y, id: 1};
      await touch('touchStart', [first]);
      game.sentOne();
      await game.step(1);
      // A second finger presses the play button and lets go; then the first lets go.
      await touch('touchStart', [first, {x: play.x, y: play.y, id: 2}]);
      await game.step(1);
      await touch('touchMove', [first]);
      await game.step(1);
      await touch('touchEnd', []);
      game.sentOne();
      await game.step(120);
      assert.equal(await game.page.evaluate(() => makeover.inputEvents()), 2,
                   'the first finger went down and up, and nothing else reached the game');
      assert.deepEqual(await game.page.evaluate(() => makeover.hostCalls), [],
                       'still on the home screen: the level map asks for an advertisement');
    } finally {
      await game.close();
    }
  });
});

describe('the WebGL context', () => {
  test('lost and given back, draws the same pictures again', async () => {
    const text = `${toTheMap}screenshot before.png\nwait 0.01\nscreenshot after.png\n`;
    const native = await playTextNatively(text);
    const game = await GamePage.open(browser, server.url, {query: '?clock=fixed'});
    try {
      await playScript(game, parseScript(toTheMap), 'mouse', () => {});
      expectClose(await game.capture(), `${native.folder}/before.png`, 'before the loss');
      await game.page.evaluate(() => new Promise((resolve) => {
        canvas.addEventListener('webglcontextlost', resolve, {once: true});
        window.loseContext = canvas.getContext('webgl').getExtension('WEBGL_lose_context');
        loseContext.loseContext();
      }));
      assert.equal(await game.step(5), 0, 'no frame plays while there is nothing to draw on');
      assert.equal((await game.capture()).width, 0);
      await game.page.evaluate(() => new Promise((resolve) => {
        canvas.addEventListener('webglcontextrestored', resolve, {once: true});
        loseContext.restoreContext();
      }));
      assert.equal(await game.step(1), 1);
      expectClose(await game.capture(), `${native.folder}/after.png`, 'after the context came back');
      assert.deepEqual(game.problems, []);
    } finally {
      await game.close();
    }
  });
});

describe('a hidden page', () => {
  test('pauses the game and its music; shown again, both go on', async () => {
    const game = await GamePage.open(browser, server.url, {query: '?audiolog'});
    try {
      await untilInLog(game, () => makeover.audioLog.some((e) => e.kind === 'music' && e.op === 'start'));
      await game.hide();
      await untilInLog(game, () => makeover.audioLog.some((e) => e.kind === 'music' && e.op === 'pause'));
      const hiddenAt = await game.page.evaluate(() => makeover.frames());
      await new Promise((resolve) => setTimeout(resolve, 500));
      assert.equal(await game.page.evaluate(() => makeover.frames()), hiddenAt, 'no frames while hidden');
      await game.show();
      await untilInLog(game, () => makeover.audioLog.some((e) => e.kind === 'music' && e.op === 'resume'));
      await game.page.waitForFunction((n) => makeover.frames() > n + 10, {polling: 50}, hiddenAt);
      const music = await game.page.evaluate(() => makeover.audioLog.filter((e) => e.kind === 'music'));
      const restart = music.filter((e) => e.op === 'start').at(-1);
      assert.ok(restart.offset > 0, `the music goes on from where it was (${restart.offset} s)`);
      assert.deepEqual(music.map((e) => e.op), ['play', 'start', 'pause', 'resume', 'start']);
    } finally {
      await game.close();
    }
  });
});

describe('the canvas', () => {
  const shapes = [
    {window: [900, 900], canvas: [900, 675], at: [0, 112.5], note: true},
    {window: [1600, 900], canvas: [1200, 900], at: [200, 0], note: false},
  ];
  for (const shape of shapes) {
    test(`keeps the game's shape in a ${shape.window.join('x')} window, and touches follow it`, async () => {
      const [width, height] = shape.canvas;
      const game = await GamePage.open(browser, server.url, {query: '?clock=fixed'});
      try {
        await game.step(60);
        await game.page.setViewport({width: shape.window[0], height: shape.window[1], deviceScaleFactor: 1});
        await game.page.waitForFunction((w) => canvas.width === w, {polling: 50}, width);
        const laid = await game.page.evaluate(() => {
          const box = canvas.getBoundingClientRect();
          return {
            canvas: [canvas.width, canvas.height], at: [box.left, box.top],
            note: getComputedStyle(document.getElementById('landscape')).display !== 'none',
          };
        });
        assert.deepEqual(laid, {canvas: shape.canvas, at: shape.at, note: shape.note});
        // The home screen made for 1024 x 768 is shown whole on the new canvas; the map is made
        // for it, after a tap that lands where the play button now is.
        await playBoth('wait 0.1\nscreenshot home.png\ntap 516 199\nwait 1.5\nscreenshot map.png\n',
                       {width, height, game, before: 'wait 1\n'});
      } finally {
        await game.close();
      }
    });
  }
});

describe('the back key', () => {
  test('is Escape: on the home screen the game hands it to its host, and the page stays', async () => {
    const game = await GamePage.open(browser, server.url, {query: '?clock=fixed'});
    try {
      await game.step(60);
      await game.backKey();
      await game.step(1);
      assert.deepEqual(await game.page.evaluate(() => makeover.hostCalls), ['BackButtonClicked']);
      assert.equal(game.page.url(), server.url + '?clock=fixed');
    } finally {
      await game.close();
    }
  });

  test('is the browser\'s back, which leaves the page only from the home screen', async () => {
    const page = await browser.newPage();
    await page.goto(server.url + 'file_loader.js');
    const game = new GamePage(page, await page.createCDPSession());
    try {
      await page.goto(server.url + '?clock=fixed');
      await page.evaluate(() => makeover.ready);
      await playScript(game, parseScript(toTheMap), 'mouse', () => {});
      await page.goBack();
      await game.step(2);
      assert.equal(page.url(), server.url + '?clock=fixed', 'the map keeps the page');
      assert.deepEqual(await page.evaluate(() => makeover.hostCalls), ['showInterstitial']);
      await playScript(game, parseScript('tap 96 636\nwait 1.5\n'), 'mouse', () => {});
      await page.goBack();
      await game.step(1);
      const deadline = Date.now() + 10000;
      while (page.url() !== server.url + 'file_loader.js' && Date.now() < deadline)
        await new Promise((resolve) => setTimeout(resolve, 50));
      assert.equal(page.url(), server.url + 'file_loader.js', 'the home screen lets the page go');
    } finally {
      await page.close();
    }
  });
});

describe('the sound', () => {
  test('waits for the first gesture where the browser holds it back', async () => {
    const game = await GamePage.open(browser, server.url, {query: '?clock=fixed&audiolog'});
    try {
      // Headless Chromium lets any page play; a browser that does not starts the context
      // suspended, as it is made here.
      await game.page.evaluate(() => Module.audioContext.suspend());
      await game.step(60);
      assert.equal(await game.page.evaluate(() => Module.audioContext.state), 'suspended');
      const finger = game.mouse();
      await finger.down({x: 100, y: 700});
      await game.step(1);
      await finger.up({x: 100, y: 700});
      await game.step(1);
      await untilInLog(game, () => Module.audioContext.state === 'running');
      const states = await game.page.evaluate(
          () => makeover.audioLog.filter((e) => e.op === 'context').map((e) => e.state));
      assert.deepEqual(states.slice(-2), ['suspended', 'running']);
    } finally {
      await game.close();
    }
  });

  const unplayable = [
    {what: 'that the browser cannot decode', bytes: 'these bytes are no sound', why: 'the browser cannot decode it'},
    {what: 'that is not there', bytes: null, why: 'No such file or directory'},
  ];
  for (const sound of unplayable) {
    test(`a sound ${sound.what} is logged once and plays nothing`, async () => {
      const game = await GamePage.open(browser, server.url, {query: '?clock=fixed&audiolog'});
      const lines = [];
      game.page.on('console', (message) => lines.push(message.text()));
      try {
        await game.page.evaluate((bytes) => {
          if (bytes === null) Module.FS.unlink('/assets/Button Tap.wav');
          else Module.FS.writeFile('/assets/Button Tap.wav', bytes);
        }, sound.bytes);
        // The play button and the map's home button each play the tap.
        await playScript(game, parseScript(`${toTheMap}tap 96 636\nwait 1.5\n`), 'mouse', () => {});
        const said = lines.filter((line) => line.startsWith('sound: cannot play'));
        assert.deepEqual(said, [`sound: cannot play /assets/Button Tap.wav: ${sound.why}`]);
        const taps = await game.page.evaluate(
            () => makeover.audioLog.filter((e) => e.file === '/assets/Button Tap.wav').map((e) => e.op));
        assert.ok(!taps.includes('start'), `the tap never starts (${taps.join(', ')})`);
      } finally {
        await game.close();
      }
    });
  }
});

// What only a real browser can show of the game's page: it loads with its progress bar, a mouse
// drags as a finger does and a second finger is nobody's, a WebGL context lost and given back
// draws the same pictures again, a hidden page pauses the game and its music, the canvas keeps
// the game's shape as the window changes and touches follow it, Escape and the browser's back
// are the back key, and the sound waits for the user's first gesture and copes with files it
// cannot play.
import assert from 'node:assert/strict';
import {describe, test} from 'node:test';

import {expectClose} from './support/compare.mjs';
import {GamePage} from './support/game_page.mjs';
import {playTextNatively} from './support/native.mjs';
import {parseScript, playScript} from './support/script.mjs';
import {chromiumSession} from './support/session.mjs';

const session = chromiumSession();
const fixedClock = {query: '?clock=fixed'};
const withSound = {query: '?clock=fixed&audiolog'};

const toTheMap = 'wait 1\ntap 516 199\nwait 1.5\n';

const play = (game, text) => playScript(game, parseScript(text), 'mouse', () => {});

// Plays `text` on the page and natively at the page's size; compares every screenshot. Natively
// `before` is played first: what the page went through before it was handed in.
async function playBoth(game, text, {width = 1024, height = 768, before = ''} = {}) {
  const native = await playTextNatively(before + text, `${width}x${height}`);
  await playScript(game, parseScript(text), 'mouse', (shot, frame) => {
    expectClose(frame, `${native.folder}/${shot}`, shot);
  });
}

const until = (game, condition, ...args) =>
  game.page.waitForFunction(condition, {polling: 50, timeout: 10000}, ...args);
const audioLog = (game) => game.page.evaluate(() => makeover.audioLog);
const hostCalls = (game) => game.page.evaluate(() => makeover.hostCalls);

describe('the page', () => {
  test('loads the game with its progress bar and then shows only the canvas', () =>
    session.withGame({}, async (game) => {
      const page = await game.page.evaluate(() => ({
        progress: document.getElementById('progress').value,
        loadingHidden: document.getElementById('loading').hidden,
        canvas: [canvas.width, canvas.height],
      }));
      assert.deepEqual(page, {progress: 1, loadingHidden: true, canvas: [1024, 768]});
      assert.ok(game.firstFrameMs > 0);
      assert.deepEqual(game.problems, []);
    }));

  test('says why when the game cannot be loaded', async () => {
    const page = await session.browser.newPage();
    try {
      await page.setRequestInterception(true);
      page.on('request', (r) => r.url().endsWith('.data') ? r.respond({status: 404, body: ''}) : r.continue());
      await page.goto(session.url);
      const why = await page.evaluate(() => makeover.ready.then(() => 'shown', (e) => e.message));
      assert.match(why, /cannot fetch makeover\.data: 404/);
      assert.equal(await page.$eval('#failure', (e) => e.hidden), false);
    } finally {
      await page.close();
    }
  });
});

describe('touches', () => {
  test('the mouse drags the saw as a finger does', () =>
    session.withGame(withSound, (game) => playBoth(game, `${toTheMap}tap 266.4 228.3\nwait 1.5\n` +
      'tap 227 533\nwait 0.5\ndown 675 400\nmove 600 420 5\nmove 521 440 86\n' +
      'screenshot sawing.png\nup 521 440\nwait 1.2\nscreenshot sawn.png\n')));

  test('a second finger is nobody\'s while the first is down', () =>
    session.withGame(fixedClock, async (game) => {
      await game.step(60);
      const button = await game.pagePoint({x: 516, y: 199});
      const aside = await game.pagePoint({x: 100, y: 700});
      const touch = (type, points) => game.cdp.send('Input.dispatchTouchEvent', {type, touchPoints: points});
      const first = {x: aside.x, y: aside.y, id: 1};
      await touch('touchStart', [first]);
      game.sentOne();
      await game.step(1);
      // A second finger presses the play button and lets go; then the first lets go.
      await touch('touchStart', [first, {x: button.x, y: button.y, id: 2}]);
      await game.step(1);
      await touch('touchMove', [first]);
      await game.step(1);
      await touch('touchEnd', []);
      game.sentOne();
      await game.step(120);
      assert.equal(await game.page.evaluate(() => makeover.inputEvents()), 2,
                   'the first finger went down and up, and nothing else reached the game');
      assert.deepEqual(await hostCalls(game), [],
                       'still on the home screen: the level map asks for an advertisement');
    }));
});

describe('the WebGL context', () => {
  test('lost and given back, draws the same pictures again', () =>
    session.withGame(fixedClock, async (game) => {
      const native = await playTextNatively(`${toTheMap}screenshot before.png\nwait 0.01\n` +
                                            'screenshot after.png\n');
      await play(game, toTheMap);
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
    }));
});

describe('a hidden page', () => {
  test('pauses the game and its music; shown again, both go on', () =>
    session.withGame({query: '?audiolog'}, async (game) => {
      const music = (op) => makeover.audioLog.some((e) => e.kind === 'music' && e.op === op);
      await until(game, music, 'start');
      await game.hide();
      await until(game, music, 'pause');
      const hiddenAt = await game.page.evaluate(() => makeover.frames());
      await new Promise((resolve) => setTimeout(resolve, 500));
      assert.equal(await game.page.evaluate(() => makeover.frames()), hiddenAt, 'no frames while hidden');
      await game.show();
      await until(game, music, 'resume');
      await game.page.waitForFunction((n) => makeover.frames() > n + 10, {polling: 50}, hiddenAt);
      const heard = (await audioLog(game)).filter((e) => e.kind === 'music');
      assert.deepEqual(heard.map((e) => e.op), ['play', 'start', 'pause', 'resume', 'start']);
      const restart = heard.at(-1);
      assert.ok(restart.offset > 0, `the music goes on from where it was (${restart.offset} s)`);
    }));
});

describe('the canvas', () => {
  const shapes = [
    {window: [900, 900], canvas: [900, 675], at: [0, 112.5], note: true},
    {window: [1600, 900], canvas: [1200, 900], at: [200, 0], note: false},
  ];
  for (const shape of shapes) {
    test(`keeps the game's shape in a ${shape.window.join('x')} window, and touches follow it`, () =>
      session.withGame(fixedClock, async (game) => {
        const [width, height] = shape.canvas;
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
        await playBoth(game, 'wait 0.1\nscreenshot home.png\ntap 516 199\nwait 1.5\nscreenshot map.png\n',
                       {width, height, before: 'wait 1\n'});
      }));
  }

  test('has as many pixels as the screen shows, and touches land on them', () =>
    session.withGame({width: 512, height: 384, density: 2, query: '?clock=fixed'}, async (game) => {
      assert.deepEqual(await game.page.evaluate(() => [canvas.width, canvas.height]), [1024, 768]);
      await playBoth(game, 'wait 1\nscreenshot home.png\ntap 516 199\nwait 1.5\nscreenshot map.png\n');
    }));
});

describe('the back key', () => {
  test('is Escape: on the home screen the game hands it to its host, and the page stays', () =>
    session.withGame(fixedClock, async (game) => {
      await game.step(60);
      await game.backKey();
      await game.step(1);
      assert.deepEqual(await hostCalls(game), ['BackButtonClicked']);
      assert.equal(game.page.url(), session.url + '?clock=fixed');
    }));

  test('is the browser\'s back, which leaves the page only from the home screen', async () => {
    const page = await session.browser.newPage();
    const before = session.url + 'file_loader.js';
    try {
      await page.goto(before);
      await page.goto(session.url + '?clock=fixed');
      await page.evaluate(() => makeover.ready);
      const game = new GamePage(page, await page.createCDPSession());
      await play(game, toTheMap);
      await page.goBack();
      await game.step(2);
      assert.equal(page.url(), session.url + '?clock=fixed', 'the map keeps the page');
      assert.deepEqual(await hostCalls(game), ['showInterstitial']);
      await play(game, 'tap 96 636\nwait 1.5\n');
      await page.goBack();
      await game.step(1);
      const deadline = Date.now() + 10000;
      while (page.url() !== before && Date.now() < deadline)
        await new Promise((resolve) => setTimeout(resolve, 50));
      assert.equal(page.url(), before, 'the home screen lets the page go');
    } finally {
      await page.close();
    }
  });
});

describe('the sound', () => {
  test('waits for the first gesture where the browser holds it back', () =>
    session.withGame(withSound, async (game) => {
      // Headless Chromium lets any page play; a browser that does not starts the context
      // suspended, as it is made here.
      await game.page.evaluate(() => Module.audioContext.suspend());
      await game.step(60);
      assert.equal(await game.page.evaluate(() => Module.audioContext.state), 'suspended');
      await play(game, 'tap 100 700\n');
      await until(game, () => Module.audioContext.state === 'running');
      const states = (await audioLog(game)).filter((e) => e.op === 'context').map((e) => e.state);
      assert.deepEqual(states.slice(-2), ['suspended', 'running']);
    }));

  // The page's program with the pack's list of files changed: the tap sound's entry made to
  // hold another file's bytes, or named otherwise so that the game finds no such file.
  const packEdits = {
    undecodable: (program) => {
      const png = /"filename":\s*"\/assets\/mainscreen_bg\.png",\s*"start":\s*(\d+),\s*"end":\s*(\d+)/.exec(program);
      return program.replace(/("filename":\s*"\/assets\/Button Tap\.wav",\s*"start":\s*)\d+(,\s*"end":\s*)\d+/,
                             `$1${png[1]}$2${png[2]}`);
    },
    missing: (program) => program.replace('"/assets/Button Tap.wav"', '"/assets/Button Tap.wav.gone"'),
  };
  const withPackEdited = (edit) => ({
    query: '?clock=fixed&audiolog',
    beforeLoad: async (page) => {
      const program = await (await fetch(session.url + 'makeover.js')).text();
      const edited = packEdits[edit](program);
      assert.notEqual(edited, program, 'the pack lists the tap sound');
      await page.setRequestInterception(true);
      page.on('request', (r) => r.url().endsWith('/makeover.js')
        ? r.respond({status: 200, contentType: 'text/javascript', body: edited}) : r.continue());
    },
  });

  const unplayable = [
    // Read and handed to the browser, which fails it: both taps reach the page, neither plays.
    {what: 'that the browser cannot decode', edit: 'undecodable', why: 'the browser cannot decode it',
     handedOver: 2},
    // Never read, never handed over.
    {what: 'that is not there', edit: 'missing', why: 'No such file or directory', handedOver: 0},
  ];
  for (const sound of unplayable) {
    test(`a sound ${sound.what} is logged once and plays nothing`, () =>
      session.withGame(withPackEdited(sound.edit), async (game) => {
        // The play button and the map's home button each play the tap.
        await play(game, `${toTheMap}tap 96 636\nwait 1.5\n`);
        const said = game.lines.filter((line) => line.startsWith('sound: cannot play'));
        assert.deepEqual(said, [`sound: cannot play /assets/Button Tap.wav: ${sound.why}`]);
        const taps = (await audioLog(game)).filter((e) => e.file === '/assets/Button Tap.wav').map((e) => e.op);
        assert.equal(taps.filter((op) => op === 'play').length, sound.handedOver);
        assert.ok(!taps.includes('start'), `the tap never starts (${taps.join(', ')})`);
      }));
  }
});

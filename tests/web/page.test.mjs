// What only a real browser can show of the game's page: it loads with its progress bar, a mouse
// drags as a finger does and a second finger is nobody's, a WebGL context lost and given back
// draws the same pictures again, a hidden page pauses the game and its music, the canvas fills a
// landscape window on whole device pixels and touches follow it as the window changes, the
// first tap asks for full screen and Escape and the browser's back leave it before they are the
// back key, no gesture moves the page, and the sound waits for the user's first gesture and
// copes with files it cannot play.
import assert from 'node:assert/strict';
import {createHash} from 'node:crypto';
import {readFileSync, writeFileSync} from 'node:fs';
import path from 'node:path';
import {describe, test} from 'node:test';

import {expectClose} from './support/compare.mjs';
import {GamePage} from './support/game_page.mjs';
import {playTextNatively} from './support/native.mjs';
import {decodePng, encodePng} from './support/png.mjs';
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
      assert.match(why, /^The game's files could not be fetched\. \(makeover\.[0-9a-f]{16}\.data: 404 /);
      assert.deepEqual(await page.evaluate(() => [failure.hidden, retry.hidden]), [false, false],
                       'the message is shown, with a button to try again');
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
  const laidOut = (game) => game.page.evaluate(() => {
    const box = canvas.getBoundingClientRect();
    const ratio = devicePixelRatio;
    return {
      canvas: [canvas.width, canvas.height],
      box: [box.left, box.top, box.width, box.height].map((v) => v * ratio),
      note: getComputedStyle(document.getElementById('landscape')).display !== 'none',
    };
  });
  // Device pixels as the page lays them out: CSS lengths are kept to a 64th of a CSS pixel, so a
  // whole device pixel reads back within that at a density such as 2.625.
  const closeTo = (actual, expected, what) => actual.forEach((v, i) => {
    assert.ok(Math.abs(v - expected[i]) < 1 / 16, `${what}: ${actual.join(', ')} against ${expected.join(', ')}`);
  });
  const homeThenMap = 'wait 1\nscreenshot home.png\ntap 516 199\nwait 1.5\nscreenshot map.png\n';

  // Each screen is laid out for the window's shape as the desktop player lays it out at that
  // size (1366 units wide at 16 : 9, 1664 at 19.5 : 9), and taps land where it put the buttons.
  const windows = [
    {shape: '16 : 9', window: [1280, 720]},
    {shape: '19.5 : 9', window: [1560, 720]},
  ];
  for (const {shape, window} of windows) {
    test(`fills a ${shape} window, each screen made for its shape, and touches land`, () =>
      session.withGame({width: window[0], height: window[1], query: '?clock=fixed'}, async (game) => {
        assert.deepEqual(await laidOut(game), {canvas: window, box: [0, 0, ...window], note: false});
        await playBoth(game, homeThenMap, {width: window[0], height: window[1]});
      }));
  }

  test('resized in the middle of a screen, shows it whole until the next one is made for it', () =>
    session.withGame({width: 1280, height: 720, query: '?clock=fixed'}, async (game) => {
      const native = await playTextNatively('wait 1\nscreenshot home.png\n', '1280x720');
      await game.step(60);
      await game.page.setViewport({width: 1560, height: 720, deviceScaleFactor: 1});
      await game.page.waitForFunction(() => canvas.width === 1560, {polling: 50});
      // The home screen made for 1280 x 720, unscaled between two bars of 140 pixels.
      const home = decodePng(readFileSync(`${native.folder}/home.png`));
      const barred = {width: 1560, height: 720, rgba: Buffer.alloc(1560 * 720 * 4)};
      for (let y = 0; y < 720; y++) {
        home.rgba.copy(barred.rgba, (y * 1560 + 140) * 4, y * 1280 * 4, (y + 1) * 1280 * 4);
        for (let x = 0; x < 1560; x++) barred.rgba[(y * 1560 + x) * 4 + 3] = 255;
      }
      const expected = path.join(native.folder, 'home-barred.png');
      writeFileSync(expected, encodePng(barred));
      expectClose(await game.capture(), expected, 'the home screen after the resize');
      // The tap lands on the play button where the barred screen shows it; the map fills.
      await playBoth(game, 'tap 516 199\nwait 1.5\nscreenshot map.png\n',
                     {width: 1560, height: 720, before: 'wait 1\n'});
    }));

  test('in a portrait window, keeps the game landscape and says to turn the device', () =>
    session.withGame({width: 720, height: 960, query: '?clock=fixed'}, async (game) => {
      assert.deepEqual(await laidOut(game), {canvas: [720, 540], box: [0, 210, 720, 540], note: true});
      await playBoth(game, homeThenMap, {width: 720, height: 540});
    }));

  // Whole device pixels: a tablet at density 2, a phone at 2.625 either way up. The pictures
  // at such sizes are held to the player's above; here the tap on the play button lands, and the
  // level map, built at once, asks for its advertisement.
  const densities = [
    {window: [1280, 800], density: 2, canvas: [2560, 1600], at: [0, 0]},
    {window: [915, 412], density: 2.625, canvas: [2401, 1081], at: [0, 0]},
    {window: [412, 915], density: 2.625, canvas: [1081, 810], at: [0, 795]},
  ];
  for (const {window, density, canvas: pixels, at} of densities) {
    test(`stands on whole device pixels in a ${window.join('x')} window at density ${density}`, () =>
      session.withGame({width: window[0], height: window[1], density, query: '?clock=fixed'}, async (game) => {
        const laid = await laidOut(game);
        assert.deepEqual(laid.canvas, pixels);
        closeTo(laid.box, [...at, ...pixels], 'the canvas in device pixels');
        await play(game, 'wait 1\ntap 516 199\n');
        assert.deepEqual(await hostCalls(game), ['showInterstitial']);
      }));
  }

  test('has as many pixels as the screen shows, and touches land on them', () =>
    session.withGame({width: 512, height: 384, density: 2, query: '?clock=fixed'}, async (game) => {
      assert.deepEqual(await game.page.evaluate(() => [canvas.width, canvas.height]), [1024, 768]);
      await playBoth(game, 'wait 1\nscreenshot home.png\ntap 516 199\nwait 1.5\nscreenshot map.png\n');
    }));
});

describe('full screen', () => {
  // The orientation lock, where a desktop browser has none, noted instead of made.
  const noteLocks = {
    ...fixedClock,
    beforeLoad: (page) => page.evaluateOnNewDocument(() => {
      window.locks = [];
      screen.orientation.lock = (orientation) => {
        window.locks.push(orientation);
        return Promise.resolve();
      };
    }),
  };
  const fullScreen = (game) => game.page.evaluate(() => Boolean(document.fullscreenElement));
  const tapByTouch = async (game, design) => {
    const finger = game.touch();
    await finger.down(design);
    await game.step(1);
    await finger.up(design);
    await game.step(1);
  };

  test('is asked for by the first tap, with landscape locked; a click does not ask', () =>
    session.withGame(noteLocks, async (game) => {
      await game.step(60);
      await play(game, 'tap 100 700\n');
      assert.equal(await fullScreen(game), false, 'a mouse is not a tap');
      await tapByTouch(game, {x: 100, y: 700});
      await game.page.waitForFunction(() => document.fullscreenElement, {polling: 50});
      await game.page.waitForFunction(() => locks.length > 0, {polling: 50});
      assert.deepEqual(await game.page.evaluate(() => locks), ['landscape']);
      assert.equal(await game.page.evaluate(() => makeover.inputEvents()), 4, 'both taps reached the game');
    }));

  const waysOut = [
    {way: 'Escape', leave: (game) => game.backKey()},
    {way: 'the browser\'s back', leave: (game) => game.page.goBack()},
  ];
  for (const {way, leave} of waysOut) {
    test(`is left by ${way} before it is the game's back key`, () =>
      session.withGame(noteLocks, async (game) => {
        await game.step(60);
        await tapByTouch(game, {x: 100, y: 700});
        await game.page.waitForFunction(() => document.fullscreenElement, {polling: 50});
        await leave(game);
        await game.page.waitForFunction(() => !document.fullscreenElement, {polling: 50});
        await game.step(2);
        assert.deepEqual(await hostCalls(game), [], 'the home screen did not hear the back key');
        assert.equal(game.page.url(), session.url + '?clock=fixed');
        await game.backKey();
        await game.step(2);
        assert.deepEqual(await hostCalls(game), ['BackButtonClicked'], 'out of full screen it does');
      }));
  }
});

describe('the page on a touch screen', () => {
  test('no gesture on it scrolls, zooms, selects or opens a menu, and the bars are nobody\'s', () =>
    // A phone upright, small enough for the gestures Chromium makes up to stay in its window.
    session.withGame({width: 360, height: 560, density: 2, touch: true, query: '?clock=fixed'}, async (game) => {
      const styles = await game.page.evaluate(() => ['html', 'body', '#stage', '#canvas', '#landscape', '#loading']
        .map((selector) => {
          const style = getComputedStyle(document.querySelector(selector));
          return [selector, style.touchAction, style.userSelect];
        }));
      for (const [selector, touchAction, userSelect] of styles) {
        assert.equal(touchAction, 'none', `touch-action of ${selector}`);
        assert.equal(userSelect, 'none', `user-select of ${selector}`);
      }
      const overscroll = await game.page.evaluate(() =>
        [document.documentElement, document.body].map((e) => getComputedStyle(e).overscrollBehavior));
      assert.deepEqual(overscroll, ['none', 'none']);

      await game.page.evaluate(() => {
        window.menus = 0;
        window.addEventListener('contextmenu', (e) => {
          if (!e.defaultPrevented) menus++;
        });
      });
      // The bar above the canvas, the finger going down, and the note below it, the finger going up.
      for (const [x, y, up] of [[180, 30, -100], [180, 530, 100]]) {
        await game.cdp.send('Input.synthesizeScrollGesture',
                            {x, y, yDistance: up, xDistance: -60, gestureSourceType: 'touch'});
        await game.cdp.send('Input.synthesizePinchGesture',
                            {x, y, scaleFactor: 2.5, gestureSourceType: 'touch'});
        await game.cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x, y}]});
        await new Promise((resolve) => setTimeout(resolve, 900));
        await game.cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
      }
      const moved = await game.page.evaluate(() => ({
        scroll: [scrollX, scrollY, document.scrollingElement.scrollTop],
        zoom: visualViewport.scale,
        offset: [visualViewport.offsetLeft, visualViewport.offsetTop],
        selected: getSelection().toString(),
        menus,
        touches: makeover.inputEvents(),
      }));
      assert.deepEqual(moved, {scroll: [0, 0, 0], zoom: 1, offset: [0, 0], selected: '', menus: 0, touches: 0});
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
  // The program is checked against the build's list of files: the edited one is listed with its
  // own size and hash, as a build of it would list it.
  const withPackEdited = (edit) => ({
    query: '?clock=fixed&audiolog',
    beforeLoad: async (page) => {
      const list = await (await fetch(session.url + 'makeover.files.json')).json();
      const entry = list.files['makeover.js'];
      const program = await (await fetch(session.url + entry.name)).text();
      const edited = packEdits[edit](program);
      assert.notEqual(edited, program, 'the pack lists the tap sound');
      const bytes = Buffer.from(edited);
      entry.size = bytes.length;
      entry.sha256 = createHash('sha256').update(bytes).digest('hex');
      const answers = {
        [`/${entry.name}`]: {contentType: 'text/javascript', body: bytes},
        '/makeover.files.json': {contentType: 'application/json', body: JSON.stringify(list)},
      };
      await page.setRequestInterception(true);
      page.on('request', (r) => {
        const answer = answers[new URL(r.url()).pathname];
        return answer ? r.respond({status: 200, ...answer}) : r.continue();
      });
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

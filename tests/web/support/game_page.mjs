// The game's page in Chromium, as the tests drive it: opened at a window size, frames played one
// by one (with ?clock=fixed), real mouse and touch input sent through the browser and waited for
// until the page has handed it to the game, frames read back.
import {serve} from '../../../scripts/web-serve.mjs';

const deliveryTimeout = 5000;

// A release goes where the finger is; the player's drag ends where its last move went, give or
// take a rounding of the last step along the line.
const near = (a, b) => a && Math.abs(a.x - b.x) < 0.01 && Math.abs(a.y - b.y) < 0.01;

// The page's folder, served on this machine for the tests' whole run.
export async function servePage(folder) {
  const server = await serve(folder, 0);
  return {url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close()};
}

export class GamePage {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.sent = 0;
    this.problems = [];
    this.lines = [];
  }

  // Opens the page at `query` in a window of `width` x `height` CSS pixels of `density` device
  // pixels each (a phone's touch screen with `touch`) and waits for the game to be on screen;
  // beforeLoad(page) may prepare the page first. `browser` may be a browser context. The page's
  // service worker is left out unless `serviceWorker` is set, so that each test sees the server.
  // The console's lines are kept in `lines`, its errors and the page's in `problems`.
  static async open(browser, url, {width = 1024, height = 768, density = 1, touch = false, query = '',
                                   beforeLoad, serviceWorker = false} = {}) {
    const page = await browser.newPage();
    await page.setViewport({width, height, deviceScaleFactor: density, hasTouch: touch, isMobile: touch});
    if (!serviceWorker) await page.setBypassServiceWorker(true);
    const cdp = await page.createCDPSession();
    const game = new GamePage(page, cdp);
    page.on('pageerror', (error) => game.problems.push(`page error: ${error.message}`));
    page.on('console', (message) => {
      game.lines.push(message.text());
      if (message.type() === 'error') game.problems.push(`console: ${message.text()}`);
    });
    if (beforeLoad) await beforeLoad(page);
    await page.goto(url + query);
    game.firstFrameMs = await page.evaluate(() => makeover.ready);
    return game;
  }

  close() {
    return this.page.close();
  }

  // Plays `frames` frames of 1/60 s once the page has handed the game every event sent so far
  // (Chromium sends input on with its next frame); resolves to the frames played.
  step(frames) {
    return this.page.evaluate(async (n, sent, timeout) => {
      const deadline = performance.now() + timeout;
      while (makeover.inputEvents() < sent) {
        if (performance.now() > deadline)
          throw new Error(`the page delivered ${makeover.inputEvents()} input events of ${sent}`);
        await new Promise((resolve) => setTimeout(resolve, 0));
      }
      return makeover.step(n);
    }, frames, this.sent, deliveryTimeout);
  }

  // One more event sent, for the next step to wait for.
  sentOne() {
    this.sent++;
  }

  // The current picture, read back: {width, height, rgba} with RGBA rows from the top.
  async capture() {
    const frame = await this.page.evaluate(() => {
      const f = makeover.capture();
      let text = '';
      for (let i = 0; i < f.rgba.length; i += 0x8000)
        text += String.fromCharCode.apply(null, f.rgba.subarray(i, i + 0x8000));
      return {width: f.width, height: f.height, data: btoa(text)};
    });
    return {width: frame.width, height: frame.height, rgba: Buffer.from(frame.data, 'base64')};
  }

  pagePoint(design) {
    return this.page.evaluate((x, y) => makeover.designPoint(x, y), design.x, design.y);
  }

  // A finger that is the mouse: its button held down is the touch.
  mouse() {
    const mouse = this.page.mouse;
    let at = null;
    return {
      down: async (design) => {
        at = await this.pagePoint(design);
        await mouse.move(at.x, at.y);
        await mouse.down();
        this.sentOne();
      },
      move: async (design) => {
        at = await this.pagePoint(design);
        await mouse.move(at.x, at.y);
        this.sentOne();
      },
      up: async (design) => {
        const p = await this.pagePoint(design);
        if (!near(at, p)) throw new Error('the mouse is let go where it is, not elsewhere');
        await mouse.up();
        this.sentOne();
      },
      cancel: async () => {
        throw new Error('a mouse cannot cancel a touch; play this script by touch');
      },
    };
  }

  // A finger on a touch screen. Chromium sends no move while a finger stays where it was, so a
  // move to where it already is goes a 64th of a pixel aside, and back the next time.
  touch() {
    let at = null;
    let aside = false;
    const send = (type, points) => this.cdp.send('Input.dispatchTouchEvent', {type, touchPoints: points});
    return {
      down: async (design) => {
        at = await this.pagePoint(design);
        aside = false;
        await send('touchStart', [{x: at.x, y: at.y}]);
        this.sentOne();
      },
      move: async (design) => {
        const p = await this.pagePoint(design);
        const still = at && p.x === at.x && p.y === at.y;
        aside = still ? !aside : false;
        at = p;
        await send('touchMove', [{x: p.x + (aside ? 1 / 64 : 0), y: p.y}]);
        this.sentOne();
      },
      up: async (design) => {
        const p = await this.pagePoint(design);
        if (!near(at, p)) throw new Error('a finger is lifted where it is, not elsewhere');
        await send('touchEnd', []);
        this.sentOne();
      },
      cancel: async () => {
        await send('touchCancel', []);
        this.sentOne();
      },
    };
  }

  backKey() {
    return this.page.keyboard.press('Escape');
  }

  async setWindowState(windowState, visibility) {
    const {windowId} = await this.cdp.send('Browser.getWindowForTarget');
    await this.cdp.send('Browser.setWindowBounds', {windowId, bounds: {windowState}});
    await this.page.waitForFunction((v) => document.visibilityState === v, {polling: 50}, visibility);
  }

  hide() {
    return this.setWindowState('minimized', 'hidden');
  }

  show() {
    return this.setWindowState('normal', 'visible');
  }
}

// The page's files as a family's network and host bring them: a pack cut short or damaged is
// refused with a message and a way to try again, and the game never starts on it; a download
// that stalls or whose connection drops is given up with a message and taken up again where it
// stopped; compressed files keep the progress bar's true total; and a second visit takes every
// file from the browser's cache. Between Chromium and the page's server stands a host that the
// tests make misbehave with the content pack; each test has a fresh browser profile (context),
// so that no test sees another's cache.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {createServer, request as httpRequest} from 'node:http';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';

import {serve} from '../../scripts/web-serve.mjs';
import {launchChromium} from './support/browser.mjs';
import {GamePage} from './support/game_page.mjs';
import {pageFolder} from './support/where.mjs';

const list = JSON.parse(readFileSync(path.join(pageFolder(), 'makeover.files.json'), 'utf8'));
const packName = list.files['makeover.data'].name;
const pack = readFileSync(path.join(pageFolder(), packName));

// A host in front of the page's server. Each request for the pack is noted in `packRequests`
// and, while `mischief` is set, answered by mischief(response) instead of the server; responses
// it keeps open are in `held`, ended by calm(). `packBytesPassed` counts the pack's bytes the
// server sent through it.
function hostInFront(behind) {
  const host = {mischief: null, packRequests: [], held: new Set(), packBytesPassed: 0};
  const server = createServer((request, response) => {
    if (request.url.endsWith(packName)) {
      host.packRequests.push({range: request.headers.range, status: host.mischief ? 'mischief' : 'passed'});
      if (host.mischief) {
        host.held.add(response);
        response.on('close', () => host.held.delete(response));
        host.mischief(response);
        return;
      }
    }
    const upstream = httpRequest({host: '127.0.0.1', port: behind, path: request.url, method: request.method,
                                  headers: request.headers}, (answer) => {
      response.writeHead(answer.statusCode, answer.headers);
      if (request.url.endsWith(packName)) answer.on('data', (bytes) => host.packBytesPassed += bytes.length);
      answer.pipe(response);
    });
    upstream.on('error', () => response.destroy());
    request.pipe(upstream);
  });
  host.calm = () => {
    host.mischief = null;
    for (const response of host.held) response.destroy();
    host.packRequests = [];
    host.packBytesPassed = 0;
  };
  host.server = server;
  return host;
}

let browser;
let origin;
let host;
before(async () => {
  origin = await serve(pageFolder(), 0);
  host = hostInFront(origin.address().port);
  await new Promise((resolve) => host.server.listen(0, '127.0.0.1', resolve));
  browser = await launchChromium();
});
after(async () => {
  await browser?.close();
  host?.calm();
  host?.server.close();
  origin?.close();
});
const url = () => `http://127.0.0.1:${host.server.address().port}/`;

// A page in a profile of its own, the game not waited for: {game, context}.
async function openFresh(query = '?clock=fixed', prepare = async () => {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: 1024, height: 768});
  await page.setBypassServiceWorker(true);
  const game = new GamePage(page, await page.createCDPSession());
  page.on('console', (message) => game.lines.push(message.text()));
  await prepare(game);
  await page.goto(url() + query);
  return {game, context};
}

const outcome = (game) => game.page.evaluate(() => makeover.ready.then(() => 'shown', (e) => e.message));
const started = (game) => game.page.evaluate(() => document.querySelector('script[src^="blob:"]') !== null ||
                                                   typeof Module._makeover_web_step === 'function');
// Tries again, and resolves once the game is on screen and plays.
async function tryAgain(game) {
  assert.equal(await game.page.evaluate(() => retry.hidden), false, 'a button offers to try again');
  await game.page.click('#retry');
  assert.equal(await outcome(game), 'shown');
  assert.equal(await game.step(30), 30);
}

describe('a pack that does not match the build', () => {
  const half = Math.floor(pack.length / 2);
  const zeroed = Buffer.from(pack);
  zeroed.fill(0, half - (1 << 19), half + (1 << 19));
  const damaged = [
    {what: 'cut to 95 %', body: pack.subarray(0, Math.floor(pack.length * 0.95))},
    {what: 'cut to 50 %', body: pack.subarray(0, half)},
    {what: 'with 1 MB zeroed in the middle', body: zeroed},
  ];
  for (const {what, body} of damaged) {
    test(`${what} is refused with a message; tried again, the whole pack starts the game`, async () => {
      // Served as a static host serves whatever it holds, and kept by the browser for a year.
      host.mischief = (response) => response.writeHead(200, {
        'Content-Type': 'application/octet-stream', 'Content-Length': body.length,
        'Cache-Control': 'public, max-age=31536000, immutable',
      }).end(body);
      const {game, context} = await openFresh();
      try {
        const why = await outcome(game);
        assert.match(why, /^The game's files arrived damaged, so it was not started\./);
        assert.ok(why.includes(packName), why);
        assert.equal(await started(game), false, 'the program never ran');
        assert.ok(game.lines.some((line) => line.startsWith('The game could not be loaded:')));
        host.mischief = null;
        await tryAgain(game);
        // Asked again whole, past the browser's cache that kept the damaged copy.
        assert.deepEqual(host.packRequests.map((r) => [r.status, r.range]),
                         [['mischief', undefined], ['passed', undefined]]);
      } finally {
        host.calm();
        await context.close();
      }
    });
  }
});

describe('a download that stops', () => {
  const part = Math.floor(pack.length * 0.4);
  const total = Object.values(list.files).reduce((sum, f) => sum + f.size, 0);
  // What the server sent has reached the page (a stream that errors drops what it has not read).
  const arrived = (game) => game.page.waitForFunction((share) => progress.value >= share, {polling: 20},
                                                      (total - pack.length + part) / total);
  const stops = [
    {what: 'stalls', says: /^The download stopped: nothing arrived for 1 second\./, then: () => {}},
    {what: 'loses its connection', says: /^The connection was lost while the game was loading\./,
     then: (response) => response.socket.destroy()},
  ];
  // The page's server's own headers for the pack, validators and all.
  let servedAs;
  before(async () => {
    const answer = await fetch(`http://127.0.0.1:${origin.address().port}/${packName}`, {method: 'HEAD'});
    servedAs = Object.fromEntries(['content-type', 'etag', 'last-modified', 'cache-control', 'accept-ranges']
      .map((name) => [name, answer.headers.get(name)]));
  });
  for (const stop of stops) {
    test(`${stop.what}: said so, and tried again, it takes up where it stopped`, async () => {
      let sending;
      host.mischief = (response) => {
        response.writeHead(200, {...servedAs, 'Content-Length': pack.length});
        response.write(pack.subarray(0, part));
        sending = response;
      };
      const {game, context} = await openFresh('?clock=fixed&stall=1');
      try {
        await arrived(game);
        stop.then(sending);
        assert.match(await outcome(game), stop.says);
        host.mischief = null;
        await tryAgain(game);
        // The page asks for the rest; the browser's cache may ask for a byte it kept.
        assert.deepEqual(host.packRequests[0], {status: 'mischief', range: undefined});
        const asked = host.packRequests.slice(1).map((r) => r.range);
        assert.equal(asked.filter((range) => range === `bytes=${part}-`).length, 1, asked.join(', '));
        assert.ok(asked.every((range) => range === `bytes=${part}-` || /^bytes=(\d+)-\1$/.test(range)),
                  asked.join(', '));
        assert.ok(host.packBytesPassed <= pack.length - part + 16,
                  `only the rest came again (${host.packBytesPassed} bytes of ${pack.length - part})`);
      } finally {
        host.calm();
        await context.close();
      }
    });
  }
});

describe('a real host\'s serving', () => {
  test('compressed files keep the progress bar\'s true total', async () => {
    const encodings = {};
    const {game, context} = await openFresh('', async (game) => {
      game.page.on('response', (r) => {
        encodings[path.basename(new URL(r.url()).pathname)] = r.headers()['content-encoding'];
      });
      // 2 MB a second: the pack's 2 MB of brotli take a second or so.
      await game.cdp.send('Network.emulateNetworkConditions',
                          {offline: false, latency: 20, downloadThroughput: 2e6, uploadThroughput: 1e6});
      await game.page.evaluateOnNewDocument(() => {
        window.positions = [];
        const watch = setInterval(() => {
          const bar = document.getElementById('progress');
          if (bar) positions.push(bar.position);
          if (window.makeover?.firstFrameMs) clearInterval(watch);
        }, 10);
      });
    });
    try {
      assert.equal(await outcome(game), 'shown');
      for (const file of Object.values(list.files))
        assert.equal(encodings[file.name], 'br', `${file.name} came compressed`);
      const positions = await game.page.evaluate(() => positions);
      assert.ok(positions.every((p) => p >= 0), 'never an endless bar');
      assert.ok(positions.every((p, i) => i === 0 || p >= positions[i - 1]), 'never going back');
      const between = new Set(positions.filter((p) => p > 0 && p < 1));
      assert.ok(between.size >= 3, `the bar moved on as the bytes came (${[...between].join(', ')})`);
      assert.equal(positions.at(-1), 1);
    } finally {
      await context.close();
    }
  });

  test('a second visit takes every file from the browser\'s cache', async () => {
    const {game, context} = await openFresh('');
    try {
      assert.equal(await outcome(game), 'shown');
      await game.close();
      const page = await context.newPage();
      await page.setBypassServiceWorker(true);
      const fromNetwork = [];
      page.on('response', (r) => {
        if (!r.fromCache() && r.status() !== 304 && !r.url().startsWith('blob:'))
          fromNetwork.push(`${r.url()} ${r.status()}`);
      });
      await page.goto(url());
      assert.equal(await page.evaluate(() => makeover.ready.then(() => 'shown')), 'shown');
      assert.deepEqual(fromNetwork, [], 'each file was kept, or found current on the server');
    } finally {
      await context.close();
    }
  });
});

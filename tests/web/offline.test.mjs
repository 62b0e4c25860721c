// The page as an app a family keeps: a browser can install it (landscape, full screen, an icon
// of the pack's own), after one visit it plays with no network at all from the copy its service
// worker keeps, and a new build on the server is taken on a later visit. The page is served from
// a folder of its own, by a server that the tests stop to cut the network and start again on the
// same address, so that the service worker there is the same.
import assert from 'node:assert/strict';
import {cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';

import {publish} from '../../embed/web/publish.mjs';
import {serve} from '../../scripts/web-serve.mjs';
import {launchChromium} from './support/browser.mjs';
import {expectClose} from './support/compare.mjs';
import {GamePage} from './support/game_page.mjs';
import {playNatively, root} from './support/native.mjs';
import {parseScript, playScript} from './support/script.mjs';
import {pageFolder} from './support/where.mjs';

const folder = mkdtempSync(path.join(tmpdir(), 'makeover-offline-'));
cpSync(pageFolder(), folder, {recursive: true});
const buildOf = (where) => JSON.parse(readFileSync(path.join(where, 'makeover.files.json'), 'utf8')).build;

let browser;
let server;
let port = 0;
const url = () => `http://127.0.0.1:${port}/`;
async function startServer() {
  server = await serve(folder, port);
  port = server.address().port;
}
function stopServer() {
  return new Promise((resolve) => {
    server.closeAllConnections();
    server.close(resolve);
  });
}
before(async () => {
  await startServer();
  browser = await launchChromium();
});
after(async () => {
  await browser?.close();
  if (server?.listening) await stopServer();
  rmSync(folder, {recursive: true, force: true});
});

// One page for the whole file, as a family's one tab.
let game;
const reload = async () => {
  await game.page.reload();
  game.sent = 0;
  await game.page.evaluate(() => makeover.ready);
  return game.page.evaluate(() => makeover.build);
};
const kept = () => game.page.evaluate(async () => (await caches.keys()).sort());

test('a browser can install it: landscape, full screen, with an icon of the pack\'s', async () => {
  game = await GamePage.open(browser, url(), {query: '?clock=fixed', serviceWorker: true});
  const manifest = await game.cdp.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, []);
  const app = JSON.parse(manifest.data);
  assert.deepEqual([app.display, app.orientation], ['fullscreen', 'landscape']);
  const icon = await game.page.evaluate(async (name) => {
    const response = await fetch(name);
    return {type: response.headers.get('Content-Type'), text: await response.text()};
  }, app.icons[0].src);
  assert.equal(icon.type, 'image/svg+xml');
  const picture = readFileSync(path.join(root, 'build-web/assets/level_1_house_fixPool.png')).toString('base64');
  assert.ok(icon.text.includes(picture), 'the icon shows the first house of the level map');
  // The service worker is there once the game is on screen.
  await game.page.waitForFunction(() => navigator.serviceWorker.controller, {polling: 100});
  const {installabilityErrors} = await game.cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
});

test('after one visit, level 1 plays with no network', async () => {
  const build = await game.page.evaluate(() => makeover.build);
  assert.deepEqual(await kept(), [`makeover-${build}`]);
  await stopServer();
  await assert.rejects(fetch(url()), 'nothing answers at the page\'s address');
  assert.equal(await reload(), build);
  // Into level 1, its chair opened and sawn at, by touch, held to the desktop player (the whole
  // level plays in scripts.test.mjs on the very same files).
  const script = path.join(root, 'scripts/level1.script');
  const commands = parseScript(readFileSync(script, 'utf8'));
  const end = commands.findIndex((c) => c.file === 'l1-03-sawing.png');
  const native = await playNatively(script);
  let compared = 0;
  await playScript(game, commands.slice(0, end + 1), 'touch', (shot, frame) => {
    expectClose(frame, path.join(native.folder, shot), `offline: ${shot}`);
    compared++;
  });
  assert.equal(compared, 3);
});

test('a new build on the server is kept on the next visit and played on the one after', async () => {
  const before = await game.page.evaluate(() => makeover.build);
  // The same program with its page changed, laid out as the build lays it out.
  const shell = mkdtempSync(path.join(tmpdir(), 'makeover-shell-'));
  try {
    const page = path.join(shell, 'page.js');
    writeFileSync(page, readFileSync(path.join(root, 'embed/web/page.js'), 'utf8') + '// the next build\n');
    const {build} = publish({
      program: path.join(path.dirname(pageFolder()), 'web-program'),
      shell: ['embed/web/index.html', page, 'embed/web/manifest.webmanifest', 'backends/web/file_loader.js',
              'backends/web/sha256.js'].map((f) => path.resolve(root, f)),
      serviceWorker: path.join(root, 'embed/web/service_worker.js'),
      icon: path.join(root, 'build-web/assets/level_1_house_fixPool.png'),
      out: folder,
      compress: false,
    });
    assert.notEqual(build, before);
    assert.equal(buildOf(folder), build);
    await startServer();
    // The visit plays the build it has, and the new one is kept meanwhile, the old one let go.
    assert.equal(await reload(), before);
    await game.page.waitForFunction(async (b) => (await caches.keys()).join() === `makeover-${b}`,
                                    {polling: 100, timeout: 30000}, build);
    assert.equal(await reload(), build);
    await stopServer();
    assert.equal(await reload(), build, 'and with no network, the new build plays');
    assert.equal(await game.step(60), 60);
  } finally {
    rmSync(shell, {recursive: true, force: true});
  }
});

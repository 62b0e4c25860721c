// What a test file shares for its whole run: the page's folder served on this machine and one
// Chromium; and for each test a fresh page of the game, closed when the test is over.
import {after, before} from 'node:test';

import {launchChromium} from './browser.mjs';
import {GamePage, servePage} from './game_page.mjs';
import {pageFolder} from './where.mjs';

export function chromiumSession() {
  const session = {
    browser: null,
    url: null,
    // Runs use(game) on a page opened with `options` (see GamePage.open).
    async withGame(options, use) {
      const game = await GamePage.open(session.browser, session.url, options);
      try {
        return await use(game);
      } finally {
        await game.close();
      }
    },
  };
  let server;
  before(async () => {
    server = await servePage(pageFolder());
    session.url = server.url;
    session.browser = await launchChromium();
  });
  after(async () => {
    await session.browser?.close();
    server?.close();
  });
  return session;
}

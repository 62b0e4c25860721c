// Chromium for the browser tests, started as this machine wants it: headless, no GPU (WebGL on
// SwiftShader), none of the browser's own network traffic, a fresh profile each time, and the
// sandbox off only where it cannot work, as root. The browser is the one MAKEOVER_CHROMIUM names,
// or the first chromium on PATH.
import {execFileSync} from 'node:child_process';
import {mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export function findChromium() {
  if (process.env.MAKEOVER_CHROMIUM) return process.env.MAKEOVER_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('which', [name], {encoding: 'utf8'}).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no Chromium: install Debian\'s chromium or set MAKEOVER_CHROMIUM to a Chromium');
}

export async function launchChromium(extra = []) {
  const profile = mkdtempSync(path.join(tmpdir(), 'makeover-chromium-'));
  const args = [
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--enable-unsafe-swiftshader',
  ];
  args.push(...extra);
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: findChromium(),
    headless: true,
    userDataDir: profile,
    args,
    defaultViewport: null,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, {recursive: true, force: true});
  };
  return browser;
}

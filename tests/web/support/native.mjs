// The desktop player as the reference the page is held to: `makeover --headless --renderer gles`
// plays a script in a folder of its own, where its screenshots land, with its trace beside them.
import {execFile} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {promisify} from 'node:util';

const run = promisify(execFile);

export const root = path.resolve(import.meta.dirname ?? path.dirname(new URL(import.meta.url).pathname), '../../..');

// The folders the player played in, gone when the tests are.
const folders = [];
process.on('exit', () => folders.forEach((f) => rmSync(f, {recursive: true, force: true})));
const freshFolder = (name) => {
  const folder = mkdtempSync(path.join(tmpdir(), name));
  folders.push(folder);
  return folder;
};

export function player() {
  return process.env.MAKEOVER_PLAYER || path.join(root, 'build/bin/makeover');
}

// Plays `script` (a file) at `size` ("WxH"); resolves to {folder, trace} once it has exited well.
export async function playNatively(script, size = '1024x768') {
  const folder = freshFolder('makeover-native-');
  const trace = path.join(folder, 'trace.jsonl');
  await run(player(), ['--headless', '--renderer', 'gles', '--size', size, '--script', script,
                       '--trace', trace, '--screenshot', 'last-frame.png'],
            {cwd: folder, maxBuffer: 64 << 20});
  const events = readFileSync(trace, 'utf8').split('\n').filter(Boolean).map((line) => JSON.parse(line));
  return {folder, trace: events};
}

// The same for a script given as its text.
export async function playTextNatively(text, size = '1024x768') {
  const folder = freshFolder('makeover-script-');
  const file = path.join(folder, 'play.script');
  writeFileSync(file, text);
  return playNatively(file, size);
}

// node embed/web/publish.mjs --program DIR --shell FILE... --service-worker FILE --icon PNG --out DIR
//
// Lays out the page's folder as a web host serves it: the program (makeover.js, makeover.wasm and
// makeover.data, the content pack) under names made from their contents, so that a host may let
// browsers keep them for good; the page's shell under its own names; the list of the program's
// files with the size and SHA-256 each must have (makeover.files.json), which the page checks
// every file against before the game starts; the service worker with the build's list of files
// to keep for offline play; the app's icon; and a gzip and a brotli copy of every file that
// compresses, for hosts that serve precompressed files. Files of an earlier build are removed.
// Prints each file's size, raw and compressed.
import {createHash} from 'node:crypto';
import {mkdirSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync} from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {brotliCompressSync, constants, gzipSync} from 'node:zlib';

export const programFiles = ['makeover.js', 'makeover.wasm', 'makeover.data'];
export const manifestName = 'makeover.files.json';
export const serviceWorkerName = 'sw.js';
export const iconName = 'icon.svg';
// A file named by its contents: makeover.<16 hex digits of its SHA-256>.<extension>.
export const contentNamed = /^makeover\.[0-9a-f]{16}\.[a-z]+$/;
// What compresses: everything but pictures, which are compressed already.
const compressible = /\.(html|js|json|wasm|data|svg|webmanifest)$/;

const sha256 = (bytes) => createHash('sha256').update(bytes).digest();

function contentName(file, bytes) {
  const extension = path.extname(file);
  return `${path.basename(file, extension)}.${sha256(bytes).toString('hex').slice(0, 16)}${extension}`;
}

// The app's icon: a picture of the content pack on a square, as launchers want it.
function iconFor(png) {
  const width = png.readUInt32BE(16);
  const height = png.readUInt32BE(20);
  const side = 512;
  const scale = (side * 0.8) / Math.max(width, height);
  const w = width * scale;
  const h = height * scale;
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${side}" height="${side}" ` +
         `viewBox="0 0 ${side} ${side}">\n` +
         `<rect width="${side}" height="${side}" rx="96" fill="#5ccbe8"/>\n` +
         `<image x="${(side - w) / 2}" y="${(side - h) / 2}" width="${w}" height="${h}" ` +
         `href="data:image/png;base64,${png.toString('base64')}"/>\n</svg>\n`;
}

// Writes `bytes` as `name` in `out`, with its compressed copies where they are smaller.
function writeServed(out, name, bytes, compress) {
  writeFileSync(path.join(out, name), bytes);
  const row = {name, bytes: bytes.length};
  if (!compress || !compressible.test(name)) return row;
  const gzip = gzipSync(bytes, {level: 9});
  const brotli = brotliCompressSync(bytes, {
    params: {[constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length},
  });
  if (gzip.length < bytes.length) {
    writeFileSync(path.join(out, `${name}.gz`), gzip);
    row.gzip = gzip.length;
  }
  if (brotli.length < bytes.length) {
    writeFileSync(path.join(out, `${name}.br`), brotli);
    row.brotli = brotli.length;
  }
  return row;
}

// Returns {build, rows}: the build's id and a row for each file written. Without `compress`
// no compressed copies are made.
export function publish({program, shell, serviceWorker, icon, out, compress = true}) {
  mkdirSync(out, {recursive: true});
  const files = [];
  const add = (name, bytes) => files.push({name, bytes});

  const listed = {};
  for (const file of programFiles) {
    const bytes = readFileSync(path.join(program, file));
    const name = contentName(file, bytes);
    listed[file] = {name, size: bytes.length, sha256: sha256(bytes).toString('hex')};
    add(name, bytes);
  }
  for (const file of shell) add(path.basename(file), readFileSync(file));
  add(iconName, Buffer.from(iconFor(readFileSync(icon))));

  // The build is named by everything it serves, so that any change makes a new one.
  const id = sha256(Buffer.concat(files.map((f) => sha256(f.bytes)))).toString('hex').slice(0, 16);
  add(manifestName, Buffer.from(JSON.stringify({build: id, files: listed}, null, 2) + '\n'));
  // The service worker keeps every file but itself, each checked against its SHA-256.
  const kept = files.map((f) => ({name: f.name, integrity: `sha256-${sha256(f.bytes).toString('base64')}`}));
  const worker = `self.makeoverBuild = ${JSON.stringify({build: id, files: kept}, null, 2)};\n\n` +
                 readFileSync(serviceWorker, 'utf8');
  add(serviceWorkerName, Buffer.from(worker));

  const written = new Set();
  const rows = files.map((f) => {
    const row = writeServed(out, f.name, f.bytes, compress);
    written.add(f.name);
    if (row.gzip) written.add(`${f.name}.gz`);
    if (row.brotli) written.add(`${f.name}.br`);
    return row;
  });
  for (const entry of readdirSync(out)) {
    const file = path.join(out, entry);
    if (!written.has(entry) && statSync(file).isFile()) rmSync(file);
  }
  return {build: id, rows};
}

function sizeTable(rows) {
  const kb = (n) => (n === undefined ? '-' : `${Math.round(n / 1024).toLocaleString('en')} KB`);
  const lines = [['file', 'bytes', 'gzip', 'brotli']].concat(
      rows.map((r) => [r.name, r.bytes.toLocaleString('en'), kb(r.gzip), kb(r.brotli)]));
  const widths = lines[0].map((_, i) => Math.max(...lines.map((l) => l[i].length)));
  return lines.map((l) => l.map((cell, i) => (i ? cell.padStart(widths[i]) : cell.padEnd(widths[i])))
                          .join('  ')).join('\n');
}

function parseArguments(args) {
  const options = {shell: []};
  const single = {'--program': 'program', '--service-worker': 'serviceWorker', '--icon': 'icon', '--out': 'out'};
  for (let i = 0; i < args.length; i++) {
    if (single[args[i]] && i + 1 < args.length) {
      options[single[args[i]]] = args[++i];
    } else if (args[i] === '--shell') {
      while (i + 1 < args.length && !args[i + 1].startsWith('--')) options.shell.push(args[++i]);
    } else {
      return null;
    }
  }
  return Object.values(single).every((key) => options[key]) && options.shell.length ? options : null;
}

if (process.argv[1] && fileURLToPath(import.meta.url) === path.resolve(process.argv[1])) {
  const options = parseArguments(process.argv.slice(2));
  if (!options) {
    console.error('usage: node embed/web/publish.mjs --program DIR --shell FILE... ' +
                  '--service-worker FILE --icon PNG --out DIR');
    process.exit(2);
  }
  try {
    const {build, rows} = publish(options);
    console.log(`The page's folder ${options.out}, build ${build}:\n${sizeTable(rows)}`);
  } catch (error) {
    console.error(`publish: ${error.message}`);
    process.exit(1);
  }
}

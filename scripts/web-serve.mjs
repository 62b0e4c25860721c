// node scripts/web-serve.mjs [--host ADDRESS] [--check] FOLDER [PORT]
//
// Serves the files of FOLDER (the browser build's page, build-web/web) on http://ADDRESS:PORT/
// until stopped: PORT 8080 unless given (0 takes any free port), ADDRESS 127.0.0.1, so that only
// this machine can reach it, unless another is given (0.0.0.0: every network of this machine,
// such as the home's, for a tablet; the addresses to open are printed). Only files inside FOLDER
// are served, and only to GET and HEAD. With --check it only makes sure it could listen there,
// and says why not, before a build is started.
//
// It serves as a careful host does: validators on every file (an ETag and Last-Modified, and 304
// when the browser's copy is current); files named by their contents (makeover.<hash>.js and
// the like) kept by browsers for a year, everything else checked each time; the gzip or brotli
// copy the build made (NAME.gz, NAME.br) to a browser that takes it; and parts of a file (Range)
// for a download that takes up where it stopped. The browser tests start it the same way,
// through serve().
import {createReadStream} from 'node:fs';
import {realpath, stat} from 'node:fs/promises';
import {createServer} from 'node:http';
import {isIP} from 'node:net';
import {networkInterfaces} from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const kinds = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
};
const contentNamed = /^makeover\.[0-9a-f]{16}\.[a-z]+$/;
// The encodings the build writes, in the order they are preferred.
const encodings = [{name: 'br', suffix: '.br'}, {name: 'gzip', suffix: '.gz'}];

// The file a request names, or null when it names nothing inside the folder (a path that climbs
// out of it, or a link that leads out).
async function fileFor(root, url) {
  let name;
  try {
    name = decodeURIComponent(new URL(url, 'http://localhost').pathname);
  } catch {
    return null;
  }
  if (name.includes('\0')) return null;
  if (name.endsWith('/')) name += 'index.html';
  return inside(root, path.resolve(root, '.' + path.posix.normalize(name)));
}

async function inside(root, wanted) {
  if (wanted !== root && !wanted.startsWith(root + path.sep)) return null;
  try {
    const real = await realpath(wanted);
    if (real !== root && !real.startsWith(root + path.sep)) return null;
    const info = await stat(real);
    return info.isFile() ? {file: real, size: info.size, modified: info.mtime} : null;
  } catch {
    return null;
  }
}

// The codings a request's Accept-Encoding takes, by name, with their weights.
function accepted(header) {
  const weights = new Map();
  for (const part of (header || '').split(',')) {
    const [coding, ...parameters] = part.trim().toLowerCase().split(';');
    if (!coding) continue;
    const q = parameters.map((p) => /^\s*q=([0-9.]+)\s*$/.exec(p)).find(Boolean);
    weights.set(coding, q ? Number(q[1]) : 1);
  }
  return (coding) => (weights.has(coding) ? weights.get(coding) : weights.get('*') ?? 0) > 0;
}

// The compressed copy to send, when the browser takes one and the build's copy is as new as the
// file it was made from.
async function encodedCopy(root, found, acceptEncoding) {
  const takes = accepted(acceptEncoding);
  for (const encoding of encodings) {
    if (!takes(encoding.name)) continue;
    const copy = await inside(root, found.file + encoding.suffix);
    if (copy && copy.modified >= found.modified) return {...copy, encoding: encoding.name};
  }
  return null;
}

// A strong validator of one stored representation: its size, its time and its coding.
const etagOf = (f) => `"${f.size.toString(16)}-${Math.floor(f.modified.getTime()).toString(16)}` +
                      `${f.encoding ? '-' + f.encoding : ''}"`;

function fresh(request, etag, modified) {
  const match = request.headers['if-none-match'];
  if (match) return match.split(',').some((t) => t.trim() === '*' || t.trim().replace(/^W\//, '') === etag);
  const since = Date.parse(request.headers['if-modified-since'] || '');
  return !Number.isNaN(since) && Math.floor(modified.getTime() / 1000) * 1000 <= since;
}

// The one range of bytes a Range header asks for: {start, end} (end inclusive), 'unsatisfiable',
// or null for the whole file (no header, or one this server does not take: several ranges).
function rangeOf(header, size) {
  const asked = /^bytes=(\d*)-(\d*)$/.exec((header || '').trim());
  if (!asked || (asked[1] === '' && asked[2] === '')) return null;
  let start;
  let end;
  if (asked[1] === '') {
    start = Math.max(0, size - Number(asked[2]));
    end = size - 1;
  } else {
    start = Number(asked[1]);
    end = asked[2] === '' ? size - 1 : Math.min(Number(asked[2]), size - 1);
  }
  if (start >= size || start > end) return 'unsatisfiable';
  return {start, end};
}

async function answer(root, request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, {Allow: 'GET, HEAD'}).end();
    return;
  }
  const found = await fileFor(root, request.url);
  if (!found) {
    response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found\n');
    return;
  }
  const identityEtag = etagOf(found);
  // A part is of the file as stored; a compressed copy is sent only whole.
  let range = request.headers.range ? rangeOf(request.headers.range, found.size) : null;
  const ifRange = request.headers['if-range'];
  if (range && ifRange && ifRange !== identityEtag && Date.parse(ifRange) !== Math.floor(found.modified.getTime() / 1000) * 1000)
    range = null;
  const copy = range ? null : await encodedCopy(root, found, request.headers['accept-encoding']);
  const sent = copy || found;
  const etag = etagOf(sent);
  const headers = {
    'Content-Type': kinds[path.extname(found.file)] || 'application/octet-stream',
    'Cache-Control': contentNamed.test(path.basename(found.file)) ? 'public, max-age=31536000, immutable' : 'no-cache',
    'ETag': etag,
    'Last-Modified': found.modified.toUTCString(),
    'Accept-Ranges': 'bytes',
    'X-Content-Type-Options': 'nosniff',
  };
  const hasCopies = (await Promise.all(encodings.map((e) => inside(root, found.file + e.suffix)))).some(Boolean);
  if (hasCopies) headers.Vary = 'Accept-Encoding';
  if (copy) headers['Content-Encoding'] = copy.encoding;

  if (!range && fresh(request, etag, sent.modified)) {
    response.writeHead(304, headers).end();
    return;
  }
  if (range === 'unsatisfiable') {
    response.writeHead(416, {...headers, 'Content-Range': `bytes */${found.size}`}).end();
    return;
  }
  let status = 200;
  let streamOptions = {};
  if (range) {
    status = 206;
    headers['Content-Range'] = `bytes ${range.start}-${range.end}/${found.size}`;
    headers['Content-Length'] = range.end - range.start + 1;
    streamOptions = range;
  } else {
    headers['Content-Length'] = sent.size;
  }
  response.writeHead(status, headers);
  if (request.method === 'HEAD') {
    response.end();
    return;
  }
  createReadStream(sent.file, streamOptions).on('error', () => response.destroy()).pipe(response);
}

// Resolves to the running server once it listens; server.address().port is its port.
export async function serve(folder, port = 0, host = '127.0.0.1') {
  const root = await realpath(folder);
  const server = createServer((request, response) => {
    answer(root, request, response).catch(() => response.destroy());
  });
  await listen(server, port, host);
  return server;
}

function listen(server, port, host) {
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      server.off('error', reject);
      resolve();
    });
  });
}

const urlOf = (address, port) => `http://${isIP(address) === 6 ? `[${address}]` : address}:${port}/`;

// The addresses to open the game at when it listens on `host`: where that is every network of
// the machine (0.0.0.0, or :: for IPv6 as well), its own addresses on them (this machine's own
// only when it has no other), else `host` itself.
export function addressesToOpen(host, port, interfaces = networkInterfaces()) {
  const families = {'0.0.0.0': ['IPv4'], '::': ['IPv4', 'IPv6']}[host];
  if (!families) return [urlOf(host, port)];
  const family = (a) => (a.family === 4 || a.family === 'IPv4' ? 'IPv4' : 'IPv6');
  const usable = Object.values(interfaces).flat().filter((a) => families.includes(family(a)) &&
                                                                !a.address.startsWith('fe80:'));
  const outside = usable.filter((a) => !a.internal);
  return (outside.length ? outside : usable).map((a) => urlOf(a.address, port));
}

// Why the server cannot listen at host:port, in words; null when it can.
export function whyNot(error, host, port) {
  if (error.code === 'EADDRINUSE') return `port ${port} is taken on ${host} (another server runs there): pick another`;
  if (error.code === 'EACCES') return `port ${port} is kept for the system here: pick one above 1023`;
  if (error.code === 'EADDRNOTAVAIL') return `${host} is not an address of this machine`;
  return error.message;
}

const usage = 'usage: node scripts/web-serve.mjs [--host ADDRESS] [--check] FOLDER [PORT]';

export function parseCommandLine(args) {
  const options = {host: '127.0.0.1', check: false, port: 8080};
  const rest = [];
  for (let i = 0; i < args.length; i++) {
    if (args[i] === '--host' && i + 1 < args.length) options.host = args[++i];
    else if (args[i] === '--check') options.check = true;
    else if (args[i].startsWith('--')) return {error: `unknown option ${args[i]}`};
    else rest.push(args[i]);
  }
  if (rest.length < 1 || rest.length > 2) return {error: 'a folder, and a port if not 8080'};
  options.folder = rest[0];
  if (rest.length === 2) {
    if (!/^\d+$/.test(rest[1]) || Number(rest[1]) > 65535) return {error: `${rest[1]} is not a port (0 to 65535)`};
    options.port = Number(rest[1]);
  }
  if (options.host === 'localhost') options.host = '127.0.0.1';
  if (!isIP(options.host)) return {error: `${options.host} is not an IP address (127.0.0.1, 0.0.0.0, 192.168.1.20, ::1)`};
  return options;
}

async function main(args) {
  const options = parseCommandLine(args);
  if (options.error) {
    console.error(`web-serve: ${options.error}\n${usage}`);
    return 2;
  }
  const {host, port} = options;
  if (options.check) {
    const server = createServer();
    try {
      await listen(server, port, host);
    } catch (error) {
      console.error(`web-serve: cannot serve at ${urlOf(host, port)}: ${whyNot(error, host, port)}`);
      return 1;
    }
    await new Promise((resolve) => server.close(resolve));
    return 0;
  }
  let server;
  try {
    server = await serve(options.folder, port, host);
  } catch (error) {
    const why = error.code === 'ENOENT' ? `there is no folder ${options.folder}` : whyNot(error, host, port);
    console.error(`web-serve: cannot serve: ${why}`);
    return 1;
  }
  const listening = server.address().port;
  const urls = addressesToOpen(host, listening);
  if (host === '127.0.0.1' || host === '::1') {
    console.log(`The game is at ${urls[0]} (Ctrl-C stops it)`);
  } else {
    console.log(`The game is at ${urls.join(' and ')} (Ctrl-C stops it)`);
    console.log('Every device on those networks can open it. Over plain http a browser keeps no copy for ' +
                'offline play (that takes https, or this machine\'s own address).');
  }
  return null;
}

if (process.argv[1] && fileURLToPath(import.meta.url) === path.resolve(process.argv[1])) {
  const status = await main(process.argv.slice(2));
  if (status !== null) process.exit(status);
}

// Serving the page, with no browser: scripts/web-serve.mjs answers as a careful static host does
// (validators and 304s, a year's caching for files named by their contents, the build's
// compressed copies to a browser that takes them, parts of a file, nothing outside its folder),
// listens on another address only when asked and says where to open the game; scripts/web.sh
// refuses a port it cannot serve on before it builds anything; embed/web/publish.mjs lays out the
// page's folder with the list of sizes and hashes the page checks; and backends/web/sha256.js,
// the page's digest where the browser has none, agrees with node's.
import assert from 'node:assert/strict';
import {execFile, spawn} from 'node:child_process';
import {createHash, randomBytes} from 'node:crypto';
import {mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, symlinkSync, utimesSync,
        writeFileSync} from 'node:fs';
import {createServer, request as httpRequest} from 'node:http';
import {createRequire} from 'node:module';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {promisify} from 'node:util';
import {brotliCompressSync, brotliDecompressSync, gunzipSync, gzipSync} from 'node:zlib';
import {after, before, describe, test} from 'node:test';

import {publish} from '../../embed/web/publish.mjs';
import {addressesToOpen, serve} from '../../scripts/web-serve.mjs';
import {root} from './support/native.mjs';

const run = promisify(execFile);
const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');
const scratch = mkdtempSync(path.join(tmpdir(), 'makeover-serve-'));
after(() => rmSync(scratch, {recursive: true, force: true}));

// GET (or another method) on a loopback address: {status, headers, body}.
function ask(port, pathname, {method = 'GET', headers = {}, host = '127.0.0.1'} = {}) {
  return new Promise((resolve, reject) => {
    const request = httpRequest({host, port, path: pathname, method, headers}, (response) => {
      const chunks = [];
      response.on('data', (c) => chunks.push(c));
      response.on('end', () => resolve({status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks)}));
    });
    request.on('error', reject);
    request.end();
  });
}

describe('web-serve.mjs', () => {
  // The page's folder in small: a file named by its contents with both compressed copies, the
  // page with a gzip copy, a script with none and one whose copy is older than itself, and a
  // file beside the folder that a link inside leads to.
  const folder = path.join(scratch, 'page');
  const pack = randomBytes(3000);
  const packName = 'makeover.0123456789abcdef.data';
  const html = Buffer.from('<!doctype html><p>the page</p>\n'.repeat(20));
  const script = Buffer.from('// a script with no copies\n');
  const stale = Buffer.from('// changed since its copy was made\n'.repeat(10));
  let port;
  let server;
  before(async () => {
    mkdirSync(folder);
    writeFileSync(path.join(folder, packName), pack);
    writeFileSync(path.join(folder, `${packName}.gz`), gzipSync(pack));
    writeFileSync(path.join(folder, `${packName}.br`), brotliCompressSync(pack));
    writeFileSync(path.join(folder, 'index.html'), html);
    writeFileSync(path.join(folder, 'index.html.gz'), gzipSync(html));
    writeFileSync(path.join(folder, 'page.js'), script);
    writeFileSync(path.join(folder, 'stale.js.gz'), gzipSync(Buffer.from('old')));
    writeFileSync(path.join(folder, 'stale.js'), stale);
    const past = new Date(Date.now() - 60000);
    utimesSync(path.join(folder, 'stale.js.gz'), past, past);
    writeFileSync(path.join(scratch, 'secret.txt'), 'not the page\n');
    symlinkSync(path.join(scratch, 'secret.txt'), path.join(folder, 'link-out'));
    server = await serve(folder, 0);
    port = server.address().port;
  });
  after(() => server?.close());

  const year = 'public, max-age=31536000, immutable';
  const decoded = {br: brotliDecompressSync, gzip: gunzipSync, undefined: (b) => b};
  const answers = [
    {what: 'the page, to a browser that takes nothing compressed', path: '/',
     status: 200, encoding: undefined, cache: 'no-cache', body: html},
    {what: 'the page gzipped, its only copy, to one that prefers brotli', path: '/index.html',
     headers: {'Accept-Encoding': 'br, gzip'}, status: 200, encoding: 'gzip', body: html},
    {what: 'a file named by its contents, in brotli, kept for a year', path: `/${packName}`,
     headers: {'Accept-Encoding': 'gzip, deflate, br'}, status: 200, encoding: 'br', cache: year, body: pack},
    {what: 'gzip where brotli is refused', path: `/${packName}`,
     headers: {'Accept-Encoding': 'br;q=0, gzip'}, status: 200, encoding: 'gzip', body: pack},
    {what: 'any coding for *', path: `/${packName}`, headers: {'Accept-Encoding': '*'},
     status: 200, encoding: 'br', body: pack},
    {what: 'the file as it is for identity', path: `/${packName}`, headers: {'Accept-Encoding': 'identity'},
     status: 200, encoding: undefined, body: pack},
    {what: 'a script with no copies, as it is', path: '/page.js', headers: {'Accept-Encoding': 'gzip, br'},
     status: 200, encoding: undefined, cache: 'no-cache', body: script},
    {what: 'not a copy older than its file', path: '/stale.js', headers: {'Accept-Encoding': 'gzip'},
     status: 200, encoding: undefined, body: stale},
    {what: 'the rest of a file from a byte on, uncompressed whatever is taken', path: `/${packName}`,
     headers: {'Accept-Encoding': 'br', 'Range': 'bytes=1000-'}, status: 206, encoding: undefined,
     range: `bytes 1000-2999/3000`, body: pack.subarray(1000)},
    {what: 'the last bytes of a file', path: `/${packName}`, headers: {'Range': 'bytes=-5'},
     status: 206, range: 'bytes 2995-2999/3000', body: pack.subarray(2995)},
    {what: 'a range past the end', path: `/${packName}`, headers: {'Range': 'bytes=3000-'},
     status: 416, range: 'bytes */3000', body: Buffer.alloc(0)},
    {what: 'the whole file for several ranges', path: `/${packName}`, headers: {'Range': 'bytes=0-1,5-6'},
     status: 200, body: pack},
    {what: 'the whole file when the part asked for is of another version', path: `/${packName}`,
     headers: {'Range': 'bytes=10-', 'If-Range': '"another"'}, status: 200, body: pack},
    {what: 'headers alone to HEAD', path: '/index.html', method: 'HEAD', status: 200, body: Buffer.alloc(0)},
    {what: 'no other method', path: '/index.html', method: 'POST', status: 405, body: Buffer.alloc(0)},
    {what: 'nothing above the folder', path: '/../secret.txt', status: 404},
    {what: 'nothing above the folder, escaped', path: '/%2e%2e/secret.txt', status: 404},
    {what: 'nothing a link inside leads out to', path: '/link-out', status: 404},
    {what: 'no file that is not there', path: '/makeover.files.json', status: 404},
  ];
  for (const a of answers) {
    test(`answers ${a.what}`, async () => {
      const got = await ask(port, a.path, {method: a.method, headers: a.headers});
      assert.equal(got.status, a.status);
      if (a.status === 404 || a.status === 405) return;
      assert.equal(got.headers['content-encoding'], a.encoding);
      if (a.cache) assert.equal(got.headers['cache-control'], a.cache);
      if (a.range) assert.equal(got.headers['content-range'], a.range);
      if (a.status === 200) {
        assert.match(got.headers.etag, /^"[^"]+"$/);
        assert.ok(!Number.isNaN(Date.parse(got.headers['last-modified'])));
      }
      assert.deepEqual(decoded[a.method === 'HEAD' || a.status === 416 ? undefined : a.encoding](got.body), a.body);
    });
  }

  test('says 304 when the browser\'s copy is current, and of that coding only', async () => {
    const brotli = {'Accept-Encoding': 'br'};
    const first = await ask(port, `/${packName}`, {headers: brotli});
    const again = await ask(port, `/${packName}`, {headers: {...brotli, 'If-None-Match': first.headers.etag}});
    assert.equal(again.status, 304);
    assert.equal(again.body.length, 0);
    assert.equal(again.headers['cache-control'], year);
    const otherCoding = await ask(port, `/${packName}`, {headers: {'If-None-Match': first.headers.etag}});
    assert.equal(otherCoding.status, 200, 'the uncompressed file is another representation');
    const page = await ask(port, '/page.js');
    const since = await ask(port, '/page.js', {headers: {'If-Modified-Since': page.headers['last-modified']}});
    assert.equal(since.status, 304);
    assert.equal(first.headers.vary, 'Accept-Encoding');
  });
});

describe('web-serve.mjs --host', () => {
  const folder = path.join(scratch, 'hosted');
  before(() => {
    mkdirSync(folder);
    writeFileSync(path.join(folder, 'index.html'), 'the page\n');
  });

  test('listens on the address given alone, says where to open the game, and serves only the folder', async () => {
    const child = spawn(process.execPath, [path.join(root, 'scripts/web-serve.mjs'), '--host', '127.0.0.2', folder, '0']);
    try {
      const said = await new Promise((resolve, reject) => {
        child.stdout.once('data', (d) => resolve(String(d)));
        child.once('exit', (code) => reject(new Error(`web-serve exited with ${code}`)));
      });
      const [, port] = /^The game is at http:\/\/127\.0\.0\.2:(\d+)\/ /.exec(said) ?? [];
      assert.ok(port, said);
      assert.equal((await ask(port, '/', {host: '127.0.0.2'})).body.toString(), 'the page\n');
      assert.equal((await ask(port, '/../secret.txt', {host: '127.0.0.2'})).status, 404);
      await assert.rejects(ask(port, '/', {host: '127.0.0.1'}), {code: 'ECONNREFUSED'});
    } finally {
      child.kill();
    }
  });

  const refused = [
    {what: 'a host that is not an address', args: ['--host', 'nowhere', folder], says: /nowhere is not an IP address/},
    {what: 'a port out of range', args: [folder, '70000'], says: /70000 is not a port/},
    {what: 'no folder', args: [], says: /a folder/},
  ];
  for (const r of refused) {
    test(`refuses ${r.what}`, async () => {
      const failed = await run(process.execPath, [path.join(root, 'scripts/web-serve.mjs'), ...r.args])
          .then(() => null, (e) => e);
      assert.equal(failed?.code, 2);
      assert.match(failed.stderr, r.says);
    });
  }

  const interfaces = {
    lo: [{address: '127.0.0.1', family: 'IPv4', internal: true}, {address: '::1', family: 'IPv6', internal: true}],
    wlan0: [{address: '192.168.1.20', family: 'IPv4', internal: false},
            {address: 'fe80::1', family: 'IPv6', internal: false},
            {address: 'fd00::20', family: 'IPv6', internal: false}],
  };
  const openAt = [
    {host: '127.0.0.1', interfaces, urls: ['http://127.0.0.1:8080/']},
    {host: '::1', interfaces, urls: ['http://[::1]:8080/']},
    {host: '0.0.0.0', interfaces, urls: ['http://192.168.1.20:8080/']},
    {host: '::', interfaces, urls: ['http://192.168.1.20:8080/', 'http://[fd00::20]:8080/']},
    {host: '0.0.0.0', interfaces: {lo: interfaces.lo}, urls: ['http://127.0.0.1:8080/']},
  ];
  for (const o of openAt) {
    test(`names where to open the game when listening on ${o.host}${o.interfaces.wlan0 ? '' : ' with no network'}`, () => {
      assert.deepEqual(addressesToOpen(o.host, 8080, o.interfaces), o.urls);
    });
  }
});

describe('web.sh', () => {
  const webSh = path.join(root, 'scripts/web.sh');
  test('says a port is taken before it builds anything', async () => {
    const taken = createServer();
    await new Promise((resolve) => taken.listen(0, '127.0.0.1', resolve));
    try {
      const port = taken.address().port;
      const failed = await run('bash', [webSh, '--port', String(port), '--jobs', '3']).then(() => null, (e) => e);
      assert.equal(failed?.code, 1);
      assert.match(failed.stderr, new RegExp(`port ${port} is taken`));
      assert.match(failed.stdout, /1\/4: Checking that the game can be served on 127\.0\.0\.1 port \d+/);
      assert.doesNotMatch(failed.stdout, /Building/);
    } finally {
      taken.close();
    }
  });

  const wrong = [
    {what: 'a port that is not one', args: ['--port', 'eighty'], says: /"eighty" is not a port/},
    {what: 'a port out of range', args: ['65536'], says: /"65536" is not a port/},
    {what: 'a job count that is not one', args: ['--jobs', '0'], says: /"0" is not a number of build jobs/},
    {what: 'an option it does not know', args: ['--fast'], says: /unknown option --fast/},
  ];
  for (const w of wrong) {
    test(`refuses ${w.what} at once`, async () => {
      const failed = await run('bash', [webSh, ...w.args]).then(() => null, (e) => e);
      assert.equal(failed?.code, 2);
      assert.match(failed.stderr, w.says);
      assert.equal(failed.stdout, '', 'nothing was started');
    });
  }
});

describe('publish.mjs', () => {
  const program = path.join(scratch, 'program');
  const shellDir = path.join(scratch, 'shell');
  const out = path.join(scratch, 'published');
  const icon = readFileSync(path.join(root, 'build-web/assets/level_1_house_fixPool.png'));
  const write = (dir, name, text) => {
    mkdirSync(dir, {recursive: true});
    writeFileSync(path.join(dir, name), text);
    return path.join(dir, name);
  };
  const layOut = () => publish({
    program,
    shell: [write(shellDir, 'index.html', '<p>page</p>\n'.repeat(30)), path.join(shellDir, 'page.js')],
    serviceWorker: write(shellDir, 'worker.js', '// the worker\n'),
    icon: write(shellDir, 'icon.png', icon),
    out,
  });
  before(() => {
    write(program, 'makeover.js', 'var Module;\n'.repeat(50));
    write(program, 'makeover.wasm', randomBytes(2000));
    write(program, 'makeover.data', Buffer.alloc(5000, 7));
    write(shellDir, 'page.js', '// the page\n'.repeat(20));
  });

  test('lists each of the program\'s files by its contents, with the size and hash the page checks', () => {
    const {build} = layOut();
    const list = JSON.parse(readFileSync(path.join(out, 'makeover.files.json'), 'utf8'));
    assert.equal(list.build, build);
    assert.deepEqual(Object.keys(list.files), ['makeover.js', 'makeover.wasm', 'makeover.data']);
    for (const [file, entry] of Object.entries(list.files)) {
      const original = readFileSync(path.join(program, file));
      const served = readFileSync(path.join(out, entry.name));
      assert.deepEqual(served, original);
      assert.deepEqual([entry.size, entry.sha256], [original.length, sha256(original)]);
      const extension = path.extname(file);
      assert.equal(entry.name, `makeover.${sha256(original).slice(0, 16)}${extension}`);
    }
  });

  test('makes compressed copies that read back as the files, where they are smaller', () => {
    layOut();
    for (const name of readdirSync(out).filter((n) => !/\.(gz|br)$/.test(n))) {
      const bytes = readFileSync(path.join(out, name));
      const copies = readdirSync(out).filter((n) => n === `${name}.gz` || n === `${name}.br`);
      for (const copy of copies) {
        const unpack = copy.endsWith('.gz') ? gunzipSync : brotliDecompressSync;
        assert.deepEqual(unpack(readFileSync(path.join(out, copy))), bytes, copy);
      }
      // Random bytes do not compress; the rest here does.
      assert.equal(copies.length, name.endsWith('.wasm') ? 0 : 2, `copies of ${name}: ${copies.join(', ')}`);
    }
  });

  test('gives the service worker every file with its hash, and a new build for any change', () => {
    const first = layOut();
    const worker = readFileSync(path.join(out, 'sw.js'), 'utf8');
    const kept = JSON.parse(/^self\.makeoverBuild = ([^;]*);/.exec(worker)[1]);
    assert.equal(kept.build, first.build);
    assert.ok(worker.endsWith('// the worker\n'));
    const served = readdirSync(out).filter((n) => !/\.(gz|br)$/.test(n) && n !== 'sw.js').sort();
    assert.deepEqual(kept.files.map((f) => f.name).sort(), served);
    for (const {name, integrity} of kept.files) {
      const digest = createHash('sha256').update(readFileSync(path.join(out, name))).digest('base64');
      assert.equal(integrity, `sha256-${digest}`, name);
    }
    const oldPack = JSON.parse(readFileSync(path.join(out, 'makeover.files.json'), 'utf8')).files['makeover.data'].name;
    write(shellDir, 'page.js', '// the page, changed\n'.repeat(20));
    const second = layOut();
    assert.notEqual(second.build, first.build, 'a changed page is a new build');
    write(program, 'makeover.data', Buffer.alloc(5000, 8));
    const third = layOut();
    assert.notEqual(third.build, second.build);
    assert.ok(!readdirSync(out).some((n) => n.startsWith(oldPack)), 'the old pack and its copies are gone');
  });
});

describe('sha256.js', () => {
  const {makeoverSha256} = createRequire(import.meta.url)(path.join(root, 'backends/web/sha256.js'));
  // Around the 64-byte blocks and the 9 bytes of padding at least, and one of a megabyte.
  for (const length of [0, 1, 55, 56, 57, 63, 64, 65, 119, 120, 128, 1 << 20]) {
    test(`agrees with node's SHA-256 on ${length} bytes`, () => {
      const bytes = randomBytes(length);
      assert.equal(makeoverSha256(bytes), sha256(bytes));
    });
  }
});

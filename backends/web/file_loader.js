// The page's loading of the game's files (the program and the content pack). The build lists
// them in makeover.files.json, each with its name, its size and its SHA-256; they are fetched side
// by side, their bytes counted against the sizes listed (so the progress bar keeps its true total
// whether or not the server compresses them), and handed over only once every one has exactly
// its size and its hash: a cut or damaged file never starts the game.
//
// A download that brings nothing for a while is given up as stalled, as is one whose connection
// drops; what arrived is kept, and the next load() asks the server only for the rest (an HTTP
// Range request; a server that does not take one sends the whole file again). A file that came
// whole but wrong is fetched again from the start, past any cache that kept it.
'use strict';

// Why a load failed, in words for the family and with the details for the console.
class GameFilesError extends Error {
  constructor(message, detail) {
    super(message);
    this.detail = detail;
  }
}

class GameFiles {
  // stallSeconds: how long a download may bring nothing before it counts as stalled.
  constructor({listName = 'makeover.files.json', stallSeconds = 15} = {}) {
    this.listName = listName;
    this.stallMs = stallSeconds * 1000;
    this.build = null;
    this.files = new Map();
  }

  // Resolves to {build, files, buffers} once every file is there and checked: files as the list
  // gives them ({'makeover.js': {name, size, sha256}, ...}) and buffers, each file's bytes as an
  // ArrayBuffer by the same keys; rejects with a GameFilesError. onProgress(loaded, total)
  // follows the bytes.
  async load(onProgress = () => {}) {
    const list = await this.fetchList();
    if (list.build !== this.build) {
      this.build = list.build;
      this.files = new Map(Object.entries(list.files).map(([role, entry]) => [role, {
        entry, chunks: [], got: 0, buffer: null, wrong: false,
      }]));
    }
    const total = [...this.files.values()].reduce((sum, f) => sum + f.entry.size, 0);
    const report = () => {
      let got = 0;
      for (const f of this.files.values()) got += Math.min(f.got, f.entry.size);
      onProgress(got, total);
    };
    report();
    const results = await Promise.allSettled([...this.files.values()].map(async (file) => {
      if (file.buffer) return;
      await this.download(file, report);
      await this.check(file);
    }));
    const failure = results.find((r) => r.status === 'rejected');
    if (failure) throw failure.reason;
    const files = {};
    const buffers = {};
    for (const [role, file] of this.files) {
      files[role] = file.entry;
      buffers[role] = file.buffer;
    }
    return {build: this.build, files, buffers};
  }

  async fetchList() {
    let text;
    try {
      const response = await this.fetchWithin(this.listName, {cache: 'no-cache'});
      if (!response.ok) {
        throw new GameFilesError('The game\'s files could not be fetched.',
                                 `${this.listName}: ${response.status} ${response.statusText}`);
      }
      text = await response.text();
    } catch (error) {
      throw this.failure(error, this.listName);
    }
    let list;
    try {
      list = JSON.parse(text);
    } catch {
      throw new GameFilesError('The list of the game\'s files is damaged.', `${this.listName} is not JSON`);
    }
    const sound = (e) => e && /^[\w.-]+$/.test(e.name) && Number.isSafeInteger(e.size) && e.size >= 0 &&
                         /^[0-9a-f]{64}$/.test(e.sha256);
    if (!list || typeof list.build !== 'string' || !list.files ||
        !Object.values(list.files).length || !Object.values(list.files).every(sound))
      throw new GameFilesError('The list of the game\'s files is damaged.', `${this.listName} lists no files`);
    return list;
  }

  // fetch(), given up when the answer does not begin within the stall time.
  async fetchWithin(url, init) {
    const controller = new AbortController();
    const timer = setTimeout(() => controller.abort(new Stalled()), this.stallMs);
    try {
      return await fetch(url, {...init, credentials: 'same-origin', signal: controller.signal});
    } catch (error) {
      throw controller.signal.aborted ? controller.signal.reason : error;
    } finally {
      clearTimeout(timer);
    }
  }

  async download(file, report) {
    const name = file.entry.name;
    const resumeAt = file.wrong ? 0 : file.got;
    // The rest of a file is asked of the server itself: the browser's cache would fill in a
    // part it kept of its own.
    const init = {cache: file.wrong ? 'reload' : resumeAt > 0 ? 'no-store' : 'default', headers: {}};
    if (resumeAt > 0) init.headers.Range = `bytes=${resumeAt}-`;
    const controller = new AbortController();
    let timer;
    const watch = () => {
      clearTimeout(timer);
      timer = setTimeout(() => controller.abort(new Stalled()), this.stallMs);
    };
    watch();
    try {
      const response = await fetch(name, {...init, credentials: 'same-origin', signal: controller.signal});
      // What arrived is no longer part of the file there: start again.
      if (resumeAt > 0 && response.status === 416) {
        file.wrong = true;
        clearTimeout(timer);
        return await this.download(file, report);
      }
      if (!response.ok) {
        throw new GameFilesError('The game\'s files could not be fetched.',
                                 `${name}: ${response.status} ${response.statusText}`);
      }
      // The rest of the file, or (from a server that takes no ranges) all of it again. Ranges
      // count the bytes as stored, so a compressed part cannot be joined to what came before.
      const encoding = response.headers.get('Content-Encoding');
      const range = /^bytes (\d+)-/.exec(response.headers.get('Content-Range') || '');
      const continues = response.status === 206 && range && Number(range[1]) === resumeAt &&
                        (!encoding || encoding === 'identity');
      if (response.status === 206 && !continues) {
        file.wrong = true;
        throw new GameFilesError('The game\'s files could not be fetched.', `${name}: the server sent another part`);
      }
      if (!continues) {
        file.chunks = [];
        file.got = 0;
      }
      file.wrong = false;
      report();
      const reader = response.body.getReader();
      for (;;) {
        watch();
        const {done, value} = await reader.read();
        if (done) break;
        file.chunks.push(value);
        file.got += value.byteLength;
        report();
      }
    } catch (error) {
      throw controller.signal.aborted ? this.failure(controller.signal.reason, name) : this.failure(error, name);
    } finally {
      clearTimeout(timer);
    }
  }

  async check(file) {
    const {name, size, sha256} = file.entry;
    const whole = new Uint8Array(file.got);
    let at = 0;
    for (const chunk of file.chunks) {
      whole.set(chunk, at);
      at += chunk.byteLength;
    }
    const damaged = (why) => {
      file.wrong = true;
      return new GameFilesError('The game\'s files arrived damaged, so it was not started.', `${name}: ${why}`);
    };
    if (file.got !== size) throw damaged(`${file.got} bytes of ${size}`);
    if ((await digest(whole)) !== sha256) throw damaged('its contents are not those of the build');
    file.buffer = whole.buffer;
    file.chunks = [];
  }

  failure(error, name) {
    if (error instanceof GameFilesError) return error;
    if (error instanceof Stalled) {
      const seconds = Math.round(this.stallMs / 1000);
      return new GameFilesError(`The download stopped: nothing arrived for ${seconds} second${seconds === 1 ? '' : 's'}.`,
                                `${name}: stalled`);
    }
    return new GameFilesError('The connection was lost while the game was loading.', `${name}: ${error.message}`);
  }
}

class Stalled extends Error {
  constructor() {
    super('stalled');
  }
}

// The SHA-256 of `bytes` in hex: the browser's own where it has one.
async function digest(bytes) {
  if (globalThis.crypto && crypto.subtle) {
    const hash = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
    return Array.from(hash, (b) => b.toString(16).padStart(2, '0')).join('');
  }
  return makeoverSha256(bytes);
}

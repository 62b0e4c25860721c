// The page's loading of the game's files (the program and the content pack), with progress: all
// of them are fetched side by side, their bytes counted as they arrive against the sizes the
// server gives, and handed over whole once every one is there. A file that cannot be had fails
// the whole load with the reason.
'use strict';

// Resolves to {name: ArrayBuffer}. onProgress(loaded, total) is called as bytes arrive; total is
// 0 while some server gave no size.
async function loadGameFiles(names, onProgress) {
  const loaded = new Map();
  const sizes = new Map();
  const report = () => {
    let got = 0;
    for (const n of loaded.values()) got += n;
    let total = 0;
    for (const size of sizes.values()) {
      if (!size) {
        total = 0;
        break;
      }
      total += size;
    }
    onProgress(got, total);
  };

  const fetchOne = async (name) => {
    let response;
    try {
      response = await fetch(name, {credentials: 'same-origin'});
    } catch (error) {
      throw new Error(`cannot fetch ${name}: ${error.message}`);
    }
    if (!response.ok) throw new Error(`cannot fetch ${name}: ${response.status} ${response.statusText}`);
    // A compressed response's length is not that of the bytes it reads as.
    const encoding = response.headers.get('Content-Encoding');
    const compressed = encoding && encoding !== 'identity';
    const size = compressed ? 0 : Number(response.headers.get('Content-Length')) || 0;
    sizes.set(name, size);
    loaded.set(name, 0);
    if (!response.body) {
      const whole = await response.arrayBuffer();
      loaded.set(name, whole.byteLength);
      report();
      return whole;
    }
    const reader = response.body.getReader();
    const chunks = [];
    let count = 0;
    for (;;) {
      const {done, value} = await reader.read();
      if (done) break;
      chunks.push(value);
      count += value.byteLength;
      loaded.set(name, count);
      report();
    }
    if (size && count !== size) throw new Error(`${name} arrived cut short (${count} of ${size} bytes)`);
    const whole = new Uint8Array(count);
    let at = 0;
    for (const chunk of chunks) {
      whole.set(chunk, at);
      at += chunk.byteLength;
    }
    return whole.buffer;
  };

  for (const name of names) sizes.set(name, 0);
  const buffers = await Promise.all(names.map(fetchOne));
  const files = {};
  names.forEach((name, i) => {
    files[name] = buffers[i];
  });
  return files;
}

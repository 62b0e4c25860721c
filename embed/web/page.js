// The game's page: loads the program and the content pack with a progress bar, starts the game on
// the canvas, and answers the game's host calls as a browser can.
//
// Options in the page's address:
//   ?clock=fixed   no frames of the page's own: makeover.step(n) plays n frames of 1/60 s
//   ?audiolog      every step of the sound is kept in makeover.audioLog (see web_audio.js)
// What the page offers its tests, on window.makeover: ready (a promise of the first frame's time
// in milliseconds since the page began loading), step(n), run(), capture(), designPoint(x, y),
// frames(), inputEvents(), audioLog, hostCalls.
'use strict';

(() => {
  const options = new URLSearchParams(location.search);
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const progress = document.getElementById('progress');
  const failure = document.getElementById('failure');

  let shown;
  let failed;
  const makeover = {
    ready: new Promise((resolve, reject) => {
      shown = resolve;
      failed = reject;
    }),
    firstFrameMs: null,
    audioLog: options.has('audiolog') ? [] : null,
    hostCalls: [],
    step: (frames) => Module._makeover_web_step(frames),
    // With ?clock=fixed: from now on the page plays its own frames.
    run: () => Module._makeover_web_run(),
    frames: () => Module._makeover_web_frames(),
    inputEvents: () => Module.inputEvents,
    // The current picture, drawn again and read back: {width, height, rgba}.
    capture: () => {
      const at = Module._makeover_web_capture() >> 2;
      const width = Module.HEAP32[at];
      const height = Module.HEAP32[at + 1];
      const pixels = Module.HEAP32[at + 2];
      return {width, height, rgba: Module.HEAPU8.slice(pixels, pixels + width * height * 4)};
    },
    // A design point of the 1024 x 768 canvas as a point of the page, in CSS pixels.
    designPoint: (x, y) => {
      const at = Module._makeover_web_design_point(x, y) >> 2;
      const box = canvas.getBoundingClientRect();
      return {
        x: box.left + Module.HEAPF32[at] * box.width / canvas.width,
        y: box.top + Module.HEAPF32[at + 1] * box.height / canvas.height,
      };
    },
  };
  window.makeover = makeover;

  const fail = (why) => {
    loading.hidden = true;
    failure.textContent = why;
    failure.hidden = false;
    failed(new Error(why));
  };

  // The game's calls to its host. A browser shows no advertisements and has no store: those are
  // only noted. The back key the game does not use on its home screen leaves the page, when it
  // came from the browser's back (Escape stays in the game).
  window.addEventListener('makeoverhost', (event) => {
    const method = event.detail.method;
    makeover.hostCalls.push(method);
    if (method === 'BackButtonClicked') {
      if (Module.backFromHistory) {
        Module.backFromHistory = false;
        history.go(-2);
      }
      return;
    }
    console.info(`host: ${method} (nothing to do in a browser)`);
  });

  const files = ['makeover.js', 'makeover.wasm', 'makeover.data'];
  const onProgress = (got, total) => {
    if (total) progress.value = got / total;
    else progress.removeAttribute('value');
  };

  window.Module = {
    canvas,
    arguments: options.get('clock') === 'fixed' ? ['--fixed-clock'] : [],
    audioLog: makeover.audioLog,
    onShown: (milliseconds) => {
      makeover.firstFrameMs = milliseconds;
      loading.hidden = true;
      shown(milliseconds);
    },
    onFailed: fail,
    onAbort: (what) => fail(`The game stopped: ${what}`),
  };

  loadGameFiles(files, onProgress).then((loaded) => {
    Module.wasmBinary = loaded['makeover.wasm'];
    Module.getPreloadedPackage = () => loaded['makeover.data'];
    const script = document.createElement('script');
    script.src = URL.createObjectURL(new Blob([loaded['makeover.js']], {type: 'text/javascript'}));
    script.onerror = () => fail('The game could not start.');
    document.body.appendChild(script);
  }, (error) => fail(`The game could not be loaded: ${error.message}`));
})();

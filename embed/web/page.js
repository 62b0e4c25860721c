// The game's page: loads the program and the content pack with a progress bar, checked against
// the build's list of files (a failed load says why and offers to try again), lays the canvas
// over the window as the game's screen, asks for full screen on the first tap, starts the game,
// answers its host calls as a browser can, and once the game is on screen hands the files to the
// service worker for the next visit, with or without a network.
//
// Options in the page's address:
//   ?clock=fixed   no frames of the page's own: makeover.step(n) plays n frames of 1/60 s
//   ?audiolog      every step of the sound is kept in makeover.audioLog (see web_audio.js)
//   ?stall=S       a download that brings nothing for S seconds has stalled (default 15)
// What the page offers its tests, on window.makeover: ready (a promise of the first frame's time
// in milliseconds since the page began loading), build, step(n), run(), capture(),
// designPoint(x, y), frames(), inputEvents(), audioLog, hostCalls.
'use strict';

(() => {
  const options = new URLSearchParams(location.search);
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const progress = document.getElementById('progress');
  const failure = document.getElementById('failure');
  const failureText = document.getElementById('failure-text');
  const retry = document.getElementById('retry');

  let shown;
  let failed;
  // A promise of the game on screen; a failed load rejects it, and trying again makes another.
  const onScreen = () => {
    const ready = new Promise((resolve, reject) => {
      shown = resolve;
      failed = reject;
    });
    ready.catch(() => {});
    return ready;
  };
  const makeover = {
    ready: onScreen(),
    firstFrameMs: null,
    build: null,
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

  // The game is landscape, its height fixed and its width following the screen's shape: in a
  // window wider than it is tall the canvas fills it; in one at least as tall as wide it is the
  // widest 4 : 3 area, and a note says to turn the device. The canvas stands on whole device
  // pixels, its backing store one pixel for each (main.cpp sizes it), so the browser never
  // resamples the game's frames.
  const layOutCanvas = () => {
    const ratio = window.devicePixelRatio || 1;
    const area = stage.getBoundingClientRect();
    const across = area.width * ratio;
    const down = area.height * ratio;
    const width = Math.max(1, Math.floor(across + 1e-3));
    const height = area.width > area.height ? Math.max(1, Math.floor(down + 1e-3))
                                            : Math.max(1, Math.floor(width * 3 / 4));
    const place = {
      left: Math.floor((across - width) / 2), top: Math.floor(Math.max(0, down - height) / 2), width, height,
    };
    for (const [side, pixels] of Object.entries(place)) canvas.style[side] = `${pixels / ratio}px`;
  };
  layOutCanvas();
  window.addEventListener('resize', layOutCanvas);
  window.visualViewport?.addEventListener('resize', layOutCanvas);
  document.addEventListener('fullscreenchange', layOutCanvas);

  // Full screen, asked for on the first tap (a browser grants it only to a gesture), with the
  // device held in landscape where the browser can lock it. Leaving it is the user's: Escape and
  // the back key first leave full screen and reach the game only after that (host_events.js has
  // the back key's half).
  let fullScreenAsked = false;
  window.addEventListener('pointerup', (e) => {
    if (fullScreenAsked || e.pointerType === 'mouse' || !document.fullscreenEnabled) return;
    fullScreenAsked = true;
    document.documentElement.requestFullscreen({navigationUI: 'hide'})
        .then(() => screen.orientation?.lock?.('landscape'))
        .catch((error) => console.info(`full screen: ${error.message}`));
  });
  // An Escape that the browser took to leave full screen may still bring its release here.
  let escapeDown = false;
  const swallow = (e) => {
    e.stopImmediatePropagation();
    e.preventDefault();
  };
  window.addEventListener('keydown', (e) => {
    if (e.key !== 'Escape') return;
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
      escapeDown = false;
      swallow(e);
      return;
    }
    escapeDown = true;
  }, true);
  window.addEventListener('keyup', (e) => {
    if (e.key !== 'Escape') return;
    if (!escapeDown) swallow(e);
    escapeDown = false;
  }, true);
  // No long press opens a menu, anywhere on the page.
  document.addEventListener('contextmenu', (e) => e.preventDefault());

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

  const fail = (why, {canRetry = false} = {}) => {
    loading.hidden = true;
    failureText.textContent = why;
    retry.hidden = !canRetry;
    failure.hidden = false;
    failed(new Error(why));
  };

  // The service worker keeps this build for the next visit; it needs a secure page (https, or
  // this machine's own address), and waits until the game is on screen so as not to share the
  // network with the first load. The program's files, checked already, are kept here first, so
  // that the worker need not fetch them again.
  const keepForNextVisit = async () => {
    if (!('serviceWorker' in navigator) || !window.caches) return;
    try {
      const kept = await caches.open(`makeover-${loaded.build}`);
      for (const [role, {name}] of Object.entries(loaded.files)) {
        const address = new URL(name, location.href).href;
        if (await kept.match(address)) continue;
        await kept.put(address, new Response(loaded.buffers[role], {headers: {'Content-Type': kinds[role]}}));
      }
      await navigator.serviceWorker.register('sw.js', {updateViaCache: 'none'});
    } catch (error) {
      console.info(`offline copy: ${error.message}`);
    }
  };
  const kinds = {'makeover.js': 'text/javascript', 'makeover.wasm': 'application/wasm',
                 'makeover.data': 'application/octet-stream'};
  let loaded = null;

  window.Module = {
    canvas,
    arguments: options.get('clock') === 'fixed' ? ['--fixed-clock'] : [],
    audioLog: makeover.audioLog,
    onShown: (milliseconds) => {
      makeover.firstFrameMs = milliseconds;
      loading.hidden = true;
      shown(milliseconds);
      keepForNextVisit();
    },
    onFailed: fail,
    onAbort: (what) => fail(`The game stopped: ${what}`),
  };

  const stallSeconds = Number(options.get('stall')) || undefined;
  const files = new GameFiles({stallSeconds});
  const onProgress = (got, total) => {
    progress.value = total ? got / total : 0;
  };
  const start = () => files.load(onProgress).then((result) => {
    loaded = result;
    const {build, buffers} = result;
    makeover.build = build;
    Module.wasmBinary = buffers['makeover.wasm'];
    Module.getPreloadedPackage = () => buffers['makeover.data'];
    const script = document.createElement('script');
    script.src = URL.createObjectURL(new Blob([buffers['makeover.js']], {type: 'text/javascript'}));
    script.onerror = () => fail('The game could not start.');
    document.body.appendChild(script);
  }, (error) => {
    console.error(`The game could not be loaded: ${error.detail || error.message}`);
    fail(`${error.message} (${error.detail || 'no details'})`, {canRetry: true});
  });

  retry.addEventListener('click', () => {
    failure.hidden = true;
    loading.hidden = false;
    makeover.ready = onScreen();
    start();
  });
  start();
})();

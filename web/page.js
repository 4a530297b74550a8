// The page around the game: loads kerbside.wasm with a progress bar, starts kerbside.js with a
// Module object set up for it, and keeps the browser's own gestures away from the game.
'use strict';

(function () {
  const PAGE_OPTIONS = new Set(['pixelratio', 'nofullscreen']);
  const DEFAULT_PIXEL_RATIO_CAP = 2;
  const FRAME_TIMES_KEPT = 600;
  const OUTPUT_LINES_KEPT = 100000;
  // A compressed download without its plain size: wasm usually shrinks to about a third.
  const GUESSED_COMPRESSION = 3;

  const params = new URLSearchParams(location.search);
  const testMode = params.has('web-scripts');

  const el = (id) => document.getElementById(id);
  const canvas = el('canvas');
  const loader = el('loader');
  const bar = el('bar');
  const barFill = el('bar-fill');
  const statusLine = el('status');

  const output = { out: [], err: [] };
  const stats = { firstFrameMs: null, frameMs: [] };
  window.kerbsideOutput = output;
  window.kerbsideStats = stats;
  window.kerbsideReady = false;
  window.kerbsideArguments = programArguments(params);

  let failed = false;
  let loaderHidden = false;

  // --- messages -------------------------------------------------------------------------

  function fail(title, text, detail, buttonLabel, buttonAction) {
    if (failed) return;
    failed = true;
    window.kerbsideFailed = title;
    document.body.classList.add('failed');
    loader.hidden = true;
    el('message-title').textContent = title;
    el('message-text').textContent = text;
    const pre = el('message-detail');
    if (detail) {
      pre.textContent = detail;
      pre.hidden = false;
    }
    const button = el('message-button');
    if (buttonLabel) {
      button.textContent = buttonLabel;
      button.hidden = false;
      button.onclick = buttonAction || (() => location.reload());
    }
    el('message').hidden = false;
    canvas.style.visibility = 'hidden';
  }

  function lastErrorLines() {
    return output.err.slice(-6).join('\n');
  }

  function setStatus(text) {
    statusLine.textContent = text;
  }

  function setProgress(fraction) {
    barFill.style.transform = 'scaleX(' + Math.max(0, Math.min(1, fraction)).toFixed(4) + ')';
  }

  function hideLoader() {
    if (loaderHidden) return;
    loaderHidden = true;
    loader.hidden = true;
  }

  // --- command line ---------------------------------------------------------------------

  // ?scene=1&autodrive -> ["--scene", "1", "--autodrive"]; the page's own options stay here.
  function programArguments(query) {
    const args = [];
    for (const [key, value] of query) {
      if (!key || PAGE_OPTIONS.has(key)) continue;
      args.push('--' + key);
      if (value !== '') args.push(value);
    }
    return args;
  }

  // --- pixel ratio ----------------------------------------------------------------------

  // A 3x phone would shade 9x the pixels; SDL reads devicePixelRatio, so it sees the capped one.
  function capPixelRatio() {
    let cap = DEFAULT_PIXEL_RATIO_CAP;
    const asked = parseFloat(params.get('pixelratio'));
    if (Number.isFinite(asked) && asked > 0) cap = Math.min(asked, 8);
    let owner = window;
    let desc = null;
    while (owner && !(desc = Object.getOwnPropertyDescriptor(owner, 'devicePixelRatio'))) {
      owner = Object.getPrototypeOf(owner);
    }
    const realRatio = desc && desc.get ? () => desc.get.call(window) : () => (desc && desc.value) || 1;
    try {
      Object.defineProperty(window, 'devicePixelRatio', {
        configurable: true,
        enumerable: true,
        get: () => Math.min(realRatio() || 1, cap),
        set: () => {},
      });
    } catch (e) {
      window.devicePixelRatio = Math.min(realRatio() || 1, cap);
    }
    stats.pixelRatio = window.devicePixelRatio;
  }

  // --- gestures -------------------------------------------------------------------------

  function guardGestures() {
    const stop = (e) => { if (e.cancelable) e.preventDefault(); };
    const onCanvas = (e) => e.target === canvas;
    const onControl = (e) => e.target instanceof Element && e.target.closest('button, a, pre');

    document.addEventListener('contextmenu', stop);
    document.addEventListener('selectstart', (e) => { if (!onControl(e)) stop(e); });
    document.addEventListener('dragstart', stop);
    // Safari's pinch.
    for (const type of ['gesturestart', 'gesturechange', 'gestureend']) {
      document.addEventListener(type, stop, { passive: false });
    }
    // Two fingers anywhere would zoom; one finger outside the canvas would pan or refresh.
    document.addEventListener('touchmove', (e) => {
      if (e.touches.length > 1 || !onCanvas(e)) stop(e);
    }, { passive: false });
    document.addEventListener('touchstart', (e) => {
      if (!onCanvas(e) && !onControl(e)) stop(e);
    }, { passive: false });
    // Safari zooms on a quick second tap even with touch-action.
    let lastTouchEnd = 0;
    document.addEventListener('touchend', (e) => {
      const now = e.timeStamp;
      if (!onCanvas(e) && !onControl(e) && now - lastTouchEnd < 350) stop(e);
      lastTouchEnd = now;
    }, { passive: false });
    // Ctrl + wheel is the desktop's pinch.
    document.addEventListener('wheel', (e) => { if (e.ctrlKey) stop(e); }, { passive: false });
  }

  // --- full screen ----------------------------------------------------------------------

  function isPhone() {
    return matchMedia('(hover: none) and (pointer: coarse)').matches;
  }

  // The first tap goes full screen and turns the screen to landscape where the browser allows
  // it; a tap on the "Turn your phone" card counts too, since that is where a portrait thumb lands.
  function setUpFullScreen() {
    if (testMode || params.has('nofullscreen')) return;
    let tried = false;
    const enter = (e) => {
      if (tried || failed || (e.pointerType && e.pointerType === 'mouse')) return;
      if (!isPhone()) return;
      if (!(e.target instanceof Element) || !e.target.closest('#canvas, #turn, #loader')) return;
      tried = true;
      document.removeEventListener('pointerup', enter);
      document.removeEventListener('touchend', enter);
      const root = document.documentElement;
      const request = root.requestFullscreen || root.webkitRequestFullscreen;
      const already = document.fullscreenElement || document.webkitFullscreenElement ||
        matchMedia('(display-mode: fullscreen)').matches;
      const lock = () => {
        if (screen.orientation && screen.orientation.lock) {
          screen.orientation.lock('landscape').catch(() => {});
        }
      };
      if (already || !request) {
        lock();
        return;
      }
      try {
        const done = request.call(root, { navigationUI: 'hide' });
        if (done && done.then) done.then(lock, () => {});
        else lock();
      } catch (err) {
        // No full screen here (an iPhone's Safari): the game still plays.
      }
    };
    document.addEventListener('pointerup', enter);
    document.addEventListener('touchend', enter);
  }

  // --- offline --------------------------------------------------------------------------

  // Once the game runs: the worker's copies then come from the browser's HTTP cache (it
  // revalidates them), not as a second download of the game beside the page's own.
  function registerServiceWorker() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.register('sw.js').catch((err) => {
      console.warn('kerbside: service worker not registered:', err && err.message);
    });
  }

  // --- WebGL 2 --------------------------------------------------------------------------

  function hasWebGL2() {
    try {
      const probe = document.createElement('canvas');
      const gl = probe.getContext('webgl2');
      if (!gl) return false;
      const lose = gl.getExtension('WEBGL_lose_context');
      if (lose) lose.loseContext();
      return true;
    } catch (e) {
      return false;
    }
  }

  // --- download -------------------------------------------------------------------------

  function megabytes(bytes) {
    return (bytes / 1048576).toFixed(1);
  }

  async function download(url) {
    const response = await fetch(url, { credentials: 'same-origin' });
    if (!response.ok) throw new Error(url + ': HTTP ' + response.status);
    const encoded = (response.headers.get('Content-Encoding') || 'identity') !== 'identity';
    const plainSize = parseInt(response.headers.get('X-Uncompressed-Length'), 10);
    const length = parseInt(response.headers.get('Content-Length'), 10);
    let total = 0;
    let guessed = false;
    if (Number.isFinite(plainSize) && plainSize > 0) total = plainSize;
    else if (Number.isFinite(length) && length > 0) {
      total = encoded ? length * GUESSED_COMPRESSION : length;
      guessed = encoded;
    }
    stats.wasmBytesTotal = total;

    if (!response.body || !response.body.getReader) {
      setProgress(0.5);
      return await response.arrayBuffer();
    }
    const reader = response.body.getReader();
    // A known size goes straight into one buffer: a phone need not hold the game twice.
    let whole = total > 0 && !guessed ? new Uint8Array(total) : null;
    const chunks = [];
    let loaded = 0;
    let shown = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      if (whole && loaded + value.length <= whole.length) whole.set(value, loaded);
      else {
        if (whole) {
          chunks.push(whole.subarray(0, loaded));
          whole = null;
        }
        chunks.push(value);
      }
      loaded += value.length;
      const now = performance.now();
      if (now - shown > 50) {
        shown = now;
        if (total > 0) {
          const fraction = guessed ? Math.min(loaded / total, 0.95) : loaded / total;
          setProgress(fraction);
          setStatus(guessed ? 'Loading... ' + megabytes(loaded) + ' MB'
                            : 'Loading... ' + Math.floor(fraction * 100) + '%');
        } else {
          setStatus('Loading... ' + megabytes(loaded) + ' MB');
        }
      }
    }
    stats.wasmBytes = loaded;
    if (whole) return loaded === whole.length ? whole.buffer : whole.slice(0, loaded).buffer;
    const bytes = new Uint8Array(loaded);
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    return bytes.buffer;
  }

  function loadScript(src) {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = src;
      script.async = true;
      script.onload = resolve;
      script.onerror = () => reject(new Error(src + ' could not be loaded'));
      document.body.appendChild(script);
    });
  }

  // --- the Module object ----------------------------------------------------------------

  function keep(list, text) {
    list.push(text);
    if (list.length > OUTPUT_LINES_KEPT) list.splice(0, list.length - OUTPUT_LINES_KEPT);
  }

  function makeModule(wasmBinary) {
    return {
      canvas: canvas,
      arguments: window.kerbsideArguments.slice(),
      wasmBinary: wasmBinary,
      print(text) {
        console.log(text);
        keep(output.out, String(text));
      },
      printErr(text) {
        console.error(text);
        keep(output.err, String(text));
      },
      postRun: [() => {
        window.kerbsideReady = true;
        stats.readyMs = performance.now();
        registerServiceWorker();
        // Test mode draws no game frame of its own: show the canvas the scripts draw into.
        if (testMode) hideLoader();
        // main has returned by now; one that refused its command line left only its usage.
        else if (stats.firstFrameMs === null && output.err.some((l) => /unknown option|^usage: kerbside/.test(l))) {
          fail('Kerbside could not start', 'The address asks for something the game does not know.',
               output.err.filter((l) => !/^ /.test(l)).slice(0, 4).join('\n'), 'Open the game',
               () => { location.href = location.pathname; });
        }
      }],
      kerbsideFirstFrame() {
        if (stats.firstFrameMs !== null) return;
        stats.firstFrameMs = performance.now();
        hideLoader();
      },
      kerbsideFrame(ms) {
        const times = stats.frameMs;
        times.push(ms);
        if (times.length > FRAME_TIMES_KEPT) times.splice(0, times.length - FRAME_TIMES_KEPT);
      },
      onAbort(what) {
        fail('Kerbside stopped', 'Something went wrong and the game had to stop. Reloading usually helps.',
             [String(what || ''), lastErrorLines()].filter(Boolean).join('\n'), 'Reload');
      },
      onExit(code) {
        if (code !== 0) {
          fail('Kerbside stopped', 'The game closed with an error (code ' + code + ').',
               lastErrorLines(), 'Reload');
        }
      },
      setStatus() {},
    };
  }

  // --- start ----------------------------------------------------------------------------

  async function start() {
    guardGestures();
    if (!hasWebGL2()) {
      fail('WebGL 2 is missing',
           'This game needs WebGL 2, which this browser does not offer or has turned off. ' +
           'Try an up-to-date Chrome, Firefox, Edge or Safari, and check that hardware ' +
           'acceleration is on.');
      return;
    }
    capPixelRatio();
    setUpFullScreen();

    canvas.addEventListener('webglcontextlost', () => {
      fail('The graphics stopped', 'The browser took the game\'s graphics away (the phone may be ' +
           'short of memory). Reload to go on; your progress is saved.', '', 'Reload');
    });
    // Errors thrown by the game's code after start-up end it as surely as an abort.
    window.addEventListener('error', (e) => {
      const thrown = e.error;
      if (thrown instanceof WebAssembly.RuntimeError ||
          (typeof WebAssembly.Exception === 'function' && thrown instanceof WebAssembly.Exception)) {
        fail('Kerbside stopped', 'Something went wrong and the game had to stop. Reloading usually helps.',
             [String(thrown), lastErrorLines()].filter(Boolean).join('\n'), 'Reload');
      }
    });

    setStatus('Loading...');
    setProgress(0);
    const downloadStart = performance.now();
    let wasm;
    try {
      wasm = await download('kerbside.wasm');
    } catch (err) {
      fail('The game could not be loaded',
           navigator.onLine === false
             ? 'You seem to be offline, and the game has not been saved on this device yet. ' +
               'Connect once and it will play offline from then on.'
             : 'The game\'s files could not be downloaded. Check the connection and try again.',
           String(err && err.message || err), 'Try again');
      return;
    }
    stats.downloadMs = performance.now() - downloadStart;
    if (failed) return;

    setProgress(1);
    bar.classList.add('busy');
    setStatus('Starting...');
    window.Module = makeModule(wasm);
    try {
      await loadScript('kerbside.js');
    } catch (err) {
      fail('The game could not be loaded',
           'A part of the game (kerbside.js) is missing or could not be downloaded.',
           String(err && err.message || err), 'Try again');
    }
  }

  start().catch((err) => {
    fail('Kerbside stopped', 'The page could not start the game.', String(err && err.stack || err), 'Reload');
  });
})();

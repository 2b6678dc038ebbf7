// Starts the game: checks that this browser can play it, turns the address's switches into the
// game's command line, defines the Module the compiled game reads, and loads game.js.
(function (root) {
  'use strict';

  var SERVE = 'bash scripts/web.sh serve';

  // ?trace=1, ?autoplay=1|2|1,2, ?monkey=SEED&seconds=S, ?seed=N, ?scene=N: the simulator's
  // switches, as the desktop takes them; ?headless=1 runs it as fast as the browser can instead
  // of in real time. Without ?seed= a player's game draws its own at each start. The game itself
  // checks the values and says what is wrong.
  function argumentsFor(search) {
    var q = new URLSearchParams(search);
    var args = [];
    var on = function (v) { return v !== null && v !== '0' && v !== 'false'; };
    if (on(q.get('headless'))) args.push('--headless');
    if (on(q.get('trace'))) args.push('--trace', '-');
    if (q.get('autoplay')) args.push('--autoplay', q.get('autoplay'));
    if (q.get('monkey')) args.push('--monkey', q.get('monkey'));
    if (q.get('seconds')) args.push('--seconds', q.get('seconds'));
    if (q.get('seed')) args.push('--seed', q.get('seed'));
    if (q.get('scene')) args.push('--scene', q.get('scene'));
    return args;
  }

  // Whether the game's arguments give the run an end of its own.
  function hasEnd(args) {
    return args.some(function (a) { return /^--(autoplay|monkey|seconds|help)$/.test(a); });
  }

  // The drawing buffer the game asks for (src/backends/web/gl_renderer.cpp): the check below
  // makes the game's own context on the game's canvas, which the game then takes over as it is,
  // instead of paying a second context's set-up at start.
  var GL_ATTRIBUTES = { alpha: false, antialias: false, depth: false, stencil: false, premultipliedAlpha: false };

  // The smallest module that uses the browser's own exceptions, as the game does: an exception
  // tag and a function that catches it.
  var EXCEPTIONS_PROBE = [0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0, 13, 3, 1, 0, 0,
                          10, 9, 1, 7, 0, 6, 64, 7, 0, 11, 11];

  // Why this browser cannot play, or null. Checked before the download of several megabytes.
  // canvas: where the game draws (a throwaway one if not given).
  function missingFeature(win, doc, canvas) {
    var wasm = typeof win.WebAssembly === 'object' && typeof win.WebAssembly.instantiate === 'function';
    var validate = function (bytes) {
      try { return !!win.WebAssembly.validate(new Uint8Array(bytes)); } catch (e) { return false; }
    };
    // the smallest module: magic and version
    if (wasm) wasm = validate([0, 97, 115, 109, 1, 0, 0, 0]);
    if (!wasm)
      return 'This browser cannot run WebAssembly, which the game is made of. ' +
             'Update the browser, or open the page in a current Chrome, Firefox or Safari.';
    if (!validate(EXCEPTIONS_PROBE))
      return 'This browser is too old for the game: its WebAssembly lacks exception handling. ' +
             'Update the browser (Chrome 95, Safari 15.2, Firefox 100 or newer), or open the page in another one.';
    var probe = canvas || doc.createElement('canvas');
    var gl = null;
    try { gl = probe.getContext('webgl', GL_ATTRIBUTES); }
    catch (e) { gl = null; }
    if (!gl)
      return 'This browser cannot draw the game: WebGL is turned off or not supported here. ' +
             'Turn on hardware acceleration in the browser\'s settings, or try another browser.';
    return null;
  }

  function notServed(loc) {
    return loc.protocol === 'file:' ?
      'This page has to come from a web server, not straight from a file. In the game\'s folder run ' +
      SERVE + ' and open http://127.0.0.1:8080 in the browser.' : null;
  }

  function start(win, doc) {
    var fail = win.skyFail;
    // A message, once shown, stays: the game starting after all must not hide it.
    function setState(s) {
      if (doc.documentElement.getAttribute('data-state') !== 'error') doc.documentElement.setAttribute('data-state', s);
    }
    var canvas = doc.getElementById('canvas');
    var why = notServed(win.location) || missingFeature(win, doc, canvas);
    if (why) { fail(why); return; }

    var progress = new win.SkyMessages.Progress(doc.getElementById('loading-bar'), doc.getElementById('loading'));
    var files = ['game.js'];
    var running = false;
    var stopped = false;
    function failWith(what) {
      if (stopped) return;
      stopped = true;
      win.SkyMessages.explain(what, files).then(fail);
    }

    // A damaged data package arrives whole but its pictures do not decode: the loader says so
    // on the console and waits for ever, so the page says it instead.
    function unpacked(text) {
      var m = /^(?:Preloading file (.+) failed|Image (.+) could not be decoded)/.exec(String(text));
      if (!m || running) return;
      var data = files.filter(function (f) { return /\.[0-9a-f]{12}\.(pkg|json)$/.test(f); });
      stopped = true;
      fail((data.length ? data.join(', ') : 'The game\'s data') + ' is damaged: ' + (m[1] || m[2]) +
           ' could not be unpacked from it. Rebuild the site with: bash scripts/web.sh');
    }

    var Module = {
      'canvas': canvas,
      'arguments': argumentsFor(win.location.search),
      // ?stats=1: the renderer counts each frame's GPU work into Module.skyFrameStats.
      'skyCountFrames': /(^|[?&])stats=1(&|$)/.test(win.location.search),
      // One trace line per call, exactly as the desktop writes it.
      'print': function (text) { console.log(text); unpacked(text); },
      'printErr': function (text) { console.log(text); unpacked(text); },
      // The data's download, in emscripten's words (the loader's, not emscripten's setStatus: a
      // page that defines that one gets its start put off by a timer).
      'skyProgress': function (text) { if (!running) progress.status(text); },
      'monitorRunDependencies': function (left) { if (!running) progress.remaining(left); },
      'locateFile': function (path, prefix) {
        if (files.indexOf(path) < 0) files.push(path);
        return (prefix || '') + path;
      },
      'onAbort': function (what) { failWith(what); },
      'skyReady': function () {
        if (running) return;
        running = true;
        progress.done();
        setState('running');
        if (win.performance && win.performance.mark) win.performance.mark('sky-first-frame');
        win.SkyOffline.handOver(win);
      },
      // A run with an end (autoplay, monkey, --seconds) is over; its last frame stays shown.
      // A game played without one ends only by quitting (the back key held on the title).
      'skyExit': function (code) {
        doc.documentElement.setAttribute('data-exit', String(code));
        if (code === 0 && !hasEnd(Module['arguments'])) back.leave();
      },
      'skyError': function (message) {
        stopped = true;
        fail(String(message));
      }
    };
    win.Module = Module;

    // Nowhere to go back to (the first page of its tab, the installed app): close if the
    // browser lets the page, else start again on the title rather than leave a stopped game.
    var back = win.SkyBack.install(win, function () {
      try { win.close(); } catch (e) { /* not a window the page may close */ }
      win.setTimeout(function () { win.location.reload(); }, 200);
    });
    win.SkyScreen.keepCanvasFitted(canvas, win);
    win.SkyScreen.keepInsetsRead(doc, win, Module);
    win.SkyScreen.blockPageGestures(doc);
    win.SkyScreen.unlockOnGestures(doc, win, Module);
    win.addEventListener('unhandledrejection', function (e) { failWith(e.reason); });
    win.skyScriptError = failWith;

    setState('loading');
    var script = doc.createElement('script');
    script.src = 'game.js';
    script.async = true;
    // A newer build installed in the background takes over first (the page then reloads).
    win.SkyOffline.whenCurrent(win).then(function () { doc.body.appendChild(script); });
  }

  var api = { argumentsFor: argumentsFor, hasEnd: hasEnd, missingFeature: missingFeature, notServed: notServed, start: start };
  if (typeof module === 'object' && module.exports) module.exports = api;
  else { root.SkyBoot = api; start(root, root.document); }
})(this);

// The canvas as the phone's whole screen: sharp at the device's pixel ratio, full screen and
// turned to landscape on the first tap where the browser lets a page do that, and sound
// unlocked by a touch (browsers start audio only from a user's gesture; iOS only on touchend).
(function (root) {
  'use strict';

  // Pixel size for a CSS size: sharp on the device, never zero.
  function pixelSize(cssWidth, cssHeight, ratio) {
    var r = ratio > 0 ? ratio : 1;
    return { width: Math.max(1, Math.round(cssWidth * r)), height: Math.max(1, Math.round(cssHeight * r)) };
  }

  function fitCanvas(canvas, win) {
    var rect = canvas.getBoundingClientRect();
    var size = pixelSize(rect.width || win.innerWidth, rect.height || win.innerHeight, win.devicePixelRatio);
    // Setting the size clears the drawing, so only when it changes.
    if (canvas.width !== size.width) canvas.width = size.width;
    if (canvas.height !== size.height) canvas.height = size.height;
  }

  function keepCanvasFitted(canvas, win) {
    var pending = false;
    function refit() {
      if (pending) return;
      pending = true;
      win.requestAnimationFrame(function () { pending = false; fitCanvas(canvas, win); });
    }
    fitCanvas(canvas, win);
    win.addEventListener('resize', refit);
    win.addEventListener('orientationchange', refit);
    if (win.visualViewport) win.visualViewport.addEventListener('resize', refit);
    // A move to a screen of another pixel ratio fires no resize.
    (function watchRatio() {
      if (!win.matchMedia) return;
      var query = win.matchMedia('(resolution: ' + win.devicePixelRatio + 'dppx)');
      var again = function () { refit(); watchRatio(); };
      if (query.addEventListener) query.addEventListener('change', again, { once: true });
    })();
  }

  // The screen's safe-area insets in CSS pixels [left, top, right, bottom], as the style sheet
  // gives them (--sky-inset-*, env(safe-area-inset-*) unless something overrides them).
  function readInsets(doc, win) {
    var probe = doc.getElementById('sky-insets');
    if (!probe) {
      probe = doc.createElement('div');
      probe.id = 'sky-insets';
      probe.setAttribute('aria-hidden', 'true');
      doc.body.appendChild(probe);
    }
    var style = win.getComputedStyle(probe);
    return ['paddingLeft', 'paddingTop', 'paddingRight', 'paddingBottom'].map(function (side) {
      var v = parseFloat(style[side]);
      return isFinite(v) && v > 0 ? v : 0;
    });
  }

  // The game keeps everything a finger must reach inside the insets (Module.skyInsets) and
  // draws its world beneath them. They change when the phone turns.
  function keepInsetsRead(doc, win, module) {
    function read() { module['skyInsets'] = readInsets(doc, win); }
    read();
    win.addEventListener('resize', read);
    win.addEventListener('orientationchange', function () { win.setTimeout(read, 100); });
  }

  function goFullscreenLandscape(doc, scr) {
    var el = doc.documentElement;
    if (doc.fullscreenElement || doc.webkitFullscreenElement) return;
    var request = el.requestFullscreen || el.webkitRequestFullscreen;
    if (!request) return;  // iPhone Safari: none; the home-screen app is full screen anyway
    var lock = function () {
      if (scr && scr.orientation && scr.orientation.lock)
        scr.orientation.lock('landscape').catch(function () { /* not allowed here: the picture asks instead */ });
    };
    try {
      var asked = request.call(el, { navigationUI: 'hide' });
      if (asked && asked.then) asked.then(lock, function () {});
      else lock();
    } catch (e) { /* refused: the game plays in the page as it is */ }
  }

  // Gestures a page would otherwise turn into zooming, scrolling or a menu.
  function blockPageGestures(doc) {
    var stop = function (e) { if (e.cancelable) e.preventDefault(); };
    doc.addEventListener('gesturestart', stop, { passive: false });
    doc.addEventListener('dblclick', stop, { passive: false });
    doc.addEventListener('contextmenu', stop, { passive: false });
    doc.addEventListener('selectstart', stop, { passive: false });
    doc.addEventListener('touchmove', function (e) { if (e.touches.length > 1) stop(e); }, { passive: false });
  }

  // resumeAudio() returns nothing useful, so it is called on every such gesture; it is cheap
  // and harmless once the sound runs.
  function unlockOnGestures(doc, win, module) {
    var tapped = false;
    function onTouchEnd() {
      if (!tapped) {
        tapped = true;
        goFullscreenLandscape(doc, win.screen);
      }
      resume();
    }
    function resume() {
      var fn = module['skyResumeAudio'];
      if (typeof fn === 'function') {
        try { fn(); } catch (e) { console.warn('Sky Wrench: sound could not start: ' + e); }
      }
    }
    doc.addEventListener('touchend', onTouchEnd, { passive: true, capture: true });
    doc.addEventListener('mouseup', resume, { passive: true, capture: true });
    doc.addEventListener('keydown', resume, { passive: true, capture: true });
  }

  var api = {
    pixelSize: pixelSize,
    fitCanvas: fitCanvas,
    keepCanvasFitted: keepCanvasFitted,
    readInsets: readInsets,
    keepInsetsRead: keepInsetsRead,
    goFullscreenLandscape: goFullscreenLandscape,
    blockPageGestures: blockPageGestures,
    unlockOnGestures: unlockOnGestures
  };
  if (typeof module === 'object' && module.exports) module.exports = api;
  else root.SkyScreen = api;
})(this);

// Installing to the home screen and playing with no network: the service worker (sw.js) keeps
// each build's files under that build's name and starts the game from them.
//
// On a first visit the worker is registered only once the game is running and its data has
// arrived, so that it copies what the browser has just downloaded instead of downloading it
// again beside the page. On later starts, a build that was installed in the background takes
// over before any game code runs: one start never mixes two builds.
(function (root) {
  'use strict';

  function supported(win) {
    return !!(win.navigator && win.navigator.serviceWorker) && !!win.isSecureContext;  // not on plain http to a LAN address
  }

  // Once the page has everything it downloads: the game's data packages when the loader says
  // when they are in, otherwise now (the first frame needs game.data).
  function pageDownloaded(win) {
    var packages = win.skyPackages && win.skyPackages.allLoaded;
    return Promise.resolve(packages).catch(function () {});
  }

  function register(nav) {
    return nav.serviceWorker.register('sw.js').catch(function (e) {
      console.warn('Sky Wrench: no offline copy (' + e + ')');
      return null;
    });
  }

  // Resolves when the page may load the game's code; or reloads the page into a newer build
  // that is installed and waiting, and does not resolve. Pages are kept waiting only as long
  // as it takes to ask the worker.
  function whenCurrent(win) {
    var nav = win.navigator;
    if (!supported(win) || !nav.serviceWorker.controller) return Promise.resolve('no worker');
    return nav.serviceWorker.getRegistration().then(function (reg) {
      var next = reg && reg.waiting;
      if (!next) return 'current';
      return new Promise(function (resolve) {
        var answered = false;
        // Once the new build controls the page, this page's old code must ask it for nothing:
        // it only reloads (also when that happens after it gave up waiting below).
        function reload() { win.location.reload(); }
        nav.serviceWorker.addEventListener('controllerchange', reload);
        nav.serviceWorker.addEventListener('message', function answer(event) {
          var data = event.data || {};
          if (data.type !== 'waiting' && data.type !== 'taking-over') return;
          answered = true;
          nav.serviceWorker.removeEventListener('message', answer);
          if (data.type === 'waiting') {
            // Another page of this build is open: the new one waits until they close, and
            // cannot take this page over while it runs.
            nav.serviceWorker.removeEventListener('controllerchange', reload);
            resolve('current');
          }
        });
        next.postMessage({ type: 'take-over' });
        // A worker that does not answer does not keep the game from starting.
        win.setTimeout(function () { if (!answered) resolve('current'); }, 3000);
      });
    }, function () { return 'current'; });
  }

  // The game is running: register the worker (a returning page's check for a newer build
  // happens then too) once this page's own downloads are done.
  function handOver(win) {
    if (!supported(win)) return;
    pageDownloaded(win).then(function () { register(win.navigator); });
  }

  var api = { whenCurrent: whenCurrent, handOver: handOver, supported: supported };
  if (typeof module === 'object' && module.exports) module.exports = api;
  else root.SkyOffline = api;
})(this);

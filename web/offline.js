// Installing to the home screen and playing with no network: the service worker (sw.js) keeps
// each build's files under that build's name and starts the game from them.
//
// On a first visit the worker is registered only once the game is running and its data has
// arrived, so that it copies what the browser has just downloaded instead of downloading it
// again beside the page. On later starts, a build that was installed in the background takes
// over before any game code runs: one start never mixes two builds.
(function (root) {
  'use strict';

  function supported(nav) {
    return !!(nav && nav.serviceWorker) && !!root.isSecureContext;  // not on plain http to a LAN address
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
  function whenCurrent(nav, loc) {
    if (!supported(nav) || !nav.serviceWorker.controller) return Promise.resolve('no worker');
    return nav.serviceWorker.getRegistration().then(function (reg) {
      var next = reg && reg.waiting;
      if (!next) return 'current';
      return new Promise(function (resolve) {
        nav.serviceWorker.addEventListener('message', function answer(event) {
          var data = event.data || {};
          if (data.type === 'waiting') {
            nav.serviceWorker.removeEventListener('message', answer);
            resolve('current');  // another page of this build is open: it stays until they close
          } else if (data.type === 'taking-over') {
            nav.serviceWorker.removeEventListener('message', answer);
            nav.serviceWorker.addEventListener('controllerchange', function () { loc.reload(); });
          }
        });
        next.postMessage({ type: 'take-over' });
      });
    }, function () { return 'current'; });
  }

  // The game is running: register the worker (a returning page's check for a newer build
  // happens then too) once this page's own downloads are done.
  function handOver(win) {
    if (!supported(win.navigator)) return;
    pageDownloaded(win).then(function () { register(win.navigator); });
  }

  var api = { whenCurrent: whenCurrent, handOver: handOver, supported: supported };
  if (typeof module === 'object' && module.exports) module.exports = api;
  else root.SkyOffline = api;
})(this);

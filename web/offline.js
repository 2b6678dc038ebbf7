// Installing to the home screen and playing with no network: the service worker (sw.js) keeps
// a copy of every file. Files fetched before it took control (the first visit's game files)
// are named to it once the game runs, so that one visit is enough.
(function (root) {
  'use strict';

  // Same-site files this page has loaded, as paths relative to the page's folder.
  function siteFiles(entries, pageUrl) {
    var base = new URL('./', pageUrl);
    var seen = {};
    var out = [];
    entries.forEach(function (url) {
      var u;
      try { u = new URL(url, pageUrl); } catch (e) { return; }
      if (u.origin !== base.origin || u.pathname.indexOf(base.pathname) !== 0) return;
      var path = u.pathname.slice(base.pathname.length) || './';
      if (!seen[path]) { seen[path] = true; out.push(path); }
    });
    return out;
  }

  function register(nav, loc) {
    if (!nav.serviceWorker || !root.isSecureContext) return null;  // plain http on a LAN address
    return nav.serviceWorker.register('sw.js').catch(function (e) {
      console.warn('Sky Wrench: no offline copy (' + e + ')');
      return null;
    });
  }

  // Tells the worker about every file of this visit; it fetches what it lacks.
  function handOver(nav, perf, loc, extra) {
    if (!nav.serviceWorker || !root.isSecureContext) return;
    var urls = perf.getEntriesByType('resource').map(function (e) { return e.name; });
    urls.push(loc.href);
    var files = siteFiles(urls.concat(extra || []), loc.href);
    nav.serviceWorker.ready.then(function (reg) {
      if (reg.active) reg.active.postMessage({ type: 'keep', files: files });
    });
  }

  var api = { siteFiles: siteFiles, register: register, handOver: handOver };
  if (typeof module === 'object' && module.exports) module.exports = api;
  else root.SkyOffline = api;
})(this);

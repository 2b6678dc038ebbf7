// The offline copy of the game. Each build's files are kept in a cache of their own, named
// after the build, and answered from there first: an installed game starts at once, with or
// without a network, and a start always runs one build whole.
//
// A newer build is found by the browser's own check of this file (its list below changes with
// every file). It is fetched in the background while the old one plays, waits, and takes over
// when no page of the old build is open any more, or at the next start (offline.js asks it to
// before any game code runs). Then the old builds' caches are removed.
'use strict';

// Written by tools/web_precache.py when the site is assembled: the build's name and every file
// with its content hash (its revision) and its integrity. 'unbuilt' is the page folder as it is
// in the source tree, which has nothing to keep.
const PRECACHE = { build: 'unbuilt', files: [] };

const PREFIX = 'sky-wrench-';
// The worker before this one kept everything in one cache of this name.
const OLD_CACHE = 'sky-wrench';

if (PRECACHE.build !== 'unbuilt') {
  importScripts('workbox-7.3.0.js');
  const { core, precaching } = self.workbox;
  // One cache per build and site folder: two copies of the game on one host keep their own.
  core.setCacheNameDetails({ prefix: PREFIX + PRECACHE.build, precache: 'files', suffix: self.registration.scope });

  // The page has just downloaded these files when the worker first installs (offline.js
  // registers it only then): fetch them through the browser's HTTP cache, revalidated, so an
  // unchanged file costs a "not modified" and not a second download. The integrity check still
  // refuses a file that is not the one this build lists, so the copy is never mixed.
  precaching.addPlugins([{
    requestWillFetch: async ({ request }) => new Request(request, { cache: 'no-cache' }),
  }]);
  // index.html?autoplay=1 and the folder itself are index.html.
  precaching.precacheAndRoute(PRECACHE.files, {
    directoryIndex: 'index.html',
    ignoreURLParametersMatching: [/.*/],
    cleanURLs: false,
  });

  self.addEventListener('activate', (event) => {
    const current = core.cacheNames.precache;
    event.waitUntil((async () => {
      for (const name of await caches.keys()) {
        const older = name === OLD_CACHE || (name.startsWith(PREFIX) && name.endsWith(self.registration.scope));
        if (older && name !== current) await caches.delete(name);
      }
      await self.clients.claim();
    })());
  });
} else {
  self.addEventListener('fetch', () => {});  // the network answers
}

// offline.js, on a fresh start, when this worker waits: take over now if the asking page is
// the only one open (it has run no game code yet and reloads at once); otherwise the update
// waits for the other pages to close.
self.addEventListener('message', (event) => {
  const data = event.data || {};
  if (data.type !== 'take-over' || !event.source) return;
  event.waitUntil((async () => {
    const open = await self.clients.matchAll({ type: 'window', includeUncontrolled: true });
    const alone = open.length <= 1;
    event.source.postMessage({ type: alone ? 'taking-over' : 'waiting', build: PRECACHE.build });
    if (alone) await self.skipWaiting();
  })());
});

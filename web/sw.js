// The offline copy of the game. Network first: while online every file comes fresh from the
// server, so the page, code and data always belong to one build; each answer also refreshes
// the copy. With no network the copy answers, and the game starts from the home screen.
'use strict';

const CACHE = 'sky-wrench';

// The files every build has; the page names any others (the game's data packages) once it
// runs, see offline.js.
const SITE = [
  './',
  'index.html',
  'page.css',
  'messages.js',
  'screen.js',
  'back.js',
  'offline.js',
  'boot.js',
  'manifest.webmanifest',
  'icon.svg',
  'icon-192.png',
  'icon-512.png',
  'apple-touch-icon.png',
  'rotate.svg',
  'game.js',
  'game.wasm',
];

function cacheable(response) {
  return response && response.status === 200 && response.type === 'basic';
}

// Copies the files that are not kept yet; one missing file does not stop the others.
async function keep(files) {
  const cache = await caches.open(CACHE);
  await Promise.all(files.map(async (file) => {
    const request = new Request(file, { cache: 'no-cache' });
    if (await cache.match(request, { ignoreSearch: true })) return;
    try {
      const response = await fetch(request);
      if (cacheable(response)) await cache.put(request, response);
    } catch (e) {
      // offline during the install: the next visit fills it in
    }
  }));
}

self.addEventListener('install', (event) => {
  event.waitUntil(keep(SITE).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('message', (event) => {
  const data = event.data || {};
  if (data.type === 'keep' && Array.isArray(data.files)) {
    const files = data.files.filter((f) => typeof f === 'string');
    event.waitUntil(keep(files).then(() => {
      if (event.source) event.source.postMessage({ type: 'kept', files });
    }));
  }
});

async function fromCache(request) {
  const cache = await caches.open(CACHE);
  const options = { ignoreSearch: true, ignoreMethod: true };
  const hit = await cache.match(request, options);
  if (hit) return hit;
  // index.html?autoplay=1, or the site's folder itself
  if (request.mode === 'navigate') return (await cache.match('index.html')) || cache.match('./');
  return undefined;
}

async function answer(event) {
  const request = event.request;
  try {
    const response = await fetch(request);
    if (request.method === 'GET' && cacheable(response)) {
      const copy = response.clone();
      const key = new URL(request.url);
      key.search = '';
      event.waitUntil(caches.open(CACHE).then((cache) => cache.put(key.href, copy)));
    }
    return response;
  } catch (offline) {
    const kept = await fromCache(request);
    if (kept) return kept;
    throw offline;
  }
}

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (url.origin !== self.location.origin) return;
  event.respondWith(answer(event));
});

// One phone's three visits to a site on a slow mobile link: the first (a fresh profile), the
// second (installed: its service worker ready and done fetching, online) and one with no
// network. The link is paced at the server, which also counts the bytes; the first frame is the
// page's first WebGL draw call, noted by a wrapper the page cannot miss.
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { PHONE } from '../../tests/web/lib/browser.mjs';
import { startServer } from '../../tools/web_server.mjs';

const VISIT_MS = 180000;

// Runs in every document before its own scripts.
function noteFirstDraw() {
  const mark = () => { if (window.__skyFirstDraw === undefined) window.__skyFirstDraw = performance.now(); };
  for (const C of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
    if (!C) continue;
    for (const name of ['drawElements', 'drawArrays', 'drawElementsInstanced', 'drawArraysInstanced', 'drawRangeElements']) {
      const f = C.prototype[name];
      if (typeof f !== 'function') continue;
      C.prototype[name] = function (...a) { mark(); return f.apply(this, a); };
    }
  }
}

async function phoneTab(context, cpu) {
  const page = await context.newPage();
  await page.setViewport(PHONE);
  await page.evaluateOnNewDocument(noteFirstDraw);
  await page.emulateCPUThrottling(cpu);
  return page;
}

// Navigation to the first draw call: { ms, at (ms since the epoch) }, or an error.
async function visit(page, url) {
  await page.goto(url, { waitUntil: 'domcontentloaded', timeout: VISIT_MS });
  const state = await page.waitForFunction(
    () => (window.__skyFirstDraw !== undefined ? 'drawn' : document.documentElement.getAttribute('data-state') === 'error' ? 'error' : false),
    { timeout: VISIT_MS, polling: 100 }); // seldom: the time comes from the page's own clock
  if ((await state.jsonValue()) === 'error') {
    const why = await page.evaluate(() => (document.getElementById('message') || document.body).innerText.slice(0, 200));
    throw new Error(`the page shows an error: ${why}`);
  }
  const [ms, origin] = await page.evaluate(() => [window.__skyFirstDraw, performance.timeOrigin]);
  return { ms, at: origin + ms };
}

// Until the page's service worker is active and the server has had nothing to do for a while:
// the worker has fetched what it keeps. False when the page has no worker.
async function installed(page, server) {
  const ok = await page.evaluate(async (ms) => {
    if (!navigator.serviceWorker) return false;
    const timeout = new Promise((r) => setTimeout(() => r(null), ms));
    const reg = await Promise.race([navigator.serviceWorker.ready, timeout]);
    if (!reg || !reg.active) return false;
    if (reg.active.state !== 'activated')
      await new Promise((done) => reg.active.addEventListener('statechange', () => reg.active.state === 'activated' && done()));
    return true;
  }, 60000);
  if (!ok) return false;
  let seen = -1, quietSince = Date.now();
  for (const end = Date.now() + VISIT_MS; Date.now() < end;) {
    const n = server.stats().requests;
    if (server.inFlight() > 0 || n !== seen) { seen = n; quietSince = Date.now(); }
    else if (Date.now() - quietSince > 2000) return true;
    await new Promise((r) => setTimeout(r, 100));
  }
  return true;
}

export const phoneProfile = {
  rtt: 150,
  kbit: 1600,
  cpu: 4,

  // maxAge: the seconds the server lets a browser reuse an answer unasked; 0 makes the second
  // visit a later day's, with every file asked for again (304s).
  async measure(browser, dir, { maxAge } = {}) {
    const r = { first: null, firstBytes: null, second: null, secondBytes: null, offline: null, errors: [] };
    const server = await startServer({ root: dir, rtt: this.rtt, kbit: this.kbit, maxAge });
    const context = await browser.createBrowserContext();
    try {
      let page = await phoneTab(context, this.cpu);
      const t0 = Date.now();
      try {
        const v = await visit(page, server.url);
        r.first = v.ms;
        r.firstBytes = server.bytesBetween(t0, v.at);
      } catch (e) { r.errors.push(`first visit: ${e.message}`); return r; }
      if (!(await installed(page, server))) { r.errors.push('no service worker: not installed'); return r; }
      await page.close();

      page = await phoneTab(context, this.cpu);
      const t1 = Date.now();
      try {
        const v = await visit(page, server.url);
        r.second = v.ms;
        r.secondBytes = server.bytesBetween(t1, v.at);
      } catch (e) { r.errors.push(`second visit: ${e.message}`); }
      await installed(page, server);
      await page.close();

      await server.refuse();
      page = await phoneTab(context, this.cpu);
      try { r.offline = (await visit(page, server.url)).ms; } catch (e) { r.errors.push(`offline visit: ${e.message}`); }
      await page.close();
      return r;
    } finally {
      await context.close();
      await server.close();
    }
  },
};

// The least a page can do to show a first frame and keep itself for offline: a canvas, one
// WebGL clear and triangle, and a worker that answers from the network first and from its
// copy without one, as the game's does.
export function writeBarePage(dir) {
  mkdirSync(dir, { recursive: true });
  writeFileSync(path.join(dir, 'index.html'), `<!doctype html>
<html><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1, viewport-fit=cover">
<title>bare WebGL page</title><style>html, body, canvas { margin: 0; width: 100%; height: 100%; display: block; background: #000; }</style></head>
<body><canvas id="c"></canvas><script>
'use strict';
const canvas = document.getElementById('c');
canvas.width = innerWidth * devicePixelRatio;
canvas.height = innerHeight * devicePixelRatio;
const gl = canvas.getContext('webgl');
function shader(type, src) { const s = gl.createShader(type); gl.shaderSource(s, src); gl.compileShader(s); return s; }
const prog = gl.createProgram();
gl.attachShader(prog, shader(gl.VERTEX_SHADER, 'attribute vec2 p; void main() { gl_Position = vec4(p, 0.0, 1.0); }'));
gl.attachShader(prog, shader(gl.FRAGMENT_SHADER, 'precision mediump float; void main() { gl_FragColor = vec4(1.0, 0.6, 0.1, 1.0); }'));
gl.linkProgram(prog);
gl.useProgram(prog);
gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-0.5, -0.5, 0.5, -0.5, 0.0, 0.5]), gl.STATIC_DRAW);
gl.enableVertexAttribArray(0);
gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
function frame() { gl.clearColor(0.1, 0.3, 0.6, 1); gl.clear(gl.COLOR_BUFFER_BIT); gl.drawArrays(gl.TRIANGLES, 0, 3); requestAnimationFrame(frame); }
requestAnimationFrame(frame);
if (navigator.serviceWorker) navigator.serviceWorker.register('sw.js');
</script></body></html>
`);
  writeFileSync(path.join(dir, 'sw.js'), `'use strict';
const CACHE = 'bare';
self.addEventListener('install', (e) => e.waitUntil(caches.open(CACHE).then((c) => c.addAll(['./', 'index.html'])).then(() => self.skipWaiting())));
self.addEventListener('activate', (e) => e.waitUntil(self.clients.claim()));
self.addEventListener('fetch', (e) => e.respondWith(fetch(e.request).then((r) => {
  if (r.ok && e.request.method === 'GET') { const copy = r.clone(); caches.open(CACHE).then((c) => c.put(e.request, copy)); }
  return r;
}).catch(() => caches.match(e.request, { ignoreSearch: true }))));
`);
  return dir;
}

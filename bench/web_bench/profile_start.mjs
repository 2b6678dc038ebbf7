// Where a start's time goes, at the phone's CPU (4x slower): when the page defines the Module,
// the wasm compiles, each picture decodes, each run dependency (code, packages, data folder)
// comes and goes, the runtime starts and the first draw happens, in ms since navigation, for a
// first visit, a second (installed) and a third. Not a test: it prints.
//   node bench/web_bench/profile_start.mjs SITE_DIR [runs]
// PACED=1 paces the link as the bench does; RES=1 adds each file's request and answer times.
import path from 'node:path';
import { launch, PHONE } from '../../tests/web/lib/browser.mjs';
import { startServer } from '../../tools/web_server.mjs';

function hooks() {
  const t = (name) => { (window.__skyT = window.__skyT || {})[name] ??= performance.now(); };
  window.__skyNote = t;
  for (const C of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
    if (!C) continue;
    for (const name of ['drawElements', 'drawArrays']) {
      const f = C.prototype[name];
      C.prototype[name] = function (...a) { t('firstDraw'); return f.apply(this, a); };
    }
  }
  const W = window.WebAssembly;
  for (const name of ['instantiateStreaming', 'instantiate', 'compile', 'compileStreaming']) {
    const f = W[name];
    if (typeof f !== 'function') continue;
    W[name] = function (...a) {
      t(name + ':start');
      return f.apply(this, a).then((r) => { t(name + ':done'); return r; });
    };
  }
  const cib = window.createImageBitmap;
  let n = 0;
  window.createImageBitmap = function (...a) {
    const k = n++;
    t(`decode${k}:start`);
    return cib.apply(this, a).then((b) => { t(`decode${k}:done`); return b; });
  };
  let mod, depCount = 0;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get() { return mod; },
    set(m) {
      mod = m;
      t('Module set');
      const pre = m.preRun ? [].concat(m.preRun) : [];
      m.preRun = [() => t('preRun'), ...pre];
      const ri = m.onRuntimeInitialized;
      m.onRuntimeInitialized = function () { t('runtimeInitialized'); if (ri) ri.apply(this, arguments); };
      const deps = m.monitorRunDependencies;
      m.monitorRunDependencies = function (left) { t(`deps${depCount++}:${left}`); if (deps) return deps.apply(this, arguments); };
      const ready = m.skyReady;
      m.skyReady = function () { t('skyReady'); return ready.apply(this, arguments); };
    },
  });
}

const dir = path.resolve(process.argv[2] || 'build-web/site');
const runs = Number(process.argv[3] || 3);
const browser = await launch();
// PACED=1: the phone's link (150 ms round trip, 1.6 Mbit/s shared), as the bench paces it.
const server = await startServer({ root: dir, ...(process.env.PACED ? { rtt: 150, kbit: 1600 } : {}) });
try {
  for (let r = 0; r < runs; ++r) {
    const context = await browser.createBrowserContext();
    for (const visitName of ['first', 'second', 'third']) {
      const page = await context.newPage();
      await page.setViewport(PHONE);
      await page.evaluateOnNewDocument(hooks);
      await page.emulateCPUThrottling(4);
      await page.goto(server.url, { waitUntil: 'domcontentloaded' });
      await page.waitForFunction(() => window.__skyT && window.__skyT.firstDraw, { timeout: 120000, polling: 100 });
      const out = await page.evaluate(() => {
        const res = performance.getEntriesByType('resource').map((e) => [e.name.split('/').pop(), Math.round(e.startTime), Math.round(e.responseEnd)]);
        const nav = performance.getEntriesByType('navigation')[0];
        return { t: window.__skyT, res, dcl: Math.round(nav.domContentLoadedEventEnd), resp: Math.round(nav.responseEnd) };
      });
      const line = Object.entries(out.t).sort((a, b) => a[1] - b[1]).map(([k, v]) => `${k}=${Math.round(v)}`).join(' ');
      console.log(`run ${r} ${visitName}: navResp=${out.resp} dcl=${out.dcl} ${line}`);
      if (process.env.RES) console.log('   ', out.res.map((x) => x.join(':')).join(' '));
      if (visitName !== 'third') {
        await page.evaluate(async () => { await navigator.serviceWorker.ready; });
        await new Promise((res) => setTimeout(res, 3000));
      }
      await page.close();
    }
    await context.close();
  }
} finally {
  await server.close();
  await browser.close();
}

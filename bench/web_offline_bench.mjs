// Two offline workers side by side: the time from navigation to the game's first drawn frame on
// a second visit (installed, online), on a second visit over a slow network (every answer held
// back), and with no network; and the bytes a first visit costs.
//   node bench/web_offline_bench.mjs SITE_A SITE_B [ROUNDS]
// Each round installs each site in a fresh browser context and times both, one after the
// other, so the machine's load falls on both alike: compare the ratios, not the figures.
import { statSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { launch, phonePage, waitForState } from '../tests/web/lib/browser.mjs';
import { countingServer } from '../tests/web/lib/counting_server.mjs';

const [siteA, siteB] = process.argv.slice(2, 4).map((d) => path.resolve(d));
const rounds = Number(process.argv[4] || 5);
if (!siteA || !siteB) {
  console.error('usage: node bench/web_offline_bench.mjs SITE_A SITE_B [ROUNDS]');
  process.exit(2);
}
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const siteBytes = (dir) => readdirSync(dir).reduce((n, f) => n + statSync(path.join(dir, f)).size, 0);

// The first draw call's time since navigation, noted by the page itself.
const FIRST_FRAME = () => {
  for (const proto of [self.WebGLRenderingContext, self.WebGL2RenderingContext]) {
    if (!proto) continue;
    for (const f of ['drawElements', 'drawArrays']) {
      const orig = proto.prototype[f];
      proto.prototype[f] = function (...args) {
        if (self.__skyFirstFrame === undefined) self.__skyFirstFrame = performance.now();
        return orig.apply(this, args);
      };
    }
  }
};

async function firstFrame(page, url) {
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  await page.waitForFunction(() => self.__skyFirstFrame !== undefined, { timeout: 120000, polling: 20 });
  return page.evaluate(() => self.__skyFirstFrame);
}

async function installed(page) {
  // Every file the page fetched is in some cache of this origin: the copy is done.
  for (let i = 0; i < 600; ++i) {
    const done = await page.evaluate(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      if (!r || !r.active || r.active.state !== 'activated') return false;
      let n = 0;
      for (const name of await caches.keys()) n += (await (await caches.open(name)).keys()).length;
      return n >= performance.getEntriesByType('resource').filter((e) => e.name.startsWith(location.origin)).length;
    });
    if (done) return;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error('the offline copy did not complete');
}

async function measure(browser, dir) {
  const server = await countingServer(dir);
  const p = await phonePage(browser);
  try {
    await p.page.evaluateOnNewDocument(FIRST_FRAME);
    await p.page.goto(server.url, { waitUntil: 'load' });
    if (await waitForState(p.page, ['running', 'error'], 120000) !== 'running') throw new Error(`${dir} did not start`);
    await installed(p.page);
    await new Promise((r) => setTimeout(r, 500));  // the first visit's last copies
    const firstVisitBytes = Object.values(server.bytes).reduce((a, b) => a + b, 0);
    const online = await firstFrame(p.page, server.url);
    server.setDelay(400);
    const slow = await firstFrame(p.page, server.url);
    server.setDelay(0);
    await server.close();
    const offline = await firstFrame(p.page, server.url);
    return { firstVisitBytes, online, slow, offline };
  } finally {
    await p.close();
    await server.close();
  }
}

const browser = await launch();
const results = { A: [], B: [] };
for (let i = 0; i < rounds; ++i) {
  // Alternate which goes first.
  for (const key of i % 2 ? ['B', 'A'] : ['A', 'B']) results[key].push(await measure(browser, key === 'A' ? siteA : siteB));
}
await browser.close();

console.log(`offline workers side by side, ${rounds} rounds, medians (ms to the first frame)`);
console.log(`A: ${siteA}\nB: ${siteB}`);
console.log('measure'.padEnd(34) + 'A'.padStart(10) + 'B'.padStart(10) + '  B/A');
for (const [label, key] of [['second visit, online', 'online'], ['second visit, 400 ms per answer', 'slow'],
                            ['no network', 'offline'], ['first visit, MB sent', 'firstVisitBytes']]) {
  const a = median(results.A.map((r) => r[key])), b = median(results.B.map((r) => r[key]));
  const f = key === 'firstVisitBytes' ? (x) => (x / 1e6).toFixed(2) : (x) => x.toFixed(0);
  console.log(label.padEnd(34) + f(a).padStart(10) + f(b).padStart(10) + '  ' + (b / a).toFixed(2));
}
console.log(`site size, MB: A ${(siteBytes(siteA) / 1e6).toFixed(2)}, B ${(siteBytes(siteB) / 1e6).toFixed(2)}`);

// Runs the browser tests against a built site and prints "N passed, M failed".
//   node tests/web/run.mjs [SITE_DIR] [NAME_FILTER]
// SITE_DIR defaults to build-web/site. Cases that need the compiled game are skipped, and
// said so, when the folder has no game.wasm (the page's own checks still run).
import { existsSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { launch } from './lib/browser.mjs';
import { serve } from './lib/server.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
const root = path.resolve(here, '../..');
const siteDir = path.resolve(process.argv[2] || path.join(root, 'build-web/site'));
const filter = process.argv[3] ? new RegExp(process.argv[3]) : null;
const jobs = Number(process.env.SKY_WEB_JOBS || 3);

if (!existsSync(path.join(siteDir, 'index.html'))) {
  console.error(`no site in ${siteDir} (bash scripts/web.sh builds it)`);
  process.exit(2);
}
const hasGame = existsSync(path.join(siteDir, 'game.wasm'));

const cases = [];
for (const file of readdirSync(path.join(here, 'cases')).filter((f) => f.endsWith('.mjs')).sort()) {
  const mod = await import(path.join(here, 'cases', file));
  for (const c of mod.cases) cases.push({ ...c, file });
}
const chosen = cases.filter((c) => !filter || filter.test(c.name));

const started = Date.now();
const browser = await launch();
const site = await serve(siteDir);
const ctx = { browser, site, siteDir, root, launch, serve, desktop: path.join(root, 'build/skywrench') };

let passed = 0, failed = 0, skipped = 0;
const queue = [...chosen];
async function worker() {
  while (queue.length) {
    const c = queue.shift();
    if (c.needs === 'game' && !hasGame) {
      skipped++;
      console.log(`SKIP ${c.name} (the site has no game.wasm)`);
      continue;
    }
    const t0 = Date.now();
    try {
      const note = await c.run(ctx);
      passed++;
      console.log(`ok   ${c.name} (${((Date.now() - t0) / 1000).toFixed(1)} s)${note ? ': ' + note : ''}`);
    } catch (e) {
      failed++;
      console.log(`FAIL ${c.name} (${((Date.now() - t0) / 1000).toFixed(1)} s): ${e && e.stack || e}`);
    }
  }
}
await Promise.all(Array.from({ length: Math.max(1, jobs) }, worker));
await site.close();
await browser.close();
const took = ((Date.now() - started) / 1000).toFixed(1);
console.log(`${passed} passed, ${failed} failed${skipped ? `, ${skipped} skipped` : ''} (${took} s)`);
process.exit(failed ? 1 : 0);

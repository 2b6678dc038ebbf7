// See web_bench.sh. The machine is shared: the sites and the bare page are measured in turns,
// run by run, so that a busy minute hits them all; medians of several runs, and ratios mean
// more than the absolute figures.
import { mkdtempSync, readdirSync, statSync, rmSync, writeFileSync, readFileSync, chmodSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launch } from '../tests/web/lib/browser.mjs';
import { sentSize, MAX_AGE } from '../tools/web_server.mjs';
import { phoneProfile, writeBarePage } from './web_bench/phone.mjs';
import { localFigures } from './web_bench/local.mjs';

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '..');

function usage(why) {
  console.error(`web bench: ${why}
usage: node bench/web_bench.mjs [--runs N] [--cores N] [--max-age S] [--local] [[NAME=]SITE_DIR ...]
  SITE_DIR: a built site (default build-web/site); several are measured side by side,
  e.g. before=/work/sites/before after=build-web/site. --runs: runs of each (3); --cores: the
  phone's cores, Chromium pinned to them (2; 0: not pinned); --max-age: the server's
  Cache-Control max-age (${MAX_AGE}, as serve sends; 0: the second visit asks for every file
  again, as on a later day); --local: also the figures on an
  unpaced localhost (sizes, first frame, memory, GPU work, frame rate) beside the desktop's.`);
  process.exit(2);
}

const opts = { runs: 3, cores: 2, maxAge: MAX_AGE, local: false, sites: [] };
const args = process.argv.slice(2);
for (let i = 0; i < args.length; ++i) {
  const a = args[i];
  const count = () => {
    const v = args[++i];
    if (!/^\d+$/.test(v || '')) usage(`${a} takes a whole number`);
    return Number(v);
  };
  if (a === '--runs') { opts.runs = count(); if (!opts.runs) usage('--runs takes at least 1'); }
  else if (a === '--cores') opts.cores = count();
  else if (a === '--max-age') opts.maxAge = count();
  else if (a === '--local') opts.local = true;
  else if (a === '-h' || a === '--help') usage('the options');
  else if (a.startsWith('--')) usage(`unknown option ${a}`);
  else {
    const m = /^([\w.-]+)=(.+)$/.exec(a);
    const dir = path.resolve(m ? m[2] : a);
    opts.sites.push({ name: m ? m[1] : path.basename(dir) === 'site' ? path.basename(path.dirname(dir)) : path.basename(dir), dir });
  }
}
if (!opts.sites.length) opts.sites.push({ name: 'build-web', dir: path.join(root, 'build-web/site') });
for (const s of opts.sites) {
  try { statSync(path.join(s.dir, 'index.html')); } catch { usage(`no site in ${s.dir} (bash scripts/web.sh builds one)`); }
}

function filesOf(dir) {
  return readdirSync(dir).flatMap((name) => {
    const full = path.join(dir, name);
    return statSync(full).isDirectory() ? filesOf(full) : [full];
  });
}
async function siteBytes(dir) {
  let n = 0;
  for (const f of filesOf(dir)) n += await sentSize(f);
  return n;
}

// Chromium on the phone's number of cores: the last ones this process may use, through a
// small wrapper that the launcher takes for the browser.
function pinnedChromium(cores, tmp) {
  if (!cores) return null;
  const list = /Cpus_allowed_list:\s*(\S+)/.exec(readFileSync('/proc/self/status', 'utf8'))[1];
  const all = list.split(',').flatMap((r) => {
    const [a, b] = r.split('-').map(Number);
    return Array.from({ length: (b ?? a) - a + 1 }, (_, k) => a + k);
  });
  const chosen = all.slice(-cores);
  const real = [process.env.SKY_CHROMIUM, '/usr/lib/chromium/chromium', '/usr/bin/chromium'].find((p) => { try { return p && statSync(p).isFile(); } catch { return false; } });
  if (!real) return null;
  const wrapper = path.join(tmp, 'chromium');
  writeFileSync(wrapper, `#!/bin/sh\nexec taskset -c ${chosen.join(',')} ${real} "$@"\n`);
  chmodSync(wrapper, 0o755);
  return { wrapper, chosen };
}

const median = (xs) => {
  const v = xs.filter((x) => x !== null && x !== undefined).sort((a, b) => a - b);
  if (!v.length) return null;
  return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
};
const secs = (ms) => (ms === null ? '-' : `${(ms / 1000).toFixed(2)} s`);
const bytes = (n) => (n === null ? '-' : n >= 1e6 ? `${(n / 1e6).toFixed(2)} MB` : `${(n / 1e3).toFixed(1)} kB`);

const tmp = mkdtempSync(path.join(os.tmpdir(), 'skywebbench-'));
const pin = pinnedChromium(opts.cores, tmp);
const bare = { name: 'bare page', dir: writeBarePage(path.join(tmp, 'bare')) };
const columns = [bare, ...opts.sites];
const load = () => os.loadavg()[0].toFixed(1);
const loadBefore = load();

console.log('Sky Wrench on the web as a phone on a slow mobile link (a shared, busy machine: expect noise of tens of per cent)');
console.log(`  ${phoneProfile.rtt} ms round trip, ${phoneProfile.kbit / 1000} Mbit/s shared by every answer in flight (paced at the server, ` +
            `so the service worker's fetches are slowed too), CPU ${phoneProfile.cpu}x slower, ` +
            `${pin ? `${opts.cores} cores (Chromium on CPUs ${pin.chosen.join(',')})` : 'cores not pinned'}; ` +
            `the server gzips text, JS and wasm and sends cache headers as a static host does (max-age=${opts.maxAge})`);
for (const c of columns.slice(1)) console.log(`  ${c.name}: ${c.dir}`);

const results = new Map(columns.map((c) => [c.name, []]));
const unpinned = process.env.SKY_CHROMIUM;
if (pin) process.env.SKY_CHROMIUM = pin.wrapper;
const browser = await launch();
if (unpinned === undefined) delete process.env.SKY_CHROMIUM; else process.env.SKY_CHROMIUM = unpinned;
try {
  for (let run = 0; run < opts.runs; ++run) {
    for (const c of columns) {
      const r = await phoneProfile.measure(browser, c.dir, { maxAge: opts.maxAge });
      results.get(c.name).push(r);
      const note = r.errors.length ? ` (${r.errors.join('; ')})` : '';
      console.log(`  run ${run + 1}/${opts.runs} ${c.name}: first ${secs(r.first)}, ${bytes(r.firstBytes)}; ` +
                  `second ${secs(r.second)}, ${bytes(r.secondBytes)}; offline ${secs(r.offline)}${note}`);
    }
  }
} finally {
  await browser.close();
}

const goals = { first: 4000, firstBytes: 600e3, second: 1200, offline: 1200, site: 1.5e6 };
const rows = [
  ['first visit: navigation to the first drawn frame', 'first', secs, '≤ 4 s'],
  ['bytes received before that frame', 'firstBytes', bytes, '≤ 600 kB'],
  ['second visit (installed, online) to the first frame', 'second', secs, '≤ 1.2 s'],
  ['visit with no network (installed) to the first frame', 'offline', secs, '≤ 1.2 s'],
  ['whole site, compressed as sent', 'site', bytes, '≤ 1.5 MB'],
];
const figures = new Map();
for (const c of columns) {
  const rs = results.get(c.name);
  figures.set(c.name, {
    first: median(rs.map((r) => r.first)),
    firstBytes: median(rs.map((r) => r.firstBytes)),
    second: median(rs.map((r) => r.second)),
    offline: median(rs.map((r) => r.offline)),
    site: await siteBytes(c.dir),
  });
}
const width = 14;
console.log(`\n== median of ${opts.runs} run${opts.runs > 1 ? 's' : ''} each; machine load ${loadBefore} at the start, ${load()} at the end; ! marks a figure over its goal`);
console.log(''.padEnd(54) + columns.map((c) => c.name.padStart(width)).join('') + 'goal'.padStart(width));
for (const [label, key, show, goal] of rows) {
  const cells = columns.map((c) => {
    const v = figures.get(c.name)[key];
    const over = c !== bare && v !== null && v > goals[key];
    return (show(v) + (over ? '!' : ' ')).padStart(width);
  });
  console.log(label.padEnd(54) + cells.join('') + goal.padStart(width));
}
const ratio = (a, b) => (a === null || b === null || !b ? '-' : (a / b).toFixed(2));
console.log('\n== ratios');
for (const c of opts.sites) {
  const f = figures.get(c.name), b = figures.get(bare.name);
  console.log(`${c.name} / bare page: ` + ['first', 'second', 'offline'].map((key) => `${key} ${ratio(f[key], b[key])}`).join(', '));
}
if (opts.sites.length > 1) {
  const first = figures.get(opts.sites[0].name);
  for (const c of opts.sites.slice(1)) {
    const f = figures.get(c.name);
    console.log(`${c.name} / ${opts.sites[0].name}: ` + rows.map(([, key]) => `${key} ${ratio(f[key], first[key])}`).join(', '));
  }
}
console.log('(the bare page clears WebGL and draws one triangle; its service worker keeps it as the game\'s does: network first, then the copy)');

if (opts.local) {
  for (const c of opts.sites) await localFigures(c.dir, c.name, root);
}
rmSync(tmp, { recursive: true, force: true });

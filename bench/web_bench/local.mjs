// The figures on an unpaced localhost beside the desktop's, as measured before the phone's
// link was: download sizes, the first frame, the browser's memory on the title, one title
// frame's GPU work, the frame rate as a phone. node bench/web_bench.mjs --local [SITE_DIR].
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync, statSync, mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { launch, phonePage, waitForState } from '../../tests/web/lib/browser.mjs';
import { serve } from '../../tests/web/lib/server.mjs';

const kB = (n) => (n / 1024).toFixed(1).padStart(8);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// -- the desktop, measured now, on the same machine.
function timeDesktopAt(desktop, flags) {
  const dir = mkdtempSync(path.join(os.tmpdir(), 'skybench-'));
  const t0 = process.hrtime.bigint();
  try {
    execFileSync(desktop, [...flags, '--data', path.join(dir, 'data')], { stdio: 'ignore', env: { ...process.env, SDL_AUDIODRIVER: 'dummy' } });
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
  return Number(process.hrtime.bigint() - t0) / 1e6;
}

// The proportional memory (PSS, KiB) of the browser's whole process tree: the page's renderer,
// the GPU process that holds the textures, and the browser itself.
function treeMemory(pid) {
  const parent = new Map();
  for (const n of readdirSync('/proc').filter((n) => /^\d+$/.test(n))) {
    try {
      const stat = readFileSync(`/proc/${n}/stat`, 'utf8');
      parent.set(Number(n), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch { /* gone */ }
  }
  const tree = new Set([pid]);
  for (let grew = true; grew;) {
    grew = false;
    for (const [n, p] of parent) if (tree.has(p) && !tree.has(n)) { tree.add(n); grew = true; }
  }
  let pss = 0;
  for (const n of tree) {
    try { pss += Number(/Pss:\s+(\d+)/.exec(readFileSync(`/proc/${n}/smaps_rollup`, 'utf8'))[1]); } catch { /* gone */ }
  }
  return pss;
}

export async function localFigures(siteDir, name, root) {
  const desktop = path.join(root, 'build/skywrench');
  const timeDesktop = (flags) => timeDesktopAt(desktop, flags);
  console.log(`\n\n== ${name} on an unpaced localhost beside the desktop (${siteDir})`);

  // -- sizes. On the fly a server gzips at level 6 (the usual default); brotli files are
  //    compressed ahead at the highest quality, as a static host serves them.
  console.log('\n== download size, as a server sends it (kB)');
  console.log('file'.padEnd(24) + 'raw'.padStart(8) + 'gzip-6'.padStart(8) + 'br-11'.padStart(8));
  const sizes = {};
  for (const entry of readdirSync(siteDir).sort()) {
    const file = path.join(siteDir, entry);
    if (!statSync(file).isFile()) continue;
    const data = readFileSync(file);
    const gz = zlib.gzipSync(data, { level: 6 }).length;
    const br = zlib.brotliCompressSync(data, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: data.length } }).length;
    sizes[entry] = { raw: data.length, gz, br: Math.min(br, data.length), sent: Math.min(gz, br, data.length) };
    console.log(entry.padEnd(24) + kB(data.length) + kB(gz) + kB(br));
  }
  const sum = (names, key) => names.reduce((a, n) => a + sizes[n][key], 0);
  const code = Object.keys(sizes).filter((n) => n === 'game.wasm' || n === 'game.js');
  const all = Object.keys(sizes);
  const codeBr = sum(code, 'sent'), allBr = sum(all, 'sent');
  console.log(`code (game.wasm + game.js): ${kB(codeBr).trim()} kB of the 400 kB budget (${(codeBr / (400 * 1024)).toFixed(2)} of it)`);
  console.log(`whole site:                 ${kB(allBr).trim()} kB of the 3.5 MB budget (${(allBr / (3.5 * 1024 * 1024)).toFixed(2)} of it)`);
  console.log('  (each file counted at the smaller of gzip and brotli; pictures and sounds are compressed already)');

  const browser = await launch();
  const site = await serve(siteDir);
  try {
    console.log('\n== first frame after navigation (phone 844x390 at pixel ratio 3, SwiftShader), median of 5');
    const firsts = [];
    for (let i = 0; i < 5; ++i) {
      const p = await phonePage(browser);
      await p.page.goto(site.url, { waitUntil: 'load' });
      await waitForState(p.page, ['running', 'error'], 120000);
      firsts.push(await p.page.evaluate(() => performance.getEntriesByName('sky-first-frame')[0].startTime));
      await p.close();
    }
    const desks = [];
    for (let i = 0; i < 5; ++i) desks.push(timeDesktop(['--headless', '--renderer', 'software', '--seconds', '0.0167']));
    const web = median(firsts), desk = median(desks);
    console.log(`web:     ${web.toFixed(0)} ms (runs: ${firsts.map((x) => x.toFixed(0)).join(' ')}; each with an empty cache, the first also wakes the browser)`);
    console.log(`desktop: ${desk.toFixed(0)} ms (process start to exit after one frame, software renderer, off screen)`);
    console.log(`web / desktop: ${(web / desk).toFixed(2)}`);

    console.log('\n== memory of the browser (all its processes, PSS) on the title, 4 s in, beside the same browser on a blank page');
    {
      const pid = browser.process().pid;
      const blank = await phonePage(browser);
      await blank.page.goto('about:blank');
      await new Promise((r) => setTimeout(r, 2000));
      const empty = treeMemory(pid);
      await blank.close();
      const p = await phonePage(browser);
      await p.page.goto(site.url + '?stats=1', { waitUntil: 'load' });
      await waitForState(p.page, ['running', 'error'], 120000);
      await new Promise((r) => setTimeout(r, 4000));
      const game = treeMemory(pid);
      const stats = await p.page.evaluate(() => (window.Module && window.Module['skyFrameStats']) || null);
      await p.close();
      console.log(`blank page: ${(empty / 1024).toFixed(1)} MiB; title: ${(game / 1024).toFixed(1)} MiB; the game's share: ${((game - empty) / 1024).toFixed(1)} MiB`);
      console.log('\n== GPU work of one title frame as the renderer counted it (844x390 at pixel ratio 3: 2.96 Mpx)');
      if (!stats) console.log('not counted by this build');
      else console.log(`draw calls ${stats.drawCalls}, quads drawn ${stats.quads}, skipped ${stats.skipped}, canvas cleared: ${stats.cleared}; ` +
                       `pixels blended ${(stats.blendedPixels / 1e6).toFixed(2)} M, written opaque ${(stats.opaquePixels / 1e6).toFixed(2)} M; ` +
                       `every quad and the background blended, as drawn before these rules: ${(stats.listedPixels / 1e6).toFixed(2)} M`);
    }

    console.log('\n== frame rate as a phone: 10 s of ?autoplay=1 (title, selection, repair)');
    const p = await phonePage(browser);
    await p.page.evaluateOnNewDocument(() => {
      window.skyBenchFrames = 0;
      const count = () => { window.skyBenchFrames++; requestAnimationFrame(count); };
      requestAnimationFrame(count);
    });
    await p.page.goto(site.url + 'index.html?autoplay=1&trace=1', { waitUntil: 'load' });
    await waitForState(p.page, ['running', 'error'], 120000);
    const start = { at: Date.now(), frames: await p.page.evaluate(() => window.skyBenchFrames), f: p.trace.length ? p.trace.at(-1).f : 0 };
    await new Promise((r) => setTimeout(r, 10000));
    const end = { at: Date.now(), frames: await p.page.evaluate(() => window.skyBenchFrames), f: p.trace.length ? p.trace.at(-1).f : 0 };
    await p.close();
    const secs = (end.at - start.at) / 1000;
    const shown = (end.frames - start.frames) / secs;
    const game = (end.f - start.f) / secs;
    const deskSecs = timeDesktop(['--headless', '--renderer', 'software', '--seconds', '10']) / 1000;
    const deskRate = 600 / deskSecs;
    console.log(`web:     ${shown.toFixed(1)} frames drawn a second; the game ran ${game.toFixed(1)} of its 1/60 s steps a second (60 keeps time)`);
    console.log(`desktop: ${deskRate.toFixed(1)} frames a second flat out (software renderer, off screen, 1920x1080); its window paces to 60`);
    console.log(`web / 60: ${(shown / 60).toFixed(2)}; web / desktop flat out: ${(shown / deskRate).toFixed(2)}`);
  } finally {
    await site.close();
    await browser.close();
  }
}

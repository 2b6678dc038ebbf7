// Debian's Chromium, headless, with WebGL through SwiftShader, driven by puppeteer-core; and a
// page as a phone in landscape sees it: 844x390 CSS pixels at a pixel ratio of 3, with touch.
import { createRequire } from 'node:module';
import { existsSync } from 'node:fs';
import path from 'node:path';

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../../..');
const require = createRequire(path.join(root, 'build-web/webtest/package.json'));
const puppeteer = require('puppeteer-core');

export const PHONE = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };

function chromiumPath() {
  for (const p of [process.env.SKY_CHROMIUM, '/usr/lib/chromium/chromium', '/usr/bin/chromium']) {
    if (p && existsSync(p)) return p;
  }
  throw new Error('no Chromium found (bash scripts/web_test_deps.sh installs it)');
}

// extra: more switches, e.g. to take WebGL or WebAssembly away.
export async function launch(extra = []) {
  return puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: ['--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--mute-audio', '--no-first-run', '--no-default-browser-check', '--disable-background-networking',
           '--disable-renderer-backgrounding', '--disable-background-timer-throttling',
           '--disable-backgrounding-occluded-windows', ...extra],
    protocolTimeout: 600000,
  });
}

// A phone page in a context of its own (its own service worker, caches and storage). Every
// console line is kept in order; lines that are JSON objects with "ev" are the trace.
// ownContext false: the browser's normal profile (not incognito), for what Chromium allows only
// there, such as installing; give such a page an origin (a server) of its own.
export async function phonePage(browser, { viewport = PHONE, ownContext = true } = {}) {
  const context = ownContext ? await browser.createBrowserContext() : null;
  const page = await (context || browser).newPage();
  await page.setViewport(viewport);
  const log = [];
  const trace = [];
  const waiters = [];
  page.on('console', (msg) => {
    const text = msg.text();
    const entry = { type: msg.type(), text, at: Date.now() };
    log.push(entry);
    if (text.startsWith('{"t":')) {
      try { trace.push({ ...JSON.parse(text), line: text, at: entry.at }); } catch { /* not a trace line */ }
    }
    for (const w of [...waiters]) w();
  });
  page.on('pageerror', (e) => log.push({ type: 'pageerror', text: String(e), at: Date.now() }));
  // Resolves when pred(trace) returns something truthy; fails after ms with what was seen.
  const until = (what, pred, ms) => new Promise((resolve, reject) => {
    const check = () => {
      const hit = pred();
      if (hit) { cleanup(); resolve(hit); return true; }
      return false;
    };
    const timer = setTimeout(() => {
      cleanup();
      const last = trace.slice(-3).map((e) => e.line).join('\n  ');
      reject(new Error(`timed out after ${ms} ms waiting for ${what}; last trace lines:\n  ${last}`));
    }, ms);
    const cleanup = () => { clearTimeout(timer); const i = waiters.indexOf(check); if (i >= 0) waiters.splice(i, 1); };
    if (!check()) waiters.push(check);
  });
  const event = (what, match, ms = 30000) => until(what, () => trace.find((e) => match(e)), ms);
  const logged = (what, re, ms = 30000) => until(what, () => log.find((e) => re.test(e.text)), ms);
  return { context, page, log, trace, until, event, logged, close: () => (context ? context.close() : page.close()) };
}

// The page's state as boot.js and the page's guard set it: loading, running or error.
export async function waitForState(page, states, ms = 60000) {
  await page.waitForFunction((s) => s.includes(document.documentElement.getAttribute('data-state')),
                             { timeout: ms, polling: 50 }, states);
  return page.evaluate(() => document.documentElement.getAttribute('data-state'));
}

// The visible message, or null when none is shown.
export async function shownMessage(page) {
  return page.evaluate(() => {
    const box = document.getElementById('message');
    if (!box || box.hidden) return null;
    const r = box.getBoundingClientRect();
    const style = getComputedStyle(box);
    if (r.width < 100 || r.height < 100 || style.display === 'none' || style.visibility === 'hidden') return null;
    return box.innerText;
  });
}

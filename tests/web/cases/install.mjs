// Installing to the home screen and starting with no network.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import path from 'node:path';
import { phonePage, waitForState } from '../lib/browser.mjs';
import { variant } from '../lib/variant.mjs';
import { countingServer } from '../lib/counting_server.mjs';

function filesOf(dir, prefix = '') {
  return readdirSync(dir).flatMap((name) => {
    const full = path.join(dir, name);
    return statSync(full).isDirectory() ? filesOf(full, prefix + name + '/') : [prefix + name];
  });
}

async function workerReady(page) {
  return page.evaluate(async () => {
    const r = await navigator.serviceWorker.ready;
    if (r.active.state !== 'activated')
      await new Promise((done) => r.active.addEventListener('statechange', () => r.active.state === 'activated' && done()));
    return r.active.state;
  });
}

// The offline copies kept for this site, as { cache name: [paths] } (a path without the
// revision the copy keys it by).
async function keptCopies(page) {
  return page.evaluate(async () => {
    const base = new URL('./', location.href).href;
    const out = {};
    for (const name of await caches.keys()) {
      const keys = await (await caches.open(name)).keys();
      out[name] = keys.map((r) => r.url.slice(base.length).replace(/\?.*$/, '')).sort();
    }
    return out;
  });
}

// Waits until the page's worker has a copy holding every file of want; returns the copies.
async function copyComplete(page, want) {
  let copies = {};
  for (let i = 0; i < 300; ++i) {
    copies = await keptCopies(page);
    if (Object.values(copies).some((files) => want.every((f) => files.includes(f)))) return copies;
    await new Promise((r) => setTimeout(r, 100));
  }
  const lacking = want.filter((f) => !Object.values(copies).flat().includes(f));
  assert.deepEqual(lacking, [], 'files of the site that the offline copy lacks');
  return copies;
}

// Which build each part of the running game came from: the page, game.js, the wasm module and
// every data package. makeBuild marks each of them; this records what the page was given.
const RECORD_BUILDS = () => {
  const seen = { wasm: null, data: {} };
  self.__skyBuilds = seen;
  const noteModule = (m) => {
    try {
      const s = WebAssembly.Module.customSections(m, 'sky-build');
      if (s.length) seen.wasm = new TextDecoder().decode(s[0]);
    } catch { /* not a module */ }
  };
  for (const f of ['instantiate', 'instantiateStreaming']) {
    const orig = WebAssembly[f];
    WebAssembly[f] = function (...args) {
      return orig.apply(this, args).then((r) => { noteModule(r.module || r); return r; });
    };
  }
  const tail = (buffer) => new TextDecoder().decode(new Uint8Array(buffer).slice(-8)).replace(/^.*#/, '');
  const open = XMLHttpRequest.prototype.open;
  XMLHttpRequest.prototype.open = function (method, url, ...rest) {
    if (/\.(data|pkg)(\?|$)/.test(url)) {
      this.addEventListener('load', () => {
        if (this.response instanceof ArrayBuffer) seen.data[String(url)] = tail(this.response);
      });
    }
    return open.call(this, method, url, ...rest);
  };
  const fetchOrig = self.fetch;
  self.fetch = function (input, ...rest) {
    const url = String(input && input.url || input);
    return fetchOrig.call(this, input, ...rest).then((r) => {
      if (/\.(data|pkg)(\?|$)/.test(url)) r.clone().arrayBuffer().then((b) => { seen.data[url] = tail(b); });
      return r;
    });
  };
};

async function buildsRun(page) {
  return page.evaluate(() => ({
    page: document.querySelector('meta[name="sky-build"]')?.content || null,
    code: self.skyBuildMark || null,
    wasm: self.__skyBuilds?.wasm || null,
    data: [...new Set(Object.values(self.__skyBuilds?.data || {}))],
  }));
}

// A copy of the site as build `mark`: its page, game.js, wasm and data packages each carry the
// mark (where the game ignores it), and its worker lists the copy's own files under its own name.
function makeBuild(ctx, mark) {
  const site = ctx.siteDir;
  const read = (f) => readFileSync(path.join(site, f));
  const replace = {};
  replace['index.html'] = read('index.html').toString().replace('<head>', `<head>\n<meta name="sky-build" content="${mark}">`);
  let code = read('game.js').toString() + `\n;self.skyBuildMark = '${mark}';\n`;
  // A custom section: id 0, size, name, payload.
  const name = Buffer.from('sky-build'), payload = Buffer.from(mark);
  replace['game.wasm'] = Buffer.concat([read('game.wasm'), Buffer.from([0, 1 + name.length + payload.length, name.length]), name, payload]);
  // Each data package ends in the mark, past every file it holds; the package list in
  // game.js is told its new size, so the game takes it for whole.
  for (const f of readdirSync(site).filter((n) => /\.(data|pkg)$/.test(n))) {
    const body = read(f);
    replace[f] = Buffer.concat([body, Buffer.from(('########' + mark).slice(-8))]);
    const entry = new RegExp(`(${f.replace(/\./g, '\\.')}",\\s*"?size"?:)${body.length}\\b`);
    assert.ok(entry.test(code), `game.js lists ${f} with its size`);
    code = code.replace(entry, `$1${body.length + 8}`);
  }
  replace['game.js'] = code;
  replace['sw.js'] = readFileSync(path.join(ctx.root, 'web/sw.js'));
  const v = variant(site, { replace });
  execFileSync('python3', [path.join(ctx.root, 'tools/web_precache.py'), v.dir, `build-${mark}`], { stdio: 'ignore' });
  return v;
}

// Reloads until the page runs and pred(builds) holds: a start into a waiting build reloads
// once more by itself.
async function startUntil(page, what, pred) {
  let last = null;
  for (let i = 0; i < 600; ++i) {
    try {
      const state = await page.evaluate(() => document.documentElement.getAttribute('data-state'));
      if (state === 'error') throw new Error('the game did not start: ' + await page.evaluate(() => document.body.innerText));
      if (state === 'running') {
        last = await buildsRun(page);
        if (pred(last)) return last;
      }
    } catch (e) {
      if (!/context was destroyed|navigation|Target closed/i.test(String(e))) throw e;
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`${what}: the page ran ${JSON.stringify(last)}`);
}

const whole = (mark) => (b) => b.page === mark && b.code === mark && b.wasm === mark && b.data.length > 0 && b.data.every((d) => d === mark);

export const cases = [
  {
    name: 'the page can be installed to the home screen',
    needs: 'game',  // the worker is registered once the game runs
    run: async (ctx) => {
      const v = variant(ctx.siteDir);
      const server = await ctx.serve(v.dir);
      const p = await phonePage(ctx.browser, { ownContext: false });
      try {
        await p.page.goto(server.url, { waitUntil: 'load' });
        assert.equal(await workerReady(p.page), 'activated');
        const cdp = await p.page.createCDPSession();
        const manifest = await cdp.send('Page.getAppManifest');
        assert.deepEqual(manifest.errors, [], 'the manifest has errors');
        const m = JSON.parse(manifest.data);
        assert.equal(m.display, 'fullscreen');
        assert.equal(m.orientation, 'landscape');
        const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
        assert.deepEqual(installabilityErrors, [], 'Chromium would not install it');
        // Every icon the manifest names arrives and has the size it claims.
        for (const icon of m.icons) {
          const size = await p.page.evaluate(async (src) => {
            const img = new Image();
            img.src = src;
            await img.decode();
            return `${img.naturalWidth}x${img.naturalHeight}`;
          }, icon.src);
          if (icon.sizes !== 'any') assert.equal(size, icon.sizes, icon.src);
        }
      } finally {
        await p.close();
        await server.close();
        v.dispose();
      }
    },
  },
  {
    name: 'a first visit downloads each file once, keeps every file, and the game then starts with no network',
    needs: 'game',
    run: async (ctx) => {
      const server = await countingServer(ctx.siteDir);
      const p = await phonePage(ctx.browser);
      try {
        await p.page.goto(server.url, { waitUntil: 'load' });
        assert.equal(await waitForState(p.page, ['running', 'error'], 120000), 'running');
        // The worker itself the browser keeps with the installed registration.
        const want = filesOf(ctx.siteDir).filter((f) => f !== 'sw.js').sort();
        const copies = await copyComplete(p.page, want);
        // Each file's body went over the network once: the page's download and the copy's
        // were one (the copy's request is a revalidation answered "not modified").
        // (The page entered by its folder's address is kept as index.html: that one small
        // file comes twice, under two addresses.)
        const sizeOf = (f) => statSync(path.join(ctx.siteDir, f === './' ? 'index.html' : f)).size;
        const twice = Object.entries(server.bytes).filter(([f, n]) => n > sizeOf(f));
        assert.deepEqual(twice, [], 'files sent more than once');
        const names = Object.keys(copies);
        assert.equal(names.length, 1, `one copy, named after the build: ${names}`);
        const build = JSON.parse(/^const PRECACHE = (.*);$/m.exec(readFileSync(path.join(ctx.siteDir, 'sw.js'), 'utf8'))[1]).build;
        assert.ok(names[0].includes(build), `${names[0]} names build ${build}`);
        const sent = Object.values(server.bytes).reduce((a, b) => a + b, 0);
        const site = filesOf(ctx.siteDir).reduce((a, f) => a + statSync(path.join(ctx.siteDir, f)).size, 0);
        // No network: the server is gone, and the game starts from the home screen's address.
        await server.close();
        await p.page.goto(server.url + '?from=homescreen', { waitUntil: 'load' });
        assert.equal(await waitForState(p.page, ['running', 'error'], 120000), 'running', 'the game did not start offline');
        return `${want.length} files kept; ${(sent / 1e6).toFixed(2)} MB sent for a ${(site / 1e6).toFixed(2)} MB site in ${server.requests.length} requests`;
      } finally {
        await p.close();
        await server.close();
      }
    },
  },
  {
    name: 'after an update the next start runs the new build whole and the old copy is removed',
    needs: 'game',
    run: async (ctx) => {
      const a = makeBuild(ctx, 'A');
      const b = makeBuild(ctx, 'B');
      const server = await countingServer(a.dir);
      const p = await phonePage(ctx.browser);
      try {
        await p.page.evaluateOnNewDocument(RECORD_BUILDS);
        await p.page.goto(server.url, { waitUntil: 'load' });
        await startUntil(p.page, 'the first visit', whole('A'));
        await copyComplete(p.page, filesOf(a.dir).filter((f) => f !== 'sw.js'));
        await p.page.waitForFunction(() => navigator.serviceWorker.controller, { timeout: 30000 });

        // Build B goes online. The installed game starts from its copy of A at once, whole,
        // and fetches B in the background.
        server.serveFrom(b.dir);
        await p.page.reload({ waitUntil: 'load' });
        await startUntil(p.page, 'the start after B went online', whole('A'));
        await p.page.waitForFunction(async () => {
          const r = await navigator.serviceWorker.getRegistration();
          return r && r.waiting;
        }, { timeout: 60000, polling: 100 });

        // The next start is B's, every part of it, and A's copy is gone.
        await p.page.reload({ waitUntil: 'load' });
        const ran = await startUntil(p.page, 'the next start', whole('B'));
        const copies = Object.keys(await keptCopies(p.page));
        assert.ok(copies.length === 1 && copies[0].includes('build-B'), `copies kept: ${copies}`);
        // And it stays B with no network.
        await server.close();
        await p.page.goto(server.url + '?from=homescreen', { waitUntil: 'load' });
        await startUntil(p.page, 'the start with no network', whole('B'));
        return `ran ${JSON.stringify(ran)}`;
      } finally {
        await p.close();
        await server.close();
        a.dispose();
        b.dispose();
      }
    },
  },
  {
    name: 'a site whose files are not the ones its worker lists (a half-updated host) is not kept',
    needs: 'game',
    run: async (ctx) => {
      // The worker lists this build's game.js; the host serves another one.
      const v = variant(ctx.siteDir, { replace: { 'game.js': readFileSync(path.join(ctx.siteDir, 'game.js'), 'utf8') + '\n;' } });
      const server = await countingServer(v.dir);
      const p = await phonePage(ctx.browser);
      try {
        // The worker's own states, from its registration on: a failed install can come and go
        // between two looks at the registration.
        await p.page.evaluateOnNewDocument(() => {
          const sw = navigator.serviceWorker;
          if (!sw) return;
          const register = sw.register.bind(sw);
          sw.register = (...args) => register(...args).then((r) => {
            const w = r.installing || r.waiting || r.active;
            if (w) {
              self.__skyWorkerState = w.state;
              w.addEventListener('statechange', () => { self.__skyWorkerState = w.state; });
            }
            return r;
          });
        });
        await p.page.goto(server.url, { waitUntil: 'load' });
        assert.equal(await waitForState(p.page, ['running', 'error'], 120000), 'running');
        // Registered once the game runs; the install then fails on game.js and nothing is kept.
        const outcome = await p.page.waitForFunction(() => {
          if (self.__skyWorkerState === 'activated') return 'installed';
          if (self.__skyWorkerState === 'redundant') return 'refused';
          return false;
        }, { timeout: 60000, polling: 100 });
        assert.equal(await outcome.jsonValue(), 'refused');
        const copies = await keptCopies(p.page);
        const kept = Object.values(copies).find((files) => files.includes('game.js'));
        assert.equal(kept, undefined, `a copy kept the other game.js: ${JSON.stringify(copies)}`);
      } finally {
        await p.close();
        await server.close();
        v.dispose();
      }
    },
  },
];

// Installing to the home screen and starting with no network.
import assert from 'node:assert/strict';
import { readdirSync, statSync } from 'node:fs';
import path from 'node:path';
import { phonePage, waitForState } from '../lib/browser.mjs';
import { variant } from '../lib/variant.mjs';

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

// The paths of the site kept in the offline copy.
async function keptFiles(page) {
  return page.evaluate(async () => {
    const cache = await caches.open('sky-wrench');
    const base = new URL('./', location.href).href;
    return (await cache.keys()).map((r) => r.url.slice(base.length));
  });
}

export const cases = [
  {
    name: 'the page can be installed to the home screen',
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
    name: 'after one visit every file is kept and the game starts with no network',
    needs: 'game',
    run: async (ctx) => {
      const v = variant(ctx.siteDir);
      let server = await ctx.serve(v.dir);
      const p = await phonePage(ctx.browser);
      try {
        await p.page.goto(server.url, { waitUntil: 'load' });
        assert.equal(await waitForState(p.page, ['running', 'error'], 120000), 'running');
        // sw.js itself the browser keeps with the installed worker.
        const want = filesOf(ctx.siteDir).filter((f) => f !== 'sw.js').sort();
        let kept = [];
        for (let i = 0; i < 100; ++i) {
          kept = await keptFiles(p.page);
          if (want.every((f) => kept.includes(f))) break;
          await new Promise((r) => setTimeout(r, 100));
        }
        const lacking = want.filter((f) => !kept.includes(f));
        assert.deepEqual(lacking, [], 'files of the site that the offline copy lacks');
        // No network at all: the server is gone.
        await server.close();
        server = null;
        await p.page.goto(p.page.url().replace(/\?.*$/, '') + '?from=homescreen', { waitUntil: 'load' });
        assert.equal(await waitForState(p.page, ['running', 'error'], 120000), 'running', 'the game did not start offline');
        return `${kept.length} files kept`;
      } finally {
        await p.close();
        if (server) await server.close();
        v.dispose();
      }
    },
  },
];

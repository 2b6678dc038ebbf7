// The page before and without the game: a browser that cannot play, a page opened as a file,
// and the page's own files missing or damaged. None of these may leave a blank page.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { phonePage, waitForState, shownMessage } from '../lib/browser.mjs';
import { withVariant } from '../lib/variant.mjs';

async function messageAt(browser, url, expect = null) {
  const p = await phonePage(browser);
  try {
    await p.page.goto(url, { waitUntil: 'load' });
    const state = await waitForState(p.page, ['error', 'running'], 20000);
    assert.equal(state, 'error', 'the page started instead of showing a message');
    let text = await shownMessage(p.page);
    assert.ok(text, 'the message is not visible');
    // Files that are missing together are named together as their errors come in.
    for (let i = 0; i < 20 && expect && !expect.test(text); ++i) {
      await new Promise((r) => setTimeout(r, 100));
      text = await shownMessage(p.page);
    }
    if (expect) assert.match(text, expect);
    const loading = await p.page.$eval('#loading', (el) => el.hidden || getComputedStyle(el).display === 'none');
    assert.ok(loading, 'the loading bar is still shown beside the message');
    return { text, log: p.log };
  } finally {
    await p.close();
  }
}

async function withBrowser(ctx, flags, fn) {
  const browser = await ctx.launch(flags);
  try { return await fn(browser); } finally { await browser.close(); }
}

export const cases = [
  {
    name: 'a page opened from file:// says to use the serve command',
    run: async (ctx) => {
      const { text } = await messageAt(ctx.browser, 'file://' + path.join(ctx.siteDir, 'index.html'));
      assert.match(text, /bash scripts\/web\.sh serve/);
      assert.match(text, /http:\/\/127\.0\.0\.1:8080/);
    },
  },
  {
    name: 'a browser without WebGL gets a message saying so',
    run: (ctx) => withBrowser(ctx, ['--disable-webgl', '--disable-webgl2', '--disable-3d-apis'], async (browser) => {
      const { text } = await messageAt(browser, ctx.site.url);
      assert.match(text, /WebGL/);
      assert.doesNotMatch(text, /missing from the site/);
    }),
  },
  {
    name: 'a browser without WebAssembly gets a message saying so',
    // No JIT, as a browser's strictest security setting has it, means no WebAssembly.
    run: (ctx) => withBrowser(ctx, ['--js-flags=--jitless'], async (browser) => {
      const { text } = await messageAt(browser, ctx.site.url);
      assert.match(text, /WebAssembly/);
    }),
  },
  {
    name: 'a browser whose WebAssembly has no exceptions is told to update, and downloads none of the game',
    run: async (ctx) => {
      const p = await phonePage(ctx.browser);
      try {
        // As such a browser answers: it does not know the exception tag section (13).
        await p.page.evaluateOnNewDocument(() => {
          const validate = WebAssembly.validate;
          WebAssembly.validate = (bytes) => !new Uint8Array(bytes.buffer || bytes).includes(13) && validate(bytes);
        });
        const asked = [];
        p.page.on('request', (r) => asked.push(r.url().split('/').pop()));
        await p.page.goto(ctx.site.url, { waitUntil: 'load' });
        assert.equal(await waitForState(p.page, ['error', 'running'], 20000), 'error');
        const text = await shownMessage(p.page);
        assert.match(text, /too old for the game/);
        assert.match(text, /Chrome 95, Safari 15\.2, Firefox 100/);
        assert.deepEqual(asked.filter((f) => /^game\.|\.(pkg|json)$/.test(f)), []);
      } finally {
        await p.close();
      }
    },
  },
  {
    name: 'an address whose seconds no clock can count shows the game\'s message, not a loading bar',
    needs: 'game',  // the message comes from the game's own reading of its address
    run: async (ctx) => {
      // Once, ?seconds=nan ran no frame and so never took the loading bar down.
      for (const seconds of ['nan', 'inf', '-1']) {
        const { text } = await messageAt(ctx.browser, ctx.site.url + '?seconds=' + seconds, /--seconds expects a number of seconds/);
        assert.match(text, new RegExp('not "' + seconds + '"'));
      }
    },
  },
  {
    name: 'a missing file of the page or the game is named on the page',
    run: async (ctx) => {
      for (const file of ['game.js', 'boot.js', 'messages.js', 'page.css']) {
        await withVariant(ctx, { remove: [file] }, async (url) => {
          await messageAt(ctx.browser, url, new RegExp(file.replace('.', '\\.') + '.*missing from the site'));
        });
      }
    },
  },
  {
    name: 'a damaged script is named on the page',
    run: async (ctx) => {
      const broken = readFileSync(path.join(ctx.siteDir, 'boot.js'), 'utf8').slice(0, 400);
      await withVariant(ctx, { replace: { 'boot.js': broken } }, async (url) => {
        const { text } = await messageAt(ctx.browser, url);
        assert.match(text, /boot\.js is damaged/);
      });
    },
  },
];

// The game's files by package: the first frame needs only the scene files and the title's
// pictures; the other packages follow it one by one in play order, and a scene whose package
// is late waits on the loading sign, then plays on with the desktop's trace.
import assert from 'node:assert/strict';
import { phonePage, waitForState, shownMessage } from '../lib/browser.mjs';
import { traceOf } from '../lib/desktop.mjs';
import { firstDifference } from './autoplay.mjs';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const nameOf = (url) => decodeURIComponent(new URL(url).pathname.split('/').pop());

export const cases = [
  {
    name: 'the first frame comes before the other packages, which follow it one by one in play order',
    needs: 'game',
    run: async (ctx) => {
      const p = await phonePage(ctx.browser);
      try {
        await p.page.goto(ctx.site.url + 'index.html', { waitUntil: 'load' });
        const state = await waitForState(p.page, ['running', 'error'], 120000);
        assert.equal(state, 'running', `the game did not start: ${await shownMessage(p.page)}`);
        const all = await p.page.evaluate(() => window.skyPackages.allLoaded);
        const seen = await p.page.evaluate(() => ({
          list: window.skyPackages.list,
          frame: performance.getEntriesByName('sky-first-frame')[0].startTime,
          fetches: performance.getEntriesByType('resource').map((e) => ({ url: e.name, start: e.startTime, end: e.responseEnd })),
        }));
        assert.deepEqual([...all].sort(), [...seen.list].sort(), 'allLoaded did not name every package');
        const fetchOf = (file) => {
          const found = seen.fetches.filter((f) => nameOf(f.url) === file);
          assert.equal(found.length, 1, `${file} fetched ${found.length} times`);
          return found[0];
        };
        const before = seen.list.filter((f) => fetchOf(f).start < seen.frame);
        assert.ok(before.length >= 1 && before.length < seen.list.length, `packages before the first frame: ${before}`);
        assert.deepEqual(before, seen.list.slice(0, before.length), 'the first frame waited for a package out of order');
        assert.ok(!before.some((f) => /^title-more\./.test(f)), `the title's hidden pictures and sounds came before its first frame: ${before}`);
        for (const f of before) assert.ok(fetchOf(f).end <= seen.frame, `${f} arrived after the first frame it is needed for`);
        const after = seen.list.slice(before.length).map((f) => ({ f, ...fetchOf(f) }));
        for (let i = 1; i < after.length; ++i) {
          assert.ok(after[i].start >= after[i - 1].end - 1, `${after[i].f} was fetched before ${after[i - 1].f} had arrived`);
        }
        return `before the first frame: ${before.join(', ')}; after it: ${after.map((a) => a.f).join(', ')}`;
      } finally {
        await p.close();
      }
    },
  },
  {
    name: 'a scene whose package is late shows the loading sign, then plays on with the desktop trace',
    needs: 'game',
    run: async (ctx) => {
      const want = traceOf(ctx, ['--autoplay', '1']);
      const p = await phonePage(ctx.browser);
      let release;
      const released = new Promise((r) => { release = r; });
      const held = [];
      try {
        // The first repair's pictures do not come until the test lets them (and not from the
        // offline worker either, whose fetches the page's interception would not see).
        await p.page.setBypassServiceWorker(true);
        await p.page.setRequestInterception(true);
        p.page.on('request', (request) => {
          if (/^repair_plane1\.[0-9a-f]+\.pkg$/.test(nameOf(request.url()))) {
            held.push(nameOf(request.url()));
            released.then(() => request.continue());
          } else {
            request.continue();
          }
        });
        await p.page.goto(ctx.site.url + 'index.html?autoplay=1&trace=1&headless=1', { waitUntil: 'load' });
        if (await waitForState(p.page, ['running', 'error'], 120000) !== 'running')
          throw new Error(`the game did not start: ${await shownMessage(p.page)}`);
        await p.event('the first repair', (e) => e.ev === 'scene' && e.index === 3, 120000);
        await sleep(1500);
        const signs = () => p.page.evaluate(() => window.Module['skyLoadingSigns'] || 0);
        const lastFrame = () => p.trace.at(-1).f;
        const first = { signs: await signs(), frame: lastFrame() };
        await sleep(1000);
        const then = { signs: await signs(), frame: lastFrame() };
        assert.ok(held.length === 1, `the late package was asked for ${held.length} times`);
        assert.ok(first.signs > 0 && then.signs > first.signs, `the loading sign was drawn ${first.signs}, then ${then.signs} times`);
        assert.equal(then.frame, first.frame, 'the game ran on while the scene waited for its pictures');
        assert.equal(await shownMessage(p.page), null, 'a late package was taken for a failure');
        release();
        await p.logged('the played-through line', /played through to the finale and back to the title/, 240000);
        const diff = firstDifference(want, p.trace.map((e) => e.line));
        assert.equal(diff, null, `the trace parts from the desktop's at ${diff}`);
        return `waited at frame ${then.frame} with the sign drawn ${then.signs} times; ${want.length} trace lines match`;
      } finally {
        release();
        await p.close();
      }
    },
  },
];

// The game's own files missing or damaged in the site: the page names the file instead of
// staying blank or freezing on the loading bar.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { phonePage, waitForState, shownMessage } from '../lib/browser.mjs';
import { withVariant } from '../lib/variant.mjs';

async function messageOf(ctx, url) {
  const p = await phonePage(ctx.browser);
  try {
    await p.page.goto(url, { waitUntil: 'load' });
    // A package fetched after the first frame fails once the game runs: the message comes then.
    await waitForState(p.page, ['error'], 30000).catch(() => assert.fail('the page shows no error'));
    const text = await shownMessage(p.page);
    assert.ok(text, 'no visible message');
    return text;
  } finally {
    await p.close();
  }
}

export const cases = [
  {
    name: "a missing or damaged game file is named on the page",
    needs: 'game',
    run: async (ctx) => {
      const site = readdirSync(ctx.siteDir);
      // The packages (tools/web_packages.py): <group>.<hash>.pkg, and .json for text.
      const data = site.filter((f) => /^[\w-]+\.[0-9a-f]{12}\.(pkg|json)$/.test(f));
      const half = (f) => readFileSync(path.join(ctx.siteDir, f)).subarray(0, 1000);
      const table = [
        [{ remove: ['game.wasm'] }, /game\.wasm is missing/],
        [{ replace: { 'game.wasm': half('game.wasm') } }, /game\.wasm is damaged/],
        [{ replace: { 'game.wasm': 'not a program' } }, /game\.wasm is damaged/],
        [{ replace: { 'game.js': half('game.js') } }, /game\.js is damaged/],
        ...data.flatMap((f) => [
          [{ remove: [f] }, new RegExp(f.replaceAll('.', '\\.') + ' is missing')],
          [{ replace: { [f]: half(f) } }, new RegExp(f.replaceAll('.', '\\.') + ' is damaged')],
        ]),
      ];
      assert.ok(data.length > 0, 'the site has no data package');
      const failures = [];
      for (const [change, want] of table) {
        const what = JSON.stringify(change, (k, v) => (v && v.type === 'Buffer' ? '(cut short)' : v));
        try {
          const text = await withVariant(ctx, change, (url) => messageOf(ctx, url));
          assert.match(text, want, text);
        } catch (e) {
          failures.push(`${what}: ${e.message.split('\n')[0]}`);
        }
      }
      assert.deepEqual(failures, [], 'site changes the page does not report as it should');
      return `${table.length} cases`;
    },
  },
];

// The browser's driven runs against the desktop's: the monkey's trace event for event (the
// engine draws its own random numbers, so no library's distributions can part them), and both
// the monkey's and the autoplay's whole-run digests against the pins the desktop is held to
// (tests/scripts/digests.sh).
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { phonePage, waitForState, shownMessage } from '../lib/browser.mjs';
import { traceOf } from '../lib/desktop.mjs';
import { firstDifference, howTheyPart } from './autoplay.mjs';

// name -> { md5, args } from the table in digests.sh: "name|md5|arguments".
export function pinsOf(scriptText) {
  const pins = {};
  for (const m of scriptText.matchAll(/^\s*"([a-z0-9_]+)\|([0-9a-f]{32})\|([^"]*)"\s*$/gm))
    pins[m[1]] = { md5: m[2], args: m[3].trim().split(/\s+/) };
  return pins;
}

// The md5 of a trace as digests.sh takes it: its data folder (/data in the browser) as DATA,
// every line ended by a newline.
export function digestOf(lines) {
  const text = lines.map((l) => l.replace(/\/data(?=[/"\s:]|$)/g, 'DATA') + '\n').join('');
  return createHash('md5').update(text).digest('hex');
}

function pins(ctx) {
  return pinsOf(readFileSync(path.join(ctx.root, 'tests/scripts/digests.sh'), 'utf8'));
}

// Plays the query in the phone page as fast as the browser can and gives its trace lines.
async function browserRun(ctx, query) {
  const p = await phonePage(ctx.browser);
  try {
    await p.page.goto(ctx.site.url + `index.html?${query}&trace=1&headless=1`, { waitUntil: 'load' });
    if (await waitForState(p.page, ['running', 'error'], 120000) !== 'running')
      throw new Error(`the game did not start: ${await shownMessage(p.page)}`);
    await p.logged('the played-through line', /played through to the finale and back to the title/, 420000);
    return p.trace.map((e) => e.line);
  } finally {
    await p.close();
  }
}

function sameAsDesktop(want, got) {
  const diff = firstDifference(want, got);
  if (!diff) return;
  const { other, reordered } = howTheyPart(want, got);
  assert.fail(`the browser's trace parts from the desktop's at ${diff}\n  ${other} frames have other events, ` +
              `${reordered} frames the same events in another order`);
}

function pinned(got, pin, what) {
  const md5 = digestOf(got);
  assert.equal(md5, pin.md5, `${what}: the browser's whole trace has md5 ${md5}, the pin in tests/scripts/digests.sh ` +
                             `is ${pin.md5} (the desktop is held to it too: see there what to do)`);
}

export const cases = [
  {
    name: '?monkey=5&seconds=120 mashes as the desktop does, event for event, to the pinned digest',
    needs: 'game',
    run: async (ctx) => {
      const pin = pins(ctx).monkey_5_120;
      assert.ok(pin, 'no pin monkey_5_120 in tests/scripts/digests.sh');
      const want = traceOf(ctx, pin.args);
      const got = await browserRun(ctx, 'monkey=5&seconds=120');
      sameAsDesktop(want, got);
      pinned(got, pin, 'monkey 5');
      return `${got.length} trace lines match`;
    },
  },
  {
    name: '?autoplay=1,2 plays both aeroplanes to the pinned digest',
    needs: 'game',
    run: async (ctx) => {
      const pin = pins(ctx).autoplay_1_2;
      assert.ok(pin, 'no pin autoplay_1_2 in tests/scripts/digests.sh');
      const got = await browserRun(ctx, 'autoplay=1,2');
      const scenes = got.map((l) => JSON.parse(l)).filter((e) => e.ev === 'scene').map((e) => e.index);
      assert.deepEqual(scenes, [0, 1, 3, 4, 1, 2, 4, 0]);
      pinned(got, pin, 'autoplay 1,2');
      return `${got.length} trace lines, scenes ${scenes.join(' ')}`;
    },
  },
  {
    name: 'the pins are read from digests.sh and a trace is digested as there',
    run: async (ctx) => {
      const table = pins(ctx);
      assert.deepEqual(Object.keys(table).sort(), ['autoplay_1_2', 'monkey_5_120']);
      assert.deepEqual(table.monkey_5_120.args, ['--monkey', '5', '--seconds', '120']);
      // The browser's data folder stands where the desktop's did; other paths stay.
      const a = ['{"ev":"prefs","path":"/data/preferences.json"}', '{"ev":"log","text":"preferences /data/p.json: x"}'];
      const b = ['{"ev":"prefs","path":"DATA/preferences.json"}', '{"ev":"log","text":"preferences DATA/p.json: x"}'];
      assert.equal(digestOf(a), createHash('md5').update(b.join('\n') + '\n').digest('hex'));
      assert.notEqual(digestOf(['{"path":"/database/x"}']), digestOf(['{"path":"DATAbase/x"}']));
    },
  },
];

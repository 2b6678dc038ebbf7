// ?autoplay=1 in the phone page plays through to the finale and back to the title, and its
// trace is the desktop's, event for event and frame for frame.
import assert from 'node:assert/strict';
import { phonePage, waitForState, shownMessage } from '../lib/browser.mjs';
import { traceOf } from '../lib/desktop.mjs';

// The first place where two traces part, with a few lines before it, or null.
export function firstDifference(want, got) {
  const n = Math.max(want.length, got.length);
  for (let i = 0; i < n; ++i) {
    if (want[i] !== got[i]) {
      const before = want.slice(Math.max(0, i - 3), i).map((l) => '    ' + l).join('\n');
      return `line ${i + 1} of ${want.length}:\n${before}\n  desktop: ${want[i] ?? '(ends)'}\n  browser: ${got[i] ?? '(ends)'}`;
    }
  }
  return null;
}

// How the traces part: frames whose events differ, and frames with the same events in
// another order.
export function howTheyPart(want, got) {
  const byFrame = (lines) => {
    const m = new Map();
    for (const l of lines) {
      const f = /"f":(\d+)/.exec(l)?.[1] ?? '?';
      if (!m.has(f)) m.set(f, []);
      m.get(f).push(l);
    }
    return m;
  };
  const a = byFrame(want), b = byFrame(got);
  let other = 0, reordered = 0;
  for (const f of new Set([...a.keys(), ...b.keys()])) {
    const x = a.get(f) || [], y = b.get(f) || [];
    if (x.join('\n') === y.join('\n')) continue;
    if ([...x].sort().join('\n') === [...y].sort().join('\n')) reordered++;
    else other++;
  }
  return { other, reordered };
}

export const cases = [
  {
    name: '?autoplay=1 reaches the finale and the title, with the desktop trace event for event',
    needs: 'game',
    run: async (ctx) => {
      const want = traceOf(ctx, ['--autoplay', '1']);
      const p = await phonePage(ctx.browser);
      try {
        // As fast as the browser can (the game's --headless, ?headless=1): the same fixed steps
        // as in real time, without waiting 216 s of wall time for them. SKY_WEB_REALTIME=1 plays
        // it in real time instead.
        const pace = process.env.SKY_WEB_REALTIME === '1' ? '' : '&headless=1';
        await p.page.goto(ctx.site.url + 'index.html?autoplay=1&trace=1' + pace, { waitUntil: 'load' });
        if (await waitForState(p.page, ['running', 'error'], 120000) !== 'running')
          throw new Error(`the game did not start: ${await shownMessage(p.page)}`);
        const seconds = pace ? 240 : 420;
        await p.logged('the played-through line', /played through to the finale and back to the title/, seconds * 1000);
        const got = p.trace.map((e) => e.line);
        const scenes = p.trace.filter((e) => e.ev === 'scene').map((e) => e.index);
        assert.ok(scenes.includes(4), `no finale among the scenes ${scenes}`);
        assert.equal(scenes.at(-1), 0, 'the run did not end on the title');
        assert.equal(await p.page.evaluate(() => document.documentElement.getAttribute('data-exit')), '0', 'the run did not end with 0');
        const diff = firstDifference(want, got);
        if (diff) {
          const { other, reordered } = howTheyPart(want, got);
          assert.fail(`the browser's trace parts from the desktop's at ${diff}\n  ${other} frames have other events, ` +
                      `${reordered} frames the same events in another order`);
        }
        return `${got.length} trace lines match; scenes ${scenes.join(' ')}`;
      } finally {
        await p.close();
      }
    },
  },
  {
    name: 'the trace comparison notices a line out of place, changed or missing',
    run: async () => {
      const a = ['{"f":1,"ev":"a"}', '{"f":1,"ev":"b"}', '{"f":2,"ev":"c"}'];
      assert.equal(firstDifference(a, [...a]), null);
      assert.match(firstDifference(a, [a[1], a[0], a[2]]), /^line 1 of 3/);
      assert.match(firstDifference(a, [a[0], a[1], '{"f":3,"ev":"c"}']), /^line 3 of 3/);
      assert.match(firstDifference(a, a.slice(0, 2)), /browser: \(ends\)/);
      assert.match(firstDifference(a.slice(0, 2), a), /desktop: \(ends\)/);
      assert.deepEqual(howTheyPart(a, [a[1], a[0], a[2]]), { other: 0, reordered: 1 });
      assert.deepEqual(howTheyPart(a, [a[0], a[1], '{"f":2,"ev":"d"}']), { other: 1, reordered: 0 });
    },
  },
];

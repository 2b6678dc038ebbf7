// The grown-ups' door in the phone page: a grown-up passes it on every screen shape, its words
// and the corner's are big enough to read, the corner shows the build's version, each load asks
// its own sums (and ?seed= the same ones), and a slow device does not make the hold longer.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { phonePage, waitForState, shownMessage, PHONE } from '../lib/browser.mjs';
import { Finger } from '../lib/touch.mjs';
import { positions, toPage } from '../lib/desktop.mjs';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const SHAPES = [
  { name: 'phone 844x390', viewport: PHONE },
  { name: 'wide phone 915x412', viewport: { ...PHONE, width: 915, height: 412, deviceScaleFactor: 2.625 } },
  { name: 'tablet 1180x820', viewport: { ...PHONE, width: 1180, height: 820, deviceScaleFactor: 2 } },
  { name: 'small phone 667x375', viewport: { ...PHONE, width: 667, height: 375, deviceScaleFactor: 2 } },
];

// The smallest text a grown-up must read, in CSS pixels of font size.
const SMALLEST_FONT = 12;

// The answers, as the game knows them: frame name -> digits.
function answers(ctx) {
  const text = readFileSync(path.join(ctx.root, 'src/game/screens/gate_questions.hpp'), 'utf8');
  const out = {};
  for (const m of text.matchAll(/\{"(gateSum\d+)", (\d+)\}/g)) out[m[1]] = m[2];
  return out;
}

function version(ctx) {
  return execFileSync('bash', [path.join(ctx.root, 'scripts/version.sh')]).toString().trim();
}

async function open(ctx, viewport, query, beforeLoad) {
  const p = await phonePage(ctx.browser, { viewport });
  if (beforeLoad) await p.page.evaluateOnNewDocument(beforeLoad);
  await p.page.goto(ctx.site.url + 'index.html' + query, { waitUntil: 'load' });
  const state = await waitForState(p.page, ['running', 'error'], 120000);
  if (state !== 'running') throw new Error(`the game did not start: ${await shownMessage(p.page)}`);
  await p.event('the title buttons to arrive', (e) => e.ev === 'call' && e.method === 'playBtnAnim', 90000);
  await sleep(400);
  return p;
}

const isGate = (op) => (e) => e.ev === 'gate' && e.op === op;

// Where the door's and the corner's parts are, from the desktop's simulator.
function layout(ctx) {
  const names = ['grownUpsBtn', 'gateHoldBtn', ...Array.from({ length: 10 }, (_, d) => `gateKey${d}`)];
  return positions(ctx, ['wait 3', ...names.map((n) => `dump ${n}`)]);
}

// Opens the door, types the answer the trace names and holds the tick for `holdMs`.
async function passDoor(p, finger, at, table, holdMs) {
  const where = (n) => toPage(at[n], p.page.viewport().width, p.page.viewport().height);
  const opens = p.trace.filter(isGate('open')).length;
  await finger.tap(where('grownUpsBtn'));
  const opened = await p.until('the door to open', () => p.trace.filter(isGate('open'))[opens], 120000);
  const answer = table[opened.question];
  assert.ok(answer, `no answer known for ${opened.question}`);
  for (const digit of answer) {
    await finger.tap(where(`gateKey${digit}`));
    await sleep(150);
  }
  await finger.down(where('gateHoldBtn'));
  if (holdMs) {
    await sleep(holdMs);
  } else {
    // As long as it takes: a busy test machine may draw fewer frames than the hold needs.
    const t0 = Date.now();
    await p.event('the door to let the grown-up in', isGate('passed'), 120000);
    assert.ok(Date.now() - t0 >= 1900, `the door let a hold of ${Date.now() - t0} ms in`);
  }
  await finger.up();
  return opened;
}

// The font size, in CSS pixels, of the dark text inside the world rectangle [x0, x1] x [y0, y1]:
// the height of its ink (lowercase ascenders, no descenders) over the font's ascender of 0.76 em.
function fontPixels(shot, viewport, [x0, y0, x1, y1]) {
  const a = toPage([x0, y1], viewport.width, viewport.height);
  const b = toPage([x1, y0], viewport.width, viewport.height);
  const s = viewport.deviceScaleFactor;
  const crop = `${Math.round((b.x - a.x) * s)}x${Math.round((b.y - a.y) * s)}+${Math.round(a.x * s)}+${Math.round(a.y * s)}`;
  // The text's colour is dark (#3d3a5c); the panel is nearly white: keep the dark, trim the rest.
  const box = execFileSync('convert', [shot, '-crop', crop, '+repage', '-colorspace', 'gray', '-threshold', '45%',
                                       '-negate', '-trim', '-format', '%h', 'info:']).toString().trim();
  return Number(box) / s / 0.76;
}

export const cases = [
  {
    name: "the grown-ups' door and corner on four screen shapes: words big enough to read, the version shown",
    needs: 'game',
    run: async (ctx) => {
      const at = layout(ctx);
      const table = answers(ctx);
      const shots = path.join(ctx.root, 'build-web/door-shots');
      mkdirSync(shots, { recursive: true });
      const seen = [];
      for (const shape of SHAPES) {
        const p = await open(ctx, shape.viewport, '?trace=1');
        try {
          const finger = new Finger(await p.page.createCDPSession());
          const where = (n) => toPage(at[n], shape.viewport.width, shape.viewport.height);
          await finger.tap(where('grownUpsBtn'));
          await p.event('the door to open', isGate('open'), 120000);
          await sleep(500);
          const gateShot = path.join(shots, `${shape.viewport.width}x${shape.viewport.height}-door.png`);
          await p.page.screenshot({ path: gateShot });
          // The instruction's second line ("then hold the tick for two seconds").
          const hint = fontPixels(gateShot, shape.viewport, [-2.4, 1.5, 1.5, 1.785]);
          assert.ok(hint >= SMALLEST_FONT, `${shape.name}: the instruction is ${hint.toFixed(1)} CSS px`);
          await finger.tap(where('gateKey0'));  // no answer starts with 0: the door closes
          await p.event('the door to refuse', isGate('refused'), 120000);
          await p.event('the door to close', (e) => e.ev === 'active' && e.object === 'parentalGate' && !e.active, 120000);
          await sleep(200);

          const opened = await passDoor(p, finger, at, table, null);
          await sleep(500);
          const cornerShot = path.join(shots, `${shape.viewport.width}x${shape.viewport.height}-corner.png`);
          await p.page.screenshot({ path: cornerShot });
          // "Sounds" under its switch, and the start of the version's row (digits and hex letters,
          // no descenders).
          const label = fontPixels(cornerShot, shape.viewport, [-0.9, -0.95, 0.9, -0.5]);
          const row = fontPixels(cornerShot, shape.viewport, [-1.9, -1.72, -0.5, -1.38]);
          assert.ok(label >= SMALLEST_FONT, `${shape.name}: a switch's name is ${label.toFixed(1)} CSS px`);
          assert.ok(row >= SMALLEST_FONT, `${shape.name}: the version is ${row.toFixed(1)} CSS px`);
          assert.equal(p.trace.filter((e) => e.ev === 'url').length, 0);
          assert.ok(!p.trace.some((e) => e.line.includes(version(ctx))), 'the version is in the trace');
          seen.push(`${shape.name}: ${opened.question}, words ${hint.toFixed(1)} / ${label.toFixed(1)} / ${row.toFixed(1)} px`);
        } finally {
          await p.close();
        }
      }
      return seen.join('; ');
    },
  },
  {
    name: "each load of the page asks the door's sums afresh; ?seed= asks the same ones",
    needs: 'game',
    run: async (ctx) => {
      const at = layout(ctx);
      const firstQuestion = async (query) => {
        const p = await open(ctx, PHONE, query);
        try {
          const finger = new Finger(await p.page.createCDPSession());
          await finger.tap(toPage(at.grownUpsBtn, PHONE.width, PHONE.height));
          return (await p.event('the door to open', isGate('open'), 120000)).question;
        } finally {
          await p.close();
        }
      };
      const fresh = [];
      for (let i = 0; i < 5; ++i) fresh.push(await firstQuestion('?trace=1'));
      // Twelve sums: five loads asking one and the same first is a chance of 1 in 20,736.
      assert.ok(new Set(fresh).size > 1, `five loads all asked ${fresh[0]} first`);
      const seeded = [await firstQuestion('?trace=1&seed=5'), await firstQuestion('?trace=1&seed=5')];
      assert.equal(seeded[0], seeded[1], 'the same seed asks the same sum');
      return `fresh loads asked ${fresh.join(', ')}; ?seed=5 asked ${seeded[0]} twice`;
    },
  },
  {
    name: "on a slow device (8 frames a second) a grown-up's hold of the tick is timed as the grown-up feels it",
    needs: 'game',
    run: async (ctx) => {
      const at = layout(ctx);
      const table = answers(ctx);
      // Frames come eight times a second: the game catches up a few steps a frame and its clock
      // falls behind the wall clock, as on a slow phone.
      const slow = () => {
        window.requestAnimationFrame = (cb) => setTimeout(() => cb(performance.now()), 125);
      };
      const p = await open(ctx, PHONE, '?trace=1', slow);
      try {
        const finger = new Finger(await p.page.createCDPSession());
        // Rather more than two seconds a person counts.
        await passDoor(p, finger, at, table, 2600);
        const passed = await p.event('the door to let the grown-up in', isGate('passed'), 5000);
        const press = p.trace.filter((e) => e.ev === 'input' && e.op === 'press' && e.object === 'gateHoldBtn').pop();
        // On the game's clock the hold was well under its two seconds: the page was slow.
        const gameSeconds = passed.t - press.t;
        assert.ok(gameSeconds < 1.9, `the hold took ${gameSeconds} s of the game's clock: the page was not slowed`);
        return `passed after ${gameSeconds.toFixed(2)} s of the game's clock`;
      } finally {
        await p.close();
      }
    },
  },
];

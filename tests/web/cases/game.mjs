// The game itself in the phone page: it loads and fills the screen, a finger plays it, its
// title looks as on the desktop, and a hidden page pauses it.
import assert from 'node:assert/strict';
import { phonePage, waitForState, shownMessage, PHONE } from '../lib/browser.mjs';
import { Finger } from '../lib/touch.mjs';
import { positions, safeOf, scriptTrace, toPage } from '../lib/desktop.mjs';
import { safeAreaShot, differing, REFERENCES } from '../lib/picture.mjs';

// The reference picture of the title is frame 180, 3 s into the game; a run that stops after
// this many seconds (frames 0 to 180) leaves that frame on the screen.
const TITLE_SECONDS = 3.01;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
// Waits (up to 20 s) until look() gives the wanted value; the caller asserts afterwards.
async function settled(look, wanted) {
  for (const end = Date.now() + 20000; Date.now() < end; await sleep(100)) {
    if (JSON.stringify(await look()) === JSON.stringify(wanted)) return;
  }
}
const isScene = (n) => (e) => e.ev === 'scene' && e.index === n;
const isCall = (method) => (e) => e.ev === 'call' && e.method === method;

async function open(ctx, query) {
  const p = await phonePage(ctx.browser);
  await p.page.goto(ctx.site.url + 'index.html' + query, { waitUntil: 'load' });
  const state = await waitForState(p.page, ['running', 'error'], 120000);
  if (state !== 'running') throw new Error(`the game did not start: ${await shownMessage(p.page)}`);
  return p;
}

function visible(page, selector) {
  return page.$eval(selector, (el) => !el.hidden && getComputedStyle(el).display !== 'none' &&
                                       el.getBoundingClientRect().width > 0);
}

export const cases = [
  {
    name: 'the game draws with the one WebGL context the page\'s check made, as the renderer asks for it',
    needs: 'game',
    run: async (ctx) => {
      const p = await phonePage(ctx.browser);
      try {
        await p.page.evaluateOnNewDocument(() => {
          const made = window.__skyContexts = [];
          const get = HTMLCanvasElement.prototype.getContext;
          HTMLCanvasElement.prototype.getContext = function (...a) {
            const c = get.apply(this, a);
            if (c && !made.includes(c)) made.push(c);
            return c;
          };
        });
        await p.page.goto(ctx.site.url + 'index.html', { waitUntil: 'load' });
        assert.equal(await waitForState(p.page, ['running', 'error'], 120000), 'running', await shownMessage(p.page));
        const seen = await p.page.evaluate(() => window.__skyContexts.map((c) => {
          const a = c.getContextAttributes();
          return { onGameCanvas: c.canvas === document.getElementById('canvas'), webgl1: !(c instanceof (window.WebGL2RenderingContext || Array)),
                   alpha: a.alpha, antialias: a.antialias, depth: a.depth, stencil: a.stencil, premultipliedAlpha: a.premultipliedAlpha };
        }));
        assert.deepEqual(seen, [{ onGameCanvas: true, webgl1: true, alpha: false, antialias: false, depth: false, stencil: false, premultipliedAlpha: false }]);
      } finally {
        await p.close();
      }
    },
  },
  {
    name: 'the page asks for the game\'s code and first packages itself, and the game uses those answers',
    needs: 'game',
    run: async (ctx) => {
      const p = await open(ctx, '');
      try {
        const first = await p.page.evaluate(() => Module.skyPackageList.filter((q) => q.first).map((q) => q.file));
        assert.ok(first.length >= 2, `the packages the game starts with: ${first}`);
        // One entry per file, begun by the page's preload and not by the game's own request
        // (a preload the game's request did not match would be a second download).
        const entries = await p.page.evaluate(() => performance.getEntriesByType('resource')
          .map((e) => [e.name.split('/').pop(), e.initiatorType]));
        for (const file of ['game.js', 'game.wasm', ...first])
          assert.deepEqual(entries.filter(([name]) => name === file), [[file, 'link']], file);
      } finally {
        await p.close();
      }
    },
  },
  {
    name: 'the pictures the game starts with are decoded as their package arrives, before the game runs, and only once',
    needs: 'game',
    run: async (ctx) => {
      const p = await phonePage(ctx.browser);
      try {
        await p.page.evaluateOnNewDocument(() => {
          const seen = window.__skyDecodes = { calls: 0, atRuntime: null, atFirstFrame: null };
          const decode = window.createImageBitmap;
          window.createImageBitmap = function (...a) { seen.calls++; return decode.apply(this, a); };
          let mod;
          Object.defineProperty(window, 'Module', {
            configurable: true,
            get() { return mod; },
            set(m) {
              mod = m;
              const runtime = m.onRuntimeInitialized, ready = m.skyReady;
              m.onRuntimeInitialized = function (...a) { seen.atRuntime ??= seen.calls; if (runtime) return runtime.apply(this, a); };
              m.skyReady = function (...a) { seen.atFirstFrame ??= seen.calls; return ready.apply(this, a); };
            },
          });
        });
        await p.page.goto(ctx.site.url + 'index.html', { waitUntil: 'load' });
        assert.equal(await waitForState(p.page, ['running', 'error'], 120000), 'running', await shownMessage(p.page));
        const [seen, pictures] = await p.page.evaluate(() => [window.__skyDecodes,
          Module.skyPackageList.filter((q) => q.first).flatMap((q) => q.files).filter(([f]) => /\.(webp|png)$/.test(f)).length]);
        assert.ok(pictures > 0, 'the first packages hold no pictures');
        assert.deepEqual(seen, { calls: seen.calls, atRuntime: pictures, atFirstFrame: pictures });
      } finally {
        await p.close();
      }
    },
  },
  {
    name: 'the page loads as a phone and the game fills the screen, sharp',
    needs: 'game',
    run: async (ctx) => {
      const p = await open(ctx, '');
      try {
        const first = await p.page.evaluate(() => performance.getEntriesByName('sky-first-frame')[0].startTime);
        const canvas = () => p.page.$eval('#canvas', (c) => {
          const r = c.getBoundingClientRect();
          return { css: [r.width, r.height], pixels: [c.width, c.height] };
        });
        assert.deepEqual(await canvas(), { css: [844, 390], pixels: [2532, 1170] });
        assert.equal(await visible(p.page, '#loading'), false, 'the loading bar is still shown');
        assert.equal(await visible(p.page, '#message'), false, 'a message is shown');
        assert.equal(await visible(p.page, '#turn'), false, 'the turn-the-phone picture is shown in landscape');
        const style = await p.page.evaluate(() => {
          const s = getComputedStyle(document.body);
          return [s.touchAction, s.overflow, s.userSelect, document.querySelector('meta[name=viewport]').content];
        });
        assert.equal(style[0], 'none');
        assert.equal(style[1], 'hidden');
        assert.equal(style[2], 'none');
        assert.match(style[3], /user-scalable=no/);
        assert.match(style[3], /viewport-fit=cover/);
        // Held upright: the picture asks to turn the phone; turned back, the canvas is refitted.
        // The refit happens on the game's next frame, which a busy machine may hold back for a while.
        await p.page.setViewport({ ...PHONE, width: 390, height: 844, isLandscape: false });
        await settled(() => visible(p.page, '#turn'), true);
        assert.equal(await visible(p.page, '#turn'), true, 'no turn-the-phone picture in portrait');
        await p.page.setViewport({ ...PHONE, width: 780, height: 360 });
        const refitted = { css: [780, 360], pixels: [2340, 1080] };
        await settled(canvas, refitted);
        assert.deepEqual(await canvas(), refitted);
        assert.equal(await visible(p.page, '#turn'), false);
        const errors = p.log.filter((e) => e.type === 'error' || e.type === 'pageerror');
        assert.deepEqual(errors.map((e) => e.text), [], 'errors on the console');
        return `first frame ${Math.round(first)} ms after navigation`;
      } finally {
        await p.close();
      }
    },
  },
  {
    name: 'a finger on play leads to the selection screen, and the spray dragged onto the aeroplane starts its step',
    needs: 'game',
    run: async (ctx) => {
      // Where things are, from the desktop's simulator at the same moments.
      const at = positions(ctx, ['wait 3', 'dump playBtn', 'tap playBtn', 'wait 7', 'dump char1', 'tap char1',
                                 'wait 2', 'dump tool1', 'dump dust1', 'dump dust7', 'dump dust13']);
      for (const n of ['playBtn', 'char1', 'tool1', 'dust1', 'dust7']) assert.ok(at[n], `the simulator did not report ${n}`);
      const repair = ['tool1', 'dust1', 'dust7'];
      const safe = (n) => safeOf(ctx, repair.includes(n) ? 'repair_plane1.json' : 'title.json');
      const where = (n) => toPage(at[n], PHONE.width, PHONE.height, { safe: safe(n) });
      const p = await open(ctx, '?trace=1');
      try {
        const finger = new Finger(await p.page.createCDPSession());
        await p.event('the play button to arrive', isCall('playBtnAnim'), 90000);
        await sleep(300);
        await finger.tap(where('playBtn'));
        await p.event('a press on playBtn', (e) => e.ev === 'input' && e.op === 'press' && e.object === 'playBtn', 20000);
        await p.event('the selection screen', isScene(1), 20000);
        await p.event('the aeroplanes to be lit', (e) => e.ev === 'button' && e.object === 'char1' && e.enabled === true, 120000);
        await sleep(300);
        await finger.tap(where('char1'));
        await p.event('the repair scene of aeroplane 1', isScene(3), 20000);
        await p.event('the spray to be live', (e) => e.ev === 'component' && e.object === 'tool1' && e.type === 'Drag' && e.op === 'add', 30000);
        await sleep(800);
        const before = p.trace.length;
        await finger.down(where('tool1'));
        await p.event('a press on the spray', (e) => e.ev === 'input' && e.op === 'press' && e.object === 'tool1', 20000);
        await finger.glide(where('dust1'), 8, 600);
        await finger.glide(where('dust7'), 8, 600);
        await p.event('the spray to sound', (e) => e.ev === 'audio' && e.object === 'rustOilSound' && e.op === 'play', 20000);
        await p.event('the spray cloud', (e) => e.ev === 'animation' && e.object === 'Spray' && e.op === 'play', 20000);
        const wet = () => p.trace.slice(before).filter((e) => e.ev === 'sprite' && /^dust\d+$/.test(e.object) && e.frame === 'dust2');
        await p.until('the dust to be wetted', () => wet().length >= 3, 30000);
        await finger.up();
        return `${wet().length} dust marks wetted`;
      } finally {
        await p.close();
      }
    },
  },
  {
    name: "the title looks as the desktop's reference picture",
    needs: 'game',
    run: async (ctx) => {
      // The run stops on the frame the reference shows, and that frame stays on the screen.
      const p = await open(ctx, '?seconds=' + TITLE_SECONDS);
      try {
        await p.page.waitForFunction(() => document.documentElement.getAttribute('data-exit') !== null,
                                     { timeout: 120000, polling: 50 });
        await sleep(300);
        const shot = await safeAreaShot(p.page);
        try {
          const same = differing(shot.file, `${REFERENCES}/title.png`);
          const other = differing(shot.file, `${REFERENCES}/selection.png`);
          assert.ok(other.differ > other.limit, `the comparison cannot tell the title from the selection screen (${other.differ})`);
          assert.ok(same.differ <= same.limit, `${same.differ} pixels differ from the title's reference (at most ${same.limit}); screenshot ${shot.full}`);
          return `${same.differ} pixels differ (at most ${same.limit})`;
        } finally {
          if (!process.env.SKY_KEEP) shot.dispose();
        }
      } finally {
        await p.close();
      }
    },
  },
  {
    name: 'a hidden page pauses the game and goes quiet, and carries on where it was',
    needs: 'game',
    run: async (ctx) => {
      const p = await phonePage(ctx.browser);
      try {
        // Every AudioContext the page makes, to see whether the sound runs.
        await p.page.evaluateOnNewDocument(() => {
          const Real = window.AudioContext || window.webkitAudioContext;
          if (!Real) return;
          window.skyTestAudio = [];
          window.AudioContext = window.webkitAudioContext = class extends Real {
            constructor(...a) { super(...a); window.skyTestAudio.push(this); }
          };
        });
        await p.page.goto(ctx.site.url + 'index.html?trace=1', { waitUntil: 'load' });
        assert.equal(await waitForState(p.page, ['running', 'error'], 120000), 'running');
        const sound = () => p.page.evaluate(() => (window.skyTestAudio || []).map((c) => c.state));
        const cdp = await p.page.createCDPSession();
        const { windowId } = await cdp.send('Browser.getWindowForTarget');
        const finger = new Finger(cdp);
        const at = positions(ctx, ['wait 3', 'dump playBtn']);
        await p.event('the play button to arrive', isCall('playBtnAnim'), 90000);
        await sleep(300);
        await finger.tap(toPage(at.playBtn, PHONE.width, PHONE.height));
        const shown = await p.event('the selection screen', isScene(1), 20000);
        const running = async () => (await sound()).includes('running');
        await settled(running, true);
        assert.ok(await running(), `no sound runs after the first touch: ${await sound()}`);
        // Frames from the selection screen to its "showButtons Action", by the desktop.
        const desk = scriptTrace(ctx, ['wait 3', 'tap playBtn'], 10).map((l) => JSON.parse(l));
        const due = desk.find((e) => e.ev === 'log' && e.text === 'showButtons Action').f - desk.find(isScene(1)).f;
        // The tap made the page full screen; a window leaves full screen before it can be minimized.
        await cdp.send('Browser.setWindowBounds', { windowId, bounds: { windowState: 'normal' } });
        await sleep(300);
        await cdp.send('Browser.setWindowBounds', { windowId, bounds: { windowState: 'minimized' } });
        assert.equal(await p.page.evaluate(() => document.visibilityState), 'hidden');
        const linesBefore = p.trace.length;
        await sleep(2000);
        const quiet = await sound();
        const whileHidden = p.trace.slice(linesBefore);
        await cdp.send('Browser.setWindowBounds', { windowId, bounds: { windowState: 'normal' } });
        assert.ok(!quiet.includes('running'), `the sound went on while the page was hidden: ${quiet}`);
        assert.deepEqual(whileHidden.map((e) => e.line), [], 'the game ran while hidden');
        const said = await p.event('showButtons Action', (e) => e.ev === 'log' && e.text === 'showButtons Action', 90000);
        assert.equal(said.f - shown.f, due, 'frames between the selection screen and its buttons');
        await settled(running, true);
        assert.ok(await running(), `the sound did not come back: ${await sound()}`);
      } finally {
        await p.close();
      }
    },
  },
];

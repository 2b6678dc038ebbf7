// What a parent and a child meet on phones and tablets of every shape: the browser's back does
// not lose the game, a finger held while the page hides does not keep the next touch out, every
// scene fills the screen with art and keeps what a child must reach inside it and its insets.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { phonePage, waitForState, shownMessage, PHONE } from '../lib/browser.mjs';
import { Finger } from '../lib/touch.mjs';
import { positions, safeOf, toPage, toWorld } from '../lib/desktop.mjs';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const isScene = (n) => (e) => e.ev === 'scene' && e.index === n;
const isCall = (method) => (e) => e.ev === 'call' && e.method === method;
const isPress = (object) => (e) => e.ev === 'input' && e.op === 'press' && e.object === object;

// Landscape screens from 4:3 to about 21:9, in CSS pixels.
const SHAPES = [
  { name: 'phone 844x390', width: 844, height: 390 },
  { name: 'wide phone 960x412', width: 960, height: 412 },
  { name: 'tablet 1180x820', width: 1180, height: 820 },
  { name: 'small phone 667x375', width: 667, height: 375 },
  { name: '4:3 1024x768', width: 1024, height: 768 },
];
const viewport = (s) => ({ width: s.width, height: s.height, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true });

async function open(ctx, query, { view = PHONE } = {}) {
  const p = await phonePage(ctx.browser, { viewport: view });
  await p.page.goto(ctx.site.url + 'index.html' + query, { waitUntil: 'load' });
  const state = await waitForState(p.page, ['running', 'error'], 120000);
  if (state !== 'running') throw new Error(`the game did not start: ${await shownMessage(p.page)}`);
  return p;
}

// The browser's own back, as its button or a swipe from the edge makes it.
async function browserBack(cdp) {
  const { currentIndex, entries } = await cdp.send('Page.getNavigationHistory');
  assert.ok(currentIndex > 0, 'nothing to go back to');
  await cdp.send('Page.navigateToHistoryEntry', { entryId: entries[currentIndex - 1].id });
}

// Pixels of the screenshot's outermost two rows and columns darker than a tenth of white: a bar
// beyond the art is black, and the art's darkest colour (its outline) is far from it.
function darkBorderPixels(file) {
  const [w, h] = execFileSync('identify', ['-format', '%w %h', file]).toString().trim().split(' ').map(Number);
  let dark = 0;
  for (const crop of [`${w}x2+0+0`, `${w}x2+0+${h - 2}`, `2x${h}+0+0`, `2x${h}+${w - 2}+0`]) {
    const out = execFileSync('convert', [file, '-crop', crop, '+repage', '-colorspace', 'Gray', '-threshold', '10%',
                                         '-negate', '-format', '%[fx:round(mean*w*h)]', 'info:']).toString();
    dark += Number(out);
  }
  return dark;
}

// The sprite's size in world units, from its collection's manifest.
function spriteSize(ctx, collection, frame) {
  const manifest = JSON.parse(readFileSync(path.join(ctx.root, 'content/sprites', collection + '.json'), 'utf8'));
  return manifest.frames[frame].size;
}

export const cases = [
  {
    name: "the browser's back stays in the game mid-play; held on the title it leaves the page",
    needs: 'game',
    run: async (ctx) => {
      const at = positions(ctx, ['wait 3', 'dump playBtn', 'tap playBtn', 'wait 7', 'dump backBTN']);
      const p = await phonePage(ctx.browser);
      try {
        // A page before the game, as a link or a search leads to it.
        await p.page.goto(ctx.site.url + 'manifest.webmanifest', { waitUntil: 'load' });
        await p.page.goto(ctx.site.url + 'index.html?trace=1', { waitUntil: 'load' });
        assert.equal(await waitForState(p.page, ['running', 'error'], 120000), 'running');
        const game = p.page.url();
        const cdp = await p.page.createCDPSession();
        const finger = new Finger(cdp);
        await p.event('the play button to arrive', isCall('playBtnAnim'), 90000);
        await sleep(300);
        await finger.tap(toPage(at.playBtn, PHONE.width, PHONE.height));
        await p.event('the selection screen', isScene(1), 20000);
        // Back, twice, and Escape: the game goes on where it is.
        for (let i = 0; i < 2; ++i) {
          await browserBack(cdp);
          await sleep(600);
          assert.equal(p.page.url(), game, 'back left the game');
        }
        await p.page.keyboard.press('Escape');
        const seen = p.trace.length;
        // The selection screen is quiet for seconds of game time, which a busy machine stretches.
        await p.until('more frames of the game', () => p.trace.length > seen + 5, 120000);
        assert.ok(!p.trace.some((e) => e.ev === 'quit'), 'the game quit away from the title');
        assert.ok(!p.trace.some((e) => e.ev === 'scene' && e.index !== 0 && e.index !== 1), 'back changed the scene');
        assert.equal(await p.page.evaluate(() => document.documentElement.getAttribute('data-state')), 'running');
        const { currentIndex, entries } = await cdp.send('Page.getNavigationHistory');
        assert.equal(currentIndex, entries.length - 1, 'the game is not on top of the history');

        // On the title, back is the phone's back key held: the game says so and the page goes.
        // The back button has slid in once the aeroplanes are lit.
        await p.event('the aeroplanes to be lit', (e) => e.ev === 'button' && e.object === 'char1' && e.enabled === true, 120000);
        await sleep(300);
        await finger.tap(toPage(at.backBTN, PHONE.width, PHONE.height));
        await p.event('the title again', (e) => e.ev === 'scene' && e.index === 0 && e.f > 0, 20000);
        await sleep(500);
        await browserBack(cdp);
        await p.logged('the back key on the title', /back button pressed/, 20000);
        const before = ctx.site.url + 'manifest.webmanifest';
        for (let i = 0; i < 100 && p.page.url() !== before; ++i) await sleep(100);
        assert.equal(p.page.url(), before, 'quitting did not lead to the page before the game');
      } finally {
        await p.close();
      }
    },
  },
  {
    name: 'a finger held while the page is hidden or loses focus is let go: the next touch counts',
    needs: 'game',
    run: async (ctx) => {
      const at = positions(ctx, ['wait 3', 'dump playBtn', 'tap playBtn', 'wait 7', 'dump char1']);
      const p = await open(ctx, '?trace=1');
      try {
        const cdp = await p.page.createCDPSession();
        const { windowId } = await cdp.send('Browser.getWindowForTarget');
        const finger = new Finger(cdp);
        const sky = { x: PHONE.width * 0.3, y: PHONE.height * 0.2 };
        await p.event('the play button to arrive', isCall('playBtnAnim'), 90000);
        // Down on the sky, then the page is hidden; the browser sends no touchcancel.
        await finger.down(sky);
        await p.event('a press on the sky', (e) => e.ev === 'input' && e.op === 'press', 20000);
        await cdp.send('Browser.setWindowBounds', { windowId, bounds: { windowState: 'minimized' } });
        assert.equal(await p.page.evaluate(() => document.visibilityState), 'hidden');
        await sleep(500);
        await cdp.send('Browser.setWindowBounds', { windowId, bounds: { windowState: 'normal' } });
        await p.event('the finger let go', (e) => e.ev === 'input' && e.op === 'release', 20000);
        // A new finger (the old one never lifted, as far as the page knows).
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...toPage(at.playBtn, PHONE.width, PHONE.height), id: 2 }] });
        await sleep(80);
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
        await p.event('the selection screen', isScene(1), 20000);

        // The same when the page loses focus but stays shown (a call, the notification shade).
        await p.event('the aeroplanes to be lit', (e) => e.ev === 'button' && e.object === 'char1' && e.enabled === true, 120000);
        const before = p.trace.length;
        await finger.down(sky);
        await p.until('a press on the sky', () => p.trace.slice(before).some((e) => e.ev === 'input' && e.op === 'press'), 20000);
        await p.page.evaluate(() => window.dispatchEvent(new FocusEvent('blur')));
        await p.until('the finger let go', () => p.trace.slice(before).some((e) => e.ev === 'input' && e.op === 'release'), 20000);
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...toPage(at.char1, PHONE.width, PHONE.height), id: 3 }] });
        await sleep(80);
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
        await p.event('the repair scene of aeroplane 1', isScene(3), 20000);
      } finally {
        await p.close();
      }
    },
  },
  {
    name: 'every landscape screen from 4:3 to 21:9 shows art to its edges, with the tray and back button inside',
    needs: 'game',
    run: async (ctx) => {
      const at = positions(ctx, ['wait 3', 'tap playBtn', 'wait 7', 'tap char1', 'wait 3', 'dump tool1', 'dump backBTn']);
      const repairSafe = safeOf(ctx, 'repair_plane1.json');
      const spray = spriteSize(ctx, 'tools', 'spray');
      const back = spriteSize(ctx, 'ui', 'back');
      const keep = process.env.SKY_KEEP ? mkdtempSync(path.join(os.tmpdir(), 'skyshapes-')) : null;
      const dir = keep || mkdtempSync(path.join(os.tmpdir(), 'skyshapes-'));
      const notes = [];
      try {
        // One page per scene, turned through every shape while it plays.
        for (const scene of [0, 3, 4]) {
          const p = await open(ctx, `?scene=${scene}&trace=1`, { view: viewport(SHAPES[0]) });
          try {
            for (const shape of SHAPES) {
              await p.page.setViewport(viewport(shape));
              await sleep(500);
              const file = path.join(dir, `${shape.width}x${shape.height}-scene${scene}.png`);
              await p.page.screenshot({ path: file });
              assert.equal(darkBorderPixels(file), 0, `${shape.name}, scene ${scene}: a bar at the screen's edge (${file})`);
            }
            if (scene === 3) {
              // The page agrees with the fit below: a touch on the can's lowest part takes the can.
              const wide = SHAPES[1];
              await p.page.setViewport(viewport(wide));
              await p.event('the spray to be live', (e) => e.ev === 'component' && e.object === 'tool1' && e.type === 'Drag' && e.op === 'add', 30000);
              await sleep(800);
              const low = toPage([at.tool1[0], at.tool1[1] - spray[1] * 0.4], wide.width, wide.height, { safe: repairSafe });
              await new Finger(await p.page.createCDPSession()).tap(low);
              await p.event('a press on the spray can', isPress('tool1'), 20000);
            }
          } finally {
            await p.close();
          }
        }
        for (const shape of SHAPES) {
          // Where the spray can and the back button sit on this screen, by the scene's fit.
          const w = shape.width, h = shape.height;
          const sprayBottom = toPage([at.tool1[0], at.tool1[1] - spray[1] / 2], w, h, { safe: repairSafe }).y;
          const backTop = toPage([at.backBTn[0], at.backBTn[1] + back[1] / 2], w, h, { safe: repairSafe }).y;
          const backLeft = toPage([at.backBTn[0] - back[0] / 2, at.backBTn[1]], w, h, { safe: repairSafe }).x;
          assert.ok(sprayBottom <= h - 4, `${shape.name}: the spray can reaches the bottom edge (${sprayBottom.toFixed(1)} of ${h})`);
          assert.ok(backTop >= 4 && backLeft >= 4, `${shape.name}: the back button touches the edge (${backLeft.toFixed(1)}, ${backTop.toFixed(1)})`);
          notes.push(`${w}x${h}: ${(h - sprayBottom).toFixed(0)} px under the spray`);
        }
        return notes.join('; ') + (keep ? `; pictures in ${keep}` : '');
      } finally {
        if (!keep) rmSync(dir, { recursive: true, force: true });
      }
    },
  },
  {
    name: "a notch and a home indicator: the game's screen stays inside the insets and the art goes beneath them",
    needs: 'game',
    run: async (ctx) => {
      const insets = [47, 0, 47, 21];
      const at = positions(ctx, ['wait 3', 'dump playBtn']);
      const p = await open(ctx, '?trace=1');
      try {
        // What the phone's env(safe-area-inset-*) would say; the page reads its style as always.
        await p.page.addStyleTag({ content: `:root { --sky-inset-left: ${insets[0]}px; --sky-inset-top: ${insets[1]}px;
                                               --sky-inset-right: ${insets[2]}px; --sky-inset-bottom: ${insets[3]}px; }` });
        await p.page.evaluate(() => window.dispatchEvent(new Event('resize')));
        await sleep(200);
        assert.deepEqual(await p.page.evaluate(() => window.Module.skyInsets), insets);
        await p.event('the play button to arrive', isCall('playBtnAnim'), 90000);
        await sleep(500);
        const dir = mkdtempSync(path.join(os.tmpdir(), 'skyinsets-'));
        try {
          const file = path.join(dir, 'title.png');
          await p.page.screenshot({ path: file });
          assert.equal(darkBorderPixels(file), 0, `a bar beneath the insets (${file})`);
        } finally {
          if (!process.env.SKY_KEEP) rmSync(dir, { recursive: true, force: true });
        }
        // A touch lands on the world point under it in the fit within the insets.
        const target = toPage(at.playBtn, PHONE.width, PHONE.height, { insets });
        const finger = new Finger(await p.page.createCDPSession());
        await finger.tap(target);
        const press = await p.event('a press on play', isPress('playBtn'), 20000);
        const want = toWorld(target, PHONE.width, PHONE.height, { insets });
        const got = JSON.parse(press.line).at;  // the entry's own `at` is when it was logged
        assert.ok(Math.abs(got[0] - want[0]) < 0.03 && Math.abs(got[1] - want[1]) < 0.03,
                  `the press landed at ${JSON.stringify(got)}, the fit within the insets puts ${JSON.stringify(want)} there`);
        await p.event('the selection screen', isScene(1), 20000);
      } finally {
        await p.close();
      }
    },
  },
  {
    name: "the door's dimmed backdrop covers the whole screen on a tablet and a 21:9 phone",
    needs: 'game',
    run: async (ctx) => {
      const at = positions(ctx, ['wait 3', 'dump grownUpsBtn']);
      for (const shape of [SHAPES[2], SHAPES[1]]) {
        const p = await open(ctx, '?trace=1', { view: viewport(shape) });
        const dir = mkdtempSync(path.join(os.tmpdir(), 'skydoor-'));
        try {
          await p.event('the play button to arrive', isCall('playBtnAnim'), 90000);
          await sleep(300);
          const shots = {};
          for (const when of ['closed', 'open']) {
            if (when === 'open') {
              await new Finger(await p.page.createCDPSession()).tap(toPage(at.grownUpsBtn, shape.width, shape.height));
              await p.event('the door', (e) => e.ev === 'gate' && e.op === 'open', 20000);
              await sleep(500);
            }
            shots[when] = path.join(dir, when + '.png');
            await p.page.screenshot({ path: shots[when] });
          }
          // Each corner and the middle of each edge, a few pixels in: darker once the door is up.
          const w = shape.width * 2, h = shape.height * 2;
          const spots = [[3, 3], [w - 4, 3], [3, h - 4], [w - 4, h - 4], [w / 2, 3], [w / 2, h - 4], [3, h / 2], [w - 4, h / 2]];
          const light = (file, [x, y]) => Number(execFileSync('convert', [file, '-colorspace', 'Gray', '-format',
                                                                            `%[fx:p{${Math.round(x)},${Math.round(y)}}]`, 'info:']).toString());
          for (const spot of spots) {
            const before = light(shots.closed, spot), after = light(shots.open, spot);
            assert.ok(after < before * 0.8, `${shape.name}: the screen at ${spot} is not dimmed behind the door (${before.toFixed(2)} -> ${after.toFixed(2)}; ${shots.open})`);
          }
        } finally {
          await p.close();
          if (!process.env.SKY_KEEP) rmSync(dir, { recursive: true, force: true });
        }
      }
    },
  },
];

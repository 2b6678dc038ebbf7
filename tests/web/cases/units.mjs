// The page's own logic without a browser: the address's switches, the canvas's pixel size, the
// loading bar's reading of emscripten's status, when a start waits for a newer build of the
// offline copy, and how an abort becomes a sentence.
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import path from 'node:path';

const require = createRequire(import.meta.url);
const web = (name) => require(path.resolve(path.dirname(new URL(import.meta.url).pathname), '../../../web', name));
const boot = web('boot.js');
const screen = web('screen.js');
const messages = web('messages.js');
const offline = web('offline.js');
const back = web('back.js');

// A window with just what back.js uses: its history, events and timers, run by hand.
function fakeWindow({ state = null } = {}) {
  const win = {
    calls: [], keys: [], timers: [], listeners: {},
    document: { visibilityState: 'visible' },
    history: {
      state,
      pushState(s) { win.calls.push('push'); this.state = s; },
      go(n) { win.calls.push('go ' + n); },
    },
    KeyboardEvent: class { constructor(type, init) { this.type = type; this.key = init.key; } },
    addEventListener(type, fn) { (this.listeners[type] = this.listeners[type] || []).push(fn); },
    dispatchEvent(e) { this.keys.push(e.type + ' ' + e.key); },
    setTimeout(fn, ms) { this.timers.push({ fn, ms }); },
    // The browser steps back onto an entry with this state.
    back(s = null) { this.history.state = s; for (const fn of this.listeners.popstate || []) fn({ state: s }); },
    runTimers() { const t = this.timers; this.timers = []; for (const { fn } of t) fn(); },
  };
  return win;
}

export const cases = [
  {
    name: 'the address switches become the simulator flags',
    run: async () => {
      const table = [
        ['', []],
        ['?trace=1', ['--trace', '-']],
        ['?trace=0', []],
        ['?autoplay=1', ['--autoplay', '1']],
        ['?autoplay=1,2&trace=1', ['--trace', '-', '--autoplay', '1,2']],
        ['?autoplay=1%2C2', ['--autoplay', '1,2']],
        ['?monkey=7&seconds=120', ['--monkey', '7', '--seconds', '120']],
        ['?seconds=3.0167', ['--seconds', '3.0167']],
        ['?seed=7&trace=1', ['--trace', '-', '--seed', '7']],
        ['?autoplay=2&headless=1&trace=1', ['--headless', '--trace', '-', '--autoplay', '2']],
        ['?autoplay=', []],
        ['?scene=3&seconds=3.01', ['--seconds', '3.01', '--scene', '3']],
        ['?utm_source=x', []],
      ];
      for (const [search, want] of table) assert.deepEqual(boot.argumentsFor(search), want, search);
    },
  },
  {
    name: 'a browser that cannot play is told why before any download, and the game gets the check\'s WebGL context',
    run: () => {
      // A window whose WebAssembly accepts the modules `accepts` says yes to, and whose canvases
      // give `gl` (or throw it, when it is an Error); every getContext call is noted.
      const setup = ({ wasm = true, accepts = () => true, gl = {} }) => {
        const asked = [];
        const canvas = (own) => ({ own, getContext(type, attributes) {
          asked.push({ own, type, attributes });
          if (gl instanceof Error) throw gl;
          return gl;
        } });
        const win = wasm ? { WebAssembly: { instantiate() {}, validate: (bytes) => accepts(bytes) } } : {};
        return { win, doc: { createElement: () => canvas('throwaway') }, game: canvas('game'), asked };
      };
      // What a browser whose WebAssembly predates its exceptions says to a module with an
      // exception tag (section 13): it does not know the section.
      const noExceptions = (bytes) => !bytes.includes(13);
      const table = [
        ['no WebAssembly at all', { wasm: false }, /cannot run WebAssembly/],
        ['WebAssembly that rejects even the empty module', { accepts: () => false }, /cannot run WebAssembly/],
        ['WebAssembly whose validate throws', { accepts: () => { throw new Error('jitless'); } }, /cannot run WebAssembly/],
        ['WebAssembly without exceptions', { accepts: noExceptions }, /too old.*exception handling.*Chrome 95, Safari 15\.2, Firefox 100/],
        ['no WebGL', { gl: null }, /WebGL is turned off/],
        ['WebGL that throws', { gl: new Error('blocked') }, /WebGL is turned off/],
        ['everything the game needs', {}, null],
      ];
      for (const [what, options, want] of table) {
        const { win, doc, game, asked } = setup(options);
        const why = boot.missingFeature(win, doc, game);
        if (want) assert.match(String(why), want, what); else assert.equal(why, null, what);
        // WebGL is only looked at once the game could run, and then on the game's own canvas,
        // as WebGL 1 with the drawing buffer the renderer asks for: the game takes that context.
        if (/WebAssembly|too old/.test(String(why))) assert.deepEqual(asked, [], what);
        else assert.deepEqual(asked, [{ own: 'game', type: 'webgl', attributes:
          { alpha: false, antialias: false, depth: false, stencil: false, premultipliedAlpha: false } }], what);
      }
      // The real probe is a module a browser with exceptions accepts (node's does).
      assert.equal(boot.missingFeature({ WebAssembly }, setup({}).doc, setup({}).game), null);
    },
  },
  {
    name: 'the canvas is as sharp as the screen',
    run: async () => {
      const table = [
        [[844, 390, 3], { width: 2532, height: 1170 }],
        [[844, 390, 2.625], { width: 2216, height: 1024 }],
        [[1280, 720, 1], { width: 1280, height: 720 }],
        [[800, 600, 0], { width: 800, height: 600 }],
        [[0, 0, 2], { width: 1, height: 1 }],
      ];
      for (const [[w, h, r], want] of table) assert.deepEqual(screen.pixelSize(w, h, r), want, `${w}x${h}@${r}`);
    },
  },
  {
    name: "the loading bar reads emscripten's download status",
    run: async () => {
      assert.equal(messages.fractionOfStatus('Downloading data... (250/1000)'), 0.25);
      assert.equal(messages.fractionOfStatus('Downloading data... (0/0)'), null);
      assert.equal(messages.fractionOfStatus('Running...'), null);
      assert.equal(messages.fractionOfStatus(''), null);
      const bar = { style: {} };
      const box = { setAttribute() {}, hidden: false };
      const p = new messages.Progress(bar, box);
      p.remaining(2);
      p.status('Downloading data... (500/1000)');
      const half = parseFloat(bar.style.width);
      p.status('Downloading data... (100/1000)');  // never goes back
      assert.equal(parseFloat(bar.style.width), half);
      p.remaining(0);
      p.status('Downloading data... (1000/1000)');
      assert.equal(bar.style.width, '100.0%');
      p.done();
      assert.equal(box.hidden, true);
    },
  },
  {
    name: 'a start loads the game at once, or hands over to a newer build waiting in the offline copy',
    run: async () => {
      // A window whose worker container holds `waiting` (a worker answering `answer`, or none).
      const fakeWindow = ({ secure = true, worker = true, controller = true, waiting = null, answer = null }) => {
        const listeners = { message: [], controllerchange: [] };
        const log = [];
        const container = {
          controller: controller ? {} : null,
          getRegistration: async () => ({ waiting: waiting && {
            postMessage: (m) => {
              log.push('asked ' + m.type);
              const reply = answer && answer.replace(' after the switch', '');
              if (reply) setTimeout(() => listeners.message.forEach((f) => f({ data: { type: reply } })), answer === reply ? 5 : 15);
              if (reply === 'taking-over') setTimeout(() => listeners.controllerchange.forEach((f) => f()), 10);
            } } }),
          addEventListener: (type, f) => listeners[type].push(f),
          removeEventListener: (type, f) => { listeners[type] = listeners[type].filter((g) => g !== f); },
        };
        return { log, isSecureContext: secure, navigator: worker ? { serviceWorker: container } : {},
                 location: { reload: () => log.push('reload') }, setTimeout: (f) => setTimeout(f, 50) };
      };
      const settle = (p) => Promise.race([p, new Promise((r) => setTimeout(() => r('still waiting'), 300))]);
      const table = [
        ['no service workers here', { worker: false }, 'no worker', []],
        ['plain http to a LAN address', { secure: false }, 'no worker', []],
        ['a first visit', { controller: false }, 'no worker', []],
        ['nothing newer', {}, 'current', []],
        ['newer, but another page is open', { waiting: true, answer: 'waiting' }, 'current', ['asked take-over']],
        ['newer, and this page is the only one', { waiting: true, answer: 'taking-over' }, 'still waiting', ['asked take-over', 'reload']],
        ['newer, and the worker does not answer', { waiting: true }, 'current', ['asked take-over']],
        ['newer, the switch before the answer', { waiting: true, answer: 'taking-over after the switch' }, 'still waiting', ['asked take-over', 'reload']],
      ];
      for (const [what, setup, result, log] of table) {
        const win = fakeWindow(setup);
        assert.equal(await settle(offline.whenCurrent(win)), result, what);
        assert.deepEqual(win.log, log, what);
      }
    },
  },
  {
    name: 'a failed start names the file that is missing or damaged',
    run: async () => {
      const fake = (statuses) => async (name) => {
        if (statuses[name] === 'offline') throw new TypeError('Failed to fetch');
        return { ok: (statuses[name] || 200) === 200, status: statuses[name] || 200 };
      };
      const files = ['game.js', 'game.wasm', 'game.data'];
      const table = [
        [{ 'game.data': 404 }, 'Not Found : http://x/game.data', /^game\.data is missing from the site \(HTTP 404\)/],
        [{ 'game.wasm': 404 }, 'both async and sync fetching of the wasm failed', /^game\.wasm is missing/],
        [{ 'game.wasm': 'offline' }, 'failed', /^game\.wasm could not be fetched/],
        [{}, 'CompileError: WebAssembly.instantiate(): expected magic word', /^game\.wasm is damaged/],
        [{}, 'LinkError: WebAssembly.instantiate(): Import #0 "a" "b"', /different builds/],
        [{}, 'WebAssembly.instantiate(): Import #3 "env" "f": function import requires a callable', /different builds/],
        [{}, 'WebAssembly.instantiate(): section (code 2, "Import") extends past end of the module', /^game\.wasm is damaged/],
        [{}, new Error('out of memory'), /^The game stopped: out of memory/],
      ];
      for (const [statuses, what, want] of table)
        assert.match(await messages.explain(what, files, fake(statuses)), want, String(what));
    },
  },
  {
    name: "the browser's back is the game's back key, and only the game's quit leaves the page",
    run: async () => {
      // Back while playing: the page's entry comes back on top and the key is held a moment.
      let win = fakeWindow();
      back.install(win);
      assert.deepEqual(win.calls, ['push']);
      win.back();
      assert.deepEqual(win.calls, ['push', 'push']);
      assert.deepEqual(win.keys, ['keydown Escape']);
      assert.ok(win.timers.every((t) => t.ms >= 100), 'the key is let go before the game can see it held');
      win.runTimers();
      assert.deepEqual(win.keys, ['keydown Escape', 'keyup Escape']);
      // Forward onto the page's own entry: nothing happens.
      win.back({ [back.MARK]: true });
      assert.deepEqual(win.calls, ['push', 'push']);

      // The game quits: past the page's entry and the one beneath it; the steps back that
      // follow are not caught again.
      let stuck = 0;
      const handle = back.install(win = fakeWindow(), () => ++stuck);
      handle.leave();
      win.back();
      assert.deepEqual(win.calls, ['push', 'go -2']);
      assert.deepEqual(win.keys, []);
      win.document.visibilityState = 'hidden';
      win.runTimers();
      assert.equal(stuck, 0, 'the page had gone, yet it was told it had nowhere to go');

      // Nothing before the game (a fresh tab, the installed app): the page is told so.
      const alone = back.install(win = fakeWindow(), () => ++stuck);
      alone.leave();
      alone.leave();
      win.runTimers();
      assert.equal(stuck, 1);
      assert.deepEqual(win.calls, ['push', 'go -2']);

      // A reload on the page's own entry adds none, and leaving then steps past it too.
      const again = back.install(win = fakeWindow({ state: { [back.MARK]: true } }));
      assert.deepEqual(win.calls, []);
      again.leave();
      assert.deepEqual(win.calls, ['go -2']);
    },
  },
  {
    name: "the page reads the screen's insets from its style sheet, never as less than nothing",
    run: async () => {
      const table = [
        [{ paddingLeft: '47px', paddingTop: '0px', paddingRight: '47px', paddingBottom: '21px' }, [47, 0, 47, 21]],
        [{ paddingLeft: '', paddingTop: 'auto', paddingRight: '-3px', paddingBottom: 'NaNpx' }, [0, 0, 0, 0]],
      ];
      for (const [style, want] of table) {
        let made = 0;
        const probe = { setAttribute() {} };
        const doc = {
          getElementById: () => (made ? probe : null),
          createElement: () => probe,
          body: { appendChild: () => { made++; } },
        };
        const win = { getComputedStyle: () => style };
        assert.deepEqual(screen.readInsets(doc, win), want, JSON.stringify(style));
        screen.readInsets(doc, win);
        assert.equal(made, 1, 'the probe is made once');
      }
    },
  },
];

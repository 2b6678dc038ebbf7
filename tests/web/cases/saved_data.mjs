// What the game saved on an earlier visit (its data folder, /data, kept in the browser's
// storage) is read while the game's code still arrives; the first frame honours it all the same,
// and a storage that is empty, damaged or refused still lets the game play.
import assert from 'node:assert/strict';
import { phonePage, waitForState, shownMessage } from '../lib/browser.mjs';
import { traceOf } from '../lib/desktop.mjs';
import { firstDifference } from './autoplay.mjs';

const SECONDS = '0.5';
// The switches a parent turned off, as the game writes them.
const SWITCHED_OFF = '{\n  "assist": false,\n  "music": false,\n  "sounds": false\n}';

// A run with an end, traced, seeded: its last frame leaves data-exit on the page.
async function tracedRun(p, url) {
  await p.page.goto(url, { waitUntil: 'load' });
  assert.equal(await waitForState(p.page, ['running', 'error'], 120000), 'running',
               `the game did not start: ${await shownMessage(p.page)}`);
  await p.page.waitForFunction(() => document.documentElement.getAttribute('data-exit') !== null, { timeout: 120000, polling: 100 });
  return p.trace.map((e) => e.line);
}

// The entry the game's file system keeps for path in the browser's storage (null if none).
function storedEntry(page, path) {
  return page.evaluate((path) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/data', 21);
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const get = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').get(path);
      get.onsuccess = () => {
        db.close();
        const e = get.result;
        resolve(e ? { mode: e.mode, text: e.contents ? new TextDecoder().decode(e.contents) : null } : null);
      };
      get.onerror = () => { db.close(); reject(get.error); };
    };
  }), path);
}

async function storeEntry(page, path, text) {
  await page.evaluate((path, text) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/data', 21);
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const tx = db.transaction(['FILE_DATA'], 'readwrite');
      const store = tx.objectStore('FILE_DATA');
      const get = store.get(path);
      get.onsuccess = () => store.put({ ...get.result, timestamp: new Date(), contents: new TextEncoder().encode(text) }, path);
      tx.oncomplete = () => { db.close(); resolve(); };
      tx.onerror = () => { db.close(); reject(tx.error); };
    };
  }), path, text);
}

// Until the game's preferences are in the browser's storage (saved soon after they are written).
async function savedPreferences(page) {
  for (let i = 0; i < 200; ++i) {
    const e = await storedEntry(page, '/data/preferences.json').catch(() => null);
    if (e && e.text) return e;
    await new Promise((r) => setTimeout(r, 50));
  }
  assert.fail('the game\'s preferences never reached the browser\'s storage');
}

// What the page reports as a failure: a script's error, or the page's own message line.
const alarming = (log) => log.filter((e) => e.type === 'pageerror' || /^Sky Wrench:/.test(e.text)).map((e) => e.text);

export const cases = [
  {
    name: 'switches saved on an earlier visit are honoured by the first frame, also when the code comes last',
    needs: 'game',
    run: async (ctx) => {
      const url = ctx.site.url + `index.html?trace=1&seed=1&seconds=${SECONDS}`;
      const p = await phonePage(ctx.browser);
      try {
        await tracedRun(p, url);
        await savedPreferences(p.page);
        // Switched off while no page of the game is open (a closing page saves its own copy).
        await p.page.close();
        const other = await p.context.newPage();
        await other.goto(ctx.site.url + 'manifest.webmanifest');
        await storeEntry(other, '/data/preferences.json', SWITCHED_OFF);
        await other.close();

        // The code held back past the offline worker, so that the saved data is certain to be
        // read before the code has compiled.
        const again = await phonePage(p.context, { ownContext: false });
        const page = again.page;
        await page.setBypassServiceWorker(true);
        await page.setRequestInterception(true);
        page.on('request', (request) => {
          if (/\/game\.wasm$/.test(new URL(request.url()).pathname)) setTimeout(() => request.continue(), 1500);
          else request.continue();
        });
        const got = await tracedRun(again, url);
        const want = traceOf(ctx, ['--seed', '1', '--seconds', SECONDS], { saved: { 'preferences.json': SWITCHED_OFF } });
        assert.ok(want.some((l) => /"object":"bgMusic","op":"play","muted":true/.test(l)),
                  'the desktop did not take the music as switched off: the test means nothing');
        const diff = firstDifference(want, got);
        assert.equal(diff, null, `the browser's trace parts from the desktop's at ${diff}`);
        assert.deepEqual(alarming(again.log), [], 'the start said something alarming');
        const kept = await storedEntry(page, '/data/preferences.json');
        assert.equal(JSON.parse(kept.text).music, false, 'the saved switches were overwritten');
        return `${got.length} trace lines match the desktop's with the music, sounds and assist off`;
      } finally {
        await p.close();
      }
    },
  },
  {
    name: 'an empty, damaged or refused storage still lets the game play, with its defaults',
    needs: 'game',
    run: async (ctx) => {
      const url = ctx.site.url + `index.html?trace=1&seed=1&seconds=${SECONDS}`;
      const want = traceOf(ctx, ['--seed', '1', '--seconds', SECONDS]);
      const storages = [
        ['empty (a first visit)', null],
        // A database of the game's name in another layout (left by something else).
        ['of another layout', () => {
          const open = indexedDB.open('/data', 21);
          open.onupgradeneeded = () => open.result.createObjectStore('OTHER');
          return new Promise((r) => { open.onsuccess = () => { open.result.close(); r(); }; open.onerror = r; });
        }],
        // A saved entry that is not a file.
        ['holding a damaged entry', () => {
          const open = indexedDB.open('/data', 21);
          open.onupgradeneeded = () => open.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
          return new Promise((r) => {
            open.onsuccess = () => {
              const tx = open.result.transaction(['FILE_DATA'], 'readwrite');
              tx.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 12345, contents: 'not bytes' }, '/data/preferences.json');
              tx.oncomplete = () => { open.result.close(); r(); };
            };
          });
        }],
      ];
      for (const [what, prepare] of [...storages, ['refused by the browser', 'refuse']]) {
        const p = await phonePage(ctx.browser);
        try {
          if (prepare === 'refuse') {
            await p.page.evaluateOnNewDocument(() => {
              Object.defineProperty(window, 'indexedDB', { get() { throw new DOMException('storage is off', 'SecurityError'); } });
            });
          } else if (prepare) {
            await p.page.goto(ctx.site.url + 'manifest.webmanifest');
            await p.page.evaluate(prepare);
          }
          const got = await tracedRun(p, url);
          assert.equal(await shownMessage(p.page), null, `with a storage ${what}, the page showed a message`);
          const diff = firstDifference(want, got);
          assert.equal(diff, null, `with a storage ${what}, the trace parts from the desktop's defaults at ${diff}`);
          assert.deepEqual(alarming(p.log), [], `with a storage ${what}, the page reported a failure`);
        } finally {
          await p.close();
        }
      }
    },
  },
];

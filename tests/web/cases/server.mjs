// The project's static server, on its own (no browser): what it sends for each kind of file,
// revalidation, ranges, paths that leave the site, the paced link, and the command line.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { mkdtempSync, mkdirSync, writeFileSync, rmSync } from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { startServer } from '../../../tools/web_server.mjs';

const text = 'function f() { return "a line of script that compresses well"; }\n'.repeat(200);
const noise = randomBytes(20 * 1024);

function fixture() {
  const top = mkdtempSync(path.join(os.tmpdir(), 'skyserve-'));
  const dir = path.join(top, 'site');
  mkdirSync(dir);
  // beside the site, where no address may reach
  writeFileSync(path.join(top, 'secret.txt'), 'secret');
  const files = {
    'index.html': '<!doctype html><title>t</title>' + text,
    'game.js': text,
    'game.wasm': Buffer.concat([Buffer.from([0, 97, 115, 109, 1, 0, 0, 0]), Buffer.alloc(4000)]),
    'game.data': Buffer.alloc(4000),
    'manifest.webmanifest': JSON.stringify({ name: 'x', pad: text }),
    'icon.svg': '<svg xmlns="http://www.w3.org/2000/svg">' + ' '.repeat(2000) + '</svg>',
    'icon.png': noise,
    'music.mp3': noise,
    'sw.js': text,
    'sub/index.html': text,
  };
  mkdirSync(path.join(dir, 'sub'));
  for (const [name, body] of Object.entries(files)) writeFileSync(path.join(dir, name), body);
  return { dir, files, dispose: () => rmSync(top, { recursive: true, force: true }) };
}

// A raw GET (fetch would unpack gzip and hide what was sent).
function get(url, headers = {}, method = 'GET') {
  return new Promise((resolve, reject) => {
    const req = http.request(url, { method, headers, agent: false }, (res) => {
      const parts = [];
      res.on('data', (d) => parts.push(d));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts), done: Date.now() }));
    });
    req.on('error', reject);
    req.end();
  });
}

async function withServer(options, fn) {
  const f = fixture();
  const s = await startServer({ root: f.dir, port: 0, ...options });
  try { return await fn(s, f); } finally { await s.close(); f.dispose(); }
}

export const cases = [
  {
    name: 'the server sends each kind of file with its type, gzipped where a static host would',
    run: () => withServer({}, async (s, f) => {
      const table = [
        // path, type, gzipped, cache-control
        ['', 'text/html; charset=utf-8', true, 'public, max-age=600'],
        ['game.js', 'text/javascript; charset=utf-8', true, 'public, max-age=600'],
        ['game.wasm', 'application/wasm', true, 'public, max-age=600'],
        ['manifest.webmanifest', 'application/manifest+json; charset=utf-8', true, 'public, max-age=600'],
        ['icon.svg', 'image/svg+xml', true, 'public, max-age=600'],
        ['game.data', 'application/octet-stream', false, 'public, max-age=600'],
        ['icon.png', 'image/png', false, 'public, max-age=600'],
        ['music.mp3', 'audio/mpeg', false, 'public, max-age=600'],
        ['sw.js', 'text/javascript; charset=utf-8', true, 'no-cache'],
      ];
      for (const [name, type, packed, cache] of table) {
        const r = await get(s.url + name, { 'accept-encoding': 'gzip, deflate, br' });
        assert.equal(r.status, 200, name);
        assert.equal(r.headers['content-type'], type, name);
        assert.equal(r.headers['cache-control'], cache, name);
        assert.equal(r.headers['content-encoding'], packed ? 'gzip' : undefined, name);
        assert.ok(r.headers.etag && r.headers['last-modified'], `${name} has no validators`);
        const original = Buffer.from(f.files[name || 'index.html']);
        assert.deepEqual(packed ? zlib.gunzipSync(r.body) : r.body, original, `${name} arrived changed`);
        assert.equal(Number(r.headers['content-length']), r.body.length, name);
        if (packed) assert.ok(r.body.length < original.length / 4, `${name} was barely compressed`);
        // A browser that takes no gzip gets the file itself.
        const plain = await get(s.url + name);
        assert.equal(plain.headers['content-encoding'], undefined, name);
        assert.deepEqual(plain.body, original, name);
      }
      // HEAD: the headers of the GET, no body.
      const head = await get(s.url + 'game.js', { 'accept-encoding': 'gzip' }, 'HEAD');
      assert.equal(head.status, 200);
      assert.equal(head.body.length, 0);
      assert.equal(head.headers['content-encoding'], 'gzip');
    }),
  },
  {
    name: 'the server answers 304 to a browser that has the file, and 200 once it changed',
    run: () => withServer({}, async (s, f) => {
      const first = await get(s.url + 'game.js', { 'accept-encoding': 'gzip' });
      const again = await get(s.url + 'game.js', { 'accept-encoding': 'gzip', 'if-none-match': first.headers.etag });
      assert.equal(again.status, 304);
      assert.equal(again.body.length, 0);
      const since = await get(s.url + 'game.js', { 'if-modified-since': first.headers['last-modified'] });
      assert.equal(since.status, 304);
      // A new build of the file: same name, another size and time.
      writeFileSync(path.join(f.dir, 'game.js'), text + '// changed\n');
      const changed = await get(s.url + 'game.js', { 'accept-encoding': 'gzip', 'if-none-match': first.headers.etag });
      assert.equal(changed.status, 200);
      assert.notEqual(changed.headers.etag, first.headers.etag);
      assert.equal(zlib.gunzipSync(changed.body).toString(), text + '// changed\n');
    }),
  },
  {
    name: 'the server answers byte ranges, and refuses paths outside the site',
    run: () => withServer({}, async (s, f) => {
      const cases = [
        // range, status, the bytes expected
        ['bytes=0-99', 206, noise.subarray(0, 100)],
        ['bytes=20000-', 206, noise.subarray(20000)],
        ['bytes=-10', 206, noise.subarray(noise.length - 10)],
        ['bytes=100-999999', 206, noise.subarray(100)],
        ['bytes=999999-', 416, Buffer.alloc(0)],
      ];
      for (const [range, status, want] of cases) {
        const r = await get(s.url + 'icon.png', { range });
        assert.equal(r.status, status, range);
        assert.deepEqual(r.body, want, range);
      }
      const paths = [
        // path, statuses allowed
        ['/../secret.txt', [404]],
        ['/%2e%2e/secret.txt', [404]],
        ['/..%2fsecret.txt', [400]],
        ['/sub/..%2f..%2fsecret.txt', [400]],
        ['/%2e%2e%2fsecret.txt', [400]],
        ['/sub/..%5c..%5csecret.txt', [400]],
        ['/%00', [400]],
        ['/%zz', [400]],
        ['/missing.js', [404]],
        ['/sub', [301], '/sub/'],
        ['/.//sub?x=1', [301], '/sub/?x=1'],
        ['/sub/', [200]],
      ];
      for (const [p, statuses, location] of paths) {
        const r = await new Promise((resolve, reject) => {
          const req = http.request({ host: '127.0.0.1', port: s.port, path: p, agent: false }, (res) => {
            res.resume();
            res.on('end', () => resolve(res));
          });
          req.on('error', reject);
          req.end();
        });
        assert.ok(statuses.includes(r.statusCode), `${p}: ${r.statusCode}`);
        // never '//name/...', which a browser takes for another host
        if (location) assert.equal(r.headers.location, location, p);
      }
      const post = await get(s.url + 'game.js', {}, 'POST');
      assert.equal(post.status, 405);
    }),
  },
  {
    // Only lower bounds on time, which a busy machine cannot break (it can only be slower),
    // and one loose upper bound.
    name: 'the paced server waits a round trip per answer and shares one bandwidth between answers',
    run: () => withServer({ rtt: 100, kbit: 800 }, async (s) => {
      // 100 kB/s: three 20 kB answers in parallel need 0.6 s together after the round trip.
      const t0 = Date.now();
      const got = await Promise.all([0, 1, 2].map(() => get(s.url + 'icon.png')));
      const times = got.map((r) => r.done - t0);
      for (const r of got) assert.deepEqual(r.body, noise);
      const bytes = s.stats().bytes;
      assert.ok(bytes > 3 * noise.length && bytes < 3 * noise.length + 3000, `counted ${bytes} bytes`);
      const floor = 100 + (bytes / 100e3) * 1000;
      assert.ok(Math.max(...times) >= floor - 20, `all three arrived after ${Math.max(...times)} ms, the link needs ${floor}`);
      // Taking turns, none arrives before most of the others' bytes went too; one after the
      // other, the first would have arrived after 0.3 s. That holds only for answers that were
      // in flight together: on a busy machine a request may reach the server late, and an answer
      // alone on the link rightly goes at full speed.
      const icons = s.requests.filter((r) => r.path.endsWith('icon.png'));
      assert.equal(icons.length, 3, 'the server logs each answer');
      const starts = icons.map((r) => r.start), ends = icons.map((r) => r.end);
      if (Math.max(...starts) - Math.min(...starts) <= 50) {
        const first = Math.min(...ends) - Math.max(...starts);
        assert.ok(first >= 100 + 400, `the first arrived ${first} ms after the last asked: the answers did not share the link`);
      }
      assert.ok(Math.max(...times) < floor * 4, `took ${Math.max(...times)} ms`);
      // What had arrived by a moment, as the bench reads it: nothing before the round trip
      // (a busy machine can only send later), everything by the last arrival.
      const early = s.bytesBetween(t0, t0 + 100 - 20);
      assert.equal(early, 0, `${early} bytes went before the round trip was over`);
      assert.equal(s.bytesBetween(t0, t0 + Math.max(...times) + 1), bytes);
      assert.equal(s.bytesBetween(t0 - 1000, Date.now() + 1000), bytes);
      // A single small answer waits the round trip too.
      const t1 = Date.now();
      await get(s.url + 'game.data');
      assert.ok(Date.now() - t1 >= 100 + 40 - 5);
    }),
  },
  {
    name: 'the server refuses connections once it is taken off the network',
    run: () => withServer({}, async (s) => {
      assert.equal((await get(s.url + 'game.js')).status, 200);
      await s.refuse();
      await assert.rejects(get(s.url + 'game.js'), /ECONNREFUSED|ECONNRESET/);
    }),
  },
  {
    name: 'the serve command prints the address of the port it took and a summary when stopped',
    run: async (ctx) => {
      const f = fixture();
      const child = spawn(process.execPath, [path.join(ctx.root, 'tools/web_server.mjs'), '--root', f.dir, '--port', '0', '--quiet'],
                          { stdio: ['ignore', 'pipe', 'pipe'] });
      let out = '';
      child.stdout.on('data', (d) => { out += d; });
      child.stderr.on('data', (d) => { out += d; });
      try {
        const url = await new Promise((resolve, reject) => {
          const timer = setTimeout(() => reject(new Error(`no address printed: ${out}`)), 10000);
          child.stdout.on('data', () => {
            const m = /on (http:\/\/127\.0\.0\.1:(\d+)\/)/.exec(out);
            if (m) { clearTimeout(timer); resolve(m[1]); }
          });
        });
        assert.notEqual(new URL(url).port, '8080');
        assert.equal((await get(url + 'game.js')).status, 200);
        const ended = new Promise((resolve) => child.once('exit', resolve));
        child.kill('SIGINT');
        assert.equal(await ended, 0);
        assert.match(out, /1 requests answered, \d+ bytes sent/);
        // A bad option is named, and nothing is served.
        const bad = spawn(process.execPath, [path.join(ctx.root, 'tools/web_server.mjs'), '--port', 'eighty'], { stdio: ['ignore', 'ignore', 'pipe'] });
        let err = '';
        bad.stderr.on('data', (d) => { err += d; });
        assert.equal(await new Promise((resolve) => bad.once('exit', resolve)), 2);
        assert.match(err, /--port takes a number, not "eighty"/);
      } finally {
        if (child.exitCode === null) child.kill();
        f.dispose();
      }
    },
  },
];

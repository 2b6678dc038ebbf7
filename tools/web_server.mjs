// A static web server for the site, sending what a common static host sends: gzip for text,
// JS, JSON, SVG, the manifest and wasm (pictures, sounds and data packages go as they are), a
// short max-age with ETag and Last-Modified and 304 answers, `no-cache` for the service worker,
// the right MIME types (application/wasm) and byte ranges. Node's own modules only.
//
// Paced, it plays a slow mobile link: each answer waits one round trip, and every byte of every
// answer in flight shares one bandwidth. A browser's own network throttling does not reach a
// service worker's fetches; pacing at the server does.
//
//   node tools/web_server.mjs [--root DIR] [--host H] [--port N] [--rtt MS] [--kbit N] [--quiet]
//     --port 0 takes any free port; the chosen address is printed. Ctrl-C prints a summary.
//   import { startServer } from './tools/web_server.mjs' for the tests and the bench.
import http from 'node:http';
import { createReadStream } from 'node:fs';
import { stat, readFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { Link } from './web_server/link.mjs';
import { typeOf, compressible } from './web_server/types.mjs';

export { Link } from './web_server/link.mjs';
export { typeOf, compressible } from './web_server/types.mjs';

// Seconds a browser may reuse an answer without asking again; a common static host's choice.
export const MAX_AGE = 600;
// The workers a browser must check on every visit, or an update never reaches the player.
const NO_CACHE = new Set(['sw.js']);
const GZIP_LEVEL = 6;
const CHUNK = 16 * 1024;

// The gzipped body of a file as this server would send it, or null when it goes as it is.
// Kept per file while its size and time stay: a host compresses a file once, not per request.
const packed = new Map();
async function gzipped(file, info) {
  const key = `${file}\0${info.size}\0${info.mtimeMs}`;
  let hit = packed.get(key);
  if (!hit) {
    hit = readFile(file).then((data) => zlib.gzipSync(data, { level: GZIP_LEVEL }));
    packed.set(key, hit);
    hit.catch(() => packed.delete(key));
  }
  return hit;
}

// The bytes one file takes on the wire from this server to a browser that accepts gzip.
export async function sentSize(file) {
  const info = await stat(file);
  return compressible(file) ? Math.min(info.size, (await gzipped(file, info)).length) : info.size;
}

// The file a URL path names under root, or null for one that would leave it. Symbolic links
// inside root are followed (the tests' site copies are made of them).
function fileFor(root, urlPath) {
  let decoded;
  try { decoded = decodeURIComponent(urlPath); } catch { return null; }
  if (decoded.includes('\0')) return null;
  const parts = decoded.split('/').filter((p) => p !== '' && p !== '.');
  if (parts.some((p) => p === '..' || p.includes('\\'))) return null;
  return path.join(root, ...parts);
}

function etagOf(info, encoding) {
  return `W/"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}${encoding ? '-' + encoding : ''}"`;
}

function notModified(req, etag, info) {
  const match = req.headers['if-none-match'];
  if (match) return match.split(',').map((s) => s.trim()).some((t) => t === '*' || t === etag);
  const since = Date.parse(req.headers['if-modified-since'] || '');
  return Number.isFinite(since) && Math.floor(info.mtimeMs / 1000) * 1000 <= since;
}

// One range of the form bytes=a-b, bytes=a- or bytes=-n, as [start, end]; null for none or
// several (answered whole); 'bad' for one outside the file.
function rangeOf(header, size) {
  if (!header) return null;
  const m = /^bytes=(\d*)-(\d*)$/.exec(header.trim());
  if (!m || (m[1] === '' && m[2] === '')) return null;
  let start, end;
  if (m[1] === '') { start = Math.max(0, size - Number(m[2])); end = size - 1; }
  else { start = Number(m[1]); end = m[2] === '' ? size - 1 : Math.min(Number(m[2]), size - 1); }
  return start <= end && start < size ? [start, end] : 'bad';
}

// Until the browser has taken what was written, or gone away.
function drained(res) {
  return new Promise((resolve) => {
    const done = () => { res.off('drain', done); res.off('close', done); resolve(); };
    res.on('drain', done);
    res.on('close', done);
  });
}

function plain(res, status, text) {
  res.statusCode = status;
  res.setHeader('Content-Type', 'text/plain; charset=utf-8');
  return text;
}

function headerBytes(res) {
  // with the Date, Connection and Keep-Alive lines Node adds
  let n = `HTTP/1.1 ${res.statusCode} ${res.statusMessage || ''}\r\n`.length + 2 + 80;
  for (const [k, v] of Object.entries(res.getHeaders())) n += k.length + 4 + String(v).length;
  return n;
}

// options: root (folder), host ('127.0.0.1'), port (0: any free one), rtt (ms, 0),
// kbit (shared bandwidth in kbit/s, 0: unlimited), maxAge (MAX_AGE), log (a function given each
// finished request, or none), record (true: keep every request and when its bytes left, for
// requests and bytesBetween; a long-running server turns it off).
// Resolves when listening to { url, port, requests, stats(), bytesBetween(from, to), inFlight(),
// refuse(), close() }; requests holds { method, path, status, bytes, encoding, start, end } per
// answer, times in ms since the epoch.
export async function startServer(options = {}) {
  const root = path.resolve(options.root || '.');
  const host = options.host || '127.0.0.1';
  const maxAge = options.maxAge ?? MAX_AGE;
  const link = new Link({ rtt: options.rtt || 0, bytesPerSecond: (options.kbit || 0) * 1000 / 8 });
  const record = options.record ?? true;
  const requests = [];
  // Bytes as they left: [time, cumulative bytes], for what a browser had received by a moment.
  const sent = [[Date.now(), 0]];
  let total = 0;
  let answered = 0;
  let active = 0;
  const count = (n) => { total += n; if (record) sent.push([Date.now(), total]); };

  // Sends a body through the link, CHUNK by CHUNK; the bytes sent, or -1 when the browser
  // went away first.
  async function pump(res, source) {
    let n = 0;
    for await (const piece of source) {
      for (let at = 0; at < piece.length; at += CHUNK) {
        const part = piece.subarray(at, at + CHUNK);
        await link.take(part.length);
        if (res.destroyed) return -1;
        count(part.length);
        n += part.length;
        if (!res.write(part)) await drained(res);
      }
    }
    return n;
  }

  async function answer(req, res, entry) {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.setHeader('Allow', 'GET, HEAD');
      return plain(res, 405, 'Only GET and HEAD are served here.\n');
    }
    const url = new URL(req.url, 'http://host');
    let file = fileFor(root, url.pathname);
    if (!file) return plain(res, 400, 'Bad path.\n');
    let info = await stat(file).catch(() => null);
    if (info && info.isDirectory()) {
      if (!url.pathname.endsWith('/')) {
        // One leading slash: '//name/' would send the browser to another host.
        res.setHeader('Location', url.pathname.replace(/^\/+/, '/') + '/' + url.search);
        return plain(res, 301, 'Moved.\n');
      }
      file = path.join(file, 'index.html');
      info = await stat(file).catch(() => null);
    }
    if (!info || !info.isFile()) {
      return plain(res, 404, `Not found: ${url.pathname}\n`);
    }
    const name = path.basename(file);
    const wantsGzip = /\bgzip\b/.test(req.headers['accept-encoding'] || '') && !req.headers.range;
    const body = compressible(file) && wantsGzip ? await gzipped(file, info) : null;
    const encoding = body && body.length < info.size ? 'gzip' : null;
    const etag = etagOf(info, encoding);
    res.setHeader('Content-Type', typeOf(file));
    res.setHeader('Cache-Control', NO_CACHE.has(name) ? 'no-cache' : `public, max-age=${maxAge}`);
    res.setHeader('ETag', etag);
    res.setHeader('Last-Modified', new Date(info.mtimeMs).toUTCString());
    res.setHeader('Accept-Ranges', 'bytes');
    if (compressible(file)) res.setHeader('Vary', 'Accept-Encoding');
    if (notModified(req, etag, info)) { res.statusCode = 304; res.removeHeader('Content-Type'); return ''; }
    entry.encoding = encoding;
    if (encoding) {
      res.setHeader('Content-Encoding', 'gzip');
      res.setHeader('Content-Length', body.length);
      res.statusCode = 200;
      return req.method === 'HEAD' ? '' : body;
    }
    const range = rangeOf(req.headers.range, info.size);
    if (range === 'bad') {
      res.statusCode = 416;
      res.setHeader('Content-Range', `bytes */${info.size}`);
      return '';
    }
    const [start, end] = range || [0, info.size - 1];
    res.statusCode = range ? 206 : 200;
    if (range) res.setHeader('Content-Range', `bytes ${start}-${end}/${info.size}`);
    res.setHeader('Content-Length', end - start + 1);
    if (req.method === 'HEAD' || info.size === 0) return '';
    const stream = createReadStream(file, { start, end });
    // A file taken away between the look and the read (a test's copy of the site removed, a
    // site being replaced) fails this answer, not the server: the pump meets the error.
    stream.on('error', () => {});
    return stream;
  }

  async function handle(req, res) {
    const entry = { method: req.method, path: req.url, status: 0, bytes: 0, encoding: null, start: Date.now(), end: 0 };
    active++;
    try {
      await link.roundTrip();
      let body;
      try {
        body = await answer(req, res, entry);
      } catch (e) {
        for (const h of res.getHeaderNames()) res.removeHeader(h);
        body = plain(res, 500, `Could not read the file: ${e.message}\n`);
      }
      entry.status = res.statusCode;
      if (typeof body === 'string') body = Buffer.from(body);
      if (req.method === 'HEAD' || res.statusCode === 304) body = Buffer.isBuffer(body) ? Buffer.alloc(0) : (body.destroy(), Buffer.alloc(0));
      else if (Buffer.isBuffer(body) && !res.hasHeader('Content-Length')) res.setHeader('Content-Length', body.length);
      const head = headerBytes(res);
      await link.take(head);
      if (res.destroyed) return;
      count(head);
      entry.bytes = head;
      res.flushHeaders();
      const n = await pump(res, Buffer.isBuffer(body) ? [body] : body);
      if (!Buffer.isBuffer(body)) body.destroy();
      if (n >= 0) { entry.bytes += n; res.end(); }
    } catch (e) {
      res.destroy(e);
    } finally {
      active--;
      entry.end = Date.now();
      answered++;
      if (record) requests.push(entry);
      if (options.log) options.log(entry);
    }
  }

  const server = http.createServer((req, res) => { handle(req, res); });
  server.keepAliveTimeout = 5000;
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(options.port ?? 0, host, () => { server.off('error', reject); resolve(); });
  });
  const port = server.address().port;
  const shown = host.includes(':') ? `[${host}]` : host;
  let closed = null;
  const close = () => {
    if (!closed) {
      closed = new Promise((resolve) => server.close(() => resolve()));
      server.closeAllConnections();
    }
    return closed;
  };
  return {
    url: `http://${shown}:${port}/`,
    port,
    root,
    requests,
    inFlight: () => active,
    stats: () => ({ requests: answered, bytes: total, inFlight: active }),
    // Bytes sent from time `from` up to time `to` (ms since the epoch).
    bytesBetween: (from, to) => {
      const at = (t) => { let n = 0; for (const [when, sum] of sent) { if (when > t) break; n = sum; } return n; };
      return at(to) - at(from);
    },
    // No network: the port stops answering and open connections are cut.
    refuse: close,
    close,
  };
}

const USAGE = 'options: --root DIR, --host H, --port N (0: any free one; 8080), --rtt MS and --kbit N ' +
              '(a paced link: a round trip per answer, one shared bandwidth), --quiet (no line per request)';

function parseArgs(argv) {
  const o = { root: '.', host: '127.0.0.1', port: 8080, rtt: 0, kbit: 0, quiet: false };
  for (let i = 0; i < argv.length; ++i) {
    const a = argv[i];
    const value = () => {
      if (i + 1 >= argv.length) throw new Error(`${a} needs a value`);
      return argv[++i];
    };
    const number = (v) => {
      if (!/^\d+(\.\d+)?$/.test(v)) throw new Error(`${a} takes a number, not "${v}"`);
      return Number(v);
    };
    if (a === '--root') o.root = value();
    else if (a === '--host') o.host = value();
    else if (a === '--port') { o.port = number(value()); if (o.port > 65535 || !Number.isInteger(o.port)) throw new Error(`--port takes 0 to 65535, not ${o.port}`); }
    else if (a === '--rtt') o.rtt = number(value());
    else if (a === '--kbit') o.kbit = number(value());
    else if (a === '--quiet') o.quiet = true;
    else if (a === '-h' || a === '--help') o.help = true;
    else throw new Error(`unknown option ${a} (${USAGE})`);
  }
  return o;
}

async function main() {
  let o;
  try { o = parseArgs(process.argv.slice(2)); } catch (e) { console.error(`web server: ${e.message}`); process.exit(2); }
  if (o.help) { console.log(`Serves a folder as a static host does. ${USAGE}`); process.exit(0); }
  const log = o.quiet ? null : (e) => console.log(`${new Date(e.end).toISOString()} ${e.method} ${e.path} ${e.status} ${e.bytes} B${e.encoding ? ' ' + e.encoding : ''}`);
  let s;
  try {
    s = await startServer({ ...o, log, record: false });
  } catch (e) {
    console.error(e.code === 'EADDRINUSE' ? `web server: port ${o.port} on ${o.host} is taken; choose another with --port N (0: any free one)`
                                          : `web server: ${e.message}`);
    process.exit(1);
  }
  const paced = o.rtt || o.kbit ? ` (paced: ${o.rtt} ms round trip, ${o.kbit || 'unlimited'} kbit/s shared)` : '';
  console.log(`Serving ${s.root} on ${s.url}${paced}; Ctrl-C stops`);
  if (o.host === '0.0.0.0' || o.host === '::') {
    const lan = Object.values(os.networkInterfaces()).flat().filter((a) => a && a.family === 'IPv4' && !a.internal);
    for (const a of lan) console.log(`  on this network: http://${a.address}:${s.port}/`);
  }
  const stop = async () => {
    const st = s.stats();
    console.log(`web server: ${st.requests} requests answered, ${st.bytes} bytes sent (${(st.bytes / 1024).toFixed(1)} kB)`);
    await s.close();
    process.exit(0);
  };
  process.once('SIGINT', stop);
  process.once('SIGTERM', stop);
}

if (process.argv[1] && path.resolve(process.argv[1]) === path.resolve(new URL(import.meta.url).pathname)) main();

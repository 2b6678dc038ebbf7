// A static server for the offline-copy cases that counts what it sends: every request, and the
// body bytes of each path, so a case can prove a file went over the network once. It answers
// with ETag and Last-Modified and honours If-None-Match (a "not modified" sends no body), as a
// static host does. The folder it serves can be swapped (a new build put online) and it can be
// stopped (no network) or slowed, on a free port of 127.0.0.1.
import http from 'node:http';
import { createHash } from 'node:crypto';
import { readFileSync, statSync } from 'node:fs';
import path from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml',
  '.png': 'image/png', '.webp': 'image/webp', '.mp3': 'audio/mpeg', '.data': 'application/octet-stream',
};

export async function countingServer(dir) {
  let root = dir;
  let delay = 0;
  const requests = [];
  const bytes = {};
  const server = http.createServer((req, res) => (delay ? setTimeout(answer, delay, req, res) : answer(req, res)));
  function answer(req, res) {
    const url = new URL(req.url, 'http://x');
    // Counted by the address asked for: the folder and its index.html are two addresses.
    const asked = decodeURIComponent(url.pathname).replace(/^\/+/, '');
    const rel = asked === '' || asked.endsWith('/') ? asked + 'index.html' : asked;
    const file = path.join(root, rel);
    const entry = { path: asked || './', status: 404, sent: 0 };
    requests.push(entry);
    let body;
    try {
      if (!file.startsWith(root + path.sep) || !statSync(file).isFile()) throw new Error('not a file');
      body = readFileSync(file);
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('not found');
      return;
    }
    const etag = '"' + createHash('sha256').update(body).digest('hex').slice(0, 20) + '"';
    const headers = { 'ETag': etag, 'Last-Modified': statSync(file).mtime.toUTCString(), 'Cache-Control': 'no-cache',
                      'Content-Type': TYPES[path.extname(rel)] || 'application/octet-stream' };
    if (req.headers['if-none-match'] === etag) {
      entry.status = 304;
      res.writeHead(304, headers);
      res.end();
      return;
    }
    entry.status = 200;
    entry.sent = req.method === 'HEAD' ? 0 : body.length;
    bytes[entry.path] = (bytes[entry.path] || 0) + entry.sent;
    res.writeHead(200, { ...headers, 'Content-Length': body.length });
    res.end(req.method === 'HEAD' ? undefined : body);
  }
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  let closed = false;
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    requests,
    bytes,
    serveFrom: (next) => { root = next; },
    setDelay: (ms) => { delay = ms; },  // a slow network: every answer waits this long
    close: () => new Promise((resolve) => {
      if (closed) return resolve();
      closed = true;
      server.closeAllConnections();
      server.close(() => resolve());
    }),
  };
}

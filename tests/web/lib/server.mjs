// A local web server for a site folder, on a free port of 127.0.0.1: Python's http.server,
// which sends .wasm as application/wasm, as the README's serve command does.
import { spawn } from 'node:child_process';

export async function serve(dir) {
  const child = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', dir],
                      { stdio: ['ignore', 'pipe', 'pipe'] });
  const requests = [];
  let port = null;
  const ready = new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`the web server for ${dir} did not start`)), 10000);
    const onLine = (line) => {
      const m = /port (\d+)/.exec(line);
      if (!port && m) { port = Number(m[1]); clearTimeout(timer); resolve(); }
      const r = /"(GET|HEAD) (\S+) HTTP\/[\d.]+" (\d+)/.exec(line);
      if (r) requests.push({ method: r[1], path: r[2], status: Number(r[3]) });
    };
    for (const stream of [child.stdout, child.stderr]) {
      let rest = '';
      stream.on('data', (chunk) => {
        rest += chunk;
        const lines = rest.split('\n');
        rest = lines.pop();
        lines.forEach(onLine);
      });
    }
    child.on('exit', (code) => { clearTimeout(timer); reject(new Error(`the web server for ${dir} stopped (${code})`)); });
  });
  await ready;
  return {
    url: `http://127.0.0.1:${port}/`,
    requests,
    close: () => new Promise((resolve) => {
      if (child.exitCode !== null) return resolve();
      child.once('exit', resolve);
      child.kill();
    }),
  };
}

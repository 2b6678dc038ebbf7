// The desktop build's simulator, for what the browser must agree with: where objects are at a
// moment of a script, and the trace of an autoplay.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync, writeFileSync, readFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';

function binary(ctx) {
  if (!existsSync(ctx.desktop)) throw new Error(`no desktop build at ${ctx.desktop} (bash scripts/build.sh build)`);
  return ctx.desktop;
}

// Runs the script (lines) headless and returns { NAME: [x, y] } of every object it dumps.
export function positions(ctx, lines) {
  const dir = mkdtempSync(path.join(os.tmpdir(), 'skysim-'));
  try {
    writeFileSync(path.join(dir, 's.txt'), lines.join('\n') + '\n');
    execFileSync(binary(ctx), ['--headless', '--content', path.join(ctx.root, 'content'), '--data', path.join(dir, 'data'),
                               '--seed', '1', '--script', path.join(dir, 's.txt'), '--trace', path.join(dir, 't.jsonl')],
                 { stdio: ['ignore', 'ignore', 'pipe'] });
    const at = {};
    for (const line of readFileSync(path.join(dir, 't.jsonl'), 'utf8').split('\n')) {
      if (!line) continue;
      const e = JSON.parse(line);
      if (e.ev === 'state' && e.position) at[e.object] = e.position.slice(0, 2);
    }
    return at;
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// The trace lines of a desktop run with these flags (for example --autoplay 1). The data
// folder is a fresh one here and /data in the browser: lines that name it name /data.
export function traceOf(ctx, flags) {
  const dir = mkdtempSync(path.join(os.tmpdir(), 'skysim-'));
  try {
    const out = execFileSync(binary(ctx), ['--headless', '--content', path.join(ctx.root, 'content'), '--data', path.join(dir, 'data'),
                                            ...flags, '--trace', '-'],
                             { stdio: ['ignore', 'pipe', 'pipe'], maxBuffer: 1 << 28 });
    const data = path.join(dir, 'data');
    return out.toString().split('\n').filter((l) => l.startsWith('{')).map((l) => l.split(data).join('/data'));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// World (x, y) to the CSS pixel of a w x h page: the safe area fitted and centred, y up.
export function toPage([x, y], w, h) {
  const s = Math.min(w / 10.6667, h / 6);
  return { x: w / 2 + x * s, y: h / 2 - y * s };
}

// The trace lines of a desktop run of a simulator script, for the given simulated seconds.
export function scriptTrace(ctx, lines, seconds) {
  const dir = mkdtempSync(path.join(os.tmpdir(), 'skysim-'));
  try {
    writeFileSync(path.join(dir, 's.txt'), lines.join('\n') + '\n');
    return traceOf(ctx, ['--seed', '1', '--seconds', String(seconds), '--script', path.join(dir, 's.txt')]);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

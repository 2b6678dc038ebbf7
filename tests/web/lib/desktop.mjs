// The desktop build's simulator, for what the browser must agree with: where objects are at a
// moment of a script, and the trace of an autoplay.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, rmSync, writeFileSync, readFileSync } from 'node:fs';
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
// folder is a fresh one here and /data in the browser: lines that name it name /data. saved:
// { file name: text } the data folder holds before the run (what an earlier visit saved).
export function traceOf(ctx, flags, { saved = {} } = {}) {
  const dir = mkdtempSync(path.join(os.tmpdir(), 'skysim-'));
  try {
    mkdirSync(path.join(dir, 'data'));
    for (const [name, text] of Object.entries(saved)) writeFileSync(path.join(dir, 'data', name), text);
    const out = execFileSync(binary(ctx), ['--headless', '--content', path.join(ctx.root, 'content'), '--data', path.join(dir, 'data'),
                                            ...flags, '--trace', '-'],
                             { stdio: ['ignore', 'pipe', 'pipe'], maxBuffer: 1 << 28 });
    const data = path.join(dir, 'data');
    return out.toString().split('\n').filter((l) => l.startsWith('{')).map((l) => l.split(data).join('/data'));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// World (x, y) to the CSS pixel of a w x h page: the scene's safe area (`safe`, world units)
// fitted and centred within the screen's insets (`insets`, CSS pixels: left, top, right,
// bottom), y up.
export function toPage([x, y], w, h, { safe = [10.6667, 6], insets = [0, 0, 0, 0] } = {}) {
  const [l, t, r, b] = insets;
  const iw = w - l - r, ih = h - t - b;
  const s = Math.min(iw / safe[0], ih / safe[1]);
  return { x: l + iw / 2 + x * s, y: t + ih / 2 - y * s };
}

// The safe area a scene's camera keeps in view, from its file in content/scenes.
export function safeOf(ctx, sceneFile) {
  const scene = JSON.parse(readFileSync(path.join(ctx.root, 'content/scenes', sceneFile), 'utf8'));
  return scene.camera.safeSize;
}

// The inverse of toPage: the world point under a CSS pixel.
export function toWorld({ x, y }, w, h, { safe = [10.6667, 6], insets = [0, 0, 0, 0] } = {}) {
  const [l, t, r, b] = insets;
  const iw = w - l - r, ih = h - t - b;
  const s = Math.min(iw / safe[0], ih / safe[1]);
  return [(x - l - iw / 2) / s, -(y - t - ih / 2) / s];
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

// Screenshots of the phone page against the desktop's reference pictures (tests/window/reference):
// the safe area, which the desktop window shows whole, cut out of the wider phone screen, and
// compared by the window tests' measure and tolerance.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const here = path.dirname(new URL(import.meta.url).pathname);
export const REFERENCES = path.resolve(here, '../../window/reference');
const SAFE = { w: 10.6667, h: 6 };

// The device-pixel rectangle of the safe area on a screen of w x h device pixels.
export function safeArea(w, h) {
  const s = Math.min(w / SAFE.w, h / SAFE.h);
  const cw = Math.round(SAFE.w * s), ch = Math.round(SAFE.h * s);
  return { w: cw, h: ch, x: Math.round((w - cw) / 2), y: Math.round((h - ch) / 2) };
}

// Grabs the page's screen and returns { file, dispose } of its safe area as a PNG.
export async function safeAreaShot(page) {
  const dir = mkdtempSync(path.join(os.tmpdir(), 'skyshot-'));
  const full = path.join(dir, 'screen.png');
  await page.screenshot({ path: full, captureBeyondViewport: false });
  const size = execFileSync('identify', ['-format', '%w %h', full]).toString().trim().split(' ').map(Number);
  const r = safeArea(size[0], size[1]);
  const file = path.join(dir, 'safe.png');
  execFileSync('convert', [full, '-crop', `${r.w}x${r.h}+${r.x}+${r.y}`, '+repage', file]);
  return { file, full, size, dispose: () => rmSync(dir, { recursive: true, force: true }) };
}

// { differ, limit }: small pixels that differ between two pictures, and the window tests' limit.
export function differing(a, b) {
  const out = execFileSync('bash', [path.join(here, '../compare.sh'), a, b]).toString().trim().split(/\s+/).map(Number);
  return { differ: out[0], limit: out[1] };
}

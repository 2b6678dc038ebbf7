// A copy of a site with some files taken away or replaced, for the bad-input cases. The other
// files are symbolic links, so a copy costs nothing however large the game's data is.
import { mkdtempSync, readdirSync, symlinkSync, writeFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';

export function variant(siteDir, { remove = [], replace = {} } = {}) {
  const dir = mkdtempSync(path.join(os.tmpdir(), 'skyweb-'));
  for (const name of readdirSync(siteDir)) {
    if (remove.includes(name) || name in replace) continue;
    symlinkSync(path.join(siteDir, name), path.join(dir, name));
  }
  for (const [name, content] of Object.entries(replace)) writeFileSync(path.join(dir, name), content);
  return { dir, dispose: () => rmSync(dir, { recursive: true, force: true }) };
}

// Serves a variant for the length of fn(url).
export async function withVariant(ctx, changes, fn) {
  const v = variant(ctx.siteDir, changes);
  const server = await ctx.serve(v.dir);
  try {
    return await fn(server.url, server);
  } finally {
    await server.close();
    v.dispose();
  }
}

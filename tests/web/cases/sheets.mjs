// What the title costs the phone: sheets decoded by the browser and let go once uploaded or
// no longer named, and a frame that writes the canvas once, blending only what must blend.
import assert from 'node:assert/strict';
import { phonePage, waitForState, shownMessage } from '../lib/browser.mjs';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Counts what the page asks of the browser's decoder and of WebGL.
function watchSheets() {
  const seen = (window.skySeen = { decoded: 0, closed: 0, uploaded: 0, deleted: 0 });
  const decode = window.createImageBitmap;
  window.createImageBitmap = function (...a) { seen.decoded++; return decode.apply(this, a); };
  const close = ImageBitmap.prototype.close;
  ImageBitmap.prototype.close = function () { seen.closed++; return close.call(this); };
  const gl = WebGLRenderingContext.prototype;
  const upload = gl.texImage2D, remove = gl.deleteTexture;
  gl.texImage2D = function (...a) { if (a.at(-1) instanceof ImageBitmap) seen.uploaded++; return upload.apply(this, a); };
  gl.deleteTexture = function (...a) { seen.deleted++; return remove.apply(this, a); };
}

export const cases = [
  {
    name: 'sheets are decoded as their scene needs them, let go after, and the title is drawn without overdraw',
    needs: 'game',
    run: async (ctx) => {
      const p = await phonePage(ctx.browser);
      try {
        await p.page.evaluateOnNewDocument(watchSheets);
        await p.page.goto(ctx.site.url + 'index.html?autoplay=1&trace=1&stats=1', { waitUntil: 'load' });
        const state = await waitForState(p.page, ['running', 'error'], 120000);
        assert.equal(state, 'running', `the game did not start: ${await shownMessage(p.page)}`);
        const now = () => p.page.evaluate(() => ({ seen: { ...window.skySeen }, frame: { ...window.Module['skyFrameStats'] } }));
        const first = await now();
        assert.ok(first.seen.uploaded > 0, 'the first frame was drawn with no sheet uploaded');
        assert.equal(first.seen.closed, first.seen.uploaded, 'decoded copies kept after their upload');
        await sleep(1500);
        const { frame } = await now();
        const canvas = 2532 * 1170;
        // The title's sky covers the whole canvas: nothing beneath it, not even the clear.
        assert.equal(frame.cleared, false, 'the canvas was cleared under an opaque sky');
        assert.ok(frame.opaquePixels >= canvas, `${frame.opaquePixels} pixels written opaque, fewer than the canvas's ${canvas}`);
        assert.ok(frame.blendedPixels < frame.listedPixels / 2,
                  `${frame.blendedPixels} pixels blended of the ${frame.listedPixels} the list covers`);
        await p.event('the selection screen', (e) => e.ev === 'scene' && e.index === 1, 60000);
        await sleep(1500);
        const later = await now();
        assert.ok(later.seen.deleted > 0, "no sheet of the title was let go on the selection screen");
        assert.ok(later.seen.closed <= later.seen.decoded);
        return `${first.seen.uploaded} sheets up for the first frame; title: ${frame.drawCalls} draw calls, ` +
               `${(frame.blendedPixels / 1e6).toFixed(2)} Mpx blended of ${(frame.listedPixels / 1e6).toFixed(2)} listed; ` +
               `${later.seen.deleted} textures let go on leaving it`;
      } finally {
        await p.close();
      }
    },
  },
];

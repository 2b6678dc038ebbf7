// Real touches through the browser's input pipeline (CDP Input.dispatchTouchEvent), as a finger
// makes them: they reach the page as touch events, not as the game's own input.
export class Finger {
  constructor(cdp) { this.cdp = cdp; }
  async down({ x, y }) {
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
    this.at = { x, y };
  }
  async move({ x, y }) {
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x, y, id: 1 }] });
    this.at = { x, y };
  }
  async up() {
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }
  async tap(at) {
    await this.down(at);
    await new Promise((r) => setTimeout(r, 80));
    await this.up();
  }
  // Slides to `to` in `steps` moves spread over `ms`.
  async glide(to, steps, ms) {
    const from = this.at;
    for (let i = 1; i <= steps; ++i) {
      await new Promise((r) => setTimeout(r, ms / steps));
      await this.move({ x: from.x + (to.x - from.x) * i / steps, y: from.y + (to.y - from.y) * i / steps });
    }
  }
}

// A slow network link as a server can play it: each answer first waits one round trip, then its
// bytes queue for one shared bandwidth. The link is a single pipe with a clock of its own:
// each take(n) is given the moment the pipe has carried everyone queued before it plus n bytes.
// Answers that queue their next piece only after the last one left take turns, so answers in
// flight share the bandwidth evenly, as connections on one mobile link do.
export class Link {
  // rtt: ms; bytesPerSecond: 0 for no limit.
  constructor({ rtt = 0, bytesPerSecond = 0 } = {}) {
    this.rtt = rtt;
    this.bytesPerSecond = bytesPerSecond;
    this.freeAt = 0; // when the pipe has carried everything queued so far (performance.now())
  }

  roundTrip() {
    return this.rtt > 0 ? sleep(this.rtt) : Promise.resolve();
  }

  // Resolves when n more bytes have passed the pipe.
  take(n) {
    if (!(this.bytesPerSecond > 0) || n <= 0) return Promise.resolve();
    const now = performance.now();
    this.freeAt = Math.max(now, this.freeAt) + (n * 1000) / this.bytesPerSecond;
    return sleep(this.freeAt - now);
  }
}

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, Math.max(0, ms)));
}

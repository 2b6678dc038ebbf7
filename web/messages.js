// The loading bar while the game's files arrive, and a message a parent can act on when they
// do not: which file is missing or damaged, or why this browser cannot play.
(function (root) {
  'use strict';

  // Emscripten reports the data download as "Downloading data... (12345/67890)".
  function fractionOfStatus(text) {
    var m = /\((\d+)\/(\d+)\)/.exec(text || '');
    if (!m) return null;
    var done = Number(m[1]), total = Number(m[2]);
    return total > 0 ? Math.min(1, done / total) : null;
  }

  function Progress(bar, box) {
    this.bar = bar;
    this.box = box;
    this.download = 0;
    this.dependencies = 0;
    this.shown = 0;
  }
  Progress.prototype.status = function (text) {
    var f = fractionOfStatus(text);
    if (f !== null) this.download = f;
    this.show();
  };
  Progress.prototype.remaining = function (left) {
    this.dependencies = Math.max(this.dependencies, left);
    this.pending = left;
    this.show();
  };
  Progress.prototype.show = function () {
    // The download is most of the wait; the run dependencies (wasm, data) finish it off.
    var deps = this.dependencies ? (this.dependencies - this.pending) / this.dependencies : 0;
    var f = Math.max(this.shown, 0.85 * this.download + 0.15 * deps);
    this.shown = f;
    if (this.bar) this.bar.style.width = (100 * f).toFixed(1) + '%';
    if (this.box) this.box.setAttribute('aria-valuenow', String(Math.round(100 * f)));
  };
  Progress.prototype.done = function () {
    if (this.box) this.box.hidden = true;
  };

  // Which of the files the game asked for is missing or refused; null if all answer.
  function findBrokenFile(names, fetchImpl) {
    var f = fetchImpl || root.fetch.bind(root);
    var checks = names.map(function (name) {
      return f(name, { method: 'HEAD', cache: 'no-store' }).then(
        function (r) { return r.ok ? null : name + ' is missing from the site (HTTP ' + r.status + ')'; },
        function () { return name + ' could not be fetched'; });
    });
    return Promise.all(checks).then(function (found) {
      for (var i = 0; i < found.length; ++i) if (found[i]) return found[i];
      return null;
    });
  }

  var rebuild = ' Rebuild the site with: bash scripts/web.sh';

  // Turns an abort or error of the game's start-up into a sentence that names the file.
  function explain(what, files, fetchImpl) {
    var text = String(what && what.message || what || 'an unknown error');
    return findBrokenFile(files, fetchImpl).then(function (broken) {
      if (broken) return broken + '.' + rebuild;
      // The browser's own words, with or without the error's name in front.
      if (/LinkError|Import #\d+/.test(text)) return 'game.wasm and game.js come from different builds (' + text + ').' + rebuild;
      if (/CompileError|WebAssembly\.(instantiate|compile)/.test(text)) return 'game.wasm is damaged (' + text + ').' + rebuild;
      return 'The game stopped: ' + text + '. Reload the page to start again.';
    });
  }

  var api = { fractionOfStatus: fractionOfStatus, Progress: Progress, findBrokenFile: findBrokenFile, explain: explain };
  if (typeof module === 'object' && module.exports) module.exports = api;
  else root.SkyMessages = api;
})(this);

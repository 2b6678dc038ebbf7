// Runs inside the module before the game starts (emcc --pre-js): the data folder on the
// browser's storage, and the sounds left to Web Audio to decode.

// Sounds are decoded by the game's Web Audio code; the loader's <audio> decoding would only
// double the work (and wait for a media element that may never say it is ready).
Module['noAudioDecoding'] = true;

(function() {
  var before = Module['onRuntimeInitialized'];
  Module['onRuntimeInitialized'] = function() {
    // A data package cut short still unpacks, into files that are empty from where it ends.
    // Pictures are decoded only when a scene needs them, so nothing would notice before the
    // game reads a broken file: the files are looked at here, unpacked, before it reads any.
    // (The page names the package on this line; see boot.js.)
    var walk = function(path) {
      var names;
      try { names = FS.readdir(path); } catch (e) { return null; }
      for (var i = 0; i < names.length; ++i) {
        if (names[i] === '.' || names[i] === '..') continue;
        var file = path + '/' + names[i];
        var stat = FS.stat(file);
        var bad = FS.isDir(stat.mode) ? walk(file) : (stat.size === 0 ? file : null);
        if (bad) return bad;
      }
      return null;
    };
    var empty = walk('/content') || walk('/assets');
    if (empty) err('Preloading file ' + empty + ' failed: it is empty');
    if (before) before();
  };
})();

Module['preRun'] = [].concat(Module['preRun'] || [], function() {
  var dir = '/data';
  FS.mkdir(dir);
  FS.mount(IDBFS, {}, dir);
  var busy = false, again = false, timer = 0;
  var sync = function() {
    timer = 0;
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, function(e) {
      busy = false;
      if (e) err('the data folder could not be saved in the browser: ' + e);
      if (again) { again = false; sync(); }
    });
  };
  // Many writes in a row make one copy to the browser's storage, soon after the last.
  Module['skySyncData'] = function() {
    if (!timer) timer = setTimeout(sync, 200);
  };
  // Whoever writes into the data folder (screenshots, preferences, the analytics log), the copy follows.
  var close = FS.close;
  FS.close = function(stream) {
    var wrote = stream.path && stream.path.indexOf(dir + '/') === 0 && (stream.flags & 3) !== 0;
    var result = close.apply(this, arguments);
    if (wrote) Module['skySyncData']();
    return result;
  };
  // (Named one by one: the optimiser renames these, and a quoted name would miss them.)
  var syncing = function(original) {
    return function(path) {
      var result = original.apply(this, arguments);
      if (String(path).indexOf(dir + '/') === 0) Module['skySyncData']();
      return result;
    };
  };
  FS.unlink = syncing(FS.unlink);
  FS.rename = syncing(FS.rename);
  FS.rmdir = syncing(FS.rmdir);
  // A hidden page may never come back: what was written goes to storage at once.
  document.addEventListener('visibilitychange', function() {
    if (document.visibilityState === 'hidden') { if (timer) clearTimeout(timer); sync(); }
  });
  // What an earlier visit saved, before the game looks for it.
  addRunDependency('sky-data');
  FS.syncfs(true, function(e) {
    if (e) err('the saved data folder could not be read back: ' + e);
    removeRunDependency('sky-data');
  });
});

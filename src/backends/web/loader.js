// Runs inside the module before the game starts (emcc --pre-js): the game's files by package,
// the data folder on the browser's storage, and the sounds left to Web Audio to decode.

// Sounds are decoded by the game's Web Audio code; the loader's <audio> decoding would only
// double the work (and wait for a media element that may never say it is ready).
Module['noAudioDecoding'] = true;

// The game's files come in packages (tools/web_packages.py wrote Module['skyPackageList'] into
// this script): the scene files and the title's pictures before main runs; the others after
// the first frame is drawn, one after another in the order a child plays, each written into
// the file system as it arrives. A file of a package still on its way exists, empty, so the
// engine finds it; whoever reads it waits with whenReady(path, then), and need(path) fetches
// its package at once, beside the queue. The page sees window.skyPackages (see README.md).
(function() {
  var list = Module['skyPackageList'] || [];
  var pending = {};  // path -> index of the package that brings it
  var waiters = {};  // path -> functions to call once it is written
  var fetched = [];  // index -> the package's download and write, once asked for
  var arrived = [];  // package files written, in the order they came
  var settle = {};
  var allLoaded = new Promise(function(resolve, reject) { settle.resolve = resolve; settle.reject = reject; });
  allLoaded['catch'](function() {});  // a package that fails is named on the page instead
  var stopped = false;
  var started = false;
  var rebuild = ' Rebuild the site with: bash scripts/web.sh';

  var fail = function(text) {
    if (stopped) return;
    stopped = true;
    settle.reject(new Error(text));
    if (typeof Module['skyError'] === 'function') Module['skyError'](text);
    else err(text);
  };

  var write = function(index, buffer) {
    var p = list[index];
    var bytes = new Uint8Array(buffer);
    var texts = null;
    if (/\.json$/.test(p['file'])) {
      try { texts = JSON.parse(new TextDecoder().decode(bytes)); } catch (e) { texts = null; }
      if (!texts || typeof texts !== 'object') throw p['file'] + ' is damaged: it is not the JSON the game was built with.';
    }
    var files = p['files'];
    for (var i = 0; i < files.length; ++i) {
      var path = files[i][0];
      var data = texts ? texts[path] : bytes.subarray(files[i][1], files[i][1] + files[i][2]);
      if (texts && typeof data !== 'string') throw p['file'] + ' is damaged: ' + path + ' is not in it.';
      FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
      FS.writeFile(path, data);
    }
    arrived.push(p['file']);
    for (var j = 0; j < files.length; ++j) {
      var name = files[j][0];
      delete pending[name];
      var then = waiters[name] || [];
      delete waiters[name];
      then.forEach(function(f) { f(); });
    }
    if (arrived.length === list.length) settle.resolve(arrived.slice());
  };

  // A phone on a bus loses the network for a while: a fetch that fails is tried again, later
  // each time; a file the site does not have (404, 410), or has cut short, is not.
  var retries = [1000, 2000, 4000, 8000, 15000];
  var download = function(index, attempt) {
    var p = list[index];
    var url = Module['locateFile'] ? Module['locateFile'](p['file'], '') : p['file'];
    return fetch(url).then(function(response) {
      if (response.status === 404 || response.status === 410)
        throw {text: p['file'] + ' is missing from the site (HTTP ' + response.status + ').' + rebuild};
      if (!response.ok) throw 'HTTP ' + response.status;  // a server or proxy busy for a while
      return p['first'] ? readCounting(response, index) : response.arrayBuffer();
    }).then(function(buffer) {
      if (buffer.byteLength !== p['size'])
        throw {text: p['file'] + ' is damaged: it has ' + buffer.byteLength + ' bytes of ' + p['size'] + '.' + rebuild};
      return buffer;
    }).catch(function(e) {
      if (e && e.text) { fail(e.text); throw e; }
      if (attempt < retries.length)
        return new Promise(function(resolve) { setTimeout(resolve, retries[attempt]); }).then(function() { return download(index, attempt + 1); });
      var text = p['file'] + ' could not be fetched (' + e + '): the network is down or too slow. Reload the page when it is back.';
      fail(text);
      throw {text: text};
    });
  };
  // The page's loading bar follows what the game starts with, in the words emscripten's own
  // loader uses ("Downloading data... (done/total)", see messages.js), through
  // Module['skyProgress'].
  var progress = [];
  var showProgress = function() {
    var done = 0, total = 0;
    for (var i = 0; i < list.length; ++i)
      if (list[i]['first']) { done += progress[i] || 0; total += list[i]['size']; }
    if (typeof Module['skyProgress'] === 'function') Module['skyProgress']('Downloading data... (' + done + '/' + total + ')');
  };
  var readCounting = function(response, index) {
    if (!response.body || !response.body.getReader) return response.arrayBuffer();
    var reader = response.body.getReader();
    var chunks = [], length = 0;
    var pump = function() {
      return reader.read().then(function(step) {
        if (step.done) {
          var all = new Uint8Array(length), at = 0;
          chunks.forEach(function(c) { all.set(c, at); at += c.length; });
          return all.buffer;
        }
        chunks.push(step.value);
        length += step.value.length;
        progress[index] = length;
        showProgress();
        return pump();
      });
    };
    return pump();
  };
  var downloads = [];
  var downloadOf = function(index) {
    if (!downloads[index]) downloads[index] = download(index, 0);
    return downloads[index];
  };
  // Written into the file system once the runtime is there (preRun, or later).
  var fetchPackage = function(index) {
    if (!fetched[index])
      fetched[index] = downloadOf(index).then(function(buffer) {
        try { write(index, buffer); } catch (e) { var text = String(e) + rebuild; fail(text); throw {text: text}; }
      });
    return fetched[index];
  };

  var api = {
    'allLoaded': allLoaded,
    'arrived': arrived,
    'list': list.map(function(p) { return p['file']; }),
    'pending': function(path) { return path in pending; },
    // Calls then() once the file is written: now, when it is not on its way.
    'whenReady': function(path, then) {
      if (!(path in pending)) then();
      else (waiters[path] = waiters[path] || []).push(then);
    },
    // True once the first frame is drawn and the other packages are on their way.
    'started': function() { return started; },
    // The file is wanted now: its package is fetched at once, beside the queue.
    'need': function(path) {
      if (path in pending) fetchPackage(pending[path])['catch'](function() {});
    },
    // The picture decoded: a promise of an ImageBitmap, the one decoded early if there is one.
    'decodePicture': function(path) {
      var taken = early[path];
      delete early[path];
      return taken || decodePicture(path, FS.readFile(path));
    }
  };
  Module['skyPackages'] = api;
  if (typeof window === 'object') window['skyPackages'] = api;

  var background = function() {
    var next = function(index) {
      while (index < list.length && list[index]['first']) ++index;
      if (index >= list.length || stopped) return;
      fetchPackage(index).then(function() { next(index + 1); }, function() {});
    };
    next(0);
  };

  // A picture as the desktop decodes it: straight alpha and the file's own colours (a 2D canvas
  // would premultiply and lose the colour of faint pixels). The browser decodes off the page's
  // thread.
  var decodePicture = function(path, bytes) {
    var type = /\.webp$/i.test(path) ? 'image/webp' : 'image/png';
    return createImageBitmap(new Blob([bytes], {type: type}), {premultiplyAlpha: 'none', colorSpaceConversion: 'none'});
  };
  // The pictures of the packages the game starts with are decoded as soon as a package is here,
  // while the code compiles; the renderer takes them from here instead of decoding them again.
  // Those not taken by the first frame are let go. The game starts once they are decoded (or
  // failed, which the renderer then names): a decode that ends while the game sets up its title
  // is only heard of after that long task, so the first frame would miss it and wait for the next.
  var early = {};
  var decodeEarly = function(index, buffer) {
    if (typeof createImageBitmap !== 'function') return;
    var files = list[index]['files'];
    var decoding = [];
    for (var i = 0; i < files.length; ++i) {
      var path = files[i][0];
      if (!/\.(webp|png)$/i.test(path)) continue;
      early[path] = decodePicture(path, new Uint8Array(buffer, files[i][1], files[i][2]));
      decoding.push(early[path]['catch'](function() {}));
    }
    if (!decoding.length) return;
    addRunDependency('sky-decode-' + index);
    Promise.all(decoding).then(function() { removeRunDependency('sky-decode-' + index); });
  };
  var letGoEarly = function() {
    for (var path in early) early[path].then(function(bitmap) { bitmap.close(); }, function() {});
    early = {};
  };

  // What the game starts with is fetched now, beside the code.
  for (var first = 0; first < list.length; ++first)
    if (list[first]['first'])
      downloadOf(first).then(decodeEarly.bind(null, first), function() {});

  // Written into the file system once the code has compiled (preRun). Sooner, while it
  // compiles, was measured slower on a phone's two cores: the writes then hold up the start
  // of the compile, which they would otherwise follow while the decodes finish.
  Module['preRun'] = [].concat(Module['preRun'] || [], function() {
    for (var i = 0; i < list.length; ++i) {
      if (list[i]['first']) {
        addRunDependency('sky-package-' + i);
        fetchPackage(i).then(removeRunDependency.bind(null, 'sky-package-' + i), function() {});
        continue;
      }
      var files = list[i]['files'];
      for (var f = 0; f < files.length; ++f) {
        var path = files[f][0];
        pending[path] = i;
        FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
        FS.writeFile(path, new Uint8Array(0));
      }
    }
    // The others once the first frame is on the screen: until then they would only slow it.
    var ready = Module['skyReady'];
    Module['skyReady'] = function() {
      if (typeof ready === 'function') ready.apply(this, arguments);
      if (!started) { started = true; letGoEarly(); background(); }
    };
  });

  var before = Module['onRuntimeInitialized'];
  Module['onRuntimeInitialized'] = function() {
    // A file written empty from a package would make a scene that does not parse or a
    // picture that does not decode, far from its cause: named here, before the game reads it.
    // (The page names the package on this line; see boot.js.)
    var walk = function(path) {
      var names;
      try { names = FS.readdir(path); } catch (e) { return null; }
      for (var i = 0; i < names.length; ++i) {
        if (names[i] === '.' || names[i] === '..') continue;
        var file = path + '/' + names[i];
        var stat = FS.stat(file);
        var bad = FS.isDir(stat.mode) ? walk(file) : (stat.size === 0 && !(file in pending) ? file : null);
        if (bad) return bad;
      }
      return null;
    };
    var empty = walk('/content') || walk('/assets');
    if (empty) err('Preloading file ' + empty + ' failed: it is empty');
    if (before) before();
  };
})();

// The data folder is read back from the browser's storage as soon as the file system exists,
// while the code still compiles (preInit runs then; preRun only after): on a phone that read is
// the longest wait of an installed start.
Module['preInit'] = [].concat(Module['preInit'] || [], function() {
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
  // What an earlier visit saved, before the game looks for it: the page's head has usually
  // read it already (window.skySavedData, see web/index.html); else, or if that read failed,
  // the file system reads it back itself.
  addRunDependency('sky-data');
  var readBack = function() {
    FS.syncfs(true, function(e) {
      if (e) err('the saved data folder could not be read back: ' + e);
      removeRunDependency('sky-data');
    });
  };
  // Written as the file system's own read back writes it (each path with its mode and time,
  // so that the next save copies only what changed); the storage lists paths in order, parents
  // before what they hold. Stops at the first entry it cannot write.
  var restore = function(paths, entries) {
    for (var i = 0; i < paths.length; ++i) {
      var failed = null;
      IDBFS.storeLocalEntry(String(paths[i]), entries[i], function(e) { failed = e; });
      if (failed) { err('the saved data folder could not be read back: ' + failed); return; }
    }
  };
  var early = typeof window === 'object' ? window['skySavedData'] : null;
  if (!early || typeof early.then !== 'function') { readBack(); return; }
  early.then(function(saved) {
    if (saved) {
      // The file system's own connection from now on, for its saves.
      if (!IDBFS.dbs[dir]) IDBFS.dbs[dir] = saved['db'];
      restore(saved['paths'] || [], saved['entries'] || []);
    }
    removeRunDependency('sky-data');
  }, readBack);
});

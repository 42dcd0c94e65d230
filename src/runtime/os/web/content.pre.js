// The books' content packages (ContentSource.cpp), fetched when a book opens rather than before
// the program starts. A package is two files beside the page: content/NAME.json, the index
// ({"bytes": N, "files": [{"path", "start", "end"}]}, paths below the content folder), and
// content/NAME.data, the files end to end. Its files are written under /content once all of it
// has arrived, so a book never reads half a package. Loaded into the program's own script.
Module.pbContent = (function () {
  'use strict';
  var MAX_BYTES = 256 * 1024 * 1024;  // no book comes near; a larger index is not one of ours
  var NAME = /^[a-z0-9]{1,32}$/;
  var SEGMENT = /^[A-Za-z0-9_-][A-Za-z0-9_.-]*$/;
  // A book cannot be left while its package is on its way: a connection that stalls this long
  // fails the package, and the book goes on as without its files.
  var STALL_MS = 30000;
  var packages = {};

  function checkIndex(index) {
    if (!index || !Array.isArray(index.files) || !Number.isInteger(index.bytes) || index.bytes < 0 ||
        index.bytes > MAX_BYTES) {
      throw new Error('not a package index');
    }
    index.files.forEach(function (f) {
      var parts = typeof f.path === 'string' ? f.path.split('/') : [];
      if (!parts.length || !parts.every(function (p) { return SEGMENT.test(p) && p !== '..'; })) {
        throw new Error('a file outside the content folder: ' + f.path);
      }
      if (!Number.isInteger(f.start) || !Number.isInteger(f.end) || f.start < 0 || f.start > f.end ||
          f.end > index.bytes) {
        throw new Error('a file outside the package: ' + f.path);
      }
    });
    return index;
  }

  // Aborts `controller` when nothing arrived for STALL_MS; `alive()` after each piece that did.
  function stallGuard(controller) {
    var timer = null;
    function alive() {
      clearTimeout(timer);
      timer = setTimeout(function () { controller.abort(); }, STALL_MS);
    }
    alive();
    return { alive: alive, stop: function () { clearTimeout(timer); } };
  }

  // The data, with the package's fraction following what has arrived.
  function readData(response, p, bytes, guard) {
    var data = new Uint8Array(bytes);
    var got = 0;
    var reader = response.body.getReader();
    function next() {
      return reader.read().then(function (chunk) {
        if (chunk.done) return;
        if (got + chunk.value.length > bytes) throw new Error('longer than its index says');
        data.set(chunk.value, got);
        got += chunk.value.length;
        guard.alive();
        p.fraction = bytes ? got / bytes : 1;
        return next();
      });
    }
    return next().then(function () {
      if (got !== bytes) throw new Error(got + ' bytes of ' + bytes + ' arrived');
      return data;
    });
  }

  function fetchChecked(url, signal) {
    return fetch(url, { signal: signal }).then(function (r) {
      if (!r.ok) throw new Error(url + ': HTTP ' + r.status);
      return r;
    });
  }

  function install(index, data) {
    index.files.forEach(function (f) {
      var path = '/content/' + f.path;
      FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
      FS.writeFile(path, data.subarray(f.start, f.end));
    });
  }

  return {
    // Starts fetching package `name` unless it is there or on its way; true when it started.
    request: function (name) {
      var known = packages[name];
      if (known && known.state !== 2) return false;
      var p = packages[name] = { state: 0, fraction: 0, bytes: 0, why: '' };
      if (!NAME.test(name)) {
        p.state = 2;
        p.why = 'not a package name';
        return false;
      }
      var base = 'content/' + name;
      var controller = new AbortController();
      var guard = stallGuard(controller);
      fetchChecked(base + '.json', controller.signal).then(function (r) {
        return r.json();
      }).then(function (index) {
        checkIndex(index);
        guard.alive();
        return fetchChecked(base + '.data', controller.signal).then(function (r) {
          return readData(r, p, index.bytes, guard);
        }).then(function (data) {
          install(index, data);
          p.bytes = data.length;
          p.fraction = 1;
          p.state = 1;
        });
      }).catch(function (e) {
        p.state = 2;
        p.why = controller.signal.aborted ? 'nothing arrived for ' + STALL_MS / 1000 + ' s' :
          String((e && e.message) || e);
      }).then(function () {
        guard.stop();
      });
      return true;
    },
    // {state: 0 on its way, 1 ready, 2 failed; fraction; bytes; why}
    status: function (name) {
      return packages[name] || { state: 0, fraction: 0, bytes: 0, why: '' };
    }
  };
})();

// Starts the program on the page: the loading ring until its first frame, a sign with a retry
// button (never the browser's own error) when it cannot start, and the interface's content
// package before the program itself (a book's package is fetched when it opens, content.pre.js).
(function () {
  'use strict';
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var trouble = document.getElementById('trouble');
  var started = false;

  function showTrouble(why) {
    console.error('picturebook: ' + why);
    loading.classList.add('hidden');
    canvas.classList.add('hidden');
    trouble.style.display = 'flex';
  }
  trouble.querySelector('button').addEventListener('click', function () {
    location.reload();
  });

  // A long press, a right click or a drag must not open the browser's menus over the story.
  ['contextmenu', 'selectstart', 'dragstart', 'gesturestart'].forEach(function (name) {
    document.addEventListener(name, function (e) { e.preventDefault(); }, { passive: false });
  });
  // Two fingers or a double tap must not zoom the page where the browser ignores the viewport.
  document.addEventListener('touchmove', function (e) {
    if (e.touches.length > 1) e.preventDefault();
  }, { passive: false });

  window.addEventListener('error', function (e) {
    if (!started) showTrouble(e.message || 'script error');
  });
  window.addEventListener('unhandledrejection', function (e) {
    if (!started) showTrouble(String(e.reason));
  });

  // Threads share memory between the page and its workers, which browsers allow only on a
  // page isolated from other origins (the server's two headers, see the README).
  if (typeof SharedArrayBuffer === 'undefined' || !self.crossOriginIsolated) {
    showTrouble('this page is not cross-origin isolated (Cross-Origin-Opener-Policy and ' +
                'Cross-Origin-Embedder-Policy headers missing), so it cannot share memory with threads');
    return;
  }

  // Offline use (sw.js); a page opened from a file or an insecure address runs without it.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('sw.js').catch(function (e) {
      console.warn('picturebook: no offline copy (' + e + ')');
    });
  }

  var query = new URLSearchParams(location.search);
  window.Module = {
    canvas: canvas,
    arguments: query.getAll('arg'),
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    onAbort: function (what) { showTrouble('stopped: ' + what); },
    // A harness run ends with the program; its status is the run's verdict.
    onExit: function (status) { console.log('picturebook: exit ' + status); },
    onRuntimeInitialized: function () {
      started = true;
      // The program draws its own loading screen from its first frame on.
      requestAnimationFrame(function () {
        loading.classList.add('hidden');
        performance.mark('pb-first-frame');
      });
    },
    // The content packages ask for their data by its bare name; they live in content/.
    locateFile: function (path) { return /\.data$/.test(path) ? 'content/' + path : path; }
  };

  // The packages home needs (file_packager's scripts, listed by the site's build), then the
  // program: each package holds the program's start until its files are in place.
  function load(src) {
    return new Promise(function (resolve, reject) {
      var s = document.createElement('script');
      s.src = src;
      s.onload = resolve;
      s.onerror = function () { reject(new Error('cannot load ' + src)); };
      document.body.appendChild(s);
    });
  }
  // A file beside the page, fetched and written into the program's file system before it
  // starts, given to it by the option.
  function passFile(name, option, path) {
    return fetch(name).then(function (r) {
      if (!r.ok) throw new Error(name + ': HTTP ' + r.status);
      return r.text();
    }).then(function (text) {
      Module.arguments.push(option, path);
      Module.preRun = Module.preRun || [];
      Module.preRun.push(function () { FS.writeFile(path, text); });
    });
  }
  // The harness: ?script=FILE runs that timed script as --script does on the desktops, its
  // screenshots written to /shots in the program's file system; ?config=FILE gives the
  // configuration values as --config does.
  function harnessFiles() {
    var files = [];
    var script = query.get('script');
    if (script) {
      Module.arguments.push('--shots', '/shots');
      files.push(passFile(script, '--script', '/harness.script'));
    }
    var config = query.get('config');
    if (config) files.push(passFile(config, '--config', '/config.json'));
    return Promise.all(files);
  }

  harnessFiles().then(function () {
    return fetch('packages.json');
  }).then(function (r) {
    if (!r.ok) throw new Error('packages.json: HTTP ' + r.status);
    return r.json();
  }).then(function (packages) {
    return packages.reduce(function (chain, p) {
      return chain.then(function () { return load(p); });
    }, Promise.resolve());
  }).then(function () {
    return load('picturebook.js');
  }).catch(function (e) { showTrouble(e.message); });
})();

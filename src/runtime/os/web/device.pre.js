// What the page knows of the device (System.cpp asks): the system the browser runs on, whether
// its pointer is a finger, and the safe-area insets of CSS (a phone's notch and rounded
// corners, which the page reaches under with viewport-fit=cover). The insets are measured on a
// hidden element padded by env(safe-area-inset-*) whenever the page's size or that padding
// changes, and kept in device pixels, the canvas's own, for the program to read each frame.
(function () {
  if (typeof window === 'undefined') return;  // the threads' workers

  Module.pbSystemVersion = function () {
    var ua = navigator.userAgent;
    var m = / Android (\d+)/.exec(ua);
    if (m) return 'AND ' + m[1];
    m = /(?:iPhone|iPad|iPod).* OS (\d+)_/.exec(ua);
    if (m) return 'IOS ' + m[1];
    // iPadOS asks for the desktop's pages and names itself a Mac; its touch points give it away.
    if (/Macintosh/.test(ua) && navigator.maxTouchPoints > 1) {
      m = /Version\/(\d+)/.exec(ua);
      return 'IOS ' + (m ? m[1] : '17');
    }
    return 'WEB';
  };

  Module.pbHasTouchScreen = function () {
    return navigator.maxTouchPoints > 0 || window.matchMedia('(pointer: coarse)').matches;
  };

  var probe = null;
  var insets = [0, 0, 0, 0];  // top, bottom, left, right
  function measure() {
    if (!probe) return;
    var s = getComputedStyle(probe);
    var ratio = window.devicePixelRatio || 1;
    insets = [s.paddingTop, s.paddingBottom, s.paddingLeft, s.paddingRight].map(function (v) {
      return Math.round((parseFloat(v) || 0) * ratio);
    });
  }
  function start() {
    probe = document.createElement('div');
    probe.id = 'pb-safe-area';
    probe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;' +
      'padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) ' +
      'env(safe-area-inset-left)';
    document.body.appendChild(probe);
    measure();
    // Its content stays empty: the padding shows in its border box alone.
    if (typeof ResizeObserver !== 'undefined') new ResizeObserver(measure).observe(probe, { box: 'border-box' });
    window.addEventListener('resize', measure);
    window.addEventListener('orientationchange', measure);
  }
  if (document.body) start();
  else document.addEventListener('DOMContentLoaded', start);

  Module.pbInsets = function () { return insets; };
})();

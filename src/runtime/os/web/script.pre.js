// The harness's hook into a running page: Module.pbScript('check-layout') runs one line of the
// script language (without its time) from the program's next frame, as --script runs a file;
// what it writes goes to the log and the program's file system as on the desktops. Returns
// whether the line was taken; a refused one is traced.
(function () {
  if (typeof window === 'undefined') return;  // the threads' workers
  Module.pbScript = function (line) {
    if (!Module.calledRun || ABORT) return false;
    return Module.ccall('pb_web_script', 'number', ['string'], [String(line)]) === 0;
  };
})();

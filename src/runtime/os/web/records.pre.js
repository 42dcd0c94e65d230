// The records folder (RecordsFolder.h) on IndexedDB: mounted and filled from the database
// before main() runs, written back after each change. Loaded into the program's own script.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var mount = '/records';
  FS.mkdir(mount);
  FS.mount(IDBFS, {}, mount);
  addRunDependency('pb-records');
  FS.syncfs(true, function (error) {
    // A browser without IndexedDB (a private window in some) still runs, with records that
    // last as long as the page.
    if (error) err('records: not read from IndexedDB (' + error + ')');
    removeRunDependency('pb-records');
  });
});

(function () {
  var writing = false;
  var again = false;
  Module.pbPersistRecords = function () {
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    FS.syncfs(false, function (error) {
      writing = false;
      if (error) err('records: not written to IndexedDB (' + error + ')');
      if (again) {
        again = false;
        Module.pbPersistRecords();
      }
    });
  };
})();

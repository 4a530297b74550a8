// Runs before the game's main: the player's files live in IndexedDB, read into the
// /kerbside folder before main and copied back whenever the game saves.
Module.preRun = [].concat(Module.preRun || []);
Module.preRun.push(function () {
  FS.mkdirTree('/kerbside');
  FS.mount(IDBFS, {}, '/kerbside');
  addRunDependency('kerbside-device-files');
  FS.syncfs(true, function (error) {
    if (error) Module.printErr('kerbside: saved progress could not be read from this browser: ' + error);
    removeRunDependency('kerbside-device-files');
  });
});

(function () {
  var saving = false;
  var again = false;
  Module.kerbsideSaveToDevice = function () {
    if (saving) {
      again = true;
      return;
    }
    saving = true;
    FS.syncfs(false, function (error) {
      saving = false;
      if (error) Module.printErr('kerbside: progress could not be saved in this browser: ' + error);
      if (again) {
        again = false;
        Module.kerbsideSaveToDevice();
      }
    });
  };

  // A hidden tab gets no more frames and may be closed: pause and save now.
  function hidden(isHidden) {
    if (Module.calledRun && Module._kerbside_page_hidden) Module._kerbside_page_hidden(isHidden ? 1 : 0);
  }
  if (typeof document !== 'undefined') {
    document.addEventListener('visibilitychange', function () { hidden(document.hidden); });
    window.addEventListener('pagehide', function () { hidden(true); });
  }
})();

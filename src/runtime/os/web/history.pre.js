// The back gesture as the back key (BackButton.cpp): an entry of ours on top of the page's
// history, put back each time it is stepped off. Browsers skip entries a page adds before the
// user has touched it, so it is added at the first touch, click or key. When the program ends
// (the back key on home leaves), the page steps back past its own entries, out of the
// application; where there is nothing to go back to, it starts again rather than stay blank.
(function () {
  var guarded = false;
  function guard() {
    if (guarded || typeof window === 'undefined') return;
    guarded = true;
    history.pushState({ pbBack: true }, '');
  }
  if (typeof window === 'undefined') return;  // the threads' workers
  ['pointerdown', 'keydown'].forEach(function (name) {
    window.addEventListener(name, guard, { capture: true });
  });
  window.addEventListener('popstate', function () {
    if (!guarded || !Module.calledRun || ABORT) return;
    Module._pb_web_back();
    history.pushState({ pbBack: true }, '');
  });
  Module.pbLeave = function () {
    if (guarded) history.go(-2);
    else history.back();
    setTimeout(function () { location.reload(); }, 1000);
  };
})();

// The browser starts sound only after the person's first touch or key on the page (its autoplay
// rule). Until then the program waits at its loading screen (System.cpp asks), and once its
// loading is done it asks for that touch: the page shows its big round play button over the
// canvas (index.html). The first touch or key anywhere lets sound start: the audio context SDL
// made is resumed, the button goes and the console notes the moment.
(function () {
  if (typeof window === 'undefined') return;  // the threads' workers
  var unlocked = false;

  // The browser's own record of a touch or key on the page, where it keeps one: that is what
  // its autoplay rule follows. A touch counts when the finger lifts, a key when pressed.
  function activated() {
    var record = navigator.userActivation;
    return record ? record.hasBeenActive : true;
  }
  function onGesture() {
    if (unlocked || !activated()) return;
    unlocked = true;
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state !== 'running') context.resume().catch(function () {});
    var sign = document.getElementById('play');
    if (sign) sign.classList.add('hidden');
    console.log('picturebook: sound unlocked');
  }
  ['pointerdown', 'pointerup', 'touchend', 'mousedown', 'keydown', 'click'].forEach(function (name) {
    window.addEventListener(name, onGesture, { capture: true });
  });

  Module.pbSoundAwaitsGesture = function () {
    if (!unlocked && navigator.userActivation && navigator.userActivation.hasBeenActive) onGesture();
    return !unlocked;
  };
  Module.pbAskForGesture = function () {
    if (unlocked) return;
    var sign = document.getElementById('play');
    if (sign) sign.classList.remove('hidden');
    console.log('picturebook: waiting for the first touch');
  };
})();

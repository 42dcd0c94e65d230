// The browser starts sound only after the person's first touch or key on the page (its autoplay
// rule). Until then the program waits at its loading screen (System.cpp asks), and once its
// loading is done it asks for that touch: the page shows its big round play button over the
// canvas (index.html). The first touch or key anywhere lets sound start: the audio context SDL
// made is resumed, the button goes and the console notes the moment.
(function () {
  if (typeof window === 'undefined') return;  // the threads' workers
  var unlocked = false;

  // The events the browser takes for a person's activation of the page (its autoplay rule
  // follows them): a finger as it lifts, a mouse button as it goes down, a key but Escape and
  // the bare modifiers. The browser's sticky record of an activation is not asked: it may come
  // with the navigation that opened the page, before anyone touched it.
  var modifiers = ['Escape', 'Shift', 'Control', 'Alt', 'Meta', 'AltGraph', 'CapsLock'];
  function activates(e) {
    if (e.type === 'keydown') return modifiers.indexOf(e.key) < 0;
    if (e.type === 'pointerdown') return e.pointerType === 'mouse';
    return true;
  }
  function onGesture(e) {
    if (unlocked || !activates(e)) return;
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

  Module.pbSoundAwaitsGesture = function () { return !unlocked; };
  Module.pbAskForGesture = function () {
    if (unlocked) return;
    var sign = document.getElementById('play');
    if (sign) sign.classList.remove('hidden');
    console.log('picturebook: waiting for the first touch');
  };
})();

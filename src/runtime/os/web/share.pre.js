// Sharing from the page (WebShare.cpp): the system's share sheet where the browser offers one,
// otherwise the clipboard. Both answer later; a refusal (the person closed the sheet, the
// browser denied the clipboard) is written to the console, nothing is shown to the child.
// Both need the touch that asked for them to be recent, which a tap in the settings is.
(function () {
  if (typeof window === 'undefined') return;  // the threads' workers

  Module.pbHasShareSheet = function () {
    return typeof navigator.share === 'function' && window.isSecureContext;
  };

  // The old way, for a page without the clipboard API (an insecure address): a hidden text
  // area selected and copied.
  function copyBySelection(text) {
    var area = document.createElement('textarea');
    area.value = text;
    area.setAttribute('readonly', '');
    area.style.cssText = 'position:fixed;left:0;top:0;opacity:0;pointer-events:none';
    document.body.appendChild(area);
    area.select();
    var copied = false;
    try {
      copied = document.execCommand('copy');
    } catch (e) {
      copied = false;
    }
    area.remove();
    return copied;
  }

  Module.pbShare = function (text) {
    if (Module.pbHasShareSheet()) {
      navigator.share({ text: text }).catch(function (e) {
        // AbortError: the person closed the sheet, which is no failure.
        if (e.name !== 'AbortError') console.warn('picturebook: share failed (' + e + ')');
      });
      return true;
    }
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).catch(function (e) {
        if (!copyBySelection(text)) console.warn('picturebook: the text was not copied (' + e + ')');
      });
      return true;
    }
    return copyBySelection(text);
  };
})();

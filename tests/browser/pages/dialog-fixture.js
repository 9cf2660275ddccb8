// Stands in for what a consent platform's own script does on the fixture pages of its dialog
// (load it after record.js). The page reports "refused:HOW" when the dialog records a refusal,
// "api:CALL" when a page-world function of the platform is called, and "unlocked:CLASS" when a
// scroll-lock class leaves the root or body element.
(function () {
  "use strict";

  // Which variant of the dialog the page shows, from its "v" query parameter.
  window.variant = new URLSearchParams(location.search).get("v") || "";

  // Puts `name` on `element` and reports once it is taken off again, by whoever does it.
  window.lockScroll = function (element, name) {
    element.classList.add(name);
    var observer = new MutationObserver(function () {
      if (element.classList.contains(name)) return;
      observer.disconnect();
      report("unlocked:" + name);
    });
    observer.observe(element, {attributes: true, attributeFilter: ["class"]});
  };

  // What the platform does once the user refused: store the choice, hide the dialog.
  window.recordRefusal = function (how, cookie, dialog) {
    document.cookie = cookie + "; path=/";
    report("refused:" + how);
    if (dialog) dialog.style.display = "none";
  };
})();

// Reports what a consent fixture looks like once the userscript is done, judged the way a user
// would: whether the dialog still shows, whether the page scrolls, and the consent cookie the
// dialog's buttons set. Load it BEFORE record.js:
//   <script src="dialog-state.js" data-dialog="SELECTOR" data-cookie="NAME"></script>
// The test runner ends every run by setting data-sync on the root element; this observer is
// created before record.js's, so its "state:..." report reaches the server before the sync that
// the runner waits for.
// It also clears the cookie when the page loads: one browser serves every case, and a cookie
// left by an earlier case would make this one look answered.
(function () {
  "use strict";
  var script = document.currentScript;
  var dialog = script.getAttribute("data-dialog");
  var cookie = script.getAttribute("data-cookie") || "";
  if (cookie) document.cookie = cookie + "=; path=/; max-age=0";

  function shows(element) {
    for (var at = element; at; at = at.parentElement) {
      var style = getComputedStyle(at);
      if (style.display === "none" || style.visibility === "hidden") return false;
    }
    return element.getClientRects().length > 0;
  }

  function scrolls() {
    return [document.documentElement, document.body].every(function (element) {
      var overflow = getComputedStyle(element).overflowY;
      return overflow !== "hidden" && overflow !== "clip";
    });
  }

  function cookieValue() {
    var found = document.cookie.split("; ").filter(function (pair) {
      return pair.indexOf(cookie + "=") === 0;
    });
    return found.length ? decodeURIComponent(found[0].slice(cookie.length + 1)) : "(none)";
  }

  function state() {
    var shown = Array.prototype.some.call(document.querySelectorAll(dialog), shows);
    var parts = ["dialog=" + (shown ? "shown" : "gone"), "scroll=" + (scrolls() ? "free" : "locked")];
    if (cookie) parts.push(cookie + "=" + cookieValue());
    return "state:" + parts.join(" ");
  }

  new MutationObserver(function (records) {
    records.forEach(function (record) {
      if (record.attributeName === "data-sync" && window.report) window.report(state());
    });
  }).observe(document.documentElement, {attributes: true, attributeFilter: ["data-sync"]});
})();

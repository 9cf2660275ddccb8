// What the live-*.html pages share (load it after record.js). Every click in the page is
// reported, not only those on named elements: "click:NAME" for an element with data-name, also
// inside an open shadow root, and "click:TAG#ID "TEXT"" for any other element, so
// that a click nobody planned for shows. A link marked data-away leads to live-followed.html,
// which reports "followed:NAME" when the browser gets there; a click on it reports the same
// and stays on the page.
(function () {
  "use strict";
  var token = new URLSearchParams(location.search).get("t") || "";
  window.query = new URLSearchParams(location.search);

  document.addEventListener("click", function (event) {
    var path = event.composedPath ? event.composedPath() : [event.target];
    if (!path.length || path[0].nodeType !== 1) return;
    var named = null;
    for (var i = 0; i < path.length; i++) {
      if (path[i].nodeType === 1 && path[i].getAttribute("data-name")) { named = path[i]; break; }
    }
    // record.js reports a named element that the document sees as the target.
    var away = path.filter(function (node) {
      return node.nodeType === 1 && node.hasAttribute("data-away");
    })[0];
    if (away) {
      // Stands in for the other page, so that the test's page stays: it reports the same.
      event.preventDefault();
      report("followed:" + (away.getAttribute("data-name") || "unnamed"));
    }
    if (named === event.target) return;
    if (named) { report("click:" + named.getAttribute("data-name")); return; }
    var control = path[0].closest("button, a, input, [role=button], label") || path[0];
    report("click:" + control.tagName.toLowerCase() + (control.id ? "#" + control.id : "") + " \"" +
           (control.textContent || control.value || "").trim().slice(0, 40) + "\"");
  }, true);

  function pointAway() {
    Array.prototype.forEach.call(document.querySelectorAll("a[data-away]"), function (link) {
      link.href = "live-followed.html?t=" + encodeURIComponent(token) + "&from=" +
          encodeURIComponent(link.getAttribute("data-name") || "unnamed");
    });
  }
  document.addEventListener("DOMContentLoaded", pointAway);

  // What a site's own banner script does once the visitor refused or accepted: store it, close.
  window.storeChoice = function (value, banner) {
    document.cookie = "consent=" + value + "; path=/";
    report("stored:" + value);
    if (banner) banner.style.display = "none";
    document.documentElement.classList.remove("consent-open");
  };
})();

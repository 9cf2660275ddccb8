// Reports what happens to this page to the test server, one request at a time and in order:
// "loaded", "click:NAME" and "removed:NAME" for elements that carry data-name, and
// "attr:NAME=VALUE" when a data-* attribute of the root or body element changes.
// Scripts run by the browser's jseval live in another JavaScript world and cannot call these
// functions, but they share the DOM, so every effect they have shows up here.
(function () {
  "use strict";
  var token = new URLSearchParams(location.search).get("t") || "";
  var queue = Promise.resolve();

  function report(what) {
    queue = queue.then(function () {
      var url = "/event?t=" + encodeURIComponent(token) + "&e=" + encodeURIComponent(what);
      return fetch(url, {cache: "no-store"}).catch(function () {});
    });
  }
  window.report = report;

  function nameOf(node) {
    return node.nodeType === 1 ? node.getAttribute("data-name") : null;
  }

  function reportRemoved(node) {
    if (node.nodeType !== 1) return;
    var own = nameOf(node);
    if (own) report("removed:" + own);
    Array.prototype.forEach.call(node.querySelectorAll("[data-name]"), function (inner) {
      report("removed:" + inner.getAttribute("data-name"));
    });
  }

  document.addEventListener("click", function (event) {
    var name = nameOf(event.target);
    if (name) report("click:" + name);
  }, true);

  new MutationObserver(function (records) {
    records.forEach(function (record) {
      if (record.type === "attributes") {
        var target = record.target;
        if (target !== document.documentElement && target !== document.body) return;
        if (record.attributeName.indexOf("data-") !== 0) return;
        report("attr:" + record.attributeName + "=" + target.getAttribute(record.attributeName));
        return;
      }
      Array.prototype.forEach.call(record.removedNodes, reportRemoved);
    });
  }).observe(document.documentElement, {childList: true, subtree: true, attributes: true});

  // A checkbox keeps its aria-checked in step with its state, as consent dialogs do.
  document.addEventListener("change", function (event) {
    var box = event.target;
    if (box.type === "checkbox") box.setAttribute("aria-checked", String(box.checked));
  }, true);

  // Reports which named checkboxes are checked when a save button is pressed.
  window.reportSaved = function () {
    var on = Array.prototype.filter.call(
        document.querySelectorAll("input[type=checkbox][data-name]"),
        function (box) { return box.checked; }).map(nameOf);
    report("saved:on=" + on.join(","));
  };

  window.addEventListener("load", function () { report("loaded"); });
})();

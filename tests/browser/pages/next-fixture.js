// What the buttons of the next-*.html consent fixtures do, as far as the recognisers rely on it.
// Load it after dialog-state.js, whose data-dialog and data-cookie it reads:
//   decide(value)     stores the choice in the consent cookie, hides the dialog and releases the
//                     scroll lock (the class "locked" on the root and body elements);
//   saveFrom(root)    decides "on=" and the data-name of every enabled checkbox still checked
//                     in root (a selector), so "on=" is a refusal;
//   reveal(selector)  shows a second layer a moment after its button is pressed, as the real
//                     dialogs draw theirs;
//   layout(name)      whether the page's URL asks for that variant (?layout=NAME);
//   unnamedRemove(e)  takes a control out for a variant without record.js reporting it;
//   relabel(e, name, label, onclick)  turns a control into another in its place.
(function () {
  "use strict";
  var state = document.querySelector("script[data-dialog]");
  window.decide = function (value) {
    document.cookie = state.getAttribute("data-cookie") + "=" + value + "; path=/";
    Array.prototype.forEach.call(document.querySelectorAll(state.getAttribute("data-dialog")),
        function (element) { element.style.display = "none"; });
    document.documentElement.classList.remove("locked");
    document.body.classList.remove("locked");
  };
  window.saveFrom = function (root) {
    var on = Array.prototype.filter.call(
        document.querySelectorAll(root + " input[type=checkbox]"),
        function (box) { return box.checked && !box.disabled; });
    decide("on=" + on.map(function (box) { return box.getAttribute("data-name"); }).join(","));
  };
  window.reveal = function (selector) {
    setTimeout(function () { document.querySelector(selector).style.display = "block"; }, 150);
  };
  window.layout = function (name) {
    return new URLSearchParams(location.search).get("layout") === name;
  };
  window.unnamedRemove = function (element) {
    element.removeAttribute("data-name");
    Array.prototype.forEach.call(element.querySelectorAll("[data-name]"),
        function (inner) { inner.removeAttribute("data-name"); });
    element.remove();
  };
  window.relabel = function (element, name, label, onclick) {
    element.setAttribute("data-name", name);
    element.textContent = label;
    if (onclick) element.setAttribute("onclick", onclick); else element.removeAttribute("onclick");
  };
})();

// What the user sees of the page: one walk over the document, its open shadow roots and its
// same-origin frames, and one check, sees(), that every action asks before it touches an element.

// Bounds for a hostile page: elements one search visits in all its walks, ancestors looked at
// above one element (a deeper element counts as unseen), and characters of text read from one
// dialog.
const MAX_ELEMENTS = 40000;
const MAX_DEPTH = 1000;
const MAX_DIALOG_TEXT = 6000;

// What is left of the current search's element budget; newSearch() refills it.
let searchBudget = MAX_ELEMENTS;
function newSearch() { searchBudget = MAX_ELEMENTS; }

const elementClick = HTMLElement.prototype.click;
const elementRemove = Element.prototype.remove;

// The element's parent, across the boundary of a shadow root and of a frame.
function parentAcross(element) {
  if (element.parentElement) return element.parentElement;
  const root = element.getRootNode();
  if (root && root.host) return root.host;
  const view = element.ownerDocument && element.ownerDocument.defaultView;
  try {
    return view && view.frameElement ? view.frameElement : null;
  } catch (e) {
    return null;
  }
}

// Whether `inner` is `outer` or inside it, shadow roots and frames included.
function containsAcross(outer, inner) {
  let depth = 0;
  for (let node = inner; node && depth <= MAX_DEPTH * 4; node = parentAcross(node), ++depth) {
    if (node === outer) return true;
  }
  return false;
}

// Calls visit(element) for every element under `root` in tree order, descending into open
// shadow roots and same-origin frames, until visit returns true or the search's budget is spent.
function walk(root, visit) {
  const stack = [root];
  while (stack.length > 0 && searchBudget > 0) {
    const node = stack.pop();
    const isElement = node.nodeType === 1;
    if (isElement) {
      searchBudget -= 1;
      if (visit(node)) return;
    }
    const children = [];
    if (isElement && node.shadowRoot) children.push(node.shadowRoot);
    if (isElement && (node.localName === "iframe" || node.localName === "frame")) {
      let inner = null;
      try {
        inner = node.contentDocument;
      } catch (e) {
        inner = null;
      }
      if (inner && inner.documentElement) children.push(inner.documentElement);
    }
    for (let child = node.firstElementChild; child; child = child.nextElementSibling) {
      children.push(child);
    }
    for (let i = children.length - 1; i >= 0; i -= 1) stack.push(children[i]);
  }
}

function styleOf(element) {
  const view = element.ownerDocument.defaultView;
  return view ? view.getComputedStyle(element) : null;
}

// Why the user does not see `element` where it would be clicked, or "" when they do: it is in
// the page, has a box, is not hidden by a style anywhere up its tree, is not (nearly)
// transparent, lies inside the viewport, and nothing covers it at the point a click lands.
function whyUnseen(element) {
  if (!element || !element.isConnected) return "it is no longer in the page";
  const rect = element.getBoundingClientRect();
  if (rect.width < 1 || rect.height < 1) return "it has no box on screen";
  let opacity = 1;
  let depth = 0;
  for (let node = element; node; node = parentAcross(node)) {
    if (++depth > MAX_DEPTH) return "it is nested too deep to be checked";
    const style = styleOf(node);
    if (!style) return "it has no style";
    if (style.display === "none") return "a style hides it";
    opacity *= parseFloat(style.opacity);
    if (node.localName === "dialog" && !node.open) return "its dialog is closed";
  }
  const own = styleOf(element);
  if (own.visibility !== "visible") return "a style hides it";
  if (!(opacity >= 0.1)) return "it is transparent";
  return whyNotOnTop(element);
}

// Where in its own viewport a click on `element` lands, or null when no part of it is inside.
function clickPoint(element) {
  const view = element.ownerDocument.defaultView;
  const width = view.innerWidth;
  const height = view.innerHeight;
  const rects = element.getClientRects();
  for (let i = 0; i < rects.length && i < 8; i += 1) {
    const r = rects[i];
    const left = Math.max(r.left, 0);
    const right = Math.min(r.right, width);
    const top = Math.max(r.top, 0);
    const bottom = Math.min(r.bottom, height);
    if (right - left >= 1 && bottom - top >= 1) {
      return {x: (left + right) / 2, y: (top + bottom) / 2};
    }
  }
  return null;
}

function whyNotOnTop(element) {
  const point = clickPoint(element);
  if (!point) return "it is off screen";
  const root = element.getRootNode();
  const finder = typeof root.elementFromPoint === "function" ? root : element.ownerDocument;
  const hit = finder.elementFromPoint(point.x, point.y);
  // A hit on an ancestor: the element is cut off by a scrolled box around it, not covered.
  if (hit && hit !== element && containsAcross(hit, element)) return "it is scrolled out of view";
  if (!hit || !containsAcross(element, hit)) return "something else covers it";
  const view = element.ownerDocument.defaultView;
  let frame = null;
  try {
    frame = view.frameElement;
  } catch (e) {
    frame = null;
  }
  if (frame) {
    const why = whyUnseen(frame);
    if (why) return "its frame is not shown: " + why;
  }
  return "";
}

function sees(element) { return whyUnseen(element) === ""; }

// Whether the element has a box and no style hides it, whether or not something covers it: a
// dialog counts as shown when only part of it is in view.
function isShown(element) {
  if (!element.isConnected) return false;
  const rect = element.getBoundingClientRect();
  if (rect.width < 1 || rect.height < 1) return false;
  let depth = 0;
  for (let node = element; node; node = parentAcross(node)) {
    if (++depth > MAX_DEPTH) return false;
    const style = styleOf(node);
    if (!style || style.display === "none") return false;
    if (parseFloat(style.opacity) < 0.1) return false;
    if (node.localName === "dialog" && !node.open) return false;
  }
  return styleOf(element).visibility === "visible";
}

// The text of an element as the user reads it, at most `limit` characters.
function shownText(element, limit) {
  const raw = element.textContent || "";
  if (raw.length > limit * 4) return null;
  let text = typeof element.innerText === "string" ? element.innerText : raw;
  if (element.shadowRoot) text += " " + (element.shadowRoot.textContent || "");
  return text.length > limit ? null : text;
}

// The label of a control as the user reads it: its text, else an input's value, else its
// aria-label or title (a button that shows only an icon).
function labelOf(control) {
  let text = (control.innerText || "").trim();
  if (!text && control.localName === "input") text = (control.value || "").trim();
  if (!text) text = (control.getAttribute("aria-label") || "").trim();
  if (!text) text = (control.getAttribute("title") || "").trim();
  return text;
}

// A label as a message shows it: blanks collapsed, at most 60 characters, and without the
// angle brackets that would make the browser's message area read it as markup.
function shownLabel(label) {
  let text = label.replace(/\s+/g, " ").trim().replace(/</g, "‹").replace(/>/g, "›");
  const chars = Array.from(text);
  if (chars.length > 60) text = chars.slice(0, 59).join("") + "…";
  return text;
}

function clickElement(element) { elementClick.call(element); }
function removeElement(element) { elementRemove.call(element); }

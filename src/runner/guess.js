// The live heuristic: finds the consent dialog the user sees, and the control that refuses it.
//
// A dialog is a shown overlay (fixed or sticky, a <dialog>, role dialog or alertdialog,
// aria-modal), or a banner in the page's flow whose id or class names consent, whose text is
// about cookies or consent. Its controls are told apart by their whole
// label: a refusal of the phrase tables, a settings control, an accept, a dismiss, a save. What
// it clicks must pass mayClick() and sees(); nothing else is ever clicked.

const CONTROLS_SELECTOR =
    "button, a, input[type=button], input[type=submit], [role=button], [role=link]";
const SWITCH_SELECTOR = "input[type=checkbox], [role=switch], [role=checkbox]";
const EDITOR_SELECTOR =
    "[contenteditable=''], [contenteditable=true i], [role=textbox], .ProseMirror, .ql-editor, " +
    ".CodeMirror, .cm-editor, .monaco-editor, .ace_editor, .tox, .cke, .mce-content-body";
const NAME_WORDS = ["cookie", "consent", "gdpr", "rgpd", "dsgvo"];
const STRENGTH_RANK = {weak: 0, strong: 1, explicit: 2};
// Elements looked at as dialogs, at most, in one search; an element named for consent that is not
// an overlay must have no more text than a banner has.
const MAX_CANDIDATES = 300;
const MAX_BANNER_TEXT = 4096;


function isOverlay(element) {
  const style = styleOf(element);
  if (!style) return false;
  if (style.position === "fixed" || style.position === "sticky") return true;
  if (element.localName === "dialog") return element.open;
  const role = element.getAttribute("role");
  return role === "dialog" || role === "alertdialog" ||
         element.getAttribute("aria-modal") === "true";
}

// Whether the element's id, class or aria-label names cookies or consent ("cmp" only as a word
// of its own, since site frameworks begin component classes with "cmp-").
function isNamedForConsent(element) {
  const names = ((element.id || "") + " " + (element.getAttribute("class") || "") + " " +
                 (element.getAttribute("aria-label") || "")).toLowerCase();
  if (NAME_WORDS.some((word) => names.includes(word))) return true;
  return /(^|[\s_])cmp([\s_]|$)/.test(names);
}

// Every control inside `dialog`, its open shadow roots included, in tree order.
function controlsIn(dialog) {
  const found = [];
  walk(dialog, (element) => {
    if (element !== dialog && element.matches(CONTROLS_SELECTOR)) found.push(element);
    return false;
  });
  return found;
}

function closestAcross(element, selector) {
  let depth = 0;
  for (let node = element; node && depth <= MAX_DEPTH * 4; node = parentAcross(node), ++depth) {
    if (node.nodeType === 1 && node.matches(selector)) return node;
  }
  return null;
}

// Where a link leads: "" for this page (an anchor, a script link, or this page with another
// query), else the reason not to follow it.
function whyLinkLeaves(anchor) {
  if (!anchor.hasAttribute("href")) return "";
  const href = anchor.getAttribute("href").trim();
  if (href === "" || href.startsWith("#")) return "";
  let target;
  try {
    target = new URL(href, anchor.baseURI);
  } catch (e) {
    return "its link cannot be read";
  }
  if (target.protocol === "javascript:") return "";
  const here = new URL(anchor.ownerDocument.URL);
  const targetWindow = (anchor.getAttribute("target") || "").toLowerCase();
  if (targetWindow !== "" && targetWindow !== "_self") return "it opens another window";
  if (target.origin !== here.origin || target.pathname !== here.pathname) {
    return "it links to another page";
  }
  return "";
}

// Whether `dialog` is a widget of an editor: it shares an ancestor below <body> with a shown
// editing host (a review panel beside the document it reviews). A page whose only such ancestor
// is <body> is not an editor for that.
function isEditorWidget(dialog) {
  const doc = dialog.ownerDocument;
  let depth = 0;
  for (let node = parentAcross(dialog); node && depth < MAX_DEPTH; node = parentAcross(node)) {
    depth += 1;
    if (node === doc.body || node === doc.documentElement || node.ownerDocument !== doc) break;
    const hosts = node.querySelectorAll("[contenteditable]");
    for (let i = 0; i < hosts.length && i < 20; i += 1) {
      if (hosts[i].isContentEditable && !containsAcross(dialog, hosts[i]) && isShown(hosts[i])) {
        return true;
      }
    }
  }
  return false;
}

// Why the live heuristic must not click `control` of `dialog`, or "".
function whyNotClickable(control, dialog) {
  if (control.isContentEditable || dialog.isContentEditable ||
      closestAcross(control, EDITOR_SELECTOR) || closestAcross(dialog, EDITOR_SELECTOR) ||
      isEditorWidget(dialog)) {
    return "it is part of an editor";
  }
  const form = control.form || closestAcross(control, "form");
  if (form) {
    if (!containsAcross(dialog, form)) return "it belongs to a form outside the dialog";
    const submits = (control.localName === "button" && (control.type || "submit") === "submit") ||
                    (control.localName === "input" && control.type === "submit");
    if (submits && (form.method || "").toLowerCase() === "post") return "it submits a form";
    if (submits && form.hasAttribute("action")) {
      const fake = form.ownerDocument.createElement("a");
      fake.setAttribute("href", form.getAttribute("action"));
      if (whyLinkLeaves(fake)) return "it submits a form to another page";
    }
  }
  const anchor = closestAcross(control, "a[href]");
  if (anchor) {
    const why = whyLinkLeaves(anchor);
    if (why) return why;
  }
  return whyUnseen(control);
}

// What a label is: {kind: "refusal", match} or {kind: "settings" | "accept" | "dismiss" |
// "save"}, or null.
function kindOf(label) {
  if (!label) return null;
  const match = refusalOf(label);
  if (match) return {kind: "refusal", match: match};
  const kind = controlKindOf(label);
  return kind ? {kind: kind} : null;
}

// Whether the element may be a consent dialog: an overlay, or an element named for consent that
// sits in the page's flow (a banner at the top of the page), which must then be as short as a
// banner.
function candidateLimit(element) {
  if (isOverlay(element)) return MAX_DIALOG_TEXT;
  return isNamedForConsent(element) ? MAX_BANNER_TEXT : 0;
}

// The consent dialogs the user sees, innermost first, each with its controls sorted by kind:
// {element, named, words, refusals, settings, accepts, dismisses, saves}. `trusted` elements
// (a layer the runner itself opened) count as named for consent. `among`, where given, holds the
// elements to look at, in tree order, instead of the whole page.
function findDialogs(trusted, among) {
  newSearch();
  const candidates = [];
  const consider = (element) => {
    const limit = candidateLimit(element);
    if (limit > 0) candidates.push({element: element, limit: limit});
    return candidates.length >= MAX_CANDIDATES;
  };
  if (among) among.some(consider);
  else walk(document.documentElement, consider);
  const dialogs = [];
  const owned = new Set();
  for (let i = candidates.length - 1; i >= 0; i -= 1) {
    const element = candidates[i].element;
    if (!isShown(element)) continue;
    const text = shownText(element, candidates[i].limit);
    if (text === null) continue;
    const words = consentWordsIn(text);
    const named = isNamedForConsent(element) || Boolean(trusted && trusted.has(element));
    // The C++ heuristic's rule (text.js): a bare verb ("Decline") counts only in a dialog named
    // for consent, "Reject all" where it speaks of consent or of cookies and privacy together,
    // wording that names cookies or consent wherever it speaks of either.
    const weakest = weakestRefusalIn(words, named);
    if (weakest === null) continue;
    const dialog = {element: element, named: named, words: words, refusals: [], settings: [],
                    accepts: [], dismisses: [], saves: [], refusalLike: 0, others: 0};
    for (const control of controlsIn(element)) {
      if (owned.has(control)) continue;
      owned.add(control);
      const label = labelOf(control);
      const kind = kindOf(label);
      if (!kind) {
        if (!control.matches("a[href]") && isShown(control)) dialog.others += 1;
        continue;
      }
      const entry = {control: control, label: label, match: kind.match};
      if (kind.kind === "refusal") {
        dialog.refusalLike += 1;
        if (STRENGTH_RANK[kind.match.strength] >= STRENGTH_RANK[weakest]) {
          dialog.refusals.push(entry);
        }
      } else if (kind.kind === "settings") dialog.settings.push(entry);
      else if (kind.kind === "accept") dialog.accepts.push(entry);
      else if (kind.kind === "dismiss") dialog.dismisses.push(entry);
      else dialog.saves.push(entry);
    }
    dialogs.push(dialog);
  }
  return dialogs;
}

// Whether the element is an overlay or inside one.
function isInOverlay(element) {
  let depth = 0;
  for (let node = element; node && depth < MAX_DEPTH; node = parentAcross(node), ++depth) {
    if (isOverlay(node)) return true;
  }
  return false;
}

// The first entry the user can click, the strongest refusal first; null when none. A control
// of an overlay that lies below its visible part is scrolled into view first, as the user would
// scroll the dialog: the overlay stays where it is, so only the dialog's own content moves. A
// banner in the page's flow is never scrolled to.
function clickable(entries, dialog) {
  const sorted = entries.slice().sort((a, b) =>
      (b.match ? STRENGTH_RANK[b.match.strength] : 0) -
      (a.match ? STRENGTH_RANK[a.match.strength] : 0));
  for (const entry of sorted) {
    let why = whyNotClickable(entry.control, dialog.element);
    const outOfView = why === "it is off screen" || why === "it is scrolled out of view";
    if (outOfView && isInOverlay(dialog.element) && isShown(entry.control)) {
      entry.control.scrollIntoView({block: "nearest", inline: "nearest"});
      why = whyNotClickable(entry.control, dialog.element);
    }
    if (!why) return entry;
  }
  return null;
}

// The plan for the page as it is now: the first dialog, in order of what can be done, with
// a refusal the user can click, else a settings control, else an informational notice's
// dismiss control, else a notice whose only control accepts (to hide). Null when none.
function choosePlan(trusted, among) {
  const dialogs = findDialogs(trusted, among);
  const plans = [];
  for (const dialog of dialogs) {
    const refusal = clickable(dialog.refusals, dialog);
    if (refusal) {
      plans.push({rank: 4, kind: "refuse", dialog: dialog, entry: refusal});
      continue;
    }
    if (dialog.refusalLike > 0) continue;
    const settings = clickable(dialog.settings, dialog);
    if (settings && dialog.accepts.length > 0) {
      plans.push({rank: 3, kind: "settings", dialog: dialog, entry: settings});
      continue;
    }
    // A notice: about cookies, and every button it has either accepts or dismisses it. A dialog
    // with any other button (a meeting's "Tentative", an editor's) is not one.
    if (dialog.settings.length > 0 || dialog.others > 0 || !dialog.words.cookie) continue;
    const dismiss = clickable(dialog.dismisses, dialog);
    if (dismiss && dialog.accepts.length === 0) {
      plans.push({rank: 2, kind: "dismiss", dialog: dialog, entry: dismiss});
    } else if (dialog.accepts.length > 0 && isShown(dialog.element)) {
      plans.push({rank: 1, kind: "hide", dialog: dialog, entry: null});
    }
  }
  plans.sort((a, b) => b.rank - a.rank);
  return plans.length > 0 ? plans[0] : null;
}

// The second layer that a settings click opened: a refusal there, or the switches that are on
// and a save control. Null while neither is shown.
function chooseSecondLayer(trusted) {
  for (const dialog of findDialogs(trusted)) {
    const refusal = clickable(dialog.refusals, dialog);
    if (refusal) return {kind: "refuse", dialog: dialog, entry: refusal};
  }
  for (const dialog of findDialogs(trusted)) {
    const save = clickable(dialog.saves, dialog);
    if (save) return {kind: "save", dialog: dialog, entry: save};
  }
  return null;
}

// The switches of a settings layer that are on and can be switched off, each as the element to
// click (the switch itself, or the label the user sees for it); null when one that is on cannot
// be reached, so that nothing is saved half-refused.
function switchesToTurnOff(dialog) {
  const found = [];
  let reachable = true;
  newSearch();
  walk(dialog.element, (element) => {
    if (!element.matches(SWITCH_SELECTOR)) return false;
    const on = element.localName === "input" ? element.checked
                                             : element.getAttribute("aria-checked") === "true";
    const disabled = element.disabled || element.getAttribute("aria-disabled") === "true";
    if (!on || disabled) return false;
    if (!whyNotClickable(element, dialog.element)) {
      found.push({target: element, input: element});
      return false;
    }
    const labels = element.labels ? Array.from(element.labels) : [];
    const label = labels.find((l) => !whyNotClickable(l, dialog.element));
    if (label) found.push({target: label, input: element});
    else reachable = false;
    return !reachable;
  });
  return reachable ? found : null;
}

function isOn(element) {
  return element.localName === "input" ? element.checked
                                       : element.getAttribute("aria-checked") === "true";
}

const GUESSED = " (guessed; a rule file makes it exact)";

function quoted(label) { return "\"" + shownLabel(label) + "\""; }

// The guess: refuses on the first layer, or opens the settings and refuses there, or deals
// with a notice that offers no refusal; calls finish(message) when done.
function guessPlan(run, task, finish) {
  const plan = choosePlan(null);
  if (!plan) {
    finish(CANNOT_BLOCK);
    return;
  }
  const dialog = plan.dialog.element;
  if (plan.kind === "refuse" || plan.kind === "dismiss") {
    const why = doStep(run, {kind: "click", dialog: dialog, target: plan.entry.control,
                             label: plan.entry.label});
    if (why) {
      finish("Did not click " + quoted(plan.entry.label) + ": " + why + "; nothing was done");
    } else if (plan.kind === "refuse") {
      finish("Refused cookies: clicked " + quoted(plan.entry.label) + GUESSED);
    } else {
      finish("Dismissed the cookie notice: clicked " + quoted(plan.entry.label) +
             ", it offers no refusal" + GUESSED);
    }
    return;
  }
  if (plan.kind === "hide") {
    doStep(run, {kind: "hide", dialog: dialog});
    doStep(run, {kind: "unlock", dialog: dialog});
    finish("Hid the cookie notice" + (run.backdrop ? " and its backdrop" : "") +
           ": it offers no refusal, and accepting is not refusing" + GUESSED);
    return;
  }
  const opened = plan.entry.label;
  const why = doStep(run, {kind: "click", dialog: dialog, target: plan.entry.control,
                           label: opened});
  if (why) {
    finish("Did not click " + quoted(opened) + ": " + why + "; nothing was done");
    return;
  }
  // Whatever is shown from now on, and was not before, was opened by the settings click: it is
  // the dialog's own.
  const before = new Set();
  newSearch();
  walk(document.documentElement, (element) => {
    if (candidateLimit(element) > 0 && isShown(element)) before.add(element);
    return before.size >= MAX_CANDIDATES;
  });
  const trusted = {has: (element) => !before.has(element) || element === dialog};
  const budget = Math.max(0, Math.min(Number(task.budget) || 0, 5000) - (Date.now() - run.started));
  waitFor(run, () => chooseSecondLayer(trusted), budget, (layer) => {
    const start = "Opened the cookie settings with " + quoted(opened);
    if (!layer) {
      finish(start + " but found no refusal there in time; nothing more was done");
      return;
    }
    if (layer.kind === "refuse") {
      const whyNot = doStep(run, {kind: "click", dialog: layer.dialog.element,
                                  target: layer.entry.control, label: layer.entry.label});
      finish(whyNot ? start + " but did not click " + quoted(layer.entry.label) + ": " + whyNot
                    : "Refused cookies: clicked " + quoted(opened) + ", then " +
                          quoted(layer.entry.label) + GUESSED);
      return;
    }
    const switches = switchesToTurnOff(layer.dialog);
    if (!switches) {
      finish(start + " but a choice there that is on cannot be switched off; nothing more " +
             "was done");
      return;
    }
    for (const item of switches) {
      doStep(run, {kind: "click", dialog: layer.dialog.element, target: item.target,
                   label: "switch"});
      if (isOn(item.input)) {
        finish(start + " but a choice there did not switch off; nothing was saved");
        return;
      }
    }
    const whyNot = doStep(run, {kind: "click", dialog: layer.dialog.element,
                                target: layer.entry.control, label: layer.entry.label});
    const count = switches.length === 1 ? "1 choice" : switches.length + " choices";
    finish(whyNot ? start + " and switched off " + count + " but did not click " +
                        quoted(layer.entry.label) + ": " + whyNot
                  : "Refused cookies: clicked " + quoted(opened) + ", switched off " + count +
                        " and clicked " + quoted(layer.entry.label) + GUESSED);
  });
}

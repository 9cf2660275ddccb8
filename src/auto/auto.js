// The automatic mode's driver. qutebrowser runs this script in every page and frame once the
// document is parsed, in its jseval world: the page shares the DOM but cannot see or change
// anything here. It looks for a shown consent dialog in the order the userscript asks (a rule
// file for the host, the catalogue, the blocklist, the heuristic), acts on it once, and keeps
// watching for a bounded time after load and after each navigation within the page.
//
// What it never does: act twice in one round (the page's load, or a navigation within it) or on
// a dialog it has handled before, click what the user does not see, act on a host that
// automatic.txt excludes, store anything, or reach the network.

const LOG_PREFIX = "[decline-cookies]";
// How long a round watches for a dialog; changes are looked at no more often than CHECK_GAP_MS.
const WATCH_MS = 15000;
const CHECK_GAP_MS = 300;
// Actions on one document, whatever the page does.
const MAX_ACTS = 4;
// How long a step after a pause waits for its target to be shown (the next layer).
const NEXT_LAYER_MS = 3000;
// After a click or a history change, when to look whether the page navigated.
const NAVIGATION_LOOK_MS = 700;
// How long the page's locks wait for a frame's dialog to be answered.
const PENDING_MS = 120000;
// A rule file's pause, at most.
const MAX_PAUSE_MS = 10000;
// Where on the screen the driver looks for an overlay or a banner, as fractions of the window.
const HIT_POINTS = [[0.5, 0.5], [0.5, 0.92], [0.5, 0.08], [0.5, 0.98], [0.5, 0.02],
                    [0.08, 0.92], [0.92, 0.92], [0.08, 0.08], [0.92, 0.08], [0.25, 0.75],
                    [0.75, 0.75], [0.25, 0.25], [0.75, 0.25], [0.08, 0.5], [0.92, 0.5]];
// The first stage, which decides whether the blocklist and the heuristic look at all (hit tests
// cost milliseconds each on a large page): elements whose id, class or label names consent, and
// overlays (a dialog, fixed or sticky) whose text speaks of cookies, consent or privacy. Of the
// whole page it reads only what one selector query of overlays and the body's first and last
// children (and theirs) give; of a change, the elements the change touched, their ancestors and
// what they hold. A banner deep in the page as it loads, neither marked as a dialog nor fixed in
// its markup, is seen once the page shows it by a change.
const OVERLAY_SELECTOR = "dialog[open], [role=dialog], [role=alertdialog], [aria-modal=true], " +
                         "[style*=fixed i], [style*=sticky i]";
// How much of an overlay's text the first stage reads, and how many overlays of a query.
const FIRST_LOOK_TEXT = 8192;
const FIRST_LOOK_OVERLAYS = 20;
// The body's first and last children looked at (and as many of each one's own ends).
const EDGE_CHILDREN = 8;
// Elements a change touched, kept for the next look; beyond that the whole page is looked at.
const MAX_CHANGED = 256;
// How long a look waits for the page's next paint, at most.
const PAINT_WAIT_MS = 1000;

const consoleInfo = console.info.bind(console);
const evaluate = eval;

function say(text) { consoleInfo(LOG_PREFIX + " " + text); }

function pageKey() { return location.href.split("#")[0]; }

// Whether `host` is `name` or a subdomain of it.
function hostIsUnder(host, name) {
  return host === name || host.endsWith("." + name);
}

// Whether automatic.txt excludes this document's host or the host of a page it is framed in.
function isExcluded() {
  const hosts = [location.hostname];
  const ancestors = location.ancestorOrigins;
  for (let i = 0; ancestors && i < ancestors.length; i += 1) {
    try {
      hosts.push(new URL(ancestors[i]).hostname);
    } catch (e) {
      // An opaque origin names no host.
    }
  }
  return AUTO.excluded.some((name) => hosts.some((host) => host && hostIsUnder(host, name)));
}

// The first rule file whose name ends the host, as the userscript picks one.
function ruleFor(host) {
  if (!host) return null;
  return AUTO.rules.find((rule) => host.endsWith(rule.stem)) || null;
}

function queryAll(root, selector) {
  try {
    return root.querySelectorAll(selector);
  } catch (e) {
    return [];
  }
}

function queryFirst(root, selector) {
  try {
    return root.querySelector(selector);
  } catch (e) {
    return null;
  }
}

// Whether `element` or an ancestor carries the recogniser's mark of an answered dialog.
function isMarkedHidden(entry, element) {
  if (!entry.hidden) return false;
  try {
    return element.closest(entry.hidden) !== null;
  } catch (e) {
    return false;
  }
}

// The first element matching `selector` that is shown and not marked as answered.
function firstShown(entry, selector) {
  for (const element of queryAll(document, selector)) {
    if (isShown(element) && !isMarkedHidden(entry, element)) return element;
  }
  return null;
}

function choosePlanOf(entry) {
  for (const plan of entry.plans) {
    if (!plan.when || firstShown(entry, plan.when)) return plan;
  }
  return null;
}

const SHOW_TEXT = 4;
const textSubstring = CharacterData.prototype.substringData;

// The start of the element's text, at most `limit` characters, read node by node so that a
// large element costs no more than its start.
function textStart(element, limit) {
  const walker = document.createTreeWalker(element, SHOW_TEXT);
  let text = "";
  while (text.length < limit && walker.nextNode()) {
    const node = walker.currentNode;
    if (node.nodeType === Node.TEXT_NODE) text += textSubstring.call(node, 0, limit - text.length);
  }
  return text;
}

// Whether the start of the element's text names cookies, consent or privacy.
function speaksOfConsent(element) {
  const words = consentWordsIn(textStart(element, FIRST_LOOK_TEXT));
  return words.cookie !== "" || words.consent !== "" || words.privacy !== "";
}

function isFixedOrSticky(element) {
  const style = styleOf(element);
  return Boolean(style) && (style.position === "fixed" || style.position === "sticky");
}

// The first and last `count` element children of `element`.
function endChildren(element, count) {
  const children = element.children;
  const found = [];
  for (let i = 0; i < children.length && i < count; i += 1) found.push(children[i]);
  for (let i = Math.max(count, children.length - count); i < children.length; i += 1) {
    found.push(children[i]);
  }
  return found;
}

// The elements under the points of the screen where dialogs and banners sit, with their
// ancestors, in tree order: what the blocklist and the heuristic look at, instead of the whole
// page.
function elementsOnScreen() {
  const found = new Set();
  const width = window.innerWidth;
  const height = window.innerHeight;
  for (const [x, y] of HIT_POINTS) {
    let element = document.elementFromPoint(x * width, y * height);
    for (; element && element !== document.body && element !== document.documentElement;
         element = element.parentElement) {
      if (found.has(element)) break;
      found.add(element);
    }
  }
  return Array.from(found).sort((a, b) =>
      a.compareDocumentPosition(b) & Node.DOCUMENT_POSITION_FOLLOWING ? -1 : 1);
}

// Labels of what a plan touched, for the console.
function described(element) {
  const label = element ? shownLabel(labelOf(element)) : "";
  return label ? "\"" + label + "\"" : "<" + (element ? element.localName : "?") + ">";
}

// Carries out `steps` in order, calling done(log) at the end: a click only where the user sees
// its target; a step whose target is missing does nothing, and the next still runs. After a
// pause, the next step waits for its target to be shown, for NEXT_LAYER_MS at most.
function runSteps(steps, done) {
  const run = {actions: [], cancels: [], hidden: false, unlocked: false};
  const notes = [];
  let index = 0;
  let afterPause = false;
  function next() {
    while (index < steps.length) {
      const step = steps[index];
      index += 1;
      if (step.kind === "pause") {
        afterPause = true;
        setTimeout(next, Math.min(Number(step.ms) || 0, MAX_PAUSE_MS));
        return;
      }
      if (afterPause && step.target && (step.kind === "click" || step.kind === "shadowClick")) {
        afterPause = false;
        waitFor(run, () => targetOf(step), NEXT_LAYER_MS, () => {
          if (!doOne(step)) {
            finish();
            return;
          }
          next();
        });
        return;
      }
      afterPause = false;
      if (!doOne(step)) break;
    }
    finish();
  }
  let finished = false;
  function finish() {
    if (finished) return;
    finished = true;
    for (const cancel of run.cancels) cancel();
    done(notes);
  }
  // Does one step; false when the plan must stop here.
  function doOne(step) {
    try {
      return STEP_KINDS[step.kind](step, notes);
    } catch (error) {
      notes.push(step.kind + " failed: " + String(error && error.message || error));
      return false;
    }
  }
  next();
}

// The element a click step would click, when the user sees it.
function targetOf(step) {
  let element = null;
  if (step.kind === "shadowClick") {
    const host = queryFirst(document, step.target);
    element = host && host.shadowRoot ? queryFirst(host.shadowRoot, step.inner) : null;
  } else {
    element = queryFirst(document, step.target);
  }
  return element && sees(element) ? element : null;
}

function isChecked(element) {
  return element.localName === "input" ? element.checked
                                       : element.getAttribute("aria-checked") === "true";
}

// One function per kind of step, for the catalogue's plans and the rule files' commands; each
// returns false when the plan must not go on.
const STEP_KINDS = {
  click(step, notes) {
    const element = queryFirst(document, step.target);
    if (!element) return true;
    const why = whyUnseen(element);
    if (why) {
      notes.push("did not click " + described(element) + ": " + why);
      return true;
    }
    clickElement(element);
    notes.push("clicked " + described(element));
    return true;
  },
  // Switches: each is clicked where the user sees it or its label; one that stays on stops the
  // plan before anything is saved.
  clickAll(step, notes) {
    let count = 0;
    for (const element of Array.from(queryAll(document, step.target))) {
      let target = sees(element) ? element : null;
      if (!target && element.labels) target = Array.from(element.labels).find(sees) || null;
      if (!target && element.parentElement && sees(element.parentElement)) {
        target = element.parentElement;
      }
      if (!target) continue;
      const wasOn = isChecked(element);
      clickElement(target);
      count += 1;
      if (wasOn && isChecked(element)) {
        notes.push("a switch did not turn off; nothing more was done");
        return false;
      }
    }
    if (count > 0) notes.push("switched " + count + (count === 1 ? " choice" : " choices"));
    return true;
  },
  remove(step, notes) {
    const element = queryFirst(document, step.target);
    if (element) {
      removeElement(element);
      notes.push("removed <" + element.localName + ">");
    }
    return true;
  },
  removeAll(step, notes) {
    const all = Array.from(queryAll(document, step.target));
    for (const element of all) removeElement(element);
    if (all.length > 0) notes.push("removed " + all.length + " of " + step.target);
    return true;
  },
  script(step) {
    CATALOGUE_SCRIPTS[step.script]();
    return true;
  },
  // The page's own functions live in its world, which a script element reaches.
  pageScript(step, notes) {
    const script = document.createElement("script");
    script.textContent = step.target;
    (document.head || document.documentElement).appendChild(script);
    removeElement(script);
    notes.push("called the page's own refusal");
    return true;
  },
  shadowClick(step, notes) {
    const host = queryFirst(document, step.target);
    const element = host && host.shadowRoot ? queryFirst(host.shadowRoot, step.inner) : null;
    if (!element) return true;
    const why = whyUnseen(element);
    if (why) {
      notes.push("did not click " + described(element) + ": " + why);
      return true;
    }
    clickElement(element);
    notes.push("clicked " + described(element));
    return true;
  },
  shadowRemove(step) {
    const host = queryFirst(document, step.target);
    const element = host && host.shadowRoot ? queryFirst(host.shadowRoot, step.inner) : null;
    if (element) removeElement(element);
    return true;
  },
  // A rule file's <js source>: the user's own code, run in this world as the key press runs it.
  js(step, notes) {
    try {
      evaluate(step.source);
    } catch (error) {
      notes.push("its script failed: " + String(error && error.message || error));
    }
    return true;
  },
  // What the key press would show in the message area goes to the console, with the notes.
  message(step, notes) {
    notes.push("its message: " + step.target);
    return true;
  },
  debug(step) {
    say("rule file says (" + step.level + "): " + step.text);
    return true;
  },
};

// A selector list cut at its top-level commas.
function selectorParts(list) {
  const parts = [];
  let depth = 0;
  let quote = "";
  let start = 0;
  for (let i = 0; i < list.length; i += 1) {
    const c = list[i];
    if (c === "\\") {
      i += 1;
    } else if (quote) {
      if (c === quote) quote = "";
    } else if (c === "\"" || c === "'") {
      quote = c;
    } else if (c === "(" || c === "[") {
      depth += 1;
    } else if (c === ")" || c === "]") {
      depth -= 1;
    } else if (c === "," && depth === 0) {
      parts.push(list.slice(start, i).trim());
      start = i + 1;
    }
  }
  parts.push(list.slice(start).trim());
  return parts.filter((part) => part !== "");
}

// The catalogue as the page's engine takes it: entries whose selectors it cannot read are left
// out. Whether any entry can match is asked of the whole page one selector at a time: the
// engine finds a selector that ends in an id through its table of ids, and one simple selector
// costs a page less than the whole list, which it tries on every element.
function prepareCatalogue(entries) {
  const usable = entries.filter((entry) => {
    try {
      document.createDocumentFragment().querySelector(entry.detect || "*");
      if (entry.hidden) document.createDocumentFragment().querySelector(entry.hidden);
      return true;
    } catch (e) {
      return false;
    }
  });
  const detects = usable.filter((entry) => entry.detect).map((entry) => entry.detect);
  const any = detects.join(", ");
  return {entries: usable, any: any, parts: any ? selectorParts(any) : []};
}

function main() {
  if (!document.documentElement) return;
  // qutebrowser's wrapper hands this script a stand-in for `window`; its `self` is the window.
  const inFrame = window.self !== window.top;
  if (isExcluded()) {
    if (!inFrame) say("off on " + location.hostname + ": automatic.txt excludes it");
    return;
  }
  const rule = ruleFor(location.hostname);
  const catalogue = prepareCatalogue(AUTO.catalogue);
  const frames = prepareCatalogue(AUTO.frames.map((frame) => frame.inside));
  const frameOf = new Map(AUTO.frames.map((frame) => [frame.top, frame.frame]));
  const blockedIds = new Set(AUTO.ids);
  const blockedClasses = new Set(AUTO.classes);
  const handled = new WeakSet();
  // Selectors of the first stage; html and body are left out, since sites mark them while a
  // banner is shown and a page's whole text is not what a first look reads.
  const markedSelector = NAME_WORDS.concat(["cmp"]).map((word) =>
      ["id", "class", "aria-label"].map((name) => "[" + name + "*=" + word + " i]" +
                                                  ":not(html):not(body)").join(", ")).join(", ");
  // What changed since the last look; `broad` when the whole page is to be looked at (a round's
  // start, a style sheet put in, more changes than are kept).
  let changed = new Set();
  let broad = true;
  let acts = 0;
  let busy = false;
  let round = null;
  let pending = null;
  let timer = null;
  let lastCheck = 0;
  let observer = null;

  function isHandled(element) {
    for (let node = element; node; node = parentAcross(node)) {
      if (handled.has(node)) return true;
    }
    return false;
  }

  function startRound() {
    round = {key: pageKey(), started: Date.now(), acted: false};
    broad = true;
    if (!observer) {
      observer = new MutationObserver(noteChanges);
      observer.observe(document, {childList: true, subtree: true, attributes: true,
                                  attributeFilter: ["class", "style", "hidden", "open",
                                                    "aria-hidden", "aria-modal", "role"]});
    }
    schedule();
  }

  function stopWatching() {
    if (observer) observer.disconnect();
    observer = null;
    clearTimeout(timer);
    timer = null;
  }

  // Calls `then` once the page has painted its next frame; a page that is not painted (a tab in
  // the background) is looked at after PAINT_WAIT_MS.
  function afterPaint(then) {
    let called = false;
    const once = () => {
      if (!called) then();
      called = true;
    };
    requestAnimationFrame(() => setTimeout(once, 0));
    setTimeout(once, PAINT_WAIT_MS);
  }

  function note(element) {
    if (!element || broad) return;
    if (element.localName === "style" || element.localName === "link") {
      broad = true;
      return;
    }
    changed.add(element);
    if (changed.size > MAX_CHANGED) broad = true;
  }

  function noteChanges(records) {
    for (let i = 0; i < records.length && !broad; i += 1) {
      const record = records[i];
      if (record.type === "attributes") {
        note(record.target);
        continue;
      }
      for (const node of record.addedNodes) {
        note(node.nodeType === Node.ELEMENT_NODE ? node : node.parentElement);
      }
    }
    schedule();
  }

  // Whether one of `elements`, an ancestor or a descendant matches `selector`.
  function touches(elements, selector) {
    try {
      return elements.some((element) => element.closest(selector) !== null ||
                                         element.querySelector(selector) !== null);
    } catch (e) {
      return false;
    }
  }

  // The first stage for the blocklist and the heuristic: whether the page (`scope` null) or what
  // changed in it (`scope`) holds anything that may be a consent dialog or a blocked element.
  function mayHoldDialog(scope) {
    const overlays = [];
    if (scope === null) {
      overlays.push(...Array.from(queryAll(document, OVERLAY_SELECTOR)).slice(0, FIRST_LOOK_OVERLAYS));
      if (document.body) {
        for (const child of endChildren(document.body, EDGE_CHILDREN)) {
          for (const element of [child].concat(endChildren(child, EDGE_CHILDREN))) {
            if (isNamedForConsent(element)) return true;
            overlays.push(element);
          }
        }
      }
    } else {
      if (touches(scope, markedSelector)) return true;
      const seen = new Set();
      for (const element of scope) {
        if (blockedNamesIn([element])) return true;
        for (let node = element; node && node !== document.body && node !== document.documentElement &&
                                 !seen.has(node);
             node = node.parentElement) {
          seen.add(node);
          overlays.push(node);
        }
        overlays.push(...Array.from(queryAll(element, OVERLAY_SELECTOR)).slice(0, FIRST_LOOK_OVERLAYS));
      }
    }
    return overlays.some((element) => (element.matches(OVERLAY_SELECTOR) ||
                                       isFixedOrSticky(element)) && speaksOfConsent(element));
  }

  // Each look waits for the next paint after its gap, so that it reads the style and layout the
  // page has just drawn instead of forcing them again between the page's own changes.
  function schedule() {
    if (timer !== null) return;
    timer = setTimeout(() => afterPaint(check),
                       Math.max(0, lastCheck + CHECK_GAP_MS - Date.now()));
  }

  function lookForNavigation() {
    if (round && pageKey() !== round.key) startRound();
  }

  // What the page shows that the driver should act on, in the userscript's order; null when
  // nothing.
  // `scope` is what changed since the last look, or null for the whole page.
  function find(scope) {
    if (rule) return findRule();
    const entries = inFrame ? frames.entries.concat(catalogue.entries) : catalogue.entries;
    const any = inFrame ? [frames.any, catalogue.any].filter(Boolean).join(", ") : catalogue.any;
    const parts = inFrame ? frames.parts.concat(catalogue.parts) : catalogue.parts;
    if (any && (scope === null ? parts.some((part) => queryFirst(document, part) !== null)
                               : touches(scope, any))) {
      for (const entry of entries) {
        if (entry.url && !location.href.includes(entry.url)) continue;
        const element = entry.detect ? firstShown(entry, entry.detect) : null;
        if (!element || isHandled(element)) continue;
        const plan = choosePlanOf(entry);
        if (plan) return {kind: "catalogue", entry: entry, plan: plan, element: element};
      }
    }
    if (inFrame || (!AUTO.heuristic && blockedIds.size === 0 && blockedClasses.size === 0)) {
      return null;
    }
    if (!mayHoldDialog(scope)) return null;
    const onScreen = elementsOnScreen();
    const names = blockedNamesIn(onScreen);
    if (names) return {kind: "blocklist", names: names, element: names.element};
    if (AUTO.heuristic) {
      const plan = choosePlan(null, onScreen.filter((element) => !isHandled(element)));
      if (plan && plan.kind === "refuse") return {kind: "heuristic", plan: plan,
                                                   element: plan.dialog.element};
    }
    return null;
  }

  function findRule() {
    const trigger = rule.steps.find((step) => step.target);
    if (!trigger) {
      return round.ranRule ? null : {kind: "rule", element: null};
    }
    const element = queryFirst(document, trigger.target);
    if (!element || isHandled(element) || !isShown(element)) return null;
    return {kind: "rule", element: element};
  }

  function blockedNamesIn(elements) {
    if (blockedIds.size === 0 && blockedClasses.size === 0) return null;
    for (const element of elements) {
      if (element.id && blockedIds.has(element.id)) {
        return {ids: [element.id], classes: [], element: element};
      }
      for (const name of Array.from(element.classList)) {
        if (blockedClasses.has(name)) return {ids: [], classes: [name], element: element};
      }
    }
    return null;
  }

  function check() {
    timer = null;
    lastCheck = Date.now();
    if (!round) return;
    if (pageKey() !== round.key) startRound();
    if (pending) releaseAfterFrame();
    if (Date.now() - round.started > WATCH_MS && !pending) {
      stopWatching();
      return;
    }
    if (busy || round.acted || acts >= MAX_ACTS) return;
    const scope = broad ? null : Array.from(changed).filter((element) => element.isConnected);
    broad = false;
    changed = new Set();
    let found = null;
    try {
      found = find(scope);
    } catch (error) {
      say("stopped looking: " + String(error && error.message || error));
      stopWatching();
      return;
    }
    if (found) act(found);
  }

  function act(found) {
    round.acted = true;
    acts += 1;
    if (found.element) handled.add(found.element);
    if (found.kind === "rule") {
      round.ranRule = true;
      busy = true;
      runSteps(rule.steps, (notes) => {
        busy = false;
        say("rule file " + rule.file + ": " + (notes.length > 0 ? notes.join(", ") : "ran"));
      });
    } else if (found.kind === "catalogue") {
      actOnCatalogue(found);
    } else if (found.kind === "blocklist") {
      let count = 0;
      for (const id of found.names.ids) {
        for (const element of queryAll(document, "[id=\"" + CSS.escape(id) + "\"]")) {
          removeElement(element);
          count += 1;
        }
      }
      for (const name of found.names.classes) {
        for (const element of Array.from(document.getElementsByClassName(name))) {
          removeElement(element);
          count += 1;
        }
      }
      say("blocklist: removed " + count + " element" + (count === 1 ? "" : "s") + " (" +
          found.names.ids.map((id) => "#" + id).concat(
              found.names.classes.map((name) => "." + name)).join(", ") + ")");
    } else {
      const entry = found.plan.entry;
      const why = whyNotClickable(entry.control, found.plan.dialog.element);
      if (why) {
        say("heuristic: did not click " + described(entry.control) + ": " + why);
      } else {
        clickElement(entry.control);
        say("heuristic: refused, clicked " + described(entry.control) + " (guessed)");
      }
    }
  }

  function actOnCatalogue(found) {
    const entry = found.entry;
    const frameSelector = inFrame ? null : frameOf.get(entry.name);
    if (frameSelector) {
      // The dialog is drawn in a frame, where this script's own instance refuses it; here the
      // page's locks are released once that frame is answered or gone.
      const frame = firstShown(entry, frameSelector);
      if (frame) {
        pending = {entry: entry, plan: found.plan, frame: frame, until: Date.now() + PENDING_MS};
        say(entry.name + ": its dialog is a frame; the page is released once it is answered");
      } else {
        say(entry.name + ": its dialog has no frame here; left to the key press");
      }
      return;
    }
    if (found.plan.steps.length === 0) {
      say(entry.name + ": " + found.plan.name + "; nothing was done");
      return;
    }
    busy = true;
    runSteps(found.plan.steps, (notes) => {
      busy = false;
      say(entry.name + " (" + found.plan.name + "): " +
          (notes.length > 0 ? notes.join(", ") : "nothing matched"));
    });
  }

  function releaseAfterFrame() {
    const frame = pending.frame;
    if (Date.now() > pending.until) {
      say(pending.entry.name + ": its frame was not answered in time; the page was left as it is");
      pending = null;
      return;
    }
    if (frame.isConnected && isShown(frame)) return;
    const done = pending;
    pending = null;
    // The plan's message tells of a removal that leaves the site asking again; here the frame
    // was answered, so it is not repeated.
    const release = done.plan.steps.filter((step) => step.kind !== "click" &&
                                                     step.kind !== "message");
    runSteps(release, (notes) => {
      say(done.entry.name + ": its frame was answered; released the page" +
          (notes.length > 0 ? " (" + notes.join(", ") + ")" : ""));
    });
  }

  startRound();
  // A navigation within the page (history or a click on a link) starts a new round; nothing is
  // watched in between.
  const lookSoon = (event) => {
    if (event.isTrusted) setTimeout(lookForNavigation, NAVIGATION_LOOK_MS);
  };
  window.addEventListener("popstate", lookSoon, true);
  window.addEventListener("click", lookSoon, true);
}

try {
  main();
} catch (error) {
  say("stopped: " + String(error && error.message || error));
}

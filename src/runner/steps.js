// The steps a plan is made of, one function each, looked up by kind. Every step that touches
// the page checks it first and does nothing where the check fails; each returns "" when it
// acted, else why not.

const STEPS = {
  // Clicks `target`, which must be what the user sees and inside `dialog`.
  click(run, step) {
    if (!containsAcross(step.dialog, step.target)) return "it is not in the dialog";
    const why = whyUnseen(step.target);
    if (why) return why;
    clickElement(step.target);
    run.actions.push(step.label);
    return "";
  },
  // Hides a notice that offers no refusal, rather than accepting it.
  hide(run, step) {
    if (!step.dialog.isConnected) return "it is no longer in the page";
    step.dialog.style.setProperty("display", "none", "important");
    run.hidden = true;
    return "";
  },
  // Releases a scroll lock the notice left on the page's root or body.
  unlock(run, step) {
    const doc = step.dialog.ownerDocument;
    for (const element of [doc.documentElement, doc.body]) {
      if (!element) continue;
      const style = styleOf(element);
      if (style && (style.overflow === "hidden" || style.overflowY === "hidden")) {
        element.style.setProperty("overflow", "visible", "important");
        run.unlocked = true;
      }
    }
    return "";
  },
};

function doStep(run, step) { return STEPS[step.kind](run, step); }

// Waits until find() gives something, looking again whenever the page changes (and once more
// a little after it settles, for a layer that fades in), for at most `ms` milliseconds; then
// calls done(found), with null when nothing was found in time. The wait ends early when the
// run is cancelled.
function waitFor(run, find, ms, done) {
  const start = Date.now();
  let finished = false;
  let pending = null;
  const observers = [];
  function finish(found) {
    if (finished) return;
    finished = true;
    for (const observer of observers) observer.disconnect();
    clearTimeout(pending);
    clearTimeout(deadline);
    done(found);
  }
  function look() {
    pending = null;
    if (finished) return;
    let found = null;
    try {
      found = find();
    } catch (e) {
      found = null;
    }
    if (found) finish(found);
    else observeShadowRoots();
  }
  function schedule() {
    if (pending === null && !finished) pending = setTimeout(look, 60);
  }
  const observed = new Set();
  function observe(root) {
    if (observed.has(root)) return;
    observed.add(root);
    const observer = new MutationObserver(schedule);
    observer.observe(root, {childList: true, subtree: true, attributes: true});
    observers.push(observer);
  }
  function observeShadowRoots() {
    newSearch();
    walk(document.documentElement, (element) => {
      if (element.shadowRoot) observe(element.shadowRoot);
      return false;
    });
  }
  const deadline = setTimeout(() => {
    if (finished) return;
    let found = null;
    try {
      found = find();
    } catch (e) {
      found = null;
    }
    finish(found);
  }, Math.max(0, ms - (Date.now() - start)));
  run.cancels.push(() => {
    if (!finished) {
      finished = true;
      for (const observer of observers) observer.disconnect();
      clearTimeout(pending);
      clearTimeout(deadline);
    }
  });
  observe(document);
  observeShadowRoots();
  schedule();
}

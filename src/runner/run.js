// The runner's entry points. start(taskJson) carries a task out and keeps its outcome here, in
// the world of the userscript's scripts, where the page cannot reach it; outcome(runId) gives
// the message the browser shows for that run. One run at a time: a later start stops an
// earlier run that is still waiting.

const PLANS = {guess: guessPlan};

let current = null;

function stopRun(run) {
  for (const cancel of run.cancels) cancel();
  run.cancels = [];
}

function start(taskJson) {
  if (current && !current.done) {
    stopRun(current);
    current.done = true;
    current.message = "A later run on this page took over";
  }
  const run = {id: "", started: Date.now(), done: false, message: "", actions: [], cancels: []};
  current = run;
  const finish = (message) => {
    if (run.done) return;
    run.done = true;
    run.message = message;
    stopRun(run);
  };
  try {
    const task = JSON.parse(taskJson);
    run.id = String(task.run);
    const plan = Object.prototype.hasOwnProperty.call(PLANS, task.plan) ? PLANS[task.plan] : null;
    if (!plan) finish("The page runner does not know the task \"" + task.plan + "\"");
    else plan(run, task, finish);
  } catch (error) {
    finish(failed(run, error));
  }
}

function failed(run, error) {
  const done = run.actions.length > 0
                   ? "after clicking " + run.actions.map((l) => quoted(l)).join(", ")
                   : "before doing anything";
  return "The page runner stopped " + done + ": " + String(error && error.message || error);
}

function outcome(runId) {
  const run = current;
  if (!run || run.id !== String(runId)) {
    return "The page runner has no outcome for this run in this tab: the page was reloaded or " +
           "left, or the tab was switched, since it started";
  }
  if (!run.done) {
    stopRun(run);
    run.done = true;
    run.message = run.actions.length > 0
                      ? "Clicked " + run.actions.map((l) => quoted(l)).join(", ") +
                            " but the next layer did not come in time; nothing more was done"
                      : "The page runner ran out of time; nothing was done";
  }
  return run.message;
}

const RUNNER = Object.freeze({start: start, outcome: outcome});

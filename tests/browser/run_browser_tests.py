#!/usr/bin/env python3
"""Runs the userscript inside a real qutebrowser under Xvfb and checks the live pages.

One browser instance serves all cases. Each case loads a fixture page from a local HTTP server
(127.0.0.1 only), starts the installed userscript the way a user does (":spawn -u" or a hint),
and then compares what the page reported to the server (clicks, removals, attribute changes) and
what the browser showed in its message area (read from its JSON log) with what the case expects.

Run as root where possible: the whole test then lives in a network namespace of its own with
only a loopback interface. Exits with 77 (skipped) when qutebrowser or Xvfb is not installed.

Cases of the automatic mode instead install the greasemonkey script that the check tool builds
for the case's rule directory, load the page without starting anything, and compare what the
page reports and what the script wrote to the console. A second fixture server, on another port
and so of another origin, serves the frames that must be cross-origin.

Usage: run_browser_tests.py --userscript PATH [--check PATH] [--only TEXT] [--keep]
                            [--no-namespace]
"""

import argparse
import ctypes
import fcntl
import getpass
import hashlib
import importlib
import http.server
import json
import os
import select
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time
import traceback
import urllib.parse

SKIP_EXIT = 77
# The whole run, browser start included; every single wait has a shorter bound of its own.
RUN_DEADLINE_S = 600
WAIT_S = 15
HERE = os.path.dirname(os.path.abspath(__file__))
PAGES = os.path.join(HERE, "pages")
# The real consent libraries, installed by install-libraries.sh and served under /lib/.
LIBRARIES = os.path.join(HERE, "node_modules")
LIBRARY_TYPES = {".js": "text/javascript", ".mjs": "text/javascript", ".css": "text/css",
                 ".json": "application/json", ".map": "application/json",
                 ".svg": "image/svg+xml", ".png": "image/png", ".woff": "font/woff",
                 ".woff2": "font/woff2"}
SNAPSHOT_HELPER = os.path.join(HERE, "snapshot.sh")
NAMESPACE_ENV = "DC_BROWSER_TEST_NAMESPACE"

CANNOT_BLOCK = "This website cannot be blocked yet. Please create a issue or pull request."
# What a recogniser that can only remove a dialog in a frame from another site says after it.
FRAME_REMOVED = ("Cookie dialog removed; the site will ask again, as its dialog is a frame from "
                 "another site")
HINT_WARNING = "You cannot spawn this script when hinting"
STATUS_101 = "Userscript exited with status 101. See :process for details."
ZWSP = "\u200b"


class HarnessError(Exception):
    """The test machinery itself failed (a bounded wait ran out, a process died)."""


class DeadlineError(HarnessError):
    """The whole run took too long; no further case is started."""


def log(text):
    print(text, flush=True)


# --- Network namespace -------------------------------------------------------------------------


def bring_loopback_up():
    SIOCGIFFLAGS, SIOCSIFFLAGS, IFF_UP = 0x8913, 0x8914, 0x1
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        request = struct.pack("16sH14x", b"lo", 0)
        flags = struct.unpack("16sH14x", fcntl.ioctl(s, SIOCGIFFLAGS, request))[1]
        fcntl.ioctl(s, SIOCSIFFLAGS, struct.pack("16sH14x", b"lo", flags | IFF_UP))


def enter_namespace_if_possible():
    """Re-runs this script in a new network and mount namespace, where that is allowed.

    Returns only when the script goes on in the current process (already inside, not root, or
    the namespace cannot be made); otherwise exits with the inner run's status.
    """
    if os.environ.get(NAMESPACE_ENV) == "1":
        bring_loopback_up()
        # A private tmpfs so that the namespace's X server cannot touch the host's display sockets.
        os.makedirs("/tmp/.X11-unix", mode=0o1777, exist_ok=True)
        subprocess.run(["mount", "-t", "tmpfs", "-o", "mode=1777,size=1m", "tmpfs", "/tmp/.X11-unix"],
                       check=True)
        log("network: own namespace, loopback only")
        return
    unshare = shutil.which("unshare")
    if os.geteuid() != 0 or unshare is None:
        log("network: host loopback (no namespace: needs root and unshare)")
        return
    probe = subprocess.run([unshare, "-n", "-m", "true"], stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
    if probe.returncode != 0:
        log("network: host loopback (unshare -n -m is not permitted here)")
        return
    env = dict(os.environ, **{NAMESPACE_ENV: "1"})
    inner = subprocess.run([unshare, "-n", "-m", "--propagation", "private", sys.executable,
                            os.path.abspath(__file__)] + sys.argv[1:], env=env)
    sys.exit(inner.returncode)


# --- Processes -----------------------------------------------------------------------------------


def become_subreaper():
    """Orphaned QtWebEngine helpers then become our children, so we can find and end them."""
    try:
        libc = ctypes.CDLL(None, use_errno=True)
        PR_SET_CHILD_SUBREAPER = 36
        libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
    except (OSError, AttributeError):
        pass


def descendants(root_pid):
    """The pids of all living descendants of root_pid, read from /proc."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                stat = f.read()
        except OSError:
            continue
        ppid = int(stat.rsplit(")", 1)[1].split()[1])
        children.setdefault(ppid, []).append(int(entry))
    found, todo = [], [root_pid]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


def end_processes(pids, grace_s=3.0):
    """SIGTERM, then SIGKILL after grace_s, to exactly these pids; reaps our own children."""
    for pid in pids:
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
    deadline = time.monotonic() + grace_s
    alive = list(pids)
    while alive and time.monotonic() < deadline:
        reap_children()
        alive = [pid for pid in alive if is_alive(pid)]
        if alive:
            time.sleep(0.05)
    for pid in alive:
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    time.sleep(0.05)
    reap_children()


def is_alive(pid):
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def reap_children():
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return


# --- Local HTTP server ---------------------------------------------------------------------------


class EventLog:
    """Events that the fixture pages report, per page token."""

    def __init__(self):
        self._events = {}
        self._cond = threading.Condition()

    def add(self, token, event):
        with self._cond:
            self._events.setdefault(token, []).append(event)
            self._cond.notify_all()

    def of(self, token):
        with self._cond:
            return list(self._events.get(token, []))

    def wait_for_prefix(self, token, prefix, timeout=WAIT_S):
        """Waits for an event of the page that starts with prefix and returns it."""
        deadline = time.monotonic() + timeout
        with self._cond:
            while True:
                for event in self._events.get(token, []):
                    if event.startswith(prefix):
                        return event
                left = deadline - time.monotonic()
                if left <= 0:
                    raise HarnessError("page %s never reported %r… (got %r)" %
                                       (token, prefix, self._events.get(token, [])))
                self._cond.wait(left)

    def wait_for(self, token, event, timeout=WAIT_S):
        deadline = time.monotonic() + timeout
        with self._cond:
            while event not in self._events.get(token, []):
                left = deadline - time.monotonic()
                if left <= 0:
                    raise HarnessError("page %s never reported %r (got %r)" %
                                       (token, event, self._events.get(token, [])))
                self._cond.wait(left)


def library_file(request_path):
    """The file under node_modules that /lib/REQUEST_PATH names, or None.

    Only plain names are followed: no empty, "." or ".." part, no hidden file, no backslash or
    NUL, and the resolved path (symbolic links included) must stay inside node_modules.
    """
    parts = urllib.parse.unquote(request_path, errors="replace").split("/")
    if any(not part or part.startswith(".") or "\\" in part or "\0" in part for part in parts):
        return None
    root = os.path.realpath(LIBRARIES)
    path = os.path.realpath(os.path.join(root, *parts))
    if not path.startswith(root + os.sep) or not os.path.isfile(path):
        return None
    return path


def make_server(events):
    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            url = urllib.parse.urlsplit(self.path)
            if url.path == "/event":
                query = urllib.parse.parse_qs(url.query, keep_blank_values=True)
                events.add(query.get("t", [""])[0], query.get("e", [""])[0])
                self.send_response(204)
                self.send_header("Cache-Control", "no-store")
                self.end_headers()
                return
            if url.path.startswith("/lib/"):
                path = library_file(url.path[len("/lib/"):])
                kind = path and LIBRARY_TYPES.get(os.path.splitext(path)[1])
                if not kind:
                    self.send_error(404)
                    return
            else:
                name = url.path[len("/pages/"):] if url.path.startswith("/pages/") else ""
                path = os.path.join(PAGES, name)
                if not name or "/" in name or not os.path.isfile(path):
                    self.send_error(404)
                    return
                kind = "text/javascript" if name.endswith(".js") else "text/html; charset=utf-8"
            with open(path, "rb") as f:
                body = f.read()
            self.send_response(200)
            self.send_header("Content-Type", kind)
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Cache-Control", "no-store")
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    return server


# --- Xvfb ----------------------------------------------------------------------------------------


def start_xvfb(xvfb, logfile):
    read_end, write_end = os.pipe()
    proc = subprocess.Popen([xvfb, "-displayfd", str(write_end), "-screen", "0", "1280x800x24",
                             "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,),
                            stdout=logfile, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
    os.close(write_end)
    text = b""
    deadline = time.monotonic() + WAIT_S
    while not text.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([read_end], [], [], left)[0]:
            os.close(read_end)
            raise HarnessError("Xvfb did not report its display in time")
        chunk = os.read(read_end, 64)
        if not chunk:
            os.close(read_end)
            raise HarnessError("Xvfb exited before it reported a display")
        text += chunk
    os.close(read_end)
    return proc, ":" + text.decode().strip()


# --- The browser ---------------------------------------------------------------------------------


class BrowserLog:
    """The browser's JSON log, read incrementally; lines that are not JSON are kept apart."""

    def __init__(self, path):
        self._path = path
        self._offset = 0
        self._partial = b""
        self.records = []

    def poll(self):
        with open(self._path, "rb") as f:
            f.seek(self._offset)
            data = f.read()
        self._offset += len(data)
        data = self._partial + data
        lines = data.split(b"\n")
        self._partial = lines.pop()
        for line in lines:
            try:
                record = json.loads(line.decode("utf-8", "replace"))
            except ValueError:
                continue
            if isinstance(record, dict) and "message" in record:
                self.records.append(record)

    def mark(self):
        self.poll()
        return len(self.records)

    def wait_for(self, predicate, since, what, timeout=WAIT_S):
        deadline = time.monotonic() + timeout
        while True:
            self.poll()
            for record in self.records[since:]:
                if predicate(record):
                    return record
            if time.monotonic() > deadline:
                raise HarnessError("the browser never logged " + what)
            time.sleep(0.02)

    def messages(self, since, until=None):
        """The messages shown to the user: (level, text), in order."""
        self.poll()
        return [(r["levelname"], r["message"]) for r in self.records[since:until]
                if r.get("name") == "message" and r.get("levelname") in ("INFO", "WARNING", "ERROR")]


class Browser:
    def __init__(self, qutebrowser, basedir, env, logfile_path, first_url):
        self.basedir = basedir
        self.log = BrowserLog(logfile_path)
        args = [qutebrowser]
        if os.geteuid() == 0:
            args += ["--qt-flag", "no-sandbox"]
        args += ["--qt-flag", "disable-gpu", "--basedir", basedir, "--override-restore",
                 "--json-logging", "--loglevel", "debug", first_url]
        with open(logfile_path, "wb") as logfile:
            self.proc = subprocess.Popen(args, env=env, stdout=logfile, stderr=subprocess.STDOUT,
                                         stdin=subprocess.DEVNULL)
        data_to_hash = "-".join([getpass.getuser(), basedir]).encode("utf-8")
        self.socket_path = os.path.join(basedir, "runtime",
                                        "ipc-" + hashlib.md5(data_to_hash).hexdigest())
        self.log.wait_for(lambda r: r["message"] == "Init done!", 0, "its end of start-up")
        if not os.path.exists(self.socket_path):
            raise HarnessError("no IPC socket at " + self.socket_path)

    def send(self, *commands):
        """Runs browser commands through the IPC socket, in order, like a second instance would."""
        if self.proc.poll() is not None:
            raise HarnessError("the browser exited with status %s" % self.proc.returncode)
        message = {"args": list(commands), "target_arg": None, "version": "2.5.3",
                   "protocol_version": 1, "cwd": "/"}
        with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as s:
            s.settimeout(WAIT_S)
            s.connect(self.socket_path)
            s.sendall(json.dumps(message).encode("utf-8") + b"\n")

    def stop(self):
        pids = [self.proc.pid] + descendants(self.proc.pid)
        if self.proc.poll() is None:
            try:
                self.send(":quit")
                self.proc.wait(timeout=5)
            except (OSError, HarnessError, subprocess.TimeoutExpired):
                pass
        end_processes([pid for pid in pids if is_alive(pid)] + descendants(os.getpid()))


# --- Cases ---------------------------------------------------------------------------------------


class Case:
    """One page, one start of the userscript, and what must follow.

    events: what the page must report after the run, exactly (in order unless ordered=False).
    messages: what the browser must show, exactly, as (level, text).
    rules: rule files to place in the rule directory, name -> content; blocklist: its text.
    setup: browser commands run after the page loaded and before the userscript starts.
    hint: start the userscript from hint mode instead of :spawn -u.
    no_rule_dir: remove the rule directory for this case.
    query: extra text for the page URL's query.
    check: a function returning a list of problems, called after the run.
    known_fault: the case shows a fault that is not fixed yet: it is reported, not counted as failed.
    fresh_storage: clear the test host's cookies and localStorage before the page loads, so that
        a consent library asks afresh.
    prior: browser commands run on the loaded page (a choice made on an earlier visit); the page is
        then loaded again and the userscript runs on that second load.
    prior_ready: like ready, an expression that must become true before the prior commands run.
    ready: a JavaScript expression (with the helpers of PAGE_HELPERS_JS) that must become true
        before the userscript starts, e.g. that the banner is shown.
    page_checks: (what, expression, expected) triples: after the run each expression is evaluated
        in the page (the default JavaScript world, with PAGE_HELPERS_JS) and its JSON value must
        equal expected. They are evaluated again for up to 1.5 s until all hold, so that a
        closing animation can finish. Expressions, like every browser command, hold no ";;".
    dump_check: a function given the page dump taken after the run (the text a userscript gets),
        returning a list of problems.
    outcome: instead of events and messages, a function given what the page reported and what
        the browser showed (as they are compared with events and messages), returning a list of
        problems: for a case that allows more than one right outcome, or whose message wording
        is not the point.
    """

    def __init__(self, name, page, events=(), messages=(), ordered=True, rules=None, blocklist=None,
                 setup=(), hint=False, no_rule_dir=False, query="", exit_code=0, stderr=None,
                 check=None, known_fault=None, fresh_storage=False, prior=(), ready=None,
                 page_checks=(), dump_check=None, outcome=None, prior_ready=None, automatic=False, settings=None,
                 settle_s=2.0, console=None, events_checked=True):
        self.name, self.page, self.events, self.messages = name, page, list(events), list(messages)
        self.ordered, self.rules, self.blocklist, self.setup = ordered, rules or {}, blocklist, setup
        self.hint, self.no_rule_dir, self.query, self.exit_code = hint, no_rule_dir, query, exit_code
        self.stderr, self.check, self.known_fault = stderr, check, known_fault
        self.fresh_storage, self.prior, self.ready = fresh_storage, list(prior), ready
        self.page_checks, self.dump_check = list(page_checks), dump_check
        self.automatic, self.settings, self.settle_s = automatic, settings, settle_s
        self.console, self.events_checked = console, events_checked
        self.outcome, self.prior_ready = outcome, prior_ready


def no_files_in(directory):
    def check():
        made = sorted(os.listdir(directory))
        return ["files appeared in %s: %s" % (directory, made)] if made else []
    return check


def cases(markers, local_js):
    multi_line_js = ('var parts = ["multi",\n  "line"];\r\n'
                     'document.body.setAttribute("data-js",\n'
                     '    parts.join("-") + "|{url}|\\u0041|" + "quote\\"")')
    multi_line_result = 'attr:data-js=multi-line|{url}|A|quote"'
    message_text = 'said "no" \\ to {url} and {clipboard};;twice'
    # Unescaped, each part between the ";;" would be a valid command: the browser parses all the
    # parts of a line before it runs any, so one invalid part would hide the injection.
    injected_message = 'x";;spawn touch %s;;message-info "y' % os.path.join(markers, "from-message")
    injected_js = ('document.body.setAttribute("data-clip", "{clipboard}|{primary}|{url:host}");\n'
                   'document.body.setAttribute("data-tail", `\nspawn touch %s %s`)'
                   % (os.path.join(markers, "from-js"), os.path.join(markers, "from-js-2")))
    rule_file = """<?xml version="1.0" encoding="UTF-8"?>
<!-- Rules for the test server -->
<site>
  <click element='button[aria-label="Reject all"]'/>
  <wait time="400"/>
  <remove element="#second-layer"/>
  <remove element='[data-name="consent"]'/>
  <js source='%s'/>
  <debug type="warning" msg="Rules applied"/>
  <debug msg='%s'/>
</site>
""" % (multi_line_js, message_text)
    safety_file = """<site>
  <debug type="error" msg='%s'/>
  <js source='%s'/>
</site>
""" % (injected_message, injected_js)
    return [
        Case("OneTrust: reject all", "onetrust-reject.html", ["click:reject-all"]),
        Case("OneTrust: preference centre, toggles off, then save", "onetrust-preferences.html",
             ["click:settings", "click:analytics", "click:ads", "click:save", "saved:on="]),
        Case("Cookie Notice: refuse", "cookienotice.html", ["click:refuse"]),
        Case("HuManity: reject", "humanity.html", ["click:reject"]),
        Case("TrustArc: track, first overlay and box overlay removed", "truste.html",
             ["removed:track", "removed:overlay", "removed:box"],
             messages=[("INFO", FRAME_REMOVED)]),
        Case("Funding Choices: manage, legitimate interests off, save", "fc.html",
             ["click:manage", "click:measure", "click:personalise", "click:save",
              "saved:on=outside-span"]),
        Case("Wiki dialog: domain text in the query", "fandom.html", ["click:first", "click:second"],
             query="&from=fandom.com"),
        Case("Rule file: click, wait, remove, multi-line js, debug", "rules.html",
             ["click:reject", "removed:second-layer", "removed:consent", "removed:accept",
              "removed:reject", multi_line_result],
             messages=[("WARNING", "Rules applied"),
                       ("INFO", message_text.replace(";;", ";" + ZWSP + ";"))],
             rules={"0.0.1.xml": rule_file}),
        Case("Rule file: nothing it sends runs as a browser command or reads the clipboard",
             "plain.html", ['attr:data-clip={clipboard}|{primary}|{url:host}',
                            "attr:data-tail=\nspawn touch %s %s" % (
                                os.path.join(markers, "from-js"),
                                os.path.join(markers, "from-js-2"))],
             messages=[("ERROR", injected_message.replace(";;", ";" + ZWSP + ";"))],
             rules={"127.0.0.1.xml": safety_file}, setup=[":yank inline clipboard-secret"],
             check=no_files_in(markers)),
        Case("Blocklist: listed id and class removed on an unknown page", "plain.html",
             ["removed:wall", "removed:box", "removed:second-box"], ordered=False,
             blocklist="! ids and classes\n###cookie-wall\r\n##.consent-box\n##.missing\n"),
        # A page whose dump speaks of cookies goes to the page runner, whose outcome the browser
        # shows as information; one that does not gets the warning at once.
        Case("Unknown page: cannot-block, after the live guess found nothing", "plain.html",
             messages=[("INFO", CANNOT_BLOCK)], blocklist="###not-on-the-page\n"),
        Case("Unknown page without a word of cookies: cannot-block warning", "button.html",
             messages=[("WARNING", CANNOT_BLOCK)]),
        Case("Hint mode: warning", "plain.html", messages=[("WARNING", HINT_WARNING)], hint=True,
             rules={"127.0.0.1.xml": "<site><click element='#content'/></site>"}),
        Case("Missing rule directory: status 101", "plain.html", messages=[("ERROR", STATUS_101)],
             no_rule_dir=True, exit_code=101,
             stderr="Cannot find the directory containing the blockers"),
        Case("Rule file: a message that starts with a dash is shown", "plain.html",
             messages=[("INFO", "-h")], rules={"127.0.0.1.xml": "<site><debug msg='-h'/></site>"}),
        Case("Rule file: a js source longer than the pipe holds runs no browser command",
             "plain.html", rules={"127.0.0.1.xml": "<site><js source='1;%s%s'/></site>" % (
                 " " * 300000, "spawn touch " + os.path.join(markers, "from-long-line"))},
             messages=[("ERROR", STATUS_101)], exit_code=101,
             stderr="A command is too long for qutebrowser to receive in one piece",
             check=no_files_in(markers)),
        Case("Rule file: a one-line js source that starts with a dash runs no local file",
             "plain.html", rules={"127.0.0.1.xml": "<site><js source='-f %s'/></site>" % local_js}),
    ]


def extra_cases(context):
    """The cases of the modules cases_*.py beside this file, in the order of their names.

    Each module has a function cases(context) that returns a list of Case; context is a dict with
    "markers" (a folder that must stay empty), "local_js" (a local script file) and "workdir".
    """
    found = []
    for name in sorted(os.listdir(HERE)):
        if name.startswith("cases_") and name.endswith(".py"):
            found += importlib.import_module(name[:-3]).cases(context)
    return found


# --- Running the cases ---------------------------------------------------------------------------

# Functions for the expressions of Case.ready and Case.page_checks, defined in the page's default
# JavaScript world where they run. One line without ";;", as a browser command must be.
#   cookie(name): the raw value of the cookie, or null.
#   json(text): text (URI-encoded or not) parsed as JSON; null stays null.
#   shown(selector): whether any match is rendered: has a box, is visible, not fully transparent.
#   scrolls(): "yes" when the page can be scrolled by the visitor, else why not.
#   reachable(): whether the element at the middle of the window is the page's own content
#       (its <main>), not an overlay or a backdrop.
PAGE_HELPERS_JS = " ".join(line.strip() for line in """
var cookie = function (name) {
  var found = document.cookie.split("; ").filter(function (c) {
    return c.indexOf(name + "=") === 0; })[0];
  return found === undefined ? null : found.slice(name.length + 1); };
var json = function (text) {
  if (text === null) return null;
  try { return JSON.parse(decodeURIComponent(text)); } catch (e) {}
  try { return JSON.parse(text); } catch (e) { return "not JSON: " + text; } };
var shown = function (selector) {
  return Array.prototype.some.call(document.querySelectorAll(selector), function (e) {
    if (!e.getClientRects().length || getComputedStyle(e).visibility !== "visible") return false;
    for (var a = e; a; a = a.parentElement) if (getComputedStyle(a).opacity === "0") return false;
    return true; }); };
var scrolls = function () {
  var root = document.scrollingElement;
  var locks = [document.documentElement, document.body].map(function (e) {
    var s = getComputedStyle(e);
    return s.overflowY === "hidden" || s.overflowY === "clip" || s.position === "fixed"
      ? e.tagName.toLowerCase() + ": overflow-y " + s.overflowY + ", position " + s.position
      : ""; }).filter(Boolean);
  if (locks.length) return "locked: " + locks.join(", ");
  if (root.scrollHeight <= root.clientHeight) return "nothing to scroll";
  var before = root.scrollTop;
  root.scrollTop = before + 40;
  var moved = root.scrollTop !== before;
  root.scrollTop = before;
  return moved ? "yes" : "does not move"; };
var reachable = function () {
  var hit = document.elementFromPoint(innerWidth / 2, innerHeight / 2);
  return !!hit && !!hit.closest("main"); };
""".splitlines()).strip()

CLEAR_STORAGE_JS = " ".join(line.strip() for line in """
document.cookie.split("; ").forEach(function (c) {
  var name = c.split("=")[0];
  var gone = "=; expires=Thu, 01 Jan 1970 00:00:00 GMT; path=/";
  if (name) {
    document.cookie = name + gone;
    document.cookie = name + gone + "; domain=" + location.hostname; } });
localStorage.clear();
document.documentElement.setAttribute("data-cleared", document.cookie + "|" + localStorage.length);
""".splitlines()).strip()


AUTOMATIC_PREFIX = "[decline-cookies] "


class Runner:
    def __init__(self, browser, events, port, workdir, userscript_name, check_tool=None):
        self.browser, self.events, self.port, self.workdir = browser, events, port, workdir
        self.userscript_name = userscript_name
        self.check_tool = check_tool
        self.greasemonkey_dir = os.path.join(browser.basedir, "data", "greasemonkey")
        self.rule_dir = os.path.join(browser.basedir, "data", "cookie-blockers")
        self.token = 0
        self.probes = 0

    def page_url(self, page, query=""):
        self.token += 1
        return "t%d" % self.token, "http://127.0.0.1:%d/pages/%s?t=t%d%s" % (
            self.port, page, self.token, query)

    def load(self, page, query=""):
        token, url = self.page_url(page, query)
        mark = self.browser.log.mark()
        self.browser.send(":open " + url)
        self.events.wait_for(token, "loaded")
        self.browser.log.wait_for(
            lambda r: r["message"].endswith("LoadStatus.success") and
            ("?t=%s'" % token in r["message"] or "?t=%s&" % token in r["message"]),
            mark, "the load of " + url)
        return token

    def reset_rule_dir(self, case):
        if os.path.isdir(self.rule_dir):
            shutil.rmtree(self.rule_dir)
        if case is not None and case.no_rule_dir:
            return
        os.makedirs(self.rule_dir)
        if case is None:
            return
        for name, text in case.rules.items():
            with open(os.path.join(self.rule_dir, name), "w", encoding="utf-8", newline="") as f:
                f.write(text)
        if case.blocklist is not None:
            with open(os.path.join(self.rule_dir, "blocklist.txt"), "w", encoding="utf-8",
                      newline="") as f:
                f.write(case.blocklist)
        if case.settings is not None:
            with open(os.path.join(self.rule_dir, "automatic.txt"), "w", encoding="utf-8",
                      newline="") as f:
                f.write(case.settings)

    def install_greasemonkey(self, build):
        """Builds the automatic mode's script for the rule directory and has the browser load it
        (build=True), or takes it away (build=False)."""
        os.makedirs(self.greasemonkey_dir, exist_ok=True)
        target = os.path.join(self.greasemonkey_dir, "decline-cookies.user.js")
        if build:
            made = subprocess.run([self.check_tool, "--greasemonkey", "--data-dir",
                                   os.path.join(self.browser.basedir, "data")],
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=WAIT_S)
            if not made.stdout:
                raise HarnessError("the check tool built no script: %r" % made.stderr)
            with open(target, "wb") as f:
                f.write(made.stdout)
        elif os.path.exists(target):
            os.remove(target)
        mark = self.browser.log.mark()
        self.browser.send(":greasemonkey-reload --quiet")
        self.browser.log.wait_for(lambda r: r["message"].startswith("Reading scripts from"),
                                  mark, "the greasemonkey reload")
        time.sleep(0.1)

    def console_lines(self, since):
        """What the automatic mode's script wrote to the console since mark `since`."""
        self.browser.log.poll()
        found = []
        for record in self.browser.log.records[since:]:
            text = record["message"]
            at = text.find(AUTOMATIC_PREFIX)
            if record.get("name") == "js" and at >= 0:
                found.append(text[at + len(AUTOMATIC_PREFIX):])
        return found

    def run_automatic_case(self, case):
        if case.fresh_storage:
            self.clear_storage()
        self.reset_rule_dir(case)
        self.install_greasemonkey(True)
        mark = self.browser.log.mark()
        token, url = self.page_url(case.page, case.query)
        self.browser.send(":open " + url)
        problems = []
        try:
            for event in case.events:
                self.events.wait_for(token, event)
        except HarnessError as error:
            problems.append(str(error))
        time.sleep(case.settle_s)
        got = [e for e in self.events.of(token)
               if e != "loaded" and not e.startswith(("attr:data-sync=", "attr:data-evaluated="))]
        if case.events_checked and (got if case.ordered else sorted(got)) != (
                case.events if case.ordered else sorted(case.events)):
            problems.append("page reported %r, expected %r" % (got, case.events))
        lines = self.console_lines(mark)
        if case.console is not None:
            at = 0
            for text in case.console:
                while at < len(lines) and text not in lines[at]:
                    at += 1
                if at == len(lines):
                    problems.append("the console lacks %r (it has %r)" % (text, lines))
                    break
                at += 1
        shown = self.browser.log.messages(mark)
        if shown:
            problems.append("browser showed %r, expected nothing" % shown)
        if case.page_checks:
            problems += self.page_check_problems(token, case.page_checks)
        if case.check is not None:
            problems += case.check()
        self.install_greasemonkey(False)
        self.reset_rule_dir(None)
        return problems

    def run_userscript(self, hint):
        """Starts the userscript and waits until the browser has read all it wrote."""
        mark = self.browser.log.mark()
        if hint:
            self.browser.send(":hint all userscript " + self.userscript_name)
            shown = self.browser.log.wait_for(lambda r: r["message"].startswith("hints: "), mark,
                                              "the hint labels")
            label = shown["message"][len("hints: "):].split(",")[0].strip()
            self.browser.send(":hint-follow " + label)
        else:
            self.browser.send(":spawn -u " + self.userscript_name)
        finished = self.browser.log.wait_for(
            lambda r: r["message"].startswith("Process finished with code"), mark,
            "the end of the userscript")
        self.browser.log.wait_for(
            lambda r: r["message"].startswith("Deleting temporary file") and
            "qutebrowser-userscript-" in r["message"], mark, "the userscript's clean-up")
        code = int(finished["message"].split("code ")[1].split(",")[0])
        return mark, code

    def sync(self, token, label=None):
        """Waits until every effect of the commands sent so far has reached the server.

        Browser commands and jseval scripts run in order, and the page reports in order: once
        this marker's report arrives, all earlier reports have.
        """
        label = label or token
        self.browser.send(":jseval -q document.documentElement.setAttribute('data-sync', '%s')"
                          % label)
        self.events.wait_for(token, "attr:data-sync=" + label)

    def clear_storage(self):
        """Clears the cookies and localStorage of the test host, from a page without scripts of
        its own, before a page that reads them loads."""
        token = self.load("plain.html")
        self.browser.send(":jseval -q " + CLEAR_STORAGE_JS)
        cleared = self.events.wait_for_prefix(token, "attr:data-cleared=")
        if cleared != "attr:data-cleared=|0":
            raise HarnessError("the test host's storage could not be cleared: " + cleared)

    def evaluate(self, token, expressions):
        """The JSON values of JavaScript expressions evaluated in the page's default world."""
        self.probes += 1
        label = "e%d" % self.probes
        wrapped = ", ".join(
            "(function () { try { return (%s) } catch (e) { return 'threw ' + e } })()" % expression
            for expression in expressions)
        self.browser.send(":jseval -q %s document.documentElement.setAttribute('data-evaluated', "
                          "'%s:' + JSON.stringify([%s]))" % (PAGE_HELPERS_JS, label, wrapped))
        prefix = "attr:data-evaluated=%s:" % label
        return json.loads(self.events.wait_for_prefix(token, prefix)[len(prefix):])

    def wait_until_ready(self, token, expression):
        deadline = time.monotonic() + WAIT_S
        while self.evaluate(token, [expression]) != [True]:
            if time.monotonic() > deadline:
                raise HarnessError("the page never got ready: %s" % expression)
            time.sleep(0.05)

    def page_check_problems(self, token, checks, patience_s=1.5):
        """Evaluates the checks until all hold or patience_s has passed; the last misses."""
        deadline = time.monotonic() + patience_s
        while True:
            values = self.evaluate(token, [expression for _, expression, _ in checks])
            misses = ["%s: %s gave %s, expected %s" % (what, expression, json.dumps(value),
                                                         json.dumps(expected))
                      for (what, expression, expected), value in zip(checks, values)
                      if value != expected]
            if not misses or time.monotonic() > deadline:
                return misses
            time.sleep(0.1)

    def snapshot(self, name):
        """The live DOM as the browser hands it to a userscript, by a helper userscript."""
        target = os.path.join(self.workdir, "snapshot-%s.html" % name)
        mark = self.browser.log.mark()
        self.browser.send(":spawn -u %s %s" % (SNAPSHOT_HELPER, target))
        self.browser.log.wait_for(lambda r: r["message"].startswith("Process finished with code 0"),
                                  mark, "the end of the snapshot helper")
        deadline = time.monotonic() + WAIT_S
        while not os.path.exists(target):
            if time.monotonic() > deadline:
                raise HarnessError("the snapshot helper wrote nothing")
            time.sleep(0.02)
        with open(target, encoding="utf-8") as f:
            return f.read()

    def foreign_commands(self, mark):
        """Browser commands run since mark other than the userscript's own kinds and ours.

        The browser logs each command as it dispatches it, so an injected command shows here even
        before it has any effect.
        """
        ours = {"spawn ['-u', '%s']" % self.userscript_name, "hint-follow", "hint",
                "jseval", "message-info", "message-warning", "message-error"}
        foreign = []
        for record in self.browser.log.records[mark:]:
            text = record["message"]
            if record.get("name") != "commands" or not text.startswith("command called: "):
                continue
            called = text[len("command called: "):]
            name = called.split(" ")[0]
            if called not in ours and (name == "spawn" or name not in ours):
                foreign.append(called)
        return ["the browser ran foreign commands: %r" % foreign] if foreign else []

    def run_case(self, case):
        self.browser.send(":tab-only")
        if case.automatic:
            return self.run_automatic_case(case)
        if case.fresh_storage:
            self.clear_storage()
        token = self.load(case.page, case.query)
        if case.prior:
            if case.prior_ready is not None:
                self.wait_until_ready(token, case.prior_ready)
            self.browser.send(*case.prior)
            self.sync(token, token + "-prior")
            token = self.load(case.page, case.query)
        self.reset_rule_dir(case)
        if case.ready is not None:
            self.wait_until_ready(token, case.ready)
        if case.setup:
            self.browser.send(*case.setup)
            self.sync(token, token + "-setup")
        mark, code = self.run_userscript(case.hint)
        self.sync(token)
        problems = []
        if code != case.exit_code:
            problems.append("userscript exit status %d, expected %d" % (code, case.exit_code))
        got = [e for e in self.events.of(token)
               if e != "loaded" and not e.startswith(("attr:data-sync=", "attr:data-evaluated="))]
        expected = case.events
        shown = self.browser.log.messages(mark)
        if case.outcome is not None:
            problems += case.outcome(got, shown)
        else:
            if (got if case.ordered else sorted(got)) != (expected if case.ordered
                                                          else sorted(expected)):
                problems.append("page reported %r, expected %r" % (got, expected))
            if shown != case.messages:
                problems.append("browser showed %r, expected %r" % (shown, case.messages))
        if case.stderr is not None:
            errors = [r["message"] for r in self.browser.log.records[mark:]
                      if r["message"].startswith("Process stderr:")]
            if not any(case.stderr in e for e in errors):
                problems.append("stderr %r lacks %r" % (errors, case.stderr))
        problems += self.foreign_commands(mark)
        tabs = [r for r in self.browser.log.records[mark:]
                if r["message"].startswith("navigation request: url qute://")]
        if tabs:
            problems.append("the browser opened " + tabs[0]["message"])
        if case.check is not None:
            problems += case.check()
        if case.page_checks:
            problems += self.page_check_problems(token, case.page_checks)
        if case.dump_check is not None:
            problems += case.dump_check(self.snapshot(token))
        self.reset_rule_dir(None)
        return problems


def self_check(runner):
    """The harness's own assumptions, checked with a trivial helper userscript."""
    token = runner.load("plain.html")
    runner.browser.send(":jseval -q document.body.setAttribute('data-probe', 'seen')")
    runner.events.wait_for(token, "attr:data-probe=seen")
    html = runner.snapshot("self-check")
    problems = []
    if 'data-probe="seen"' not in html:
        problems.append("the page dump does not show the live DOM")
    with open(os.path.join(runner.workdir, "snapshot-self-check.html.env"), encoding="utf-8") as f:
        env = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
    data_dir = os.path.join(runner.browser.basedir, "data")
    if env.get("QUTE_DATA_DIR") != data_dir:
        problems.append("QUTE_DATA_DIR is %r, expected %r" % (env.get("QUTE_DATA_DIR"), data_dir))
    if env.get("QUTE_MODE") != "command":
        problems.append("QUTE_MODE is %r" % env.get("QUTE_MODE"))
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--userscript", required=True, help="the built userscript binary")
    parser.add_argument("--check", help="the built check tool, for the automatic mode's cases")
    parser.add_argument("--keep", action="store_true", help="keep the temporary folder")
    parser.add_argument("--no-namespace", action="store_true",
                        help="stay in the host's network namespace even as root")
    parser.add_argument("--only", metavar="TEXT", help="run only the cases whose name has TEXT")
    options = parser.parse_args()

    qutebrowser, xvfb = shutil.which("qutebrowser"), shutil.which("Xvfb")
    missing = [name for name, path in (("qutebrowser", qutebrowser), ("Xvfb", xvfb)) if not path]
    if missing:
        log("browser: skipped: %s not installed (tests/browser/install-deps.sh installs them)"
            % " and ".join(missing))
        log("0 passed, 0 failed, 1 skipped")
        return SKIP_EXIT
    if not os.access(options.userscript, os.X_OK):
        log("browser: no userscript at %s" % options.userscript)
        log("0 passed, 1 failed")
        return 1

    if options.no_namespace:
        log("network: host loopback (--no-namespace)")
    else:
        enter_namespace_if_possible()
    become_subreaper()
    started = time.monotonic()
    workdir = tempfile.mkdtemp(prefix="dc-browser-")
    basedir = os.path.join(workdir, "qb")
    home = os.path.join(workdir, "home")
    tmp = os.path.join(workdir, "tmp")
    markers = os.path.join(workdir, "markers")
    for path in (home, tmp, markers):
        os.makedirs(path, mode=0o700)
    local_js = os.path.join(workdir, "local.js")
    with open(local_js, "w") as f:
        f.write("document.body.setAttribute('data-local-file', 'ran')\n")

    # Installed the way a user installs it: into the userscripts folder, started by name.
    userscripts = os.path.join(basedir, "data", "userscripts")
    os.makedirs(userscripts)
    shutil.copy2(options.userscript, os.path.join(userscripts, "decline-cookies"))

    env = {key: value for key, value in os.environ.items()
           if not key.startswith(("QT_", "QUTE_", "XDG_", "DBUS_", "WAYLAND_"))}
    env.update(HOME=home, TMPDIR=tmp, XDG_RUNTIME_DIR=tmp, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_DATA_HOME=os.path.join(home, ".local", "share"),
               XDG_CACHE_HOME=os.path.join(home, ".cache"), LANG="C.UTF-8", LC_ALL="C.UTF-8",
               QT_QPA_PLATFORM="xcb")

    passed = failed = skipped = 0
    xvfb_proc = browser = server = other_server = None
    xvfb_log = open(os.path.join(workdir, "xvfb.log"), "wb")

    def on_deadline(_signum, _frame):
        raise DeadlineError("the run took longer than %d s" % RUN_DEADLINE_S)

    signal.signal(signal.SIGALRM, on_deadline)
    signal.alarm(RUN_DEADLINE_S)
    try:
        events = EventLog()
        server = make_server(events)
        port = server.server_address[1]
        other_server = make_server(events)
        xvfb_proc, display = start_xvfb(xvfb, xvfb_log)
        env["DISPLAY"] = display
        browser = Browser(qutebrowser, basedir, env, os.path.join(workdir, "browser.log"),
                          "http://127.0.0.1:%d/pages/plain.html?t=start" % port)
        log("browser: started in %.1f s on display %s" % (time.monotonic() - started, display))
        runner = Runner(browser, events, port, workdir, "decline-cookies", options.check)
        runner.reset_rule_dir(None)
        problems = self_check(runner)
        if problems:
            failed += 1
            log("FAIL harness self-check: " + "; ".join(problems))
        else:
            passed += 1
            log("PASS harness self-check (live DOM dump, QUTE_DATA_DIR, command mode)")
        context = {"markers": markers, "local_js": local_js, "workdir": workdir,
                   "other_origin": "http://127.0.0.1:%d" % other_server.server_address[1]}
        for case in cases(markers, local_js) + extra_cases(context):
            if options.only and options.only not in case.name:
                continue
            if case.automatic and not options.check:
                skipped += 1
                log("SKIP %s: no --check tool given" % case.name)
                continue
            case_started = time.monotonic()
            try:
                problems = runner.run_case(case)
            except DeadlineError:
                raise
            except HarnessError as error:
                # The next case starts from a fresh page; a browser that died fails it at once.
                problems = [str(error)]
                options.keep = True
            took = time.monotonic() - case_started
            if case.known_fault and problems:
                skipped += 1
                log("KNOWN FAULT %s (%.1f s): %s: %s" % (case.name, took, case.known_fault,
                                                       "; ".join(problems)))
            elif problems:
                failed += 1
                log("FAIL %s (%.1f s): %s" % (case.name, took, "; ".join(problems)))
            else:
                passed += 1
                note = " (marked as a known fault, passed this run)" if case.known_fault else ""
                log("PASS %s (%.1f s)%s" % (case.name, took, note))
    except HarnessError as error:
        failed += 1
        log("FAIL harness: %s" % error)
        options.keep = True
    except Exception:
        failed += 1
        log("FAIL harness: unexpected error\n" + traceback.format_exc())
        options.keep = True
    finally:
        signal.alarm(0)
        if browser is not None:
            browser.stop()
        if xvfb_proc is not None:
            end_processes([xvfb_proc.pid])
        end_processes(descendants(os.getpid()))
        xvfb_log.close()
        for each in (server, other_server):
            if each is not None:
                each.shutdown()
                each.server_close()
    log("browser: whole run %.1f s" % (time.monotonic() - started))
    if options.keep:
        log("browser: kept %s (browser.log holds the browser's JSON log)" % workdir)
    else:
        shutil.rmtree(workdir, ignore_errors=True)
    log("%d passed, %d failed, %d skipped" % (passed, failed, skipped))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""What the automatic mode's script costs a page, measured in the real browser.

    bench/auto_cost.py [--build DIR] [--quick] [--data DIR] [--repeat N] [--mb N]

Starts qutebrowser under Xvfb with Chromium's DevTools endpoint on the loopback, loads each page
with the greasemonkey script installed and without it, and prints the renderer main thread's
script time (Chromium's ScriptDuration: compiling and running every script of the page, ours
and qutebrowser's own) and its whole task time (TaskDuration: parsing, layout and style too),
the median of the loads, and the difference the script makes. Pages: the large rustdoc pages
of Debian's rust-doc (fetched into bench/data/debian/ as bench/run does; --quick takes one of
them only when an earlier run left it there), and a page made by bench/gen.py (5 MB, 1 MB with
--quick); then a page that changes its DOM on every
animation frame, whose time is taken over five seconds of mutations inside the script's watch.
Figures only: nothing here passes or fails on time. It fails when the browser cannot be run or
does not answer, and exits 77 where qutebrowser or Xvfb is missing.
"""

import argparse
import base64
import functools
import http.server
import json
import os
import shutil
import socket
import statistics
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(REPO, "tests", "browser"))
import gen  # noqa: E402
import real_pages  # noqa: E402
import run_browser_tests as harness  # noqa: E402

MUTATION_PAGE = """<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>A live ticker</title></head>
<body><h1>Prices</h1><ul id="list"></ul><p id="clock"></p>
<script>
const list = document.getElementById("list");
let n = 0;
function tick() {
  n += 1;
  document.getElementById("clock").textContent = "frame " + n;
  const item = document.createElement("li");
  item.className = n % 2 ? "up" : "down";
  item.textContent = "Item " + n + ": " + (Math.sin(n) * 100).toFixed(2);
  list.insertBefore(item, list.firstChild);
  if (list.children.length > 200) list.lastChild.remove();
  for (let i = 0; i < 20 && i < list.children.length; i++) {
    list.children[i].setAttribute("style", "color:#" + ((n * 997 + i) % 4096).toString(16));
  }
  requestAnimationFrame(tick);
}
requestAnimationFrame(tick);
</script></body></html>
"""


class DevTools:
    """A minimal client of Chromium's DevTools protocol over one websocket (text frames only)."""

    def __init__(self, ws_url):
        rest = ws_url[len("ws://"):]
        hostport, path = rest.split("/", 1)
        host, port = hostport.split(":")
        self.sock = socket.create_connection((host, int(port)), timeout=30)
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall(("GET /%s HTTP/1.1\r\nHost: %s\r\nUpgrade: websocket\r\n"
                           "Connection: Upgrade\r\nSec-WebSocket-Key: %s\r\n"
                           "Sec-WebSocket-Version: 13\r\n\r\n" % (path, hostport, key)).encode())
        head = b""
        while b"\r\n\r\n" not in head:
            chunk = self.sock.recv(1)
            if not chunk:
                raise RuntimeError("the DevTools endpoint closed the connection")
            head += chunk
        if b" 101 " not in head.split(b"\r\n")[0]:
            raise RuntimeError("no websocket: %r" % head[:200])
        self.next_id = 0
        self.events = []

    def _read_exact(self, count):
        data = b""
        while len(data) < count:
            chunk = self.sock.recv(count - len(data))
            if not chunk:
                raise RuntimeError("the DevTools connection ended")
            data += chunk
        return data

    def _receive(self):
        message = b""
        while True:
            first, second = self._read_exact(2)
            length = second & 0x7F
            if length == 126:
                length = struct.unpack(">H", self._read_exact(2))[0]
            elif length == 127:
                length = struct.unpack(">Q", self._read_exact(8))[0]
            message += self._read_exact(length)
            if first & 0x80:
                return json.loads(message.decode("utf-8"))

    def call(self, method, **params):
        self.next_id += 1
        payload = json.dumps({"id": self.next_id, "method": method, "params": params}).encode()
        mask = os.urandom(4)
        header = bytes([0x81])
        if len(payload) < 126:
            header += bytes([0x80 | len(payload)])
        elif len(payload) < 65536:
            header += bytes([0x80 | 126]) + struct.pack(">H", len(payload))
        else:
            header += bytes([0x80 | 127]) + struct.pack(">Q", len(payload))
        masked = bytes(b ^ mask[i % 4] for i, b in enumerate(payload))
        self.sock.sendall(header + mask + masked)
        while True:
            reply = self._receive()
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise RuntimeError("%s: %s" % (method, reply["error"]))
                return reply.get("result", {})
            self.events.append(reply)

    def metrics(self):
        found = self.call("Performance.getMetrics")["metrics"]
        return {m["name"]: m["value"] for m in found}

    def ready(self):
        result = self.call("Runtime.evaluate", expression="document.readyState")
        return result.get("result", {}).get("value") == "complete"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class Bench:
    def __init__(self, browser, devtools, script, greasemonkey_dir, base_url):
        self.browser, self.devtools, self.script = browser, devtools, script
        self.target = os.path.join(greasemonkey_dir, "decline-cookies.user.js")
        self.base_url = base_url
        self.installed = None

    def install(self, on):
        if on == self.installed:
            return
        if on:
            with open(self.target, "wb") as f:
                f.write(self.script)
        elif os.path.exists(self.target):
            os.remove(self.target)
        mark = self.browser.log.mark()
        self.browser.send(":greasemonkey-reload --quiet")
        self.browser.log.wait_for(lambda r: r["message"].startswith("Reading scripts from"),
                                  mark, "the greasemonkey reload")
        self.installed = on

    def load(self, name, token):
        before = self.devtools.metrics()
        self.devtools.call("Page.navigate", url="%s/%s?t=%d" % (self.base_url, name, token))
        deadline = time.monotonic() + 60
        time.sleep(0.05)
        while not self.devtools.ready():
            if time.monotonic() > deadline:
                raise RuntimeError("%s did not load in a minute" % name)
            time.sleep(0.02)
        return before

    @staticmethod
    def spent(before, after):
        """(script ms, task ms) between two readings; a reading that went back started anew."""
        out = []
        for name in ("ScriptDuration", "TaskDuration"):
            b, a = before.get(name, 0.0), after.get(name, 0.0)
            out.append(1000.0 * (a - b if a >= b else a))
        return out

    def at_load(self, name, on, token):
        self.install(on)
        before = self.load(name, token)
        time.sleep(1.0)  # the script's first look comes at most 0.3 s after the document is parsed
        return self.spent(before, self.devtools.metrics())

    def mutating(self, on, token, seconds):
        self.install(on)
        self.load("mutation.html", token)
        time.sleep(1.0)
        before = self.devtools.metrics()
        time.sleep(seconds)
        script, task = self.spent(before, self.devtools.metrics())
        return script / seconds, task / seconds


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default=os.path.join(REPO, "build"))
    parser.add_argument("--quick", action="store_true", help="a smoke run: one small page, few loads")
    parser.add_argument("--data", default=os.path.join(HERE, "data"))
    parser.add_argument("--repeat", type=int, default=0, help="loads per page and setting")
    parser.add_argument("--mb", type=int, default=0,
                        help="size of the generated page in MB (5, or 1 with --quick)")
    options = parser.parse_args()
    repeat = options.repeat or (2 if options.quick else 7)
    check_tool = os.path.join(options.build, "decline-cookies-check")
    if not os.access(check_tool, os.X_OK):
        sys.exit("auto_cost: no %s; build first" % check_tool)
    qutebrowser, xvfb = shutil.which("qutebrowser"), shutil.which("Xvfb")
    if not qutebrowser or not xvfb:
        print("auto_cost: skipped, qutebrowser or Xvfb is not installed")
        return 77

    work = tempfile.mkdtemp(prefix="dc-auto-cost-")
    pages_dir = os.path.join(work, "pages")
    os.makedirs(pages_dir)
    rule_data = os.path.join(work, "empty-data")
    os.makedirs(os.path.join(rule_data, "cookie-blockers"))
    made = subprocess.run([check_tool, "--greasemonkey", "--data-dir", rule_data],
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=False)
    if made.returncode != 0 or not made.stdout:
        sys.exit("auto_cost: the check tool built no script: %s" % made.stderr.decode()[-300:])
    script = made.stdout
    if os.environ.get("DC_AUTO_COST_SCRIPT"):  # another build of the script, to compare
        with open(os.environ["DC_AUTO_COST_SCRIPT"], "rb") as f:
            script = f.read()

    pages = []
    real, why = real_pages.pages(options.data, download=not options.quick)
    if options.quick:
        real = real[:1]
    for index, (label, path) in enumerate(real):
        name = "real%d.html" % index
        shutil.copyfile(path, os.path.join(pages_dir, name))
        pages.append((label, name))
    size_mb = options.mb or (1 if options.quick else 5)
    with open(os.path.join(pages_dir, "prose.html"), "w", encoding="utf-8") as f:
        f.write(gen.prose_page(size_mb))
    pages.append(("generated prose page (bench/gen.py)", "prose.html"))
    with open(os.path.join(pages_dir, "mutation.html"), "w", encoding="utf-8") as f:
        f.write(MUTATION_PAGE)
    open(os.path.join(pages_dir, "favicon.ico"), "wb").close()

    server = serve(pages_dir)
    base_url = "http://127.0.0.1:%d" % server.server_address[1]
    basedir = os.path.join(work, "qb")
    greasemonkey_dir = os.path.join(basedir, "data", "greasemonkey")
    os.makedirs(greasemonkey_dir)
    debug_port = free_port()
    env = dict(os.environ, QTWEBENGINE_REMOTE_DEBUGGING="127.0.0.1:%d" % debug_port,
               QT_QPA_PLATFORM="xcb")
    xvfb_log = open(os.path.join(work, "xvfb.log"), "wb")
    xvfb_proc = browser = None
    try:
        xvfb_proc, env["DISPLAY"] = harness.start_xvfb(xvfb, xvfb_log)
        browser = harness.Browser(qutebrowser, basedir, env, os.path.join(work, "browser.log"),
                                  base_url + "/mutation.html?t=start")
        browser.send(":set content.autoplay false")
        targets = []
        deadline = time.monotonic() + 30
        while not targets:
            try:
                with urllib.request.urlopen("http://127.0.0.1:%d/json" % debug_port,
                                            timeout=5) as reply:
                    targets = [t for t in json.loads(reply.read()) if t.get("type") == "page"]
            except OSError:
                pass
            if not targets:
                if time.monotonic() > deadline:
                    raise RuntimeError("no DevTools endpoint on port %d" % debug_port)
                time.sleep(0.2)
        devtools = DevTools(targets[0]["webSocketDebuggerUrl"])
        devtools.call("Performance.enable")
        bench = Bench(browser, devtools, script, greasemonkey_dir, base_url)

        print("Automatic mode's script: %d bytes (%.0f KB)" % (len(script), len(script) / 1024))
        if why:
            print("Real pages: %s" % why)
        print("Main-thread time at load, median of %d loads (ms): script time | all tasks" % repeat)
        print("%-40s %7s  %15s  %15s  %15s" % ("page", "MB", "without", "with", "difference"))
        token = 0
        for label, name in pages:
            size = os.path.getsize(os.path.join(pages_dir, name)) / 1e6
            runs = {False: [], True: []}
            for _ in range(repeat):
                for on in (False, True):
                    token += 1
                    runs[on].append(bench.at_load(name, on, token))
            off = [statistics.median(x[i] for x in runs[False]) for i in (0, 1)]
            on = [statistics.median(x[i] for x in runs[True]) for i in (0, 1)]
            print("%-40s %7.2f  %6.2f | %6.1f  %6.2f | %6.1f  %+6.2f | %+6.1f"
                  % (label[:40], size, off[0], off[1], on[0], on[1], on[0] - off[0],
                     on[1] - off[1]))
        seconds = 2.0 if options.quick else 5.0
        runs = {False: [], True: []}
        for _ in range(max(1, repeat // 2)):
            for on in (False, True):
                token += 1
                runs[on].append(bench.mutating(on, token, seconds))
        off = [statistics.median(x[i] for x in runs[False]) for i in (0, 1)]
        on = [statistics.median(x[i] for x in runs[True]) for i in (0, 1)]
        print("Per second of DOM mutation (a change every animation frame), ms of main thread:")
        print("%-40s %7s  %6.2f | %6.1f  %6.2f | %6.1f  %+6.2f | %+6.1f"
              % ("mutating page", "", off[0], off[1], on[0], on[1], on[0] - off[0],
                 on[1] - off[1]))
    finally:
        if browser is not None:
            browser.stop()
        if xvfb_proc is not None:
            harness.end_processes([xvfb_proc.pid])
        xvfb_log.close()
        server.shutdown()
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())

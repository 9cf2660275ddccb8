#!/usr/bin/env python3
"""A mutation run over the sources: how many small faults do the tests notice?

It collects every place in the chosen files where a small change can be made (a relational,
boolean, arithmetic or constant change, a deleted statement, and for the catalogue and the
phrase tables a change of data: a renamed selector, two steps swapped, a row dropped, a
refusal's strength changed), picks --count of them with --seed, applies each to a scratch copy
of the tree, rebuilds it incrementally and runs the tests without the browser. A mutant that
every test passes survives and is printed as `file:line: what changed`; the last line is
`killed K of N (C did not compile)`, where N counts the mutants that compiled.

The tree it runs from is never written: the scratch copies (one per --jobs) live under
--scratch and are brought up to date with the tree, tracked and untracked files alike, at the
start of every run, so that a second run rebuilds only what changed.
"""

import argparse
import fcntl
import hashlib
import os
import queue
import random
import re
import shutil
import subprocess
import sys
import tempfile
import threading
from dataclasses import dataclass
from pathlib import Path

DEFAULT_FILES = ["src/**/*.cpp", "src/**/*.h"]
# The real-browser test takes half a minute and runs the same program the end-to-end tests
# run; a mutant it alone would catch is one the C++ tests should catch.
DEFAULT_EXCLUDE = "^browser$"
CATALOGUE = re.compile(r"^src/blockers/catalogue(/[^/]+)?\.cpp$")
PHRASE_TABLES = re.compile(r"(^|/)phrase_tables\.cpp$")


@dataclass
class Mutant:
    path: str  # relative to the tree
    line: int
    start: int  # offsets into the file's text
    end: int
    replacement: str
    what: str

    def apply(self, text):
        return text[: self.start] + self.replacement + text[self.end :]

    def label(self):
        return f"{self.path}:{self.line}: {self.what}"


# --- Reading C++ -------------------------------------------------------------------------------


def mask(text):
    """The text with comments, preprocessor lines and the inside of string and character
    literals blanked (offsets and line breaks kept), and the spans of the string literals'
    contents."""
    out = list(text)
    strings = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c == "#":
            j = i
            while j < n and (text[j] != "\n" or text[j - 1] == "\\"):
                j += 1
            for k in range(i, j):
                if out[k] != "\n":
                    out[k] = " "
            i = j
            continue
        if c == "\n":
            line_start = True
            i += 1
            continue
        if not c.isspace():
            line_start = False
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            for k in range(i, j):
                out[k] = " "
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            for k in range(i, j):
                if out[k] != "\n":
                    out[k] = " "
            i = j
        elif c == '"' or (c == "'" and not (i > 0 and text[i - 1].isalnum())):
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            if c == '"':
                strings.append((i + 1, j))
            for k in range(i + 1, j):
                out[k] = " "
            i = j + 1
        else:
            i += 1
    return "".join(out), strings


def line_of(text, offset):
    return text.count("\n", 0, offset) + 1


def brace_end(code, open_at):
    """The offset of the brace that closes the one at open_at."""
    depth = 0
    for i in range(open_at, len(code)):
        if code[i] in "{([":
            depth += 1
        elif code[i] in "})]":
            depth -= 1
            if depth == 0:
                return i
    return -1


def elements(code, open_at, close_at):
    """The (start, end) spans of the top-level elements of a braced list, blanks trimmed."""
    spans, depth, start = [], 0, open_at + 1
    for i in range(open_at + 1, close_at + 1):
        c = code[i]
        if c in "{([":
            depth += 1
        elif c in "})]" and depth > 0:
            depth -= 1
        elif (c == "," and depth == 0) or i == close_at:
            s, e = start, i
            while s < e and code[s].isspace():
                s += 1
            while e > s and code[e - 1].isspace():
                e -= 1
            if s < e:
                spans.append((s, e))
            start = i + 1
    return spans


# --- Operators on code -------------------------------------------------------------------------

SWAPS = [
    # (pattern, replacements, kind); the pattern matches in the masked code.
    (r"(?<= )(<=|>=|==|!=|<|>)(?= )", {"<": "<=", "<=": "<", ">": ">=", ">=": ">", "==": "!=",
                                       "!=": "=="}, "relational"),
    (r"(?<= )(&&|\|\|)(?= )", {"&&": "||", "||": "&&"}, "boolean"),
    (r"\b(true|false)\b", {"true": "false", "false": "true"}, "boolean"),
    (r"(?<= )(\+|-|\*|/|%|&|\||\+=|-=)(?= )", {"+": "-", "-": "+", "*": "/", "/": "*", "%": "*",
                                               "&": "|", "|": "&", "+=": "-=", "-=": "+="},
     "arithmetic"),
    (r"(\+\+|--)(?=[A-Za-z_(])|(?<=[\w\])])(\+\+|--)", {"++": "--", "--": "++"}, "arithmetic"),
]
NEGATION = re.compile(r"(?<![\w)\]])!(?!=)")
INTEGER = re.compile(r"(?<![\w.])(\d+)([uUlLzZ]*)(?![\w.])")
DECLARATION = re.compile(
    r"^(?:(?:const|constexpr|static|inline|auto|unsigned|signed|thread_local)\s+)*"
    r"[A-Za-z_][\w:]*(?:<[^;=]*>)?[\s&*]+[A-Za-z_]\w*\s*(?:[=;({\[]|$)")
NOT_STATEMENT = re.compile(
    r"^(?:}|case\b|default\b|using\b|typedef\b|namespace\b|friend\b|extern\b|template\b|"
    r"public:|private:|protected:|static_assert\b|return\s+\S|co_return\b|enum\b|struct\b|"
    r"class\b|union\b)")


def code_mutants(path, text, code):
    found = []

    def add(start, end, replacement, what):
        found.append(Mutant(path, line_of(text, start), start, end, replacement, what))

    for pattern, table, _kind in SWAPS:
        for m in re.finditer(pattern, code):
            op = m.group(m.lastindex)
            if op in ("+", "+=") and beside_literal(text, m.start(), m.end()):
                continue  # joins strings: '-' would not compile
            add(m.start(m.lastindex), m.end(m.lastindex), table[op], f"'{op}' -> '{table[op]}'")
    for m in NEGATION.finditer(code):
        add(m.start(), m.end(), "", "removed '!'")
    for m in INTEGER.finditer(code):
        value = int(m.group(1))
        for other in ([1] if value == 0 else [0, 2] if value == 1 else [value - 1, value + 1]):
            add(m.start(1), m.end(1), str(other), f"{value} -> {other}")
    # A statement that stands on its own lines: it ends a line with ';' and the code before it
    # ended one ('{', '}', ';' or a label's ':').
    lines = code.split("\n")
    offset, previous = 0, ""
    for raw in lines:
        stripped = raw.strip()
        if (stripped.endswith(";") and previous[-1:] in ("{", "}", ";", ":")
                and not NOT_STATEMENT.match(stripped) and not DECLARATION.match(stripped)
                and previous != "" and depth_ok(stripped)):
            start = offset + raw.index(stripped[0])
            end = offset + len(raw.rstrip())
            shown = " ".join(text[start:end].split())
            add(start, end, "", f"deleted '{shorten(shown)}'")
        if stripped:
            previous = stripped
        offset += len(raw) + 1
    return found


def beside_literal(text, start, end):
    before = text[:start].rstrip()[-1:]
    after = text[end:].lstrip()[:1]
    return before == '"' or after == '"'


def depth_ok(stripped):
    """Parentheses and braces balance on the line: the statement is whole."""
    return (stripped.count("(") == stripped.count(")")
            and stripped.count("{") == stripped.count("}"))


def shorten(s, width=60):
    return s if len(s) <= width else s[: width - 3] + "..."


# --- Operators on data -------------------------------------------------------------------------

ARRAY = re.compile(r"\b(\w+)[\s*]+(?:const\s+)?(k\w+)\[\]\s*=\s*\{")
JS = re.compile(r"function|document|window|;|=>|__|\bvar\b")
SELECTOR_NAME = re.compile(r"(?<![\w\\])[.#](-?[A-Za-z_][\w-]*)")
STRENGTH = re.compile(r",\s*([WSE])\s*\}$")
STRONGER_OR_WEAKER = {"W": "S", "S": "W", "E": "S"}


def data_mutants(path, text, code, strings):
    found = []

    def add(start, end, replacement, what):
        found.append(Mutant(path, line_of(text, start), start, end, replacement, what))

    catalogue = bool(CATALOGUE.search(path))
    phrases = bool(PHRASE_TABLES.search(path))
    if not (catalogue or phrases):
        return found
    for m in ARRAY.finditer(code):
        kind, name = m.group(1), m.group(2)
        open_at = m.end() - 1
        close_at = brace_end(code, open_at)
        spans = elements(code, open_at, close_at) if close_at > 0 else []
        if catalogue and kind not in ("Step", "Plan", "Recogniser"):
            continue
        if phrases and kind not in ("RefusalPhrase", "Terms"):
            continue
        row = "step" if kind == "Step" else "row"
        if len(spans) >= 2:
            for i, (s, e) in enumerate(spans):
                # The row and the comma after it (before it, for the last row).
                cut = (s, spans[i + 1][0]) if i + 1 < len(spans) else (spans[i - 1][1], e)
                add(cut[0], cut[1], "", f"dropped {row} {shorten(' '.join(text[s:e].split()))} "
                                        f"of {name}")
        if catalogue and kind in ("Step", "Plan", "Recogniser"):
            for (s1, e1), (s2, e2) in zip(spans, spans[1:]):
                swapped = text[s2:e2] + text[e1:s2] + text[s1:e1]
                add(s1, e2, swapped, f"swapped {row}s {shorten(text[s1:e1], 30)} and "
                                     f"{shorten(text[s2:e2], 30)} of {name}")
        if kind == "RefusalPhrase":
            for s, e in spans:
                sm = STRENGTH.search(text[s:e])
                if sm:
                    old = sm.group(1)
                    new = STRONGER_OR_WEAKER[old]
                    add(s + sm.start(1), s + sm.end(1), new,
                        f"strength {old} -> {new} of {text[s:e].split(',')[0].lstrip('{')}")
    if catalogue:
        for s, e in strings:
            literal = text[s:e]
            if JS.search(literal) or "\\" in literal:
                continue
            for m in SELECTOR_NAME.finditer(literal):
                at = s + m.end(1)
                add(at, at, "x", f"renamed selector '{m.group(0)}' to '{m.group(0)}x'")
    return found


def mutants_of(path, text):
    code, strings = mask(text)
    data = data_mutants(path, text, code, strings)
    if PHRASE_TABLES.search(path):
        return data  # the tables are data only; their few lines of code are one loop
    return code_mutants(path, text, code) + data


# --- The scratch trees -------------------------------------------------------------------------


def glob_regex(pattern):
    out, i = "", 0
    while i < len(pattern):
        if pattern.startswith("**/", i):
            out, i = out + "(?:.*/)?", i + 3
        elif pattern.startswith("**", i):
            out, i = out + ".*", i + 2
        elif pattern[i] == "*":
            out, i = out + "[^/]*", i + 1
        elif pattern[i] == "?":
            out, i = out + "[^/]", i + 1
        elif pattern[i] == "{":
            j = pattern.index("}", i)
            out += "(?:" + "|".join(re.escape(p) for p in pattern[i + 1 : j].split(",")) + ")"
            i = j + 1
        else:
            out, i = out + re.escape(pattern[i]), i + 1
    return re.compile(out + "$")


def tree_files(repo):
    listed = subprocess.run(["git", "-C", str(repo), "ls-files", "-z", "-co", "--exclude-standard"],
                            check=True, capture_output=True).stdout.decode().split("\0")
    return sorted(f for f in listed if f and (repo / f).is_file())


def sync(repo, files, tree):
    """Makes tree hold exactly the files of the repository, writing only those that differ so
    that the build stays incremental."""
    tree.mkdir(parents=True, exist_ok=True)
    wanted = set(files)
    for f in files:
        source, target = repo / f, tree / f
        data = source.read_bytes()
        if not target.is_file() or target.read_bytes() != data:
            target.parent.mkdir(parents=True, exist_ok=True)
            target.write_bytes(data)
            shutil.copymode(source, target)
    for dirpath, dirnames, filenames in os.walk(tree, topdown=False):
        for name in filenames:
            rel = os.path.relpath(os.path.join(dirpath, name), tree)
            if rel not in wanted:
                os.remove(os.path.join(dirpath, name))
        if dirpath != str(tree) and not os.listdir(dirpath):
            os.rmdir(dirpath)


def run(command, timeout=None, cwd=None):
    try:
        done = subprocess.run(command, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              timeout=timeout)
        return done.returncode, done.stdout.decode(errors="replace")
    except subprocess.TimeoutExpired as e:
        return 124, (e.stdout or b"").decode(errors="replace") + "\n(timed out)"


class Slot:
    def __init__(self, root, args):
        self.root = root
        self.tree = root / "tree"
        self.build = root / "build"
        self.args = args

    def prepare(self, repo, files, shared):
        self.root.mkdir(parents=True, exist_ok=True)
        self.lock = open(self.root / "lock", "w")
        try:
            fcntl.flock(self.lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
        except OSError:
            raise SystemExit(f"mutate: another run is using {self.root}; wait for it or pass "
                             "--scratch")
        sync(repo, files, self.tree)
        link = self.root / "shared"  # the tests read ../shared beside the tree
        if link.is_symlink() or link.exists():
            link.unlink()
        if shared:
            link.symlink_to(shared)
        if not (self.build / "CMakeCache.txt").exists():
            generator = ["-G", "Ninja"] if shutil.which("ninja") else []
            rc, out = run(["cmake", "-S", str(self.tree), "-B", str(self.build), *generator,
                           "-DCMAKE_BUILD_TYPE=Release", "-DBUILD_TESTING=ON", "-DDC_WERROR=OFF"])
            if rc:
                raise SystemExit(f"mutate: cannot configure {self.build}:\n{out[-3000:]}")
        rc, out = self.compile()
        if rc:
            raise SystemExit(f"mutate: the unchanged tree does not build in {self.build}:\n"
                             f"{out[-3000:]}")
        rc, out = self.test()
        if rc:
            raise SystemExit(f"mutate: the tests fail on the unchanged tree ({self.build}); "
                             f"fix them first:\n{out[-3000:]}")

    def compile(self):
        return run(["cmake", "--build", str(self.build), "-j", str(self.args.build_jobs)])

    def test(self):
        return run(["ctest", "--test-dir", str(self.build), "-j", str(self.args.build_jobs),
                    "--timeout", str(self.args.timeout), "--stop-on-failure", "-E",
                    self.args.exclude])

    def try_mutant(self, mutant):
        """'killed', 'survived' or 'not compiled'."""
        target = self.tree / mutant.path
        original = target.read_text()
        try:
            target.write_text(mutant.apply(original))
            rc, out = self.compile()
            if rc:
                # Test discovery runs each test program after it is linked: a mutant whose
                # program crashes or hangs before its first test is caught, not uncompiled.
                if "error:" not in out and ("Error running test executable" in out
                                            or "gtest_discover" in out or "(timed out)" in out):
                    return "killed"
                return "not compiled"
            rc, _ = self.test()
            return "killed" if rc else "survived"
        finally:
            target.write_text(original)


def main():
    parser = argparse.ArgumentParser(prog="tools/mutate.sh",
                                     description=__doc__.split("\n\n")[0])
    parser.add_argument("--count", type=int, default=30, help="mutants to try (default 30)")
    parser.add_argument("--seed", type=int, default=1, help="seed of the sample (default 1)")
    parser.add_argument("--files", action="append", metavar="GLOB",
                        help="files to mutate, relative to the tree, '**' for any folders; "
                             "repeatable (default: src/**/*.cpp and src/**/*.h)")
    parser.add_argument("--jobs", type=int, default=2,
                        help="scratch trees built and tested side by side (default 2)")
    parser.add_argument("--build-jobs", type=int, default=0,
                        help="parallel jobs of each build and test run (default 8 / --jobs)")
    parser.add_argument("--timeout", type=int, default=60,
                        help="seconds a test may take (default 60)")
    parser.add_argument("--exclude", default=DEFAULT_EXCLUDE,
                        help=f"ctest -E regex of tests not to run (default '{DEFAULT_EXCLUDE}')")
    parser.add_argument("--scratch", type=Path, help="where the scratch trees live (default: a "
                        "folder of this tree's own under the temporary directory)")
    parser.add_argument("--shared", type=Path,
                        help="the conformance data folder (default: ../shared beside the tree)")
    parser.add_argument("--match", action="append", metavar="TEXT",
                        help="try every mutant whose line ('file:line: what changed') contains "
                             "TEXT instead of a sample, such as a survivor again; repeatable")
    parser.add_argument("--list", action="store_true",
                        help="print the sampled mutants and stop, building nothing")
    parser.add_argument("--log", type=Path, help="write every mutant's outcome to this file")
    args = parser.parse_args()
    if args.count < 1 or args.jobs < 1:
        parser.error("--count and --jobs must be at least 1")
    args.build_jobs = args.build_jobs or max(1, 8 // args.jobs)

    repo = Path(subprocess.run(["git", "rev-parse", "--show-toplevel"], check=True,
                               capture_output=True, cwd=Path(__file__).parent).stdout.decode()
                .strip())
    files = tree_files(repo)
    patterns = [glob_regex(g) for g in (args.files or DEFAULT_FILES)]
    chosen = [f for f in files if any(p.match(f) for p in patterns)]
    pool = []
    for f in chosen:
        pool.extend(mutants_of(f, (repo / f).read_text()))
    if not pool:
        raise SystemExit("mutate: no place to mutate in the files " +
                         ", ".join(args.files or DEFAULT_FILES))
    if args.match:
        sample = [m for m in pool if any(t in m.label() for t in args.match)]
        if not sample:
            raise SystemExit("mutate: no mutant matches " + ", ".join(args.match))
    else:
        sample = random.Random(args.seed).sample(pool, min(args.count, len(pool)))
    if args.list:
        for m in sample:
            print(m.label())
        return 0

    shared = args.shared or (repo.parent / "shared")
    shared = shared.resolve() if shared.is_dir() else None
    digest = hashlib.sha1(str(repo).encode()).hexdigest()[:10]
    default = Path(tempfile.gettempdir()) / f"decline-cookies-mutate-{os.getuid()}-{digest}"
    scratch = (args.scratch or default).resolve()
    if scratch == repo or repo in scratch.parents:
        raise SystemExit("mutate: --scratch must lie outside the tree")
    print(f"mutate: {len(sample)} of {len(pool)} mutants of {len(chosen)} files; scratch trees "
          f"in {scratch}", file=sys.stderr)

    slots = [Slot(scratch / f"slot{k}", args) for k in range(args.jobs)]
    errors = []

    def prepare(slot):
        try:
            slot.prepare(repo, files, shared)
        except SystemExit as e:
            errors.append(str(e))

    threads = [threading.Thread(target=prepare, args=(s,)) for s in slots]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    if errors:
        raise SystemExit(errors[0])

    work = queue.Queue()
    for i, m in enumerate(sample):
        work.put((i, m))
    outcomes = [None] * len(sample)
    lock = threading.Lock()
    done = [0]

    def worker(slot):
        while not stop.is_set():
            try:
                i, m = work.get_nowait()
            except queue.Empty:
                return
            outcome = slot.try_mutant(m)
            with lock:
                outcomes[i] = outcome
                done[0] += 1
                print(f"[{done[0]}/{len(sample)}] {outcome}: {m.label()}", file=sys.stderr,
                      flush=True)

    stop = threading.Event()
    threads = [threading.Thread(target=worker, args=(s,)) for s in slots]
    for t in threads:
        t.start()
    try:
        for t in threads:
            t.join()
    except KeyboardInterrupt:
        # Each scratch tree gets its file back when its mutant ends.
        stop.set()
        print("mutate: stopping after the mutants under way", file=sys.stderr)
        for t in threads:
            t.join()
        raise

    if args.log:
        args.log.write_text("".join(f"{o}\t{m.label()}\n" for o, m in zip(outcomes, sample)))
    for outcome, m in zip(outcomes, sample):
        if outcome == "survived":
            print(m.label())
    killed = outcomes.count("killed")
    uncompiled = outcomes.count("not compiled")
    print(f"killed {killed} of {len(sample) - uncompiled} ({uncompiled} did not compile)")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except KeyboardInterrupt:
        sys.exit(130)

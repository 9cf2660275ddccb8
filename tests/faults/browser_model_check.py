#!/usr/bin/env python3
"""Compares the browser model of fuzz/browser_line.h with qutebrowser's own command parsing.

The fuzz targets trust the model to say what qutebrowser makes of a FIFO line; this runs many
generated lines through both and fails on any difference in what is run. Exits 77 (skipped)
when qutebrowser is not installed.

Usage: browser_model_check.py MODEL_CLI [LINES]
"""

import random
import subprocess
import sys

try:
    from qutebrowser.commands import parser, runners
    import qutebrowser.browser.commands  # noqa: F401  (registers jseval)
    import qutebrowser.components.misccommands  # noqa: F401  (registers message-*)
except Exception as error:  # noqa: BLE001  (any import failure means: not installed here)
    print(f"qutebrowser is not importable ({error}); skipping")
    sys.exit(77)

KNOWN = {"jseval", "message-error", "message-info", "message-warning"}


def expand(argument):
    """Variable replacement, with a plain variable shown by the model's marker."""
    def replace(match):
        var = match.group("var")
        return var if var.startswith("{") else f"<expanded {var}>"
    return runners.VARIABLE_REPLACEMENT_PATTERN.sub(replace, argument)


def qutebrowser_reading(line):
    """What qutebrowser runs for one line: (name, quiet, world, argument), "options" when it
    takes options other than -q and -w main, or None when it runs nothing."""
    try:
        results = parser.CommandParser().parse_all(line, aliases=False)
    except Exception:  # noqa: BLE001  (any parse error: the line is not run)
        return None
    if len(results) != 1 or results[0].cmd.name not in KNOWN:
        return None
    result = results[0]
    try:
        namespace = result.cmd.parser.parse_args(result.args)
    except BaseException:  # noqa: BLE001  (argparse errors and --help exits alike)
        return None
    if result.cmd.name == "jseval":
        world = namespace.world
        if world is not None:
            world = getattr(world, "name", str(world))
        if namespace.file or namespace.url or world not in (None, "main"):
            return "options"
        return (result.cmd.name, namespace.quiet, world, expand(namespace.js_code))
    return (result.cmd.name, False, None, expand(namespace.text))


def model_reading(answer):
    """The model's answer in the same form."""
    if answer.startswith("refused"):
        # Abbreviated (--qu) and joined (-qq) options are refused outright, whatever they mean.
        return "abbreviated" if "abbreviated option" in answer else None
    _, name, options, argument = answer.split("\t")
    # Joined by blanks: str.split() would also split inside a value at U+001C and the like.
    options = [option for option in options.split(" ") if option]
    quiet, world = False, None
    while options:
        option = options.pop(0)
        if option in ("-q", "--quiet"):
            quiet = True
        elif option in ("-w", "--world") and options and options[0] == "main":
            world = options.pop(0)
        else:
            return "options"
    return (name, quiet, world, bytes.fromhex(argument).decode())


def generated_lines(count, seed):
    pieces = ["-", " ", "\t", '"', "'", "\\", ";", ";;", "{url}", "{{url}}", "{title}", "{",
              "}", "\x0b", "\x1c", "\x1f", "\u00a0", "\u2028", "\u3000", "a", "q", "f", "h",
              "=", "1", ".", "x y", "--", "-q", "-f", "-w", "--qu", ":", "\u200b"]
    starts = ["jseval -q ", "jseval ", " jseval -q", "jseval -q -w main ", "jseval -w main -q ",
              "jseval -q --world main ", "jseval -q -w main", "message-info ", "message-info \"",
              "message-error -- \"", "message-warning \"", ":message-info \""]
    rng = random.Random(seed)
    for _ in range(count):
        line = rng.choice(starts)
        line += "".join(rng.choice(pieces) for _ in range(rng.randint(0, 9)))
        if rng.random() < 0.5:
            line += '"'
        yield line


def main():
    cli = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 20000
    lines = list(generated_lines(count, seed=6))
    request = "".join(line.encode().hex() + "\n" for line in lines)
    # Split at line feeds only: str.splitlines would also split at U+001C, U+2028 and more.
    output = subprocess.run([cli], input=request, capture_output=True, text=True,
                            check=True).stdout.split("\n")
    differences = 0
    compared = 0
    ran = 0
    for line, answer in zip(lines, output):
        model = model_reading(answer)
        real = qutebrowser_reading(line)
        ran += real not in (None, "options")
        # Options other than -q: the model may refuse the line instead of naming them.
        if real == "options" and model in (None, "abbreviated"):
            continue
        if model == "abbreviated":
            continue
        compared += 1
        if model != real:
            differences += 1
            if differences <= 20:
                print(f"{line!r}: model {model!r}, qutebrowser {real!r}")
    print(f"{differences} differences in {compared} lines compared of {len(lines)} "
          f"({ran} run by qutebrowser)")
    sys.exit(1 if differences else 0)


if __name__ == "__main__":
    main()

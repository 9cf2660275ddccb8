#!/usr/bin/env bash
# A mutation run, started by hand (./test.sh does not run it): samples small faults over src/,
# tries each on a scratch copy of the tree with the tests but the real-browser one, and prints
# the mutants no test noticed, one a line, then "killed K of N (C did not compile)".
# The tree it runs from is never changed.
#
# Usage: tools/mutate.sh [--count N] [--seed S] [--files GLOB]... [--jobs J] [--timeout SECONDS]
#        tools/mutate.sh --help   for the rest
set -euo pipefail
cd "$(dirname "$0")/.."
exec python3 tools/mutate.py "$@"

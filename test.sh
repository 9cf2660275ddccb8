#!/usr/bin/env bash
# Installs what the tests need, builds into build/ and runs every test: the unit and end-to-end
# suites (with the real-browser test), the same suites under AddressSanitizer and
# UndefinedBehaviorSanitizer, each fuzzer for a bounded time, and a smoke run of the benchmark.
# Exits non-zero on any failure.
#
#   ./test.sh --quick  formatting, build and the tests of build/ but the real-browser test: the
#                      slow stages (browser, sanitizers, fuzzing, benchmark) are skipped, for a
#                      quick local run. Ignored under CI (CI=true), which always runs everything.
#   FUZZ_SECONDS       time per fuzz target (default 25)
set -euo pipefail
cd "$(dirname "$0")"

quick=false
for arg in "$@"; do
  case "$arg" in
    --quick) quick=true ;;
    *) echo "usage: ./test.sh [--quick]" >&2; exit 2 ;;
  esac
done
if [[ "$quick" == true && "${CI:-}" == true ]]; then
  echo "test.sh: CI=true, so --quick is ignored and every stage runs"
  quick=false
fi

source tools/deps.sh

ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
if [[ "$quick" == false ]]; then
  tests/browser/install-deps.sh
  tests/browser/install-libraries.sh
fi

step() { printf '\n== %s\n' "$*"; }

step "formatting (clang-format)"
tools/format.sh --check

step "build and test (build/)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DDC_WERROR=ON >/dev/null
cmake --build build -j"$(nproc)"
if [[ "$quick" == true ]]; then
  ctest --test-dir build --output-on-failure -j"$(nproc)" -E '^browser$'
  echo
  echo "Quick run passed; skipped: the real-browser test, sanitizers, fuzzing, benchmark."
  exit 0
fi
ctest --test-dir build --output-on-failure -j"$(nproc)"

step "the same tests under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/)"
tools/sanitize.sh

step "fuzzing, ${FUZZ_SECONDS:-25} s a target (build-fuzz/)"
fuzz/run.sh

step "benchmark smoke run"
bench/run --build build --quick
status=0
bench/auto_cost.py --build build --quick || status=$?
if [[ "$status" != 0 && "$status" != 77 ]]; then exit "$status"; fi

echo
echo "All tests passed."

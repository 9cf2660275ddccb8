#!/usr/bin/env bash
# Builds the whole project and its tests with AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer in a build folder of its own and runs the test suite there.
# Any sanitizer report aborts the process that made it, which fails its test and this script.
#
# Usage: tools/sanitize.sh [extra ctest arguments...]
#   BUILD_DIR  build folder (default: build-asan in the checkout)
#   CXX        compiler (default: g++; clang++ works as well)
#   JOBS       parallel build and test jobs (default: number of CPUs)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build-asan}"
jobs="${JOBS:-$(nproc)}"

export CXX="${CXX:-g++}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDC_SANITIZE=ON >/dev/null
cmake --build "$build" -j "$jobs"

# halt_on_error: the first report ends the process with a failure status.
# detect_leaks: LeakSanitizer runs at exit, also after a fatal stop through exit().
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-}"

ctest --test-dir "$build" --output-on-failure -j "$jobs" "$@"

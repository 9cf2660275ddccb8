#!/usr/bin/env bash
# Formats the C++ sources git tracks, and only those: clang-format reads any other file as C++
# too, and once rewrote a CMakeLists.txt into a list of wrong sources that still built.
#
# Usage: tools/format.sh          rewrite the files in place
#        tools/format.sh --check  change nothing; fail when a file is not formatted
set -euo pipefail
cd "$(dirname "$0")/.."
mode=(-i)
if [ "${1:-}" = "--check" ]; then mode=(--dry-run -Werror); fi
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format "${mode[@]}"

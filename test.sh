#!/usr/bin/env bash
# Installs what the tests need, builds into build/ and runs every test. Exits non-zero on any
# failure.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh

ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"

#!/usr/bin/env bash
# Runs the page runner's tests under node (node --test), or skips them, saying why, where node
# is not installed. Usage: run_node_tests.sh RUNNER_PRELUDE TEST_FILE...
set -euo pipefail
if ! command -v node >/dev/null; then
  echo "skipped: node is not installed (Debian package nodejs)"
  exit 77
fi
export DC_RUNNER_PRELUDE="$1"
shift
exec node --test "$@"

#!/usr/bin/env bash
# Installs the real consent-banner libraries that the browser test serves, at the exact versions
# of tests/browser/package-lock.json, into tests/browser/node_modules (git-ignored). Node.js and
# npm come from Debian where they are missing (with sudo when not root). Where npm is missing and
# cannot be installed it installs nothing and exits 0: the browser test then passes over its
# real-library cases and says why. A failing npm makes this script fail.
#
# The packages' own install scripts are never run (--ignore-scripts): the test only serves their
# prebuilt files, and npm checks each download against the lock file's integrity hash.
set -eu
here=$(cd "$(dirname "$0")" && pwd)

if ! command -v npm >/dev/null 2>&1; then
  packages=(npm)
  command -v node >/dev/null 2>&1 || packages=(nodejs npm)
  # shellcheck source=../../tools/deps.sh
  source "$here/../../tools/deps.sh"
  if ! ensure_packages "${packages[@]}"; then
    echo "install-libraries: npm is missing and could not be installed, not installing" \
      "(the real-library cases will be skipped)"
    exit 0
  fi
fi

# The lock file's hash, kept beside the installed tree, tells whether that tree is current.
stamp="$here/node_modules/.installed-lock"
want=$(sha256sum "$here/package-lock.json" | cut -d' ' -f1)
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ]; then
  exit 0
fi
echo "install-libraries: npm ci in tests/browser"
(cd "$here" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
echo "$want" > "$stamp"

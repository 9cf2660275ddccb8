#!/bin/sh
# Installs the real consent-banner libraries that the browser test serves, at the exact versions
# of tests/browser/package-lock.json, into tests/browser/node_modules (git-ignored). Node.js and
# npm come from Debian where they are missing. Where npm is missing and cannot be installed (no
# apt-get, not root) it installs nothing and exits 0: the browser test then passes over its
# real-library cases and says why. A failing apt-get or npm makes this script fail.
#
# The packages' own install scripts are never run (--ignore-scripts): the test only serves their
# prebuilt files, and npm checks each download against the lock file's integrity hash.
set -eu
here=$(cd "$(dirname "$0")" && pwd)

if ! command -v npm >/dev/null 2>&1; then
  if ! command -v apt-get >/dev/null 2>&1; then
    echo "install-libraries: no npm and no apt-get, not installing" \
      "(the real-library cases will be skipped)"
    exit 0
  fi
  if [ "$(id -u)" -ne 0 ]; then
    echo "install-libraries: no npm and not root, not installing" \
      "(the real-library cases will be skipped)"
    exit 0
  fi
  packages=npm
  command -v node >/dev/null 2>&1 || packages="nodejs npm"
  echo "install-libraries: installing $packages"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  # shellcheck disable=SC2086
  apt-get install -y -qq --no-install-recommends $packages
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

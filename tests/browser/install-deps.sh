#!/bin/sh
# Installs what the browser test needs from Debian where it is missing: qutebrowser with its
# QtWebEngine backend, the Xvfb X server and xauth. Does nothing when they are all there. Where
# apt-get or root is not available it installs nothing and exits 0: the test then reports itself
# skipped, naming what is missing. A failing apt-get makes this script fail.
set -eu

missing=""
command -v qutebrowser >/dev/null 2>&1 || missing="$missing qutebrowser qutebrowser-qtwebengine"
command -v Xvfb >/dev/null 2>&1 || missing="$missing xvfb"
command -v xauth >/dev/null 2>&1 || missing="$missing xauth"
[ -n "$missing" ] || exit 0

if ! command -v apt-get >/dev/null 2>&1; then
  echo "install-deps: no apt-get, not installing:$missing (the browser test will be skipped)"
  exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: not root, not installing:$missing (the browser test will be skipped)"
  exit 0
fi

echo "install-deps: installing:$missing"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
# shellcheck disable=SC2086
apt-get install -y -qq --no-install-recommends $missing

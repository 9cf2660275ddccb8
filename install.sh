#!/usr/bin/env bash
# Builds decline-cookies, installs it as a qutebrowser userscript and shows it working.
#
#   ./install.sh --auto   also installs (or brings up to date) the automatic mode's greasemonkey
#                         script, built from the rule directory as it is now
#   --from-build DIR      installs the binaries already built in DIR instead of building them
#                         (the tests use it, so that they need no second build of the tree)
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh

auto=0
build=
while [ $# -gt 0 ]; do
  case "$1" in
    --auto) auto=1 ;;
    --from-build)
      if [ $# -lt 2 ]; then echo "install.sh: --from-build needs a directory" >&2; exit 2; fi
      build=$2
      shift
      ;;
    *)
      echo "install.sh: unknown argument '$1' (known: --auto, --from-build DIR)" >&2
      exit 2
      ;;
  esac
  shift
done

if [ -n "$build" ]; then
  for binary in decline-cookies decline-cookies-check; do
    if ! [ -x "$build/$binary" ]; then
      echo "install.sh: $build/$binary is not there; build it first" >&2
      exit 2
    fi
  done
else
  ensure_packages "${BUILD_PACKAGES[@]}"
  # A build folder of its own: build/ is the test tree (./test.sh, the developers), configured
  # with the tests, and sharing it would make each script reconfigure and rebuild it the other
  # way.
  build=build-release
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$build" -j"$(nproc)" --target decline-cookies decline-cookies-check >/dev/null
  echo "Built $build/decline-cookies and $build/decline-cookies-check"
fi

data_dir="${XDG_DATA_HOME:-$HOME/.local/share}/qutebrowser"
userscripts="$data_dir/userscripts"
rules="$data_dir/cookie-blockers"
mkdir -p "$userscripts"
install -m 755 "$build/decline-cookies" "$userscripts/decline-cookies"
install -m 755 "$build/decline-cookies-check" "$userscripts/decline-cookies-check"
echo "Installed $userscripts/decline-cookies and decline-cookies-check beside it"

if [ -d "$rules" ]; then
  echo "Kept your rule directory $rules"
else
  mkdir -p "$rules"
  echo "Created the rule directory $rules"
fi
if [ -e "$rules/blocklist.txt" ]; then
  echo "Kept your $rules/blocklist.txt"
else
  cp examples/blocklist.txt "$rules/blocklist.txt"
  echo "Created a starter $rules/blocklist.txt"
fi

# A run as qutebrowser makes it, on a sample page with a consent banner, through a real FIFO,
# with an empty rule directory of its own so that your files are neither used nor touched.
demo=$(mktemp -d)
trap 'rm -rf "$demo"' EXIT
mkdir -p "$demo/data/cookie-blockers"
mkfifo "$demo/fifo"
cat "$demo/fifo" >"$demo/received" &
reader=$!
QUTE_MODE=command QUTE_FIFO="$demo/fifo" QUTE_DATA_DIR="$demo/data" \
  QUTE_URL="https://news.example/article" QUTE_HTML="$PWD/examples/sample-page.html" \
  "$userscripts/decline-cookies"
wait "$reader"
echo
echo "On examples/sample-page.html it sent qutebrowser:"
sed 's/^/  /' "$demo/received"
echo
echo "In qutebrowser: :spawn --userscript decline-cookies"
echo "To bind it:     :bind ,c spawn --userscript decline-cookies"
echo "To check your rule files: $userscripts/decline-cookies-check"

if [ "$auto" = 1 ]; then
  # The script is ours when it carries our fixed line; any other file of that name is the user's.
  greasemonkey="$data_dir/greasemonkey"
  target="$greasemonkey/decline-cookies.user.js"
  own_line="// Written by decline-cookies-check --greasemonkey; ./install.sh --auto rewrites it."
  if [ -e "$target" ] && ! head -n 20 "$target" | grep -qxF "$own_line"; then
    echo "install.sh: $target is not decline-cookies' script; left it as it is" >&2
    exit 1
  fi
  mkdir -p "$greasemonkey"
  status=0
  "$build/decline-cookies-check" --greasemonkey --data-dir "$data_dir" >"$target.new" || status=$?
  if [ "$status" -gt 1 ] || ! [ -s "$target.new" ]; then
    rm -f "$target.new"
    echo "install.sh: the automatic mode's script could not be built" >&2
    exit 1
  fi
  mv "$target.new" "$target"
  echo
  echo "Installed the automatic mode as $target"
  [ "$status" = 1 ] && echo "(what it left out of your rule directory is said above)"
  echo "In qutebrowser: :greasemonkey-reload   (and again after each ./install.sh --auto)"
  echo "To turn it off: delete that file, then :greasemonkey-reload"
  echo "Hosts to leave alone, and 'heuristic off': $rules/automatic.txt"
fi

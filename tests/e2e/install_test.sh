#!/usr/bin/env bash
# ./install.sh end to end, in a scratch home, with the binaries of the build tree: the userscript
# installed, the automatic mode's script written only with --auto, brought up to date by a second
# run after a rule file changed, and a file of that name that is not ours left as it is.
#
# Usage: install_test.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
source_dir=$1
build_dir=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/data"
mkdir -p "$HOME"
data="$XDG_DATA_HOME/qutebrowser"
script="$data/greasemonkey/decline-cookies.user.js"
own_line="// Written by decline-cookies-check --greasemonkey; ./install.sh --auto rewrites it."
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

install() {
  "$source_dir/install.sh" --from-build "$build_dir" "$@" >"$scratch/out" 2>"$scratch/err"
}

install || fail "install.sh alone failed: $(cat "$scratch/err")"
[ -x "$data/userscripts/decline-cookies" ] || fail "install.sh did not install the userscript"
[ -e "$data/greasemonkey" ] && fail "install.sh without --auto made $data/greasemonkey"

install --auto || fail "install.sh --auto failed: $(cat "$scratch/err")"
head -n 20 "$script" | grep -qxF "$own_line" || fail "the installed script lacks its own line"
grep -qx '// @include      \*' "$script" || fail "the installed script runs not on every page"
grep -q ':greasemonkey-reload' "$scratch/out" || fail "install.sh --auto does not say to reload"
grep -q 'news\.example\.test' "$script" && fail "a rule file's host is in the script too early"

# A rule file added afterwards reaches the script on the next run.
cat >"$data/cookie-blockers/news.example.test.xml" <<'XML'
<site><click element="#decline"/></site>
XML
install --auto || fail "the second install.sh --auto failed: $(cat "$scratch/err")"
grep -q 'news\.example\.test' "$script" || fail "the second run did not bring the script up to date"
ls "$data/greasemonkey" | grep -qv '^decline-cookies\.user\.js$' && fail "a file was left beside it"

# A file of that name that someone else wrote is never replaced.
printf '// ==UserScript==\n// @name mine\n// ==/UserScript==\nconsole.log(1);\n' >"$script"
cp "$script" "$scratch/foreign"
if install --auto; then fail "install.sh --auto wrote over a script that is not ours"; fi
cmp -s "$script" "$scratch/foreign" || fail "the foreign script was changed"
grep -q 'not decline-cookies' "$scratch/err" || fail "the refusal says nothing: $(cat "$scratch/err")"

install --bogus && fail "an unknown argument was accepted"
[ "$failures" = 0 ] && echo "install.sh: all checks passed"
exit $((failures > 0))

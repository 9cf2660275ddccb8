#!/bin/sh
# Helper userscript for the browser test: copies the page dump (the live DOM when the browser
# started it) to $1 and the QUTE_* environment to $1.env.
set -e
env | grep '^QUTE_' > "$1.env.tmp"
cp "$QUTE_HTML" "$1.tmp"
mv "$1.env.tmp" "$1.env"
mv "$1.tmp" "$1"

#!/usr/bin/env bash
# Plays a whole match in script mode and compares it with its transcript.
# check-golden.sh CONSOLE DATA_FILE [--update]
set -euo pipefail
console=$1
data=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$data" "$work/data.dta"
# The program reads data.dta beside itself: a link to it in the work folder.
ln "$console" "$work/sedma-console" 2>/dev/null || cp "$console" "$work/sedma-console"
console="$work/sedma-console"
status=0
(cd "$work" && LC_ALL=C "$console" --script "$here/match.keys" --seed 20261214 \
   --time 10:15:00 --screen > "$work/actual") || status=$?
echo "exit $status" >> "$work/actual"
if [ "${3:-}" = "--update" ]; then
  cp "$work/actual" "$here/match.golden"
  exit 0
fi
diff -u "$here/match.golden" "$work/actual"

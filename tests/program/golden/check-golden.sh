#!/usr/bin/env bash
# Plays a whole match in script mode and compares it with its transcript.
# check-golden.sh CONSOLE DATA_FILE [--update]
# SEDMA_RUN_WITH, when set, is the program that runs it (Wine, for a Windows build).
set -euo pipefail
console=$1
data=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$data" "$work/data.dta"
# The program reads data.dta beside itself: a link to it in the work folder.
name=$(basename "$console")
ln "$console" "$work/$name" 2>/dev/null || cp "$console" "$work/$name"
console="$work/$name"
status=0
(cd "$work" && LC_ALL=C ${SEDMA_RUN_WITH:-} "$console" --script "$here/match.keys" --seed 20261214 \
   --time 10:15:00 --screen > "$work/actual") || status=$?
echo "exit $status" >> "$work/actual"
if [ "${3:-}" = "--update" ]; then
  cp "$work/actual" "$here/match.golden"
  exit 0
fi
diff -u "$here/match.golden" "$work/actual"

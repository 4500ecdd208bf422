#!/usr/bin/env bash
# Gives each fuzz target a short run from its corpus: run-fuzzers.sh BUILD SECONDS
set -euo pipefail
build=$1
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
for target in datafile sounds brailletable profile; do
  work=$(mktemp -d)
  cp "$here/corpus/$target"/* "$work/"
  # The shipped braille table is a seed too, read where it lives.
  if [ "$target" = brailletable ]; then cp "$here/../data/czech.obt" "$work/"; fi
  log="$work.log"
  if "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=5 -max_len=4096 "$work" >"$log" 2>&1; then
    echo "fuzz_$target: $(grep -E '^Done' "$log")"
  else
    tail -n 60 "$log"
    echo "fuzz_$target FAILED"
    exit 1
  fi
  rm -rf "$work" "$log"
done

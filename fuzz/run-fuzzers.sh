#!/usr/bin/env bash
# Gives each fuzz target a short run from its corpus: run-fuzzers.sh BUILD SECONDS
# A failing run keeps its log and the input that failed in BUILD/fuzz-failures/
# and prints both, so the failure can be replayed from what CI shows.
set -euo pipefail
build=$1
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
failures="$build/fuzz-failures"
# Every target has a folder of seeds named after it.
for corpus in "$here"/corpus/*/; do
  target=$(basename "$corpus")
  work=$(mktemp -d)
  cp "$corpus"/* "$work/"
  # The shipped braille table is a seed too, read where it lives.
  if [ "$target" = brailletable ]; then cp "$here/../data/czech.obt" "$work/"; fi
  kept="$failures/$target"
  rm -rf "$kept"
  mkdir -p "$kept"
  log="$kept/fuzz.log"
  if "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=5 -max_len=4096 \
       -artifact_prefix="$kept/" "$work" >"$log" 2>&1; then
    echo "fuzz_$target: $(grep -E '^Done' "$log")"
    rm -rf "$work" "$kept"
  else
    tail -n 60 "$log"
    for input in "$kept"/*; do
      [ "$input" = "$log" ] && continue
      echo "--- $input (replay: $build/fuzz/fuzz_$target $input)"
      od -A d -t x1z -v "$input" | head -n 64
    done
    echo "fuzz_$target FAILED: log and input kept in $kept"
    rm -rf "$work"
    exit 1
  fi
done
rmdir "$failures" 2>/dev/null || true

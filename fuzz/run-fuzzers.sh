#!/usr/bin/env bash
# Gives each fuzz target a short run from its corpus: run-fuzzers.sh BUILD SECONDS
set -euo pipefail
build=$1
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
for target in datafile; do
  work=$(mktemp -d)
  cp "$here/corpus/$target"/* "$work/"
  "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=5 -max_len=4096 "$work"
  rm -rf "$work"
done

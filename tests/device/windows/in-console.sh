#!/usr/bin/env bash
# Runs a cross-built test program under Wine in a console of its own: Wine
# gives a program a console only when its standard input is a terminal, so
# the program runs in a pseudo-terminal (script), and the console's drawing
# codes are taken out of what it prints. Listing the tests needs no console
# (and its output is parsed): that runs as it is.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
run=$here/../../../scripts/windows/wine-run.sh
for arg in "$@"; do
  [ "$arg" = --gtest_list_tests ] && exec "$run" "$@"
done
script -qec "$(printf '%q ' "$run" "$@")" /dev/null </dev/null | sed -u 's/\x1b\[[0-9;?]*[a-zA-Z]//g; s/\r$//'

#!/usr/bin/env bash
# Builds sedma and starts it in the runnable folder (build/run), where the data
# files and ram.dat live: the window when there is a display, the terminal
# front end when there is none. Arguments are the terminal program's options
# (the window takes none): given any, the terminal game starts with them, at a
# desktop too.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-packages.sh build-essential cmake pkg-config libopenal-dev libopenal1 \
  libespeak-ng-dev espeak-ng libspeechd-dev speech-dispatcher speech-dispatcher-espeak-ng \
  qt6-base-dev qt6-wayland fonts-dejavu-core
cmake --preset run >/dev/null
cmake --build --preset run -j"$(nproc)"
cd build/run
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  [ "$#" -gt 0 ] || exec ./sedma
  echo "scripts/run.sh: $*: options of the terminal game sedma-console, which starts here with them;" \
    "the window takes none (scripts/run.sh alone opens it)" >&2
fi
exec ./sedma-console "$@"

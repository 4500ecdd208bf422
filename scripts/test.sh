#!/usr/bin/env bash
# Builds everything with the tests and runs them all, builds, installs, plays
# and removes the Debian package, gives each fuzz target a short run, then
# builds the layers below the window for Windows and runs their tests under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-packages.sh build-essential cmake pkg-config libgtest-dev python3 clang libclang-rt-dev \
  libopenal-dev libopenal1 libespeak-ng-dev espeak-ng libspeechd-dev speech-dispatcher \
  speech-dispatcher-espeak-ng pulseaudio pulseaudio-utils \
  qt6-base-dev libqt6test6 xvfb xauth xdotool at-spi2-core python3-pyatspi python3-xlib dbus dbus-x11 fonts-dejavu-core \
  openbox wmctrl x11-apps x11-utils liblouis-data orca sway wtype qt6-wayland \
  lintian appstream desktop-file-utils
# Where ccache is at hand, the three builds below reuse what earlier runs compiled.
if command -v ccache >/dev/null; then export CMAKE_CXX_COMPILER_LAUNCHER=ccache; fi
# The builds are the presets of CMakePresets.json.
cmake --preset test >/dev/null
cmake --build --preset test -j"$(nproc)"
ctest --preset test -j"$(nproc)"

tests/package/check_package.sh

# The fuzz targets need clang's libFuzzer.
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)"
fuzz/run-fuzzers.sh build-fuzz 60

# The quick Windows leg: the layers below the window cross-built and their
# unit tests under Wine (the whole Windows build is scripts/build-windows.sh's).
scripts/windows/test-lower.sh

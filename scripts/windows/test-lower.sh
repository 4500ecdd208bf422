#!/usr/bin/env bash
# The quick Windows leg of the test command: the layers below the window
# cross-built with mingw-w64 and their unit tests run under Wine, so that the
# Windows side of the platform seam builds and holds with every change. The
# window, the installer and the checks of a player's session are
# scripts/test-on-wine.sh's.
# The libraries are built once into ${SEDMA_MINGW_ROOT:-/var/tmp/sedma-mingw}.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/setup-packages.sh g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64 dpkg-dev autoconf automake \
  libtool cmake libgtest-dev googletest espeak-ng-data
root=${SEDMA_MINGW_ROOT:-/var/tmp/sedma-mingw}
export SEDMA_MINGW_ROOT=$root
scripts/windows/fetch-sources.sh "$root" espeak-ng openal-soft=trixie
scripts/windows/build-libraries.sh "$root" "$PWD" googletest espeak-ng openal-soft
if command -v ccache >/dev/null; then export CMAKE_CXX_COMPILER_LAUNCHER=ccache; fi
cmake --preset windows >/dev/null
cmake --build --preset windows -j"$(nproc)"
ctest --preset windows -j"$(nproc)"

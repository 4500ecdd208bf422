#!/usr/bin/env bash
# Tries the Windows build under Wine, each check printed PASS or FAIL with its
# reason: the unit tests of the layers below the window (ctest --preset
# windows), script mode (the golden match; games against the Linux program),
# the installer's silent install and uninstall, and the installed window
# (a screenshot checked, the greeting heard at a recorded sink, keys, a
# braille chord, the sounds dialog, Alt+F4, ram.dat in %APPDATA%\sedma).
# Builds with scripts/build-windows.sh first when there is no installer yet,
# or always with --build. Screenshots go to build-windows/wine-screens/.
# Exits 1 when any check fails.
set -uo pipefail
project=$(cd "$(dirname "$0")/.." && pwd)
cd "$project"
export SEDMA_MINGW_ROOT=${SEDMA_MINGW_ROOT:-/var/tmp/sedma-mingw}
jobs=${SEDMA_JOBS:-$(nproc)}
out=$project/build-windows
python=/usr/bin/python3
failed=()

report() { # NAME STATUS REASON
  if [ "$2" -eq 0 ]; then echo "PASS: $1: $3"; else echo "FAIL: $1: $3"; failed+=("$1"); fi
}

set -e
scripts/setup-packages.sh wine wine64 xvfb xdotool x11-apps pulseaudio pulseaudio-utils fonts-dejavu-core python3 \
  python3-pyatspi cmake
if [ "${1:-}" = "--build" ] || [ ! -f "$out/sedma-setup.exe" ]; then
  scripts/build-windows.sh
fi
set +e

# The screen check itself, on drawn screens: it must tell the faults it is for.
log=$(mktemp)
$python tests/windows/screencheck_test.py >"$log" 2>&1
status=$?
report "the screen check tells a fixed-pitch 80x24 screen" $status "$(tail -n1 "$log")"
[ $status -eq 0 ] || cat "$log"

# The layers below the window and their unit tests, in a Wine prefix of this
# run's own. What builds is tested even when a part does not build.
export SEDMA_WINEPREFIX=$out/wine-ctest-prefix
rm -rf "$SEDMA_WINEPREFIX"
# The prefix made whole before the build lists the test cases under Wine (a
# prefix being made already holds the file that tells the runner it is there)
# and before the tests, so that no test's time holds its making.
WINEPREFIX=$SEDMA_WINEPREFIX WINEDLLOVERRIDES=mscoree,mshtml= env -u DISPLAY wineboot -i >/dev/null 2>&1
WINEPREFIX=$SEDMA_WINEPREFIX wineserver -w
cmake --preset windows >"$log" 2>&1
status=$?
if [ $status -eq 0 ]; then
  case $(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' build-windows-lower/CMakeCache.txt) in
    Ninja*) keep_going=(-k 0) ;;
    *) keep_going=(-k) ;;
  esac
  cmake --build --preset windows -j"$jobs" -- "${keep_going[@]}" >"$log" 2>&1
  status=$?
fi
if [ $status -ne 0 ]; then
  grep -E "error|Error" "$log" | head -n 20
  report "the layers below the window build for Windows" $status "$(grep -c 'error:' "$log") compiler errors (see above)"
else
  report "the layers below the window build for Windows" 0 "cmake --build --preset windows"
fi
if [ -f build-windows-lower/CTestTestfile.cmake ]; then
  env -u DISPLAY ctest --preset windows -j"$jobs" >"$log" 2>&1
  status=$?
  grep -E "\*\*\*|Not Run" "$log" | head -n 40
  report "ctest --preset windows" $status "$(grep -E '^[0-9]+% tests passed' "$log" || echo 'no result')"
fi
WINEPREFIX=$SEDMA_WINEPREFIX wineserver -k 2>/dev/null
unset SEDMA_WINEPREFIX

# The Linux program that script mode's games are compared with.
(
  set -e
  cmake --preset run
  cmake --build --preset run -j"$jobs" --target sedma-console
) >"$log" 2>&1
status=$?
if [ $status -ne 0 ]; then
  tail -n 30 "$log"
  report "the Linux sedma-console builds" $status "see above"
fi
rm -f "$log"

# Script mode, the installer and the window, in a private Wine desktop.
rm -rf "$out/wine-screens"
$python tests/windows/run_wine_checks.py --stage "$out/sedma" --setup "$out/sedma-setup.exe" \
  --portable "$out/sedma-portable.zip" \
  --linux-console "$project/build/console/sedma-console" --data "$project/data/data.dta" \
  --screens "$out/wine-screens" --work "$out/wine-desktop"
status=$?
[ $status -eq 0 ] || failed+=("the Wine checks")

echo
if [ ${#failed[@]} -gt 0 ]; then
  echo "test-on-wine: failed: $(printf '%s; ' "${failed[@]}")"
  exit 1
fi
echo "test-on-wine: every check passed"

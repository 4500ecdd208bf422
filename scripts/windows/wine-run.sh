#!/usr/bin/env bash
# Runs a Windows program under Wine in the build's private prefix, with the
# cache's DLLs and the compiler's runtime on its search path: what ctest runs a
# cross-built test program through. The prefix is made at its first use.
# Environment: SEDMA_MINGW_ROOT (the cache, default /var/tmp/sedma-mingw),
# SEDMA_WINEPREFIX (default: the cache's wine-tests folder).
set -euo pipefail
root=${SEDMA_MINGW_ROOT:-/var/tmp/sedma-mingw}
export WINEPREFIX=${SEDMA_WINEPREFIX:-$root/wine-tests}
export WINEDEBUG=${WINEDEBUG:--all}
# No installer of Wine's Mono or Gecko is offered: nothing here needs them.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
# Wine names the files on the Linux side in the locale's encoding: one that is
# not UTF-8 (a bare C locale) cannot hold a name with Czech letters.
if [ "$(locale charmap 2>/dev/null)" != UTF-8 ]; then export LC_ALL=C.UTF-8; fi
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)
# Ready once wineboot and its server have finished (it writes system.reg
# early on, long before); until then every program waits for the one making it.
if [ ! -f "$WINEPREFIX/.sedma-ready" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    if [ ! -f "$WINEPREFIX/.sedma-ready" ]; then
      wineboot -i </dev/null >/dev/null 2>&1
      wineserver -w
      touch "$WINEPREFIX/.sedma-ready"
    fi
  ) 9>"$WINEPREFIX.lock"
fi
runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
to_windows() { printf 'Z:%s' "${1//\//\\}"; }
export WINEPATH="$(to_windows "$root/prefix/bin");$(to_windows "$root/prefix/qt/bin");$(to_windows "$runtime");$(to_windows /usr/x86_64-w64-mingw32/lib)${WINEPATH:+;$WINEPATH}"
# One server stays up a while between programs: ctest starts hundreds of them,
# and each would otherwise wait for a new one. Wine's own services, which the
# first program starts and which live as long as the server, are started
# apart, so that they hold no caller's output open (ctest would wait for it).
# The server's socket is in a folder named by the prefix's device and inode,
# under /tmp/.wine-UID (Debian's Wine: a /tmp/wine-XXXXXX of its own).
server=server-$(stat -c %D "$WINEPREFIX")-$(printf %x "$(stat -c %i "$WINEPREFIX")")
running=no
for socket in /tmp/.wine-"$(id -u)"/"$server"/socket /tmp/wine-*/"$server"/socket; do
  [ -S "$socket" ] && running=yes
done
if [ $running = no ]; then
  wineserver -p60 </dev/null >/dev/null 2>&1 || true
  "$wine" cmd /c exit </dev/null >/dev/null 2>&1 || true
fi
exec "$wine" "$@"

#!/usr/bin/env bash
# Builds sedma for Windows on Debian 12 or 13 (as root, or with sudo for the
# packages): the cross toolchain and NSIS, Debian's sources of Qt, espeak-ng
# and OpenAL Soft built once into a cache that later runs reuse
# (SEDMA_MINGW_ROOT, default /var/tmp/sedma-mingw), then the programs, the
# installation's folder build-windows/sedma, the installer
# build-windows/sedma-setup.exe and the portable build-windows/sedma-portable.zip.
# Prints what each stage took and the installer's size.
# Environment: SEDMA_MINGW_ROOT, SEDMA_JOBS (default: the machine's cores).
set -euo pipefail
project=$(cd "$(dirname "$0")/.." && pwd)
cd "$project"
export SEDMA_MINGW_ROOT=${SEDMA_MINGW_ROOT:-/var/tmp/sedma-mingw}
jobs=${SEDMA_JOBS:-$(nproc)}
export SEDMA_JOBS=$jobs
out=$project/build-windows
stage=$out/sedma
triplet=x86_64-w64-mingw32

times=()
run_stage() {
  local name=$1 started
  shift
  started=$(date +%s)
  echo "== $name"
  "$@"
  times+=("$(printf '%-40s %5d s' "$name" $(($(date +%s) - started)))")
  echo "== $name: $(($(date +%s) - started)) s"
}

install_packages() {
  # The cross compiler and its tools, NSIS, Wine (the build runs its own
  # sound generator under it), what the libraries' builds use, and the
  # host's Qt tools (moc, rcc, uic) that the cross build of Qt and of the
  # program runs.
  scripts/setup-packages.sh g++-mingw-w64-x86-64-posix mingw-w64-tools nsis wine wine64 dpkg-dev \
    autoconf automake libtool make cmake ninja-build pkg-config perl python3 zip \
    qt6-base-dev qt6-base-dev-tools libgtest-dev googletest espeak-ng-data
}

fetch_sources() {
  # Qt and espeak-ng of this machine's own release (fetch-sources.sh's
  # default): the host's Qt tools and espeak-ng's data must be of the same
  # versions. OpenAL Soft from Debian 13: Debian 12's source of it cannot be
  # fetched.
  scripts/windows/fetch-sources.sh "$SEDMA_MINGW_ROOT" qt6-base espeak-ng openal-soft=trixie
}

build_libraries() {
  scripts/windows/build-libraries.sh "$SEDMA_MINGW_ROOT" "$project"
}

build_programs() {
  # The cache named on the command line, so that a build folder configured
  # with another one follows it.
  cmake --preset windows-program -DSEDMA_MINGW_ROOT="$SEDMA_MINGW_ROOT"
  cmake --build --preset windows-program -j"$jobs"
}

stage_folder() {
  rm -rf "$stage"
  cmake --install build-windows/build --prefix "$stage" --strip
  packaging/windows/collect-licences.sh "$SEDMA_MINGW_ROOT" "$stage"
  find "$stage" -name '*.dll' -exec $triplet-strip --strip-unneeded {} +
  check_stage
}

# What the programs need is there: the files named for the installation, and
# every DLL that an executable or DLL of it names, unless Windows has it.
check_stage() {
  local missing=() file needed
  for file in sedma.exe sedma-console.exe sedma-sounds.exe qt.conf Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll \
    plugins/platforms/qwindows.dll plugins/styles/qwindowsvistastyle.dll libstdc++-6.dll libgcc_s_seh-1.dll \
    libwinpthread-1.dll libssp-0.dll OpenAL32.dll libespeak-ng.dll espeak-ng-data/phontab data/data.dta data/sounds.dat \
    data/czech.obt licences/SOURCES.txt sedma.ico; do
    [ -f "$stage/$file" ] || missing+=("$file")
  done
  # The system DLLs are those that Wine provides as Windows does, and the
  # API sets (api-ms-win-*), which Windows' loader maps onto its own DLLs.
  local system=/usr/lib/x86_64-linux-gnu/wine/x86_64-windows
  while read -r needed; do
    [ -f "$stage/$needed" ] && continue
    case ${needed,,} in api-ms-win-* | ext-ms-win-*) continue ;; esac
    ls "$system" | grep -qixF "$needed" && continue
    missing+=("$needed (a DLL that the programs load)")
  done < <(find "$stage" -name '*.exe' -o -name '*.dll' | xargs $triplet-objdump -p |
    sed -n 's/^\s*DLL Name: //p' | sort -u)
  if [ ${#missing[@]} -gt 0 ]; then
    printf 'build-windows: the installation lacks %s\n' "${missing[@]}" >&2
    exit 1
  fi
}

make_packages() {
  local version
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/build/CMakeCache.txt)
  packaging/windows/make-packages.sh "$stage" "$out" "$version"
}

run_stage "packages" install_packages
run_stage "Debian's sources" fetch_sources
run_stage "libraries (Qt, espeak-ng, OpenAL Soft)" build_libraries
run_stage "programs" build_programs
run_stage "installation folder" stage_folder
run_stage "installer and portable zip" make_packages

echo
echo "Built on $(nproc) cores with -j$jobs; the libraries' cache is $SEDMA_MINGW_ROOT:"
for name in googletest espeak-ng openal-soft qt6-base; do
  printf '  %-12s built in %s (once, when the cache was filled)\n' "$name" "$(cat "$SEDMA_MINGW_ROOT/stamps/$name")"
done
printf '%s\n' "${times[@]}"
printf '%-40s %s\n' "installer" "$(stat -c %s "$out/sedma-setup.exe" | numfmt --to=iec-i --suffix=B) ($out/sedma-setup.exe)"
printf '%-40s %s\n' "portable zip" "$(stat -c %s "$out/sedma-portable.zip" | numfmt --to=iec-i --suffix=B) ($out/sedma-portable.zip)"
printf '%-40s %s\n' "installation" "$(du -sh "$stage" | cut -f1) in $(find "$stage" -type f | wc -l) files"

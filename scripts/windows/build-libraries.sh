#!/usr/bin/env bash
# Cross-builds, once each, the libraries the Windows program links, from the
# Debian sources fetch-sources.sh unpacked: googletest, espeak-ng, OpenAL Soft
# and Qt, into CACHE/prefix. Each leaves a stamp when it is done, so a later run
# builds only what is missing (remove CACHE/stamps/NAME to build one again).
# Usage: build-libraries.sh CACHE SOURCE_ROOT [NAME...] (default: all four)
set -euo pipefail
cache=$1
source_root=$2
shift 2
names=("$@")
[ ${#names[@]} -gt 0 ] || names=(googletest espeak-ng openal-soft qt6-base)
prefix=$cache/prefix
toolchain=$source_root/cmake/mingw-w64.cmake
triplet=x86_64-w64-mingw32
jobs=${SEDMA_JOBS:-$(nproc)}
mkdir -p "$prefix" "$cache/stamps" "$cache/build" "$cache/logs"
export SEDMA_MINGW_ROOT=$cache

source_of() { ls -d "$cache/sources/$1"-[0-9]*/ | head -n1; }

build_googletest() {
  # Debian's own copy of the sources, from its googletest package.
  cmake -S /usr/src/googletest -B "$cache/build/googletest" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -Dgtest_disable_pthreads=OFF
  cmake --build "$cache/build/googletest" -j"$jobs"
  cmake --install "$cache/build/googletest"
}

build_espeak_ng() {
  local src
  src=$(source_of espeak-ng)
  # Built inside its own tree (out of it, its headers are not found); only the
  # library: the voice data is the host's, of the same version.
  (
    cd "$src"
    [ -x configure ] || ./autogen.sh
    [ -f Makefile ] || ./configure --host=$triplet --prefix="$prefix" --without-async --without-mbrola \
      --without-sonic --without-pcaudiolib --without-speechplayer --without-klatt --disable-shared --enable-static
    make -j"$jobs" src/libespeak-ng.la
  )
  # libtool makes only a static library; the program loads a DLL, made here.
  mkdir -p "$prefix/bin" "$prefix/lib" "$prefix/include/espeak-ng"
  $triplet-g++-posix -shared -o "$prefix/bin/libespeak-ng.dll" \
    -Wl,--whole-archive "$src/src/.libs/libespeak-ng.a" -Wl,--no-whole-archive \
    -Wl,--out-implib,"$prefix/lib/libespeak-ng.dll.a" -static-libgcc -static-libstdc++ -s
  cp "$src/src/include/espeak-ng/"*.h "$prefix/include/espeak-ng/"
  rm -rf "$prefix/share/espeak-ng-data"
  mkdir -p "$prefix/share"
  cp -r /usr/lib/x86_64-linux-gnu/espeak-ng-data "$prefix/share/espeak-ng-data"
}

build_openal_soft() {
  local src
  src=$(source_of openal-soft)
  cmake -S "$src" -B "$cache/build/openal-soft" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DALSOFT_EXAMPLES=OFF \
    -DALSOFT_UTILS=OFF -DALSOFT_TESTS=OFF -DALSOFT_INSTALL_EXAMPLES=OFF -DALSOFT_INSTALL_UTILS=OFF \
    -DALSOFT_BACKEND_WASAPI=ON -DALSOFT_BACKEND_DSOUND=ON -DALSOFT_BACKEND_WINMM=ON
  cmake --build "$cache/build/openal-soft" -j"$jobs"
  cmake --install "$cache/build/openal-soft"
}

build_qt6_base() {
  local src build=$cache/build/qt6-base
  src=$(source_of qt6-base)
  rm -rf "$build"
  mkdir -p "$build"
  # The host's own Qt tools (moc, rcc, uic) serve the cross build. Debian's
  # source lacks the tablet library (wintab), and Direct2D needs DirectWrite 3.
  (
    cd "$build"
    "$src/configure" -prefix "$prefix/qt" -xplatform win32-g++ -qt-host-path /usr -release \
      -nomake examples -nomake tests -no-opengl -no-feature-sql -no-feature-network -no-feature-testlib \
      -no-feature-printsupport -no-feature-xml -no-feature-concurrent -no-dbus \
      -no-feature-tabletevent -no-feature-direct2d -no-feature-directwrite3 \
      -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre \
      -- -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQt6HostInfo_DIR=/usr/lib/x86_64-linux-gnu/cmake/Qt6HostInfo
    cmake --build . --parallel "$jobs"
    cmake --install .
  )
}

for name in "${names[@]}"; do
  [ -f "$cache/stamps/$name" ] && continue
  started=$(date +%s)
  echo "Building $name for Windows (log: $cache/logs/$name.log)"
  if ! "build_${name//-/_}" >"$cache/logs/$name.log" 2>&1; then
    tail -n 30 "$cache/logs/$name.log" >&2
    echo "build-windows: $name did not build; its log is $cache/logs/$name.log" >&2
    exit 1
  fi
  echo "$(($(date +%s) - started)) s" >"$cache/stamps/$name"
  echo "$name built in $(cat "$cache/stamps/$name")"
done

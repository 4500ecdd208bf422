#!/usr/bin/env bash
# Copies the licences of what the Windows packages bundle into STAGE/licences
# (the list is licences.txt beside this script) and writes SOURCES.txt there:
# the Debian source packages, with their exact versions, that the bundled
# files were built or taken from.
# Usage: collect-licences.sh CACHE STAGE
set -euo pipefail
cache=$1
stage=$2
here=$(cd "$(dirname "$0")" && pwd)
project=$(cd "$here/../.." && pwd)
out=$stage/licences
rm -rf "$out"
mkdir -p "$out"

source_tree() {
  local found
  found=$(ls -d "$cache/sources/$1"-[0-9]*/ 2>/dev/null | head -n1)
  [ -n "$found" ] || { echo "collect-licences: no source of $1 in $cache/sources" >&2; exit 1; }
  printf '%s' "${found%/}"
}
# The version a source package's .dsc gives, as fetched into the cache.
source_version() {
  local dsc
  dsc=$(ls "$cache/sources/$1"_*.dsc 2>/dev/null | head -n1)
  [ -n "$dsc" ] || { echo "collect-licences: no $1 .dsc in $cache/sources" >&2; exit 1; }
  sed -n 's/^Version: //p' "$dsc"
}
# The source package and version that an installed binary package came from.
installed_source() {
  dpkg-query -W -f='${source:Package} ${source:Version}\n' "$1"
}

while read -r folder from package file; do
  case $folder in '' | '#'*) continue ;; esac
  case $from in
    source) path=$(source_tree "$package")/$file ;;
    doc) path=/usr/share/doc/$package/$file ;;
    project) path=$project/$file ;;
    *) echo "collect-licences: unknown kind $from in licences.txt" >&2; exit 1 ;;
  esac
  [ -f "$path" ] || { echo "collect-licences: $path is missing" >&2; exit 1; }
  mkdir -p "$out/$folder"
  name=$(basename "$file")
  # Two packages' copyright files may share a folder: each keeps its package's name.
  [ "$from" = doc ] && name=$package-$name
  # All end in .txt (copyright, COPYING.UCD), so that Windows opens them.
  case $name in *.txt) ;; *) name=$name.txt ;; esac
  cp "$path" "$out/$folder/$name"
done <"$here/licences.txt"

{
  echo "sedma for Windows was built from these Debian source packages:"
  echo
  printf '  %-14s %-26s %s\n' qt6-base "$(source_version qt6-base)" "Qt: Qt6Core, Qt6Gui, Qt6Widgets, the windows platform and the style"
  printf '  %-14s %-26s %s\n' espeak-ng "$(source_version espeak-ng)" "libespeak-ng.dll"
  printf '  %-14s %-26s %s\n' openal-soft "$(source_version openal-soft)" "OpenAL32.dll"
  read -r name version < <(installed_source espeak-ng-data)
  printf '  %-14s %-26s %s\n' "$name" "$version" "espeak-ng-data (the voices' data, from the binary package espeak-ng-data)"
  read -r name version < <(installed_source gcc-mingw-w64-x86-64-posix-runtime)
  printf '  %-14s %-26s %s\n' "$name" "$version" "libstdc++-6.dll, libgcc_s_seh-1.dll, libssp-0.dll (the compiler's runtime)"
  read -r name version < <(installed_source mingw-w64-x86-64-dev)
  printf '  %-14s %-26s %s\n' "$name" "$version" "libwinpthread-1.dll"
  echo
  echo "Their licences are in the folders beside this file."
} >"$out/SOURCES.txt"

#!/usr/bin/env bash
# Makes the installer and the portable zip of a staged Windows folder: the
# lists of its files for the installer's install and uninstall sections, the
# installer by makensis, and the zip of the same folder with the data files
# beside the programs (a data.dta there marks a portable copy).
# Usage: make-packages.sh STAGE OUT_DIR VERSION
# Makes OUT_DIR/sedma-setup.exe and OUT_DIR/sedma-portable.zip.
set -euo pipefail
stage=$(cd "$1" && pwd)
out=$(mkdir -p "$2" && cd "$2" && pwd)
version=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$out/packages-work
rm -rf "$work"
mkdir -p "$work/lists"

windows_path() { printf '%s' "${1//\//\\}"; }

# Install: each folder, then its files; uninstall: each file, then the
# folders, deepest first (a folder goes only when it is empty).
(
  cd "$stage"
  find . -type d | LC_ALL=C sort | while read -r dir; do
    dir=${dir#./}
    [ "$dir" = . ] && dir=
    files=$(find "./$dir" -maxdepth 1 -type f | LC_ALL=C sort)
    [ -n "$files" ] || continue
    echo "SetOutPath \"\$INSTDIR$([ -n "$dir" ] && printf '\\%s' "$(windows_path "$dir")")\""
    while read -r file; do
      echo "File \"$stage/${file#./}\""
    done <<<"$files"
  done
) >"$work/lists/install-files.nsh"
(
  cd "$stage"
  find . -type f | LC_ALL=C sort | while read -r file; do
    echo "Delete \"\$INSTDIR\\$(windows_path "${file#./}")\""
  done
  find . -mindepth 1 -type d | LC_ALL=C sort -r | while read -r dir; do
    echo "RMDir \"\$INSTDIR\\$(windows_path "${dir#./}")\""
  done
) >"$work/lists/uninstall-files.nsh"

rm -f "$out/sedma-setup.exe"
makensis -V2 -INPUTCHARSET UTF8 -DSTAGE="$stage" -DLISTS="$work/lists" -DOUTFILE="$out/sedma-setup.exe" \
  -DVERSION="$version" "$here/sedma.nsi"

# The portable copy: the same folder, the data files beside the programs.
portable=$work/sedma
cp -a "$stage" "$portable"
mv "$portable/data/"* "$portable/"
rmdir "$portable/data"
rm -f "$out/sedma-portable.zip"
(cd "$work" && zip -q -r -X "$out/sedma-portable.zip" sedma)
rm -rf "$work"

#!/usr/bin/env bash
# The Debian package from end to end: built once from a Release build (no
# sanitizers, no tests), checked by lintian, appstreamcli and
# desktop-file-validate, installed with apt-get, played by a new player, and
# removed, leaving only the player's own files. A sedma the machine had
# before is put back afterwards, however the check ends (see
# keptpackage.sh). Needs root (or sudo).
set -euo pipefail
cd "$(dirname "$0")/../.."
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
apt_get() { $sudo env DEBIAN_FRONTEND=noninteractive apt-get -y -qq "$@"; }
. tests/package/keptpackage.sh
# Before the build: the player's own package may be the one in build-package.
keep_installed_sedma
trap 'put_back_kept_sedma' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# Built as a user of Debian 13 builds, whose umask lets the group write: the
# package's folders must not follow it.
(
  umask 0002
  cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
  cmake --build build-package -j2
  rm -f build-package/sedma_*.deb
  cd build-package && cpack -G DEB >/dev/null
)
deb=$(echo build-package/sedma_*.deb)

# No error, no warning but data.dta's code page (the device's texts are
# CP1250) and AppStream's (below), and none of the hardening gaps that lintian
# reports only as information (-I).
report=$(lintian --fail-on error -I --tag-display-limit 0 "$deb") || { echo "$report"; exit 1; }
echo "$report"
unexpected=$(grep -E '^[EW]: |hardening-|binary-has-unneeded-section' <<< "$report" \
  | grep -vxF -e 'W: sedma: national-encoding [usr/share/sedma/data.dta]' \
    -e 'W: sedma: appstream-metadata-validation-failed Problems reported by "appstreamcli validate-tree".' || true)
[ -z "$unexpected" ] || { echo "lintian should not report: $unexpected"; exit 1; }
# The package under test, never one already there (apt would keep an installed
# sedma of the same version); a failing check leaves no package of its own
# behind (the EXIT trap).
remove_sedma
apt_get install "./$deb" >/dev/null
# Everything AppStream checks, lintian's validate-tree of the whole package
# included, but a homepage, which the project does not have: AppStream 1.0
# warns of it (and lintian then reports the tree as failed), older AppStream
# neither checks it nor knows its name.
metainfo_valid() {
  appstreamcli "$@" >/dev/null 2>&1 || appstreamcli "$@" --override=url-homepage-missing=info
}
unpacked=$(mktemp -d)
dpkg-deb -x "$deb" "$unpacked"
metainfo_valid validate-tree --no-net "$unpacked"
rm -rf "$unpacked"
metainfo_valid validate --no-net /usr/share/metainfo/cz.orvena.sedma.metainfo.xml
desktop-file-validate /usr/share/applications/sedma.desktop

# The installed programs are hardened as Debian's own: relocations resolved at
# start and then read-only (BIND_NOW, RELRO), the checked string functions and
# the stack guard linked in, and no compiler .comment left by the strip.
for program in /usr/games/sedma /usr/games/sedma-console; do
  while read -r option pattern want; do
    shown=$(readelf -W "$option" "$program")
    if grep -qE "$pattern" <<< "$shown"; then have=yes; else have=no; fi
    [ "$have" = "$want" ] || { echo "$program: readelf $option: /$pattern/ expected: $want"; exit 1; }
  done <<'TABLE'
--dynamic  BIND_NOW          yes
--segments GNU_RELRO         yes
--dyn-syms __[a-z]+_chk@     yes
--dyn-syms __stack_chk_fail@ yes
--sections \.comment         no
TABLE
done

files=$(dpkg -L sedma)
before=$(ls -la --time-style=full-iso /usr/share/sedma /usr/games/sedma /usr/games/sedma-console)
home=$(dbus-run-session -- /usr/bin/python3 tests/package/installed_program.py /usr/games | tail -n 1)
# Nothing was written under the prefix: no settings file beside the program,
# no ram.dat among the data files, no file changed.
after=$(ls -la --time-style=full-iso /usr/share/sedma /usr/games/sedma /usr/games/sedma-console)
[ "$before" = "$after" ] || { echo "the prefix changed:"; diff <(echo "$before") <(echo "$after"); exit 1; }
for stray in /usr/games/sedma.ini /usr/games/ram.dat /usr/share/sedma/ram.dat; do
  [ ! -e "$stray" ] || { echo "written under the prefix: $stray"; exit 1; }
done

apt_get remove sedma >/dev/null
while read -r path; do
  if [ -f "$path" ] || [ -L "$path" ]; then echo "left behind: $path"; exit 1; fi
done <<< "$files"
[ ! -e /usr/share/sedma ] || { echo "left behind: /usr/share/sedma"; exit 1; }
[ -f "$home/.local/share/sedma/ram.dat" ] && [ -f "$home/.config/sedma/sedma.ini" ] \
  || { echo "the player's own files went with the package"; exit 1; }
rm -rf "$home"
echo "package: built, checked, installed, played and removed"

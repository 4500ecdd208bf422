#!/usr/bin/env bash
# Fetches Debian's source packages that the Windows build is made from, through a
# private apt state whose deb-src entries are copied from this machine's own
# package sources: no address is written here, and the machine's apt is left as
# it is. Usage: fetch-sources.sh CACHE PACKAGE[=SUITE]...
# A package given with a suite (openal-soft=trixie) is fetched from that suite of
# the same archive, for what the machine's own release does not have; one
# given without is the machine's own release's, the version its own tools and
# data (Qt's moc, espeak-ng's voices) are.
set -euo pipefail
cache=$1
shift
state=$cache/apt
mkdir -p "$state/sources.d" "$state/lists/partial" "$state/cache/archives/partial" "$cache/sources"

# The machine's main archive entries, as deb-src, once with their own suites and
# once per extra suite asked for (security and updates suites are left out of
# the extra ones: they hold no other release's packages).
own=$state/sources.d/own.sources
: >"$own"
if ls /etc/apt/sources.list.d/*.sources >/dev/null 2>&1; then
  sed -e 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/*.sources >>"$own"
fi
legacy=$state/sources.d/own.list
: >"$legacy"
for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$list" ] || continue
  sed -n -e 's/^deb \(.*\)/deb-src \1/p' "$list" >>"$legacy"
done

release=$(. /etc/os-release && echo "$VERSION_CODENAME")
suites=()
for wanted in "$@"; do
  case $wanted in *=*) [ "${wanted#*=}" = "$release" ] || suites+=("${wanted#*=}") ;; esac
done
for suite in $(printf '%s\n' "${suites[@]+"${suites[@]}"}" | sort -u); do
  extra=$state/sources.d/$suite.sources
  # The stanza of the main archive only: the one with a suite that holds no "-"
  # (bookworm beside bookworm-updates; not bookworm-security alone).
  awk -v suite="$suite" '
    BEGIN { RS = ""; ORS = "\n\n" }
    /Suites:/ {
      main = 0
      n = split($0, lines, "\n")
      for (i = 1; i <= n; i++) {
        if (lines[i] !~ /^Suites:/) continue
        words = split(lines[i], suite_words, " ")
        for (j = 2; j <= words; j++) if (suite_words[j] !~ /-/) main = 1
      }
      if (!main) next
      out = ""
      for (i = 1; i <= n; i++) {
        line = lines[i]
        if (line ~ /^Suites:/) line = "Suites: " suite
        out = out line "\n"
      }
      print out
    }' "$own" >"$extra"
  sed -n -e "s/^deb-src \([^ ]*\) \([^ -]*\) \(.*\)/deb-src \1 $suite \3/p" "$legacy" | sort -u >>"$state/sources.d/$suite.list"
done

# Nothing to fetch when every source is unpacked already.
missing=no
for wanted in "$@"; do
  ls -d "$cache/sources/${wanted%%=*}"-[0-9]*/ >/dev/null 2>&1 || missing=yes
done
[ $missing = yes ] || exit 0

apt_private=(-o "Dir::Etc::sourcelist=/dev/null" -o "Dir::Etc::sourceparts=$state/sources.d"
  -o "Dir::State::Lists=$state/lists" -o "Dir::Cache=$state/cache" -o "Debug::NoLocking=1")
apt-get "${apt_private[@]}" -qq update

cd "$cache/sources"
for wanted in "$@"; do
  package=${wanted%%=*}
  spec=$package/$release
  case $wanted in *=*) spec=$package/${wanted#*=} ;; esac
  if ls -d "$package"-[0-9]*/ >/dev/null 2>&1; then continue; fi
  apt-get "${apt_private[@]}" -qq source "$spec"
done

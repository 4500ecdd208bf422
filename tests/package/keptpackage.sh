# shellcheck shell=bash
# A sedma that was installed before the package check is installed again after
# it, from a .deb that holds exactly the installed files (dpkg's own md5sums of
# them), so the player keeps the same version, the same build, and apt's
# mark of it as installed by hand or as a dependency. Sourced by
# check_package.sh, which defines apt_get and $sudo.

kept_deb=""
kept_folder=""
kept_auto=""

# Whether this .deb is the installed sedma: its name, its version, and every
# file's contents as dpkg recorded them at installation.
is_installed_sedma() {
  local deb=$1 version=$2 unpacked status=0
  [ "$(dpkg-deb -f "$deb" Package 2>/dev/null)" = sedma ] || return 1
  [ "$(dpkg-deb -f "$deb" Version 2>/dev/null)" = "$version" ] || return 1
  unpacked=$(mktemp -d)
  dpkg-deb -x "$deb" "$unpacked" &&
    (cd "$unpacked" && md5sum --check --quiet --strict /var/lib/dpkg/info/sedma.md5sums >/dev/null 2>&1) ||
    status=1
  rm -rf "$unpacked"
  return $status
}

# Finds the installed sedma's .deb and keeps a copy: apt's archive, the
# player's own build in build-package/, or apt's sources. Ends the check,
# changing nothing, when there is none: the check would take it away.
keep_installed_sedma() {
  local version candidate
  [ "$(dpkg-query -W -f='${db:Status-Status}' sedma 2>/dev/null)" = installed ] || return 0
  version=$(dpkg-query -W -f='${Version}' sedma)
  [ -f /var/lib/dpkg/info/sedma.md5sums ] || {
    echo "check_package.sh: sedma $version is installed without dpkg's record of its files: nothing was changed" >&2
    exit 1
  }
  kept_folder=$(mktemp -d)
  # apt reads a local package as its own user, who may not enter a private folder.
  chmod 0755 "$kept_folder"
  # apt names the files of an epoch's version with %3a for the colon.
  for candidate in /var/cache/apt/archives/sedma_"${version//:/%3a}"_*.deb build-package/sedma_*.deb; do
    if [ -f "$candidate" ] && is_installed_sedma "$candidate" "$version"; then
      cp "$candidate" "$kept_folder/"
      kept_deb=$kept_folder/$(basename "$candidate")
      break
    fi
  done
  if [ -z "$kept_deb" ] && (cd "$kept_folder" && apt-get download -qq "sedma=$version" >/dev/null 2>&1); then
    for candidate in "$kept_folder"/sedma_*.deb; do
      if is_installed_sedma "$candidate" "$version"; then kept_deb=$candidate; break; fi
    done
  fi
  if [ -z "$kept_deb" ]; then
    rm -rf "$kept_folder"
    echo "check_package.sh: sedma $version is installed and its .deb is not in /var/cache/apt/archives," \
      "build-package/ or apt's sources, so the check could not install it again: nothing was changed." \
      "Put the .deb in /var/cache/apt/archives, or remove sedma, and run the check again." >&2
    exit 1
  fi
  [ -z "$(apt-mark showauto sedma 2>/dev/null)" ] || kept_auto=yes
  echo "check_package.sh: sedma $version is installed: it is installed again after the check, from $kept_deb" >&2
}

remove_sedma() {
  case "$(dpkg-query -W -f='${db:Status-Status}' sedma 2>/dev/null)" in
    "" | not-installed | config-files) ;;
    *) apt_get remove sedma >/dev/null ;;
  esac
}

# The EXIT trap: whatever the check installed goes, the kept sedma comes back.
put_back_kept_sedma() {
  local status=$?
  trap - EXIT INT TERM HUP
  remove_sedma || status=1
  if [ -n "$kept_deb" ]; then
    if apt_get install "$kept_deb" >/dev/null; then
      [ -z "$kept_auto" ] || ${sudo:-} apt-mark auto sedma >/dev/null
      echo "check_package.sh: sedma $(dpkg-query -W -f='${Version}' sedma) is installed again" >&2
    else
      echo "check_package.sh: sedma could not be installed again; its package is kept in $kept_deb" >&2
      exit 1
    fi
  fi
  [ -z "$kept_folder" ] || rm -rf "$kept_folder"
  exit $status
}

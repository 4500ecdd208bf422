#!/usr/bin/env bash
# Runs the README's test command (scripts/test.sh) on Debian 13 ("trixie") from
# a Debian 12 machine, as a new player's machine would: a minbase system made
# once with debootstrap from the archive this machine already uses, the
# project's committed state cloned into it, and the test command run there by
# an ordinary user with password-less sudo (Orca refuses to start beside another
# Orca of the same user, and the host's own tests run it as root), in a PID
# namespace of its own so that nothing it starts outlives it.
#
#   sudo scripts/test-on-debian13.sh [--fresh] [--reuse-build] [COMMAND...]
#
# The system is kept in $SEDMA_TRIXIE_ROOT (/var/tmp/sedma-trixie) and reused;
# --fresh makes it anew. COMMAND (default: scripts/test.sh) runs in a clone of
# the project made anew each run; --reuse-build moves the last run's clone to
# the committed state instead, keeping its build folders (quicker, for trying
# a change; not what a new player's machine has).
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
root="${SEDMA_TRIXIE_ROOT:-/var/tmp/sedma-trixie}"
user=player

if [ "$(id -u)" -ne 0 ]; then
  echo "test-on-debian13: run it as root (sudo): debootstrap, chroot and the namespaces need it" >&2
  exit 2
fi
reuse_build=no
while [ $# -gt 0 ]; do
  case "$1" in
    --fresh) rm -rf --one-file-system "$root"; shift ;;
    --reuse-build) reuse_build=yes; shift ;;
    *) break ;;
  esac
done
command=("$@")
[ ${#command[@]} -gt 0 ] || command=(scripts/test.sh)

# The archive this machine's own packages come from, so that a machine with a
# mirror or a closed network reaches it the same way.
archive_url() {
  local sources=/etc/apt/sources.list.d/debian.sources
  if [ -f "$sources" ]; then
    awk '/^URIs:/ { print $2; exit }' "$sources"
  else
    awk '$1 == "deb" && $3 !~ /security/ { print $2; exit }' /etc/apt/sources.list
  fi
}

if [ ! -x "$root/usr/bin/apt-get" ] || [ ! -f "$root/.sedma-ready" ]; then
  command -v debootstrap >/dev/null || \
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap
  url="$(archive_url)"
  echo "test-on-debian13: making a Debian 13 system in $root from $url"
  rm -rf --one-file-system "$root"
  debootstrap --variant=minbase trixie "$root" "$url"
  # The same apt settings as this machine (a proxy, date checks of a snapshot).
  cp /etc/apt/apt.conf.d/99* "$root/etc/apt/apt.conf.d/" 2>/dev/null || true
  cat > "$root/etc/apt/sources.list.d/debian.sources" <<EOF
Types: deb
URIs: $url
Suites: trixie trixie-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  rm -f "$root/etc/apt/sources.list"
  chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends sudo git ca-certificates
  chroot "$root" useradd --create-home --shell /bin/bash "$user"
  echo "$user ALL=(ALL) NOPASSWD: ALL" > "$root/etc/sudoers.d/$user"
  chmod 0440 "$root/etc/sudoers.d/$user"
  touch "$root/.sedma-ready"
fi
# sudo wants to resolve the host's name.
grep -qw "$(hostname)" "$root/etc/hosts" 2>/dev/null || echo "127.0.1.1 $(hostname)" >> "$root/etc/hosts"
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true

# The chroot has a /tmp of its own but shares this machine's abstract sockets,
# where X servers listen: lock files for the displays this machine's tests use
# first (from :90) keep the chroot's servers on numbers the host rarely reaches.
mkdir -p "$root/tmp/.X11-unix"
chmod 1777 "$root/tmp" "$root/tmp/.X11-unix"
for number in $(seq 0 149); do
  echo "host" > "$root/tmp/.X$number-lock"
done

# The project as committed.
home="$root/home/$user"
if [ "$reuse_build" = yes ] && [ -d "$home/sedma/.git" ]; then
  git -c safe.directory="*" -C "$home/sedma" fetch --quiet "$source_dir" HEAD
  git -c safe.directory="*" -C "$home/sedma" reset --quiet --hard FETCH_HEAD
else
  rm -rf --one-file-system "$home/sedma"
  git clone --quiet --no-hardlinks "$source_dir" "$home/sedma"
fi
chroot "$root" chown -R "$user:$user" "/home/$user/sedma"

quoted="$(printf '%q ' "${command[@]}")"
echo "test-on-debian13: running '${command[*]}' as $user on $(cat "$root/etc/debian_version")"
start=$(date +%s)
set +e
unshare --pid --fork --mount --mount-proc="$root/proc" bash -c '
  set -e
  root="$1"; user="$2"; quoted="$3"
  mount --rbind /sys "$root/sys"
  mount --rbind /dev "$root/dev"
  mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
  exec chroot "$root" su --login "$user" --command "cd ~/sedma && $quoted"
' inner "$root" "$user" "$quoted"
status=$?
set -e
echo "test-on-debian13: exit status $status after $(( ($(date +%s) - start) / 60 )) min $(( ($(date +%s) - start) % 60 )) s"
exit $status

#!/usr/bin/env bash
# Runs ./scripts/test as a new user would on a fresh minimal Debian 12 machine: a clone of this
# repository's committed HEAD inside a new minimal Debian 12 root (debootstrap, variant minbase),
# with nothing installed there but what the project's own scripts install. As root (debootstrap,
# the mounts and chroot need it); CI runs it as its last step.
#   sudo tools/check_fresh_debian.sh
#
# The bare root, as debootstrap made it, is kept in a cache outside the work tree together with
# the Debian packages and package lists that apt downloads inside it, and reused while it exists:
#   ${QB_FRESH_DEBIAN_CACHE:-~/.cache/quillbrook/fresh-debian}/bookworm-minbase-ARCH-MIRRORHASH/
#     bare/      the root debootstrap made, never changed after (bare.complete: it finished)
#     archives/  bind-mounted on the root's /var/cache/apt/archives
#     lists/     bind-mounted on the root's /var/lib/apt/lists
# Each run copies the bare root into a fresh temporary one, clones HEAD into it and runs
# ./scripts/test there; whatever happens, it then unmounts everything and removes that root.
# The mirror is the host's own (its /etc/apt/sources.list*), or QB_DEBIAN_MIRROR.
# The log of the run inside the root is build/fresh-debian/test.log of this work tree.
set -euo pipefail
me=check_fresh_debian.sh
if [ "$(id -u)" -ne 0 ]; then
  echo "FAIL: $me needs root (debootstrap, the mounts and chroot)" >&2
  exit 2
fi
source "$(dirname "$0")/../scripts/setup.sh"
source_tree=$QB_ROOT
commit=$(git -C "$source_tree" rev-parse HEAD)
suite=bookworm
arch=$(dpkg --print-architecture)

# The host's Debian mirrors, from the one-line and the deb822 forms of apt's sources: the first
# URI serving SUITE (the release itself, or its security updates).
host_mirror() {  # SUITE
  local file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    awk -v suite="$1" '$1 == "deb" {
        i = 2; if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
        if ($(i + 1) == suite) { print $i; exit } }' "$file"
  done
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk -v suite="$1" 'function flush() {
          if (types ~ /(^| )deb( |$)/ && (" " suites " ") ~ (" " suite " ") && uris != "") {
            split(uris, u, " "); print u[1]; exit }
          types = suites = uris = "" }
        /^[ \t]*#/ { next }
        /^[ \t]*$/ { flush(); next }
        tolower($1) == "types:" { $1 = ""; types = substr($0, 2) }
        tolower($1) == "uris:" { $1 = ""; uris = substr($0, 2) }
        tolower($1) == "suites:" { $1 = ""; suites = substr($0, 2) }
        END { flush() }' "$file"
  done
}
mirror=${QB_DEBIAN_MIRROR:-$(host_mirror "$suite" | head -n 1)}
mirror=${mirror:-http://deb.debian.org/debian}
security=$(host_mirror "$suite-security" | head -n 1)
security=${security:-${mirror%/debian}/debian-security}

qb_install_packages "${QB_FRESH_DEBIAN_PACKAGES[@]}"

cache_home=${SUDO_USER:+$(getent passwd "$SUDO_USER" | cut -d: -f6)}
cache_root=${QB_FRESH_DEBIAN_CACHE:-${XDG_CACHE_HOME:-${cache_home:-$HOME}/.cache}/quillbrook/fresh-debian}
cache="$cache_root/$suite-minbase-$arch-$(printf '%s' "$mirror" | sha256sum | cut -c1-12)"
logs="$source_tree/build/fresh-debian"
mkdir -p "$cache/archives/partial" "$cache/lists/partial" "$logs"
# One run at a time uses a cache.
exec 9>"$cache/lock"
flock 9

root=""
mounted=()
cleanup() {
  local i pid left running
  [ -n "$root" ] || return 0
  # What the packages' scripts or the tests left running inside the root goes first, by id.
  for i in $(seq 50); do
    running=()
    for pid in $(ls /proc | grep -E '^[0-9]+$'); do
      [ "$(readlink "/proc/$pid/root" 2>/dev/null)" = "$root" ] && running+=("$pid")
    done
    [ ${#running[@]} -eq 0 ] && break
    kill -KILL "${running[@]}" 2>/dev/null || true
    sleep 0.1
  done
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" 2>/dev/null || true
  done
  left=$(awk -v root="$root/" 'index($5 "/", root) == 1 { print $5 }' /proc/self/mountinfo)
  if [ -n "$left" ]; then
    # Never delete through a mount: the devices and the cache are the host's own.
    echo "FAIL: $me could not unmount, the root is kept: $(echo $left)" >&2
    return 1
  fi
  rm -rf --one-file-system "$root"
}
trap 'cleanup || exit 1' EXIT
trap 'exit 130' INT TERM

started=$(date +%s)
# The machine must allow what the root needs, before anything is downloaded.
probe=$(mktemp -d /var/tmp/quillbrook-probe.XXXXXX)
if ! error=$(mount -t tmpfs tmpfs "$probe" 2>&1 && umount "$probe" && chroot / true 2>&1); then
  rmdir "$probe"
  echo "FAIL: $me: this machine does not allow the mounts and chroot of a fresh root:" \
    "${error%%$'\n'*}" >&2
  exit 1
fi
rmdir "$probe"

if [ ! -f "$cache/bare.complete" ]; then
  echo "debootstrap: a minimal Debian 12 root from $mirror into $cache/bare"
  rm -rf --one-file-system "$cache/bare.partial"
  if ! debootstrap --variant=minbase "$suite" "$cache/bare.partial" "$mirror" \
      >"$logs/debootstrap.log" 2>&1; then
    reason=$(grep -E '^(E|W): ' "$logs/debootstrap.log" | tail -n 1)
    rm -rf --one-file-system "$cache/bare.partial"
    echo "FAIL: $me: debootstrap could not make a Debian 12 root from $mirror:" \
      "${reason:-see $logs/debootstrap.log}" >&2
    exit 1
  fi
  rm -rf --one-file-system "$cache/bare"
  mv "$cache/bare.partial" "$cache/bare"
  touch "$cache/bare.complete"
fi

root=$(mktemp -d /var/tmp/quillbrook-fresh.XXXXXX)
cp -a "$cache/bare/." "$root/"
cat >"$root/etc/apt/sources.list" <<SOURCES
deb $mirror $suite main
deb $mirror $suite-updates main
deb $security $suite-security main
SOURCES
cp /etc/resolv.conf "$root/etc/resolv.conf"
# What a new user has: a clone of the repository, nothing built.
git clone -q --no-hardlinks "$source_tree" "$root/root/quillbrook"
git -C "$root/root/quillbrook" checkout -q "$commit"
mount_in_root() {  # TARGET MOUNT-ARGUMENTS...
  local target="$root/$1"
  shift
  mkdir -p "$target"
  mount "$@" "$target"
  mounted+=("$target")
}
mount_in_root proc -t proc proc
mount_in_root sys -t sysfs sysfs
mount_in_root dev -t devtmpfs udev
mount_in_root dev/pts --bind /dev/pts
mount_in_root dev/shm -t tmpfs tmpfs
mount_in_root var/cache/apt/archives --bind "$cache/archives"
mount_in_root var/lib/apt/lists --bind "$cache/lists"
prepared=$(date +%s)

echo "./scripts/test of $commit in a fresh Debian 12 root (log: $logs/test.log)"
status=0
# In the background, so that a stop from outside reaches the clean-up at once.
chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  bash -c 'cd /root/quillbrook && ./scripts/test' </dev/null >"$logs/test.log" 2>&1 &
wait $! || status=$?
finished=$(date +%s)
times="root ready in $((prepared - started)) s, ./scripts/test took $((finished - prepared)) s"
if [ "$status" -ne 0 ]; then
  tail -n 60 "$logs/test.log" >&2
  echo "FAIL: ./scripts/test on a fresh Debian 12 exited $status ($times; log: $logs/test.log)" >&2
  exit 1
fi
grep -E 'tests passed|tests failed' "$logs/test.log" || true
echo "PASS: ./scripts/test on a fresh Debian 12 ($times)"

#!/usr/bin/env bash
# Tries ./scripts/test as a new user would on a fresh minimal Debian 12 machine: a clean clone of
# this repository's committed HEAD inside a new minimal Debian 12 root (debootstrap, variant
# minbase), with nothing installed there but what the project's own scripts install. Says
# whether it passed and how long it took. As root (debootstrap and chroot need it).
#   sudo tools/check_fresh_debian.sh [WORK_DIR]      (default /var/tmp/quillbrook-fresh)
# QB_DEBIAN_MIRROR names another Debian mirror.
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then
  echo "check_fresh_debian.sh: run it as root (debootstrap and chroot need it)" >&2
  exit 2
fi
source_tree=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-/var/tmp/quillbrook-fresh}
mirror=${QB_DEBIAN_MIRROR:-http://deb.debian.org/debian}
security=${mirror%/debian}/debian-security
root="$work/root"

if ! command -v debootstrap >/dev/null; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap
fi

mounted=()
cleanup() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
}
trap cleanup EXIT
mount_in_root() {  # TYPE SOURCE TARGET [OPTIONS]
  mkdir -p "$root/$3"
  mount -t "$1" "$2" "$root/$3" ${4:+-o "$4"}
  mounted+=("$root/$3")
}

if [ -d "$root" ]; then
  # A root left by an earlier run may still have file systems mounted in it.
  for target in dev/pts dev/shm dev sys proc; do umount -l "$root/$target" 2>/dev/null || true; done
fi
# Never into a file system still mounted there (the device nodes are the host's own).
rm -rf --one-file-system "$work"
mkdir -p "$work"
started=$(date +%s)
echo "debootstrap: a minimal Debian 12 root in $root (log: $work/debootstrap.log)"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1 || {
  tail -20 "$work/debootstrap.log"
  echo "FAIL: debootstrap"
  exit 1
}
cat >"$root/etc/apt/sources.list" <<SOURCES
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb $security bookworm-security main
SOURCES
cp /etc/resolv.conf "$root/etc/resolv.conf"
# What a new user has: a clone of the repository, nothing built.
git clone -q --no-hardlinks "$source_tree" "$root/root/quillbrook"
mount_in_root proc proc proc
mount_in_root sysfs sysfs sys
mount_in_root devtmpfs udev dev
mount_in_root devpts devpts dev/pts
mount_in_root tmpfs tmpfs dev/shm
prepared=$(date +%s)

echo "./scripts/test in the fresh root (log: $work/test.log)"
status=0
chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  bash -c 'cd /root/quillbrook && ./scripts/test' >"$work/test.log" 2>&1 || status=$?
finished=$(date +%s)
grep -E 'tests passed|passed, [0-9]+ failed' "$work/test.log" || true
times="root made in $((prepared - started)) s, ./scripts/test took $((finished - prepared)) s"
if [ "$status" -ne 0 ]; then
  tail -40 "$work/test.log"
  echo "FAIL: ./scripts/test on a fresh Debian 12 exited $status ($times)"
  exit 1
fi
echo "PASS: ./scripts/test on a fresh Debian 12 ($times)"

#!/usr/bin/env bash
# Installs a build into a staging folder and checks what a Linux desktop takes from it: the
# viewer, its desktop entry, icon 128 in the hicolor theme at 16 and 32 pixels, and the
# AppStream metainfo, each validated by the desktop's own tools.
#   check_install.sh BUILD_DIR STAGING_DIR
set -euo pipefail

build=$1
stage=$2
id=io.github.tessarine.Quillbrook
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

rm -rf "$stage"
cmake --install "$build" --prefix "$stage/usr" >/dev/null
root="$stage/usr"

for file in bin/quillbrook share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
    share/icons/hicolor/16x16/apps/quillbrook.png share/icons/hicolor/32x32/apps/quillbrook.png \
    share/doc/quillbrook/copyright; do
  [ -f "$root/$file" ] || fail "not installed: $file"
done
[ -x "$root/bin/quillbrook" ] || fail "bin/quillbrook is not executable"

for size in 16 32; do
  icon="$root/share/icons/hicolor/${size}x${size}/apps/quillbrook.png"
  [ -f "$icon" ] || continue
  shown=$(identify -format '%m %wx%h' "$icon")
  [ "$shown" = "PNG ${size}x${size}" ] || fail "$icon: expected PNG ${size}x${size}, is $shown"
done

desktop="$root/share/applications/$id.desktop"
if [ -f "$desktop" ]; then
  # Hints (two main categories, as Game;Utility; has) are not errors.
  desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
  for line in 'Name=' 'Name\[ja\]=' 'Exec=quillbrook %f$' 'Icon=quillbrook$' 'Categories=Game;Utility;$'; do
    grep -q "^$line" "$desktop" || fail "$desktop has no line matching ^$line"
  done
fi

metainfo="$root/share/metainfo/$id.metainfo.xml"
if [ -f "$metainfo" ]; then
  appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli rejects $metainfo"
  # The metainfo, the desktop entry it launches and the icon it names, as one tree.
  appstreamcli validate-tree --no-net "$root/.." || fail "appstreamcli rejects the installed tree"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures problem(s) in the installed files"
  exit 1
fi
echo "installed files are complete and valid"

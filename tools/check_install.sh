#!/usr/bin/env bash
# Installs a build into a staging folder and checks what a Linux desktop takes from it: the
# viewer, its desktop entry, icon 128 in the hicolor theme at 16 and 32 pixels, the AppStream
# metainfo and the MIME type of the game's unit file, each validated by the desktop's own tools,
# and the demo data set. The type is resolved as a desktop resolves it, from MIME and desktop
# databases made in the staging folder alone.
#   check_install.sh BUILD_DIR STAGING_DIR
set -euo pipefail

build=$1
stage=$2
id=io.github.tessarine.Quillbrook
mime=application/x-quillbrook-units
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
    share/doc/quillbrook/copyright share/mime/packages/$id.mime.xml; do
  [ -f "$root/$file" ] || fail "not installed: $file"
done
[ -x "$root/bin/quillbrook" ] || fail "bin/quillbrook is not executable"
# The demo data set, every file as samples/demo has it.
demo=$(cd "$(dirname "$0")/../samples/demo" && pwd)
diff -r -x .gitattributes "$demo" "$root/share/quillbrook/demo" >/dev/null ||
  fail "share/quillbrook/demo differs from samples/demo"

for size in 16 32; do
  icon="$root/share/icons/hicolor/${size}x${size}/apps/quillbrook.png"
  [ -f "$icon" ] || continue
  shown=$(identify -format '%m %wx%h' "$icon")
  [ "$shown" = "PNG ${size}x${size}" ] || fail "$icon: expected PNG ${size}x${size}, is $shown"
done

desktop="$root/share/applications/$id.desktop"
if [ -f "$desktop" ]; then
  # Not even a hint: a second main category, for one, would list the program twice in a menu.
  if ! complaints=$(desktop-file-validate "$desktop" 2>&1) || [ -n "$complaints" ]; then
    fail "desktop-file-validate: ${complaints:-rejects $desktop}"
  fi
  for line in 'Name=' 'Name\[ja\]=' 'Exec=quillbrook %f$' 'Icon=quillbrook$' \
      'Categories=Game;StrategyGame;$' "MimeType=$mime;\$"; do
    grep -q "^$line" "$desktop" || fail "$desktop has no line matching ^$line"
  done
fi

metainfo="$root/share/metainfo/$id.metainfo.xml"
if [ -f "$metainfo" ]; then
  appstreamcli validate --no-net --pedantic "$metainfo" || fail "appstreamcli rejects $metainfo"
  # The metainfo, the desktop entry it launches and the icon it names, as one tree.
  appstreamcli validate-tree --no-net "$root/.." || fail "appstreamcli rejects the installed tree"
fi

# The unit file's type, from the installed tree's databases: its own data folders and config
# folders, and no desktop environment's, so that xdg-mime asks the freedesktop resolver
# (mimetype of libfile-mimeinfo-perl) and the applications' mimeinfo.cache.
# (Both say on success that the staging folder is not on the data path, which is the point.)
update-mime-database "$root/share/mime" >/dev/null 2>"$stage/mime.log" ||
  fail "update-mime-database: $(cat "$stage/mime.log")"
update-desktop-database "$root/share/applications" >/dev/null 2>"$stage/desktop.log" ||
  fail "update-desktop-database: $(cat "$stage/desktop.log")"
files="$stage/files"
mkdir -p "$files" "$stage/config" "$stage/data"
resolve() {  # xdg-mime ARGUMENTS...
  env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID \
    XDG_DATA_HOME="$stage/data" XDG_DATA_DIRS="$root/share:/usr/share" \
    XDG_CONFIG_HOME="$stage/config" XDG_CONFIG_DIRS="$stage/config" xdg-mime "$@" 2>&1
}
# mimetype folds the case of every name it looks up; a resolver that honours the case-sensitive
# flag (GLib's) reads it from globs2, where the unit file's name must have none.
globs=$(grep -F ":$mime:" "$root/share/mime/globs2" || true)
[ "$(echo "$globs" | cut -d: -f3-)" = weapon.dat ] ||
  fail "globs2 does not give $mime to weapon.dat in any letter case: $(echo $globs)"
# The name decides, in any letter case; the weapon file beside it is not the unit file.
for name in weapon.dat WEAPON.DAT Weapon.Dat warm.dat; do
  cp "$(dirname "$0")/../samples/demo/weapon.dat" "$files/$name"
  shown=$(resolve query filetype "$files/$name")
  if [ "$name" = warm.dat ]; then
    [ "$shown" != "$mime" ] || fail "xdg-mime gives $name the type $mime"
  else
    [ "$shown" = "$mime" ] || fail "xdg-mime gives $name the type '$shown', not $mime"
  fi
done
shown=$(resolve query default "$mime")
[ "$shown" = "$id.desktop" ] || fail "xdg-mime's default for $mime is '$shown', not $id.desktop"

if [ "$failures" -ne 0 ]; then
  echo "$failures problem(s) in the installed files"
  exit 1
fi
echo "installed files are complete and valid"

#!/usr/bin/env bash
# Packs the Windows viewer as a portable zip: one folder Quillbrook/ with Quillbrook.exe, the Qt
# DLLs and plugins it loads, the MinGW runtime, Qt's Japanese translation, the licence texts and
# the demo data set (demo/).
# Nothing needs installing: unpacked anywhere, Quillbrook.exe runs.
#   package_windows.sh BUILD_DIR QT_PREFIX ZIP
set -euo pipefail

build=$(cd "$1" && pwd)
qt=$2
zip=$3
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
objdump=x86_64-w64-mingw32-objdump
stage="$build/package"
app="$stage/Quillbrook"

rm -rf "$stage"
mkdir -p "$app/platforms" "$app/styles" "$app/translations" "$app/licenses/Qt" \
  "$app/licenses/Quillbrook"

cp "$build/Quillbrook.exe" "$app/"
# Icon 128 and the version record come from quillbrook.rc; a program built without them is no
# release.
sections=$("$objdump" -h "$app/Quillbrook.exe")
texts=$(strings -el "$app/Quillbrook.exe")
if ! grep -q '\.rsrc' <<<"$sections" || ! grep -qx 'VS_VERSION_INFO' <<<"$texts"; then
  echo "Quillbrook.exe lacks its resources (icon, version record)" >&2
  exit 1
fi
cp "$qt/plugins/platforms/qwindows.dll" "$app/platforms/"
cp "$qt/plugins/styles/"*.dll "$app/styles/"
# Qt's own dialogs (the file dialog, the message boxes) in Japanese; the translator loads it from
# Qt's translations path, which qt.conf points at the folder beside the program.
cp /usr/share/qt6/translations/qtbase_ja.qm "$app/translations/"
cat >"$app/qt.conf" <<'EOF'
[Paths]
Prefix = .
Plugins = .
Translations = translations
EOF

# Every DLL the program and its plugins import that is not part of Windows: Qt's from Qt's bin
# folder, the MinGW runtime from the cross compiler's.
gcc_dlls=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
search=("$qt/bin" "$gcc_dlls" /usr/x86_64-w64-mingw32/lib)
imports() { "$objdump" -p "$1" | sed -n 's/^\s*DLL Name: //p'; }
pending=("$app/Quillbrook.exe" "$app/platforms/"*.dll "$app/styles/"*.dll)
while [ ${#pending[@]} -gt 0 ]; do
  file=${pending[0]}
  pending=("${pending[@]:1}")
  for dll in $(imports "$file"); do
    [ -f "$app/$dll" ] && continue
    for dir in "${search[@]}"; do
      if [ -f "$dir/$dll" ]; then
        cp "$dir/$dll" "$app/"
        pending+=("$app/$dll")
        break
      fi
    done
  done
done
x86_64-w64-mingw32-strip --strip-unneeded "$app/"*.dll "$app/platforms/"*.dll "$app/styles/"*.dll \
  "$app/Quillbrook.exe"

# The demo data set, for trying the viewer before pointing it at the game.
cp -r "$root/samples/demo" "$app/demo"
rm -f "$app/demo/.gitattributes"

# The program's own licence, and beside it Qt's: the LGPL asks that the licence goes with the
# library, and that its source can be had.
cp "$root/LICENSE" "$app/licenses/Quillbrook/LICENSE.txt"
cp "$qt/licenses/"*.txt "$app/licenses/Qt/"
cat >"$app/licenses/README.txt" <<EOF
Quillbrook $(sed -n 's/^project(Quillbrook VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")

Quillbrook.exe is under the MIT licence (licenses/Quillbrook/LICENSE.txt).

The Qt libraries and plugins in this folder (Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll,
platforms/, styles/, translations/qtbase_ja.qm) are Qt $(sed -n 1p "$qt/.complete"), licensed
under the GNU Lesser General Public License version 3 (licenses/Qt/LGPL-3.0-only.txt, with the
GPL it builds on in GPL-3.0-only.txt). They were built unchanged from Debian's source package
qt6-base $(sed -n 1p "$qt/.complete") (https://sources.debian.org/src/qt6-base/), whose
copyright file is licenses/Qt/debian-copyright.txt. You may replace these DLLs with your own
build of the same Qt version.

libgcc_s_seh-1.dll, libstdc++-6.dll and libwinpthread-1.dll are the run-time of the MinGW-w64
GCC compiler (GCC Runtime Library Exception; winpthreads under the MIT licence).
EOF

rm -f "$zip"
(cd "$stage" && cmake -E tar cf "$zip" --format=zip Quillbrook)
echo "$zip"

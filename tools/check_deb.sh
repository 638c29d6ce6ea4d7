#!/usr/bin/env bash
# Builds the Debian package of a build with CPack and checks its name, version, declared
# dependencies and contents. With --install (as root) it goes on: dpkg -i of the package,
# the installed viewer started under a private X server until its window shows, dpkg -r.
#   check_deb.sh [--install] BUILD_DIR WORK_DIR
set -euo pipefail

install=0
if [ "${1:-}" = "--install" ]; then
  install=1
  shift
fi
build=$(cd "$1" && pwd)
work=$2
id=io.github.tessarine.Quillbrook
caption='リアルタイム版 大戦略パーフェクト1.0 超暫定ユニットビュワー'
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)
(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || {
  cat "$work/cpack.log"
  echo "FAIL: cpack -G DEB"
  exit 1
}
deb=$(find "$work" -maxdepth 1 -name 'quillbrook_*.deb' | head -n 1)
[ -n "$deb" ] || { echo "FAIL: cpack made no quillbrook_*.deb"; exit 1; }
echo "package: $deb"

[ "$(dpkg-deb --field "$deb" Package)" = quillbrook ] || fail "package name"
# The project's one version, as the build was configured with it.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $build/CMakeCache.txt"
[ "$(dpkg-deb --field "$deb" Version)" = "$version" ] ||
  fail "version: $(dpkg-deb --field "$deb" Version), not $version"
case "$(basename "$deb")" in
  "quillbrook_${version}_"*.deb) ;;
  *) fail "package file name: $(basename "$deb")" ;;
esac
depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
for package in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins fonts-ipafont-gothic \
    qt6-translations-l10n libc6 \
    libstdc++6; do
  echo "$depends" | tr ',|' '\n\n' | sed 's/^ *//; s/ .*//' | grep -qxF "$package" ||
    fail "Depends lacks $package"
done

contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
for file in ./usr/bin/quillbrook ./usr/share/applications/$id.desktop \
    ./usr/share/metainfo/$id.metainfo.xml ./usr/share/icons/hicolor/16x16/apps/quillbrook.png \
    ./usr/share/icons/hicolor/32x32/apps/quillbrook.png ./usr/share/doc/quillbrook/copyright \
    ./usr/share/mime/packages/$id.mime.xml; do
  echo "$contents" | grep -qx "$file" || fail "the package lacks $file"
done
mkdir -p "$work/contents"
dpkg-deb --extract "$deb" "$work/contents"
# The demo data set, every file as samples/demo has it.
diff -r -x .gitattributes "$(dirname "$0")/../samples/demo" "$work/contents/usr/share/quillbrook/demo" ||
  fail "/usr/share/quillbrook/demo differs from samples/demo"
# AppStream's newest release is the package's version.
grep -q "<release version=\"$version\"" "$work/contents/usr/share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo's release is not $version"

# The licence: a machine-readable copyright file whose one stanza covers every file with the MIT
# licence and the copyright line of LICENSE, and whose MIT text is LICENSE's, word for word.
copyright="$work/copyright"
if dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/doc/quillbrook/copyright >"$copyright" 2>/dev/null; then
  problems=$(python3 - "$copyright" "$(dirname "$0")/../LICENSE" <<'EOF'
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
licence = open(sys.argv[2], encoding="utf-8").read().splitlines()
paragraphs = []
for block in re.split(r"\n\s*\n", text.strip("\n")):
    fields, name = {}, None
    for line in block.split("\n"):
        if line[:1] in (" ", "\t") and name:
            fields[name].append(line[1:])
        elif re.match(r"[A-Za-z-]+:", line):
            name, value = line.split(":", 1)
            fields[name] = [value.strip()]
        else:
            print("not a field or its continuation: %r" % line)
    paragraphs.append(fields)
header = paragraphs[0] if paragraphs else {}
if header.get("Format") != ["https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"]:
    print("the first stanza has no Format of the machine-readable copyright format")
if header.get("Upstream-Name") != ["Quillbrook"]:
    print("Upstream-Name is %r" % header.get("Upstream-Name"))
holder = next((l[len("Copyright (c) "):] for l in licence if l.startswith("Copyright (c) ")), None)
files = [p for p in paragraphs if p.get("Files", [None])[0] == "*"]
if len(files) != 1:
    print("%d stanzas of Files: *, expected one" % len(files))
elif files[0].get("Copyright") != [holder] or files[0].get("License") != ["MIT"]:
    print("Files: * says Copyright %r, License %r" % (files[0].get("Copyright"), files[0].get("License")))
texts = [p["License"][1:] for p in paragraphs if "Files" not in p and p.get("License", [""])[0] == "MIT"]
body = licence[next(i for i, l in enumerate(licence) if l.startswith("Permission")):]
if len(texts) != 1:
    print("%d stanzas with the MIT text, expected one" % len(texts))
elif ["" if l == "." else l for l in texts[0]] != body:
    print("the MIT text differs from LICENSE")
EOF
  )
  [ -z "$problems" ] || fail "/usr/share/doc/quillbrook/copyright: $problems"
else
  fail "the package's copyright file cannot be read"
fi

if [ "$install" -eq 1 ] && [ "$failures" -eq 0 ]; then
  [ "$(id -u)" -eq 0 ] || { echo "FAIL: --install needs root (dpkg -i)"; exit 1; }
  if dpkg-query -W -f='${Status}' quillbrook 2>/dev/null | grep -q 'install ok installed'; then
    echo "FAIL: quillbrook is installed already; remove it first (dpkg -r quillbrook)"
    exit 1
  fi
  pids=()
  cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    if dpkg-query -W -f='${Status}' quillbrook 2>/dev/null | grep -q 'install ok installed'; then
      dpkg -r quillbrook >/dev/null
    fi
    rm -rf "$work/home" "$work/runtime" "$work/files"
  }
  trap cleanup EXIT

  dpkg -i "$deb" || fail "dpkg -i"
  [ -x /usr/bin/quillbrook ] || fail "dpkg -i left no /usr/bin/quillbrook"
  desktop-file-validate /usr/share/applications/$id.desktop >/dev/null || fail "installed desktop entry"
  # dpkg's triggers have updated the system's MIME database: the unit file has its type.
  mkdir -p "$work/files"
  cp /usr/share/quillbrook/demo/weapon.dat "$work/files/WEAPON.DAT"
  shown=$(env -u XDG_CURRENT_DESKTOP -u XDG_DATA_DIRS -u XDG_DATA_HOME \
    xdg-mime query filetype "$work/files/WEAPON.DAT" 2>&1 || true)
  [ "$shown" = application/x-quillbrook-units ] || fail "the installed system gives WEAPON.DAT the type '$shown'"

  # The installed viewer starts and shows its window: a private X server picks a free display.
  Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp >"$work/display" 2>"$work/xvfb.log" &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  display=":$(head -n 1 "$work/display")"
  mkdir -p "$work/home" "$work/runtime"
  chmod 700 "$work/runtime"
  DISPLAY=$display QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$work/home" XDG_STATE_HOME="$work/home" \
    XDG_RUNTIME_DIR="$work/runtime" \
    /usr/bin/quillbrook >"$work/viewer.log" 2>&1 &
  viewer=$!
  pids+=("$viewer")
  window=$(DISPLAY=$display timeout 20 xdotool search --sync --onlyvisible --pid "$viewer" | head -n 1 || true)
  if [ -z "$window" ]; then
    fail "the installed viewer showed no window"
  else
    name=$(DISPLAY=$display xdotool getwindowname "$window")
    [ "$name" = "$caption" ] || fail "window title: expected '$caption', shown '$name'"
    echo "the installed viewer shows its window: $name"
  fi
  kill "$viewer" 2>/dev/null || true
  dpkg -r quillbrook >/dev/null || fail "dpkg -r"
  [ ! -e /usr/bin/quillbrook ] || fail "dpkg -r left /usr/bin/quillbrook"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures problem(s) with the package"
  exit 1
fi
echo "the package is complete"

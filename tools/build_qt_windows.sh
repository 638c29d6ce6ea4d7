#!/usr/bin/env bash
# Builds Qt's base module for 64-bit Windows from Debian's own source package of the Qt installed
# here, with the MinGW-w64 posix toolchain and the installed Linux Qt as host tools, and installs
# it into a per-machine cache. Prints the installed folder on its last line.
#
# Only what the viewer needs is built: Core, Gui, Widgets, the windows platform plugin, the
# offscreen platform plugin (the widget tests run on it under Wine) and the Windows styles.
#
# The cache folder is named after the Qt version and a hash of the options and the toolchain
# file, so a change of either builds again and an unchanged machine never does.
#
#   tools/build_qt_windows.sh [--jobs N]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
jobs=$(($(nproc) > 10 ? 10 : $(nproc)))
if [ "${1:-}" = --jobs ]; then jobs=$2; fi

qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)   # e.g. 6.4.2+dfsg-10
upstream=${qt_version%%+*}                                  # 6.4.2

# Everything that decides what ends up in the installed Qt. Anything else in this script may
# change without a new build.
options=(
  -G Ninja
  -DCMAKE_BUILD_TYPE=Release
  -DQT_HOST_PATH=/usr
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_BUILD_TESTS=OFF
  -DQT_BUILD_EXAMPLES=OFF
  -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_network=OFF
  -DFEATURE_sql=OFF
  -DFEATURE_dbus=OFF
  -DFEATURE_printsupport=OFF
  -DFEATURE_concurrent=OFF
  -DFEATURE_xml=OFF
  -DFEATURE_testlib=OFF
  -DFEATURE_icu=OFF
  -DFEATURE_system_zlib=OFF
  # The +dfsg tarball lacks src/3rdparty/wintab.
  -DFEATURE_tabletevent=OFF
  # The windows platform plugin of 6.4.2 does not compile without OpenGL (QOpenGLStaticContext);
  # OpenGL stays on as dynamic OpenGL, which needs nothing at build time.
  -DFEATURE_opengl=ON
  # Qt builds the offscreen platform plugin whenever it has FreeType (bundled here); the entry
  # only records in the cache key that the widget tests rely on it.
  -DFEATURE_offscreen=ON
  -DFEATURE_style_windows=ON
  -DFEATURE_style_windowsvista=ON
)

key=$( { echo "$qt_version"; printf '%s\n' "${options[@]}"; cat "$toolchain"; } | sha256sum | cut -c1-12)
cache=${QB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quillbrook}
prefix="$cache/qt-$upstream-mingw64-$key"

if [ -x "$prefix/bin/qt-cmake" ] && [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

work="$cache/qt-build-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work/apt/sources.list.d" "$work/apt/lists/partial" "$work/apt/cache/archives/partial" \
  "$work/src"

# A private source list, package lists and cache: the machine's apt configuration and state stay
# as they are, and no superuser is needed.
sed 's/^Types: .*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
  >"$work/apt/sources.list.d/debian-src.sources"
apt_private=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$work/apt/sources.list.d"
  -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache" -o Debug::NoLocking=1)
# As root, apt would hand the download to its own user, who cannot write the private folders.
[ "$(id -u)" -eq 0 ] && apt_private+=(-o APT::Sandbox::User=root)
echo "Fetching Debian's source package qt6-base $qt_version" >&2
apt-get "${apt_private[@]}" -qq update >&2
(cd "$work/src" && apt-get "${apt_private[@]}" -qq source --download-only "qt6-base=$qt_version" >&2)
# Unpacked with Debian's patches applied (the security fixes among them).
(cd "$work/src" && dpkg-source --no-check -x ./*.dsc qtbase >&2)

echo "Configuring Qt $upstream for Windows (MinGW-w64)" >&2
cmake -S "$work/src/qtbase" -B "$work/build" "${options[@]}" \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" >"$work/configure.log" 2>&1 \
  || { tail -40 "$work/configure.log" >&2; exit 1; }
echo "Building Qt $upstream for Windows on $jobs jobs (about 40 CPU minutes)" >&2
cmake --build "$work/build" --parallel "$jobs" >"$work/build.log" 2>&1 \
  || { grep -m20 -B2 -A8 -e 'error:' -e '^FAILED' "$work/build.log" >&2 || tail -40 "$work/build.log" >&2; exit 1; }
cmake --install "$work/build" >"$work/install.log" 2>&1 || { tail -20 "$work/install.log" >&2; exit 1; }

# The licence texts the LGPL asks to ship with the DLLs.
mkdir -p "$prefix/licenses"
cp "$work/src/qtbase/LICENSES/"*.txt "$prefix/licenses/" 2>/dev/null || true
cp "$work/src/qtbase/debian/copyright" "$prefix/licenses/debian-copyright.txt"
printf '%s\n' "$qt_version" "${options[@]}" >"$prefix/.complete"
rm -rf "$work"
echo "$prefix"

# Shared set-up of the scripts: installs the Debian packages the project needs
# (only the missing ones), then configures and builds a preset. Sourced, not run.
set -euo pipefail

QB_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

QB_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-qpa-plugins libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-ipafont-gothic fontconfig qt6-translations-l10n
  # The end-to-end tests (a private X server, keyboard and mouse, the clipboard they paste
  # through, the accessibility bus, screenshots) and the checks of the desktop entry, the
  # metainfo and the Debian package.
  xvfb xdotool xclip dbus-x11 at-spi2-core python3 python3-pyatspi imagemagick
  # The dark colour scheme the screenshots are also taken in (tools/make_screenshot.py).
  qt6ct
  # CPack's Debian package generator runs file(1) on what it packs.
  desktop-file-utils appstream dpkg-dev file
  # The unit file's MIME type and its default application, resolved as a desktop does.
  shared-mime-info xdg-utils libfile-mimeinfo-perl
)

# What only the tests need beyond those: the export's CSV opened by a real spreadsheet program
# (LibreOffice Calc, no GUI).
QB_TEST_PACKAGES=(libreoffice-calc-nogui)

# The check of the C++ files' formatting (tools/check_format.sh): Debian 12's clang-format 14.
QB_FORMAT_PACKAGES=(clang-format)

# The check of ./scripts/test on a fresh Debian 12 root (tools/check_fresh_debian.sh).
QB_FRESH_DEBIAN_PACKAGES=(debootstrap)

# The Windows build of the core and its run under Wine.
QB_WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix googletest wine64)

qb_install_packages() {
  local missing=() p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing Debian packages: ${missing[*]}" >&2
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  # Standard output belongs to the program the scripts start: all of apt's goes to standard error.
  "${sudo[@]}" apt-get update -qq >&2
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >&2
}

# qb_build PRESET [TARGET...]: configures the preset once, then builds the targets named (all of
# them when none is). Every line of it goes to standard error.
qb_build() {
  local preset=$1
  shift
  cd "$QB_ROOT"
  local dir=build
  [ "$preset" = sanitize ] && dir=build-sanitize
  [ "$preset" = tsan ] && dir=build-tsan
  [ "$preset" = windows ] && dir=build-windows
  if [ ! -f "$dir/build.ninja" ]; then
    cmake --preset "$preset" >/dev/null
  fi
  if [ $# -gt 0 ]; then
    cmake --build --preset "$preset" --target "$@" >&2
  else
    cmake --build --preset "$preset" >&2
  fi
}

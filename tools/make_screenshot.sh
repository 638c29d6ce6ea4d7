#!/bin/sh
# Photographs the real viewer with the demo data set for README.md: the main window
# (docs/screenshot.png), the unit table (docs/table.png) and its 色分け (docs/colour.png), the
# comparison (docs/compare.png), the weapon list (docs/weapons.png), with the set of faults
# データチェック (docs/check.png), and what the demo's mod changed (docs/diff.png); then under
# qt6ct's dark colour scheme 色分け and the comparison again (docs/colour-dark.png,
# docs/compare-dark.png).
#   tools/make_screenshot.sh [VIEWER] [--check-only]     (VIEWER defaults to build/quillbrook)
# Needs what the end-to-end tests need (scripts/setup.sh installs it): Xvfb, xdotool, D-Bus,
# the AT-SPI bus, python3-pyatspi and ImageMagick.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
viewer="$root/build/quillbrook"
# A first argument that is not an option names the viewer.
if [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; then
  viewer=$1
  shift
fi
exec /usr/bin/python3 "$root/tools/make_screenshot.py" --viewer "$viewer" \
  --data "$root/samples/demo/weapon.dat" --out "$root/docs/screenshot.png" \
  --table-out "$root/docs/table.png" --compare-out "$root/docs/compare.png" \
  --weapons-out "$root/docs/weapons.png" \
  --faults "$root/samples/faults/weapon.dat" --check-out "$root/docs/check.png" \
  --diff-out "$root/docs/diff.png" "$@"

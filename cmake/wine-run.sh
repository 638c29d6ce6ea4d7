#!/usr/bin/env bash
# Runs a Windows test program under Wine with a throw-away prefix inside the build folder.
set -euo pipefail
here=$(pwd)
while [ "$here" != / ] && [ ! -f "$here/CMakeCache.txt" ]; do here=$(dirname "$here"); done
export WINEPREFIX="${QB_WINEPREFIX:-$here/wine-prefix}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export DISPLAY=
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
exec "$wine" "$@"

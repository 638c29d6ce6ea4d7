#!/usr/bin/env bash
# Runs a Windows test program under Wine with a throw-away prefix inside the build folder.
set -euo pipefail
here=$(pwd)
while [ "$here" != / ] && [ ! -f "$here/CMakeCache.txt" ]; do here=$(dirname "$here"); done
export WINEPREFIX="${QB_WINEPREFIX:-$here/wine-prefix}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export DISPLAY=
# Folders of the DLLs the program loads (Qt's, the MinGW runtime), as Unix paths separated by
# colons; Wine sees them on its drive Z:.
if [ -n "${QB_WINE_DLL_DIRS:-}" ]; then
  WINEPATH=
  IFS=: read -r -a dirs <<<"$QB_WINE_DLL_DIRS"
  for dir in "${dirs[@]}"; do WINEPATH+="Z:${dir//\//\\};"; done
  export WINEPATH
fi
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
# Test programs run in parallel; the first of them to find no prefix makes it while the others
# wait, since two Wine processes making one prefix at once fail. The prefix is complete once its
# Wine server has ended and written the registry.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  WINE="$wine" WINESERVER=$(command -v wineserver || echo /usr/lib/wine/wineserver) \
    flock "$WINEPREFIX.lock" sh -c '[ -f "$WINEPREFIX/system.reg" ] ||
      { "$WINE" wineboot -i && "$WINESERVER" -w; } >/dev/null 2>&1'
fi
exec "$wine" "$@"

#!/usr/bin/env bash
# Checks that every C++ file under src/, tests/, tools/ and bench/ is as the project's
# .clang-format has it, with Debian 12's clang-format 14 (installed when missing): names each
# file that differs, shows the first lines that do, and exits 1. CI runs it. A file is put right
# with `clang-format -i FILE`.
set -euo pipefail
me=check_format.sh
source "$(dirname "$0")/../scripts/setup.sh"
qb_install_packages "${QB_FORMAT_PACKAGES[@]}"
cd "$QB_ROOT"

# Another release formats some constructs otherwise: the check holds for the one the project uses.
version=$(clang-format --version)
if ! [[ $version =~ version\ 14\. ]]; then
  echo "FAIL: $me needs clang-format 14 (Debian 12's), found: $version" >&2
  exit 2
fi

mapfile -d '' files < <(find src tests tools bench -type f \
  \( -name '*.cpp' -o -name '*.h' -o -name '*.cc' -o -name '*.hpp' \) -print0 | sort -z)
if [ ${#files[@]} -eq 0 ]; then
  echo "FAIL: $me found no C++ file under src/, tests/, tools/, bench/" >&2
  exit 2
fi
differ=()
for file in "${files[@]}"; do
  clang-format --dry-run -Werror "$file" >/dev/null 2>&1 || differ+=("$file")
done
if [ ${#differ[@]} -eq 0 ]; then
  echo "PASS: the ${#files[@]} C++ files are as .clang-format has them"
  exit 0
fi
printf '%s\n' "${differ[@]}" >&2
clang-format --dry-run -Werror "${differ[@]}" 2>&1 | head -n 30 >&2 || true
echo "FAIL: ${#differ[@]} of the ${#files[@]} C++ files differ from .clang-format" \
  "(listed above; clang-format -i FILE puts one right)" >&2
exit 1

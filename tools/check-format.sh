#!/usr/bin/env bash
# Every C++ file git tracks laid out as .clang-format says; prints the
# differences and ends with status 1 otherwise. With --fix, lays them out.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
else
  clang-format --dry-run --Werror "${files[@]}"
fi

#!/usr/bin/env bash
# clang-tidy with the checks of .clang-tidy over the programs and their
# libraries (store, console, cli, kostra, vendix), with the compile commands
# of the dev build. Any finding ends it with status 1.
# TIDY_JOBS sets the parallel runs (default 2).
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/dev/compile_commands.json ] || cmake --preset dev >/dev/null
# The compile commands are GCC's: clang is told to pass over GCC's own
# warning options, and -Wdouble-promotion (GCC's build checks it; clang's
# counts every float handed to a double parameter as well).
run-clang-tidy -p build/dev -j "${TIDY_JOBS:-2}" -quiet \
  -extra-arg=-Wno-unknown-warning-option -extra-arg=-Wno-double-promotion \
  "$(pwd)/(store|console|cli|kostra|vendix)/"

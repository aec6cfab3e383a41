#!/usr/bin/env bash
# Builds both programs and starts kostra in a working folder of its own
# (run/, beside the sources), with kostra and vendix side by side there.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
mkdir -p run
cp build/release/kostra run/
[ -f build/release/vendix ] && cp build/release/vendix run/
cd run
exec ./kostra

#!/usr/bin/env bash
# Builds both programs and starts kostra in a working folder of its own
# (run/, beside the sources), with kostra and vendix side by side there.
# A run/ that has never held data gets the sample restaurant first (said in
# one line before the screens start and again after they end);
# `tools/run.sh --empty` starts without it. The commands of the README are
# then typed in run/: `cd run && ./kostra cost-history`.
set -euo pipefail
cd "$(dirname "$0")/.."
sample=yes
if [ "${1:-}" = --empty ]; then
  sample=no
elif [ $# -gt 0 ]; then
  echo "usage: tools/run.sh [--empty]" >&2
  exit 2
fi
tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
mkdir -p run
cp build/release/kostra run/
[ -f build/release/vendix ] && cp build/release/vendix run/
cd run

# Data files of this folder, or LOCDTA.CFG naming a data location elsewhere.
has_data() {
  [ -n "$(find . -maxdepth 1 \( -iname INV.DTA -o -iname RECIPE2.DTA -o -iname MENU2.DTA -o -iname DEPART.DTA \
            -o -iname IDEPT.DTA -o -iname COSTHIST.DTA -o -iname '*.MIX' \) -print -quit)" ] ||
    { [ -f LOCDTA.CFG ] && [ -n "$(tr -d ' \0' <LOCDTA.CFG)" ]; }
}
note=
if [ $sample = yes ] && ! has_data; then
  ./kostra sample-data . >/dev/null
  note="run/ had no data yet: kostra started on the sample restaurant (tools/run.sh --empty starts without it)."
  # The screens take the whole terminal: the note gets a moment before they
  # start, and is said again when the program ends.
  echo "$note"
  sleep 1
fi
status=0
./kostra || status=$?
[ -z "$note" ] || echo "$note"
exit $status

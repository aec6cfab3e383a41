#!/usr/bin/env bash
# The manual pages render without a single warning from groff.
# Usage: man_pages_test.sh PAGE...
set -euo pipefail
status=0
for page in "$@"; do
  warnings=$(groff -ww -z -t -man "$page" 2>&1) || { echo "FAIL: groff failed on $page" >&2; status=1; }
  if [ -n "$warnings" ]; then
    echo "FAIL: $page:" >&2
    echo "$warnings" >&2
    status=1
  fi
done
exit $status

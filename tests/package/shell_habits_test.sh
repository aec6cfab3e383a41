#!/usr/bin/env bash
# The built programs met with the habits of git and ripgrep users: `-` for a
# file read from a pipe, --quiet, ISO dates, unknown commands named, help that
# fits the width of a pipe, and bash completion.
# Usage: shell_habits_test.sh PROGRAM_DIR SOURCE_DIR
set -euo pipefail
bin=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
data=$scratch/data
mkdir "$data"
"$bin/kostra" sample-data "$data" >/dev/null
cd "$scratch"

# A price list and a sales file from a pipe.
out=$(printf 'name,cost\nGROUND BEEF 80/20,99.50\n' | "$bin/kostra" import-costs - --data "$data") ||
  fail "import-costs - failed"
echo "$out" | grep -q "GROUND BEEF 80/2.* 99.50" || fail "import-costs - did not read the pipe: $out"
status=0
err=$(printf 'name,cost\nGROUND BEEF 80/20,cheap\n' | "$bin/kostra" import-costs - --data "$data" 2>&1 >/dev/null) ||
  status=$?
[ $status -eq 1 ] || fail "a wrong cost from a pipe gave status $status"
echo "$err" | grep -q '^<stdin>:2: ' || fail "a fault in standard input is not named <stdin>:LINE: $err"
status=0
printf 'x\n' | "$bin/kostra" import-costs - --map - --data "$data" >/dev/null 2>&1 || status=$?
[ $status -eq 2 ] || fail "standard input taken twice gave status $status"
printf 'name,quantity\nCAESAR SALAD,5\n' | "$bin/vendix" import-sales - PIPED --data "$data" >/dev/null ||
  fail "import-sales - failed"
[ -s "$data/PIPED.MIX" ] || fail "import-sales - wrote no mix"

# --quiet: the skipped rows are not listed; without it they are.
prices='name,cost\nGROUND BEEF 80/20,42.50\nNO SUCH THING,5\n'
err=$(printf "$prices" | "$bin/kostra" import-costs - --skip-unknown --data "$data" 2>&1 >/dev/null)
echo "$err" | grep -q 'NO SUCH THING' || fail "the skipped row is not listed: $err"
err=$(printf "$prices" | "$bin/kostra" import-costs - --skip-unknown --quiet --data "$data" 2>&1 >/dev/null)
[ -z "$err" ] || fail "--quiet still lists: $err"
sales='name,quantity\nCAESAR SALAD,5\nGIFT CARD,1\n'
err=$(printf "$sales" | "$bin/vendix" import-sales - QUIET --skip-unknown --data "$data" 2>&1 >/dev/null)
echo "$err" | grep -q 'GIFT CARD' || fail "the skipped sales row is not listed: $err"
err=$(printf "$sales" | "$bin/vendix" import-sales - QUIET -q --replace --skip-unknown --data "$data" 2>&1 >/dev/null)
[ -z "$err" ] || fail "-q still lists: $err"

# Dates as ISO 8601 or as the screens write them.
iso=$("$bin/kostra" cost-history --since 2000-01-01 --data "$data") || fail "--since 2000-01-01 refused"
screens=$("$bin/kostra" cost-history --since 01-01-2000 --data "$data")
[ "${iso/since 01-01-2000/}" = "${screens/since 01-01-2000/}" ] || fail "ISO and mm-dd-yyyy dates differ"

# Unknown words are named, with the nearest command.
status=0
err=$("$bin/kostra" exprot 2>&1) || status=$?
[ $status -eq 2 ] || fail "an unknown command gave status $status"
[ "$err" = "kostra: 'exprot' is not a command; see kostra --help
The most similar command is 'export'." ] || fail "unknown command said: $err"
status=0
err=$("$bin/vendix" engineer WEEK1 --bogus 2>&1) || status=$?
[ $status -eq 2 ] || fail "an unknown option gave status $status"
[ "$err" = "vendix engineer: unknown option '--bogus'; see vendix engineer --help" ] || fail "unknown option said: $err"

# Help through a pipe fits 80 columns.
for args in "kostra --help" "kostra import-costs --help" "kostra export --help" "vendix import-sales --help" \
            "vendix engineer --help"; do
  set -- $args
  long=$("$bin/$1" "${@:2}" | awk 'length > 80')
  [ -z "$long" ] || fail "$args is wider than 80 columns: $long"
done

# Bash completion, as installed for both programs.
complete_words() {
  PATH="$bin:$PATH" bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _kostra_complete
                             ((${#COMPREPLY[@]} == 0)) || printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " "' _ \
    "$source_dir/completion/kostra.bash" "$@"
}
check_completion() {
  local expected=$1
  shift
  local got
  got=$(complete_words "$@")
  [ "$got" = "$expected" ] || fail "completing '$*' gave '$got', not '$expected'"
}
check_completion "export " kostra ex
check_completion "cost-history " kostra co
check_completion "engineer " vendix en
check_completion "import-sales " vendix imp
check_completion "csv json " kostra export --format ''
check_completion "inventory menu recipes " kostra export ''
check_completion "--since " kostra cost-history --si
check_completion "--quiet " kostra import-costs --qu
check_completion "" kostra import-costs ''
echo "shell habits met"

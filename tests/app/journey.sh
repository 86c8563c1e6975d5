#!/bin/sh
# Plays one journey: the game on an input script in its data folder (where the script's profile
# dumps land), then checks KEY=VALUE lines of those dumps. The folder is made afresh unless
# --keep is given (a second run on the profile of the first).
#   journey.sh [--keep] TRELLUNE DATA_DIR SCRIPT [GAME_ARGUMENT ...] [-- DUMP:KEY=VALUE ...]
# The game arguments come after those of journey_env.sh and so override them.
keep=""
[ "$1" = "--keep" ] && { keep=1; shift; }
. "$(dirname "$0")/journey_env.sh"
exe=$(absolute "$1"); data=$2; script=$(absolute "$3"); shift 3
args=""
while [ $# -gt 0 ] && [ "$1" != "--" ]; do args="$args $1"; shift; done
[ "${1:-}" = "--" ] && shift
[ -n "$keep" ] || rm -rf "$data"
mkdir -p "$data"
# shellcheck disable=SC2086 # the game arguments are words
out=$(cd "$data" && "$exe" $journey_args --input-script "$script" --data-dir . $args 2>&1)
rc=$?
echo "$out" | grep -iE "^autoplay:|input script" | tail -3
[ "$rc" -eq 0 ] || { echo "exit $rc"; echo "$out" | tail -8; exit 1; }
for check in "$@"; do
  file=${check%%:*}; line=${check#*:}
  grep -qxF "$line" "$data/$file" || { echo "$file lacks $line:"; cat "$data/$file"; exit 1; }
done
exit 0

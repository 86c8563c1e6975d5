#!/bin/sh
# Plays one journey: the game headless on an input script in a fresh data folder (where the
# script's profile dumps land), then checks KEY=VALUE lines of those dumps.
#   journey.sh TRELLUNE DATA_DIR SCRIPT [GAME_ARGUMENT ...] [-- DUMP:KEY=VALUE ...]
# Game arguments come after the defaults and so override them (a later --set wins). By default
# nothing leaves the machine: the settings download is the double, links are recorded, not opened;
# the house ads are those of tests/e2e/house_ads.conf.
ads=$(cd "$(dirname "$0")/../e2e" && pwd)/house_ads.conf
# The game runs in the data folder: its own and the script's paths are made absolute first.
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
exe=$(absolute "$1"); data=$2; script=$(absolute "$3"); shift 3
args=""
while [ $# -gt 0 ] && [ "$1" != "--" ]; do args="$args $1"; shift; done
[ "${1:-}" = "--" ] && shift
rm -rf "$data"; mkdir -p "$data"
# shellcheck disable=SC2086 # the game arguments are words
out=$(cd "$data" && "$exe" --headless --input-script "$script" --data-dir . --set prefs=memory --set clock=fixed \
  --set download=scripted --set social.share=share --set reachability=local --set opener=none --set adconfig="$ads" $args 2>&1)
rc=$?
echo "$out" | grep -iE "^autoplay:|input script" | tail -3
[ "$rc" -eq 0 ] || { echo "exit $rc"; echo "$out" | tail -8; exit 1; }
for check in "$@"; do
  file=${check%%:*}; line=${check#*:}
  grep -qxF "$line" "$data/$file" || { echo "$file lacks $line:"; cat "$data/$file"; exit 1; }
done
exit 0

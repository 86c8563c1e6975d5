#!/bin/sh
# Quit from the quit dialog, start again on the same data folder (an SQLite profile), and find the
# profile intact: the second run's dump is the first run's, plus the due time of the next cube,
# which the quit stores because a cube is missing.
#   quit_and_restart.sh TRELLUNE DATA_DIR
. "$(dirname "$0")/journey_env.sh" # a windowed run without a display is skipped here
exe=$1; data=$2
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$data"
sh "$here/journey.sh" "$exe" "$data" "$here/../e2e/quit_first.txt" --set prefs=sqlite || exit 1
sh "$here/journey.sh" --keep "$exe" "$data" "$here/../e2e/quit_second.txt" --set prefs=sqlite || exit 1
grep -q '^RechargeTime=' "$data/after.txt" || { echo "the quit stored no due time for the missing cube"; exit 1; }
grep -v '^RechargeTime=' "$data/after.txt" | diff "$data/before.txt" - ||
  { echo "the profile changed between the quit and the next start"; exit 1; }
echo "profile intact across the quit: $(wc -l < "$data/before.txt") keys, $(grep '^RechargeTime=' "$data/after.txt")"

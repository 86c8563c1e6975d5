#!/bin/sh
# Kill the game (SIGKILL) in the middle of a level, start again on the same data folder (an
# SQLite profile), and find the profile as it was last saved: the second run's dump is the one
# the first run made of its store just before it was killed.
#   kill_and_restart.sh TRELLUNE DATA_DIR
. "$(dirname "$0")/journey_env.sh"
exe=$(absolute "$1"); data=$2
rm -rf "$data"; mkdir -p "$data"
# shellcheck disable=SC2086 # the game arguments are words
(cd "$data" && exec "$exe" $journey_args --set prefs=sqlite --input-script "$journey_dir/e2e/kill_first.txt" \
  --data-dir . >first.out 2>&1) &
pid=$!
trap 'kill -9 $pid 2>/dev/null; wait $pid 2>/dev/null' EXIT
wait_for_file "$data/ready.txt" $pid || { echo "the first run never reached its pause:"; tail -5 "$data/first.out"; exit 1; }
kill -9 $pid
wait $pid 2>/dev/null
trap - EXIT
echo "killed in the level: $(grep -c 'SAVE!' "$data/first.out") saves before the kill"
sh "$(dirname "$0")/journey.sh" --keep "$exe" "$data" "$journey_dir/e2e/kill_second.txt" --set prefs=sqlite || exit 1
diff "$data/saved.txt" "$data/after.txt" || { echo "the profile is not as last saved"; exit 1; }
echo "profile as last saved: $(wc -l < "$data/saved.txt") keys"

#!/bin/sh
# Runs the game headless on one input script and checks its exit code and the message it leaves.
#   input_script.sh TRELLUNE DATA_DIR SCRIPT EXPECTED_EXIT [EXPECTED_TEXT]
. "$(dirname "$0")/journey_env.sh"
exe=$1; data=$2; script=$3; want=$4; text=$5
mkdir -p "$data"
# shellcheck disable=SC2086 # the game arguments are words
out=$("$exe" $journey_args --input-script "$script" --data-dir "$data" 2>&1)
rc=$?
[ "$rc" -eq "$want" ] || { echo "exit $rc, expected $want"; echo "$out" | tail -5; exit 1; }
if [ -n "$text" ]; then
  echo "$out" | grep -qF "$text" || { echo "missing: $text"; echo "$out" | tail -5; exit 1; }
fi
echo "$out" | grep -F "input script" | tail -1
exit 0

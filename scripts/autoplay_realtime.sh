#!/usr/bin/env bash
# autoplay_realtime.sh MODE [ROUNDS] [JOBS]: plays every level by autoplay in real time, ROUNDS
# times each (default 3), JOBS runs at once (default 3), and prints one line per run.
#   MODE window: a window under the X display in $DISPLAY (software GL), the mixer on SDL's
#                driver in $SDL_AUDIODRIVER (e.g. dummy);
#   MODE mixer:  headless with the real audio device (--headless --mixer).
# Extra arguments after JOBS go to every run (e.g. --set audio.compensation=off).
# Exit status: 0 when every run completed its level.
set -u
root="$(cd "$(dirname "$0")/.." && pwd)"
exe="${TRELLUNE:-$root/build/release/trellune}"
mode="${1:?mode: window or mixer}"
rounds="${2:-3}"
jobs="${3:-3}"
shift $(( $# < 3 ? $# : 3 ))
extra=("$@")
levels=$(ls "$root"/assets/levels/*.json | wc -l)
out="$(mktemp -d /tmp/trellune_realtime.XXXXXX)"
case "$mode" in
  window) flags=() ;;
  mixer) flags=(--headless --mixer) ;;
  *) echo "mode is window or mixer" >&2; exit 2 ;;
esac
run() { # level round
  local log="$out/level$1_round$2.log"
  "$exe" "${flags[@]}" --level "$1" --autoplay --data-dir "$out/data$1_$2" --set prefs=memory \
    --set download=scripted "${extra[@]}" > "$log" 2>&1
  echo "rc=$?" >> "$log"
}
pending=()
for round in $(seq 1 "$rounds"); do
  for level in $(seq 1 "$levels"); do pending+=("$level $round"); done
done
running=0
for item in "${pending[@]}"; do
  read -r level round <<< "$item"
  ( run "$level" "$round" ) &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then wait -n; running=$((running - 1)); fi
done
wait
failed=0
for round in $(seq 1 "$rounds"); do
  for level in $(seq 1 "$levels"); do
    log="$out/level${level}_round${round}.log"
    line=$(grep '^autoplay:' "$log" | tail -1)
    fps=$(sed -n 's/.*Ran [0-9]* frames in [0-9.]* s (\([0-9.]*\) fps).*/\1/p' "$log" | tail -1)
    rc=$(sed -n 's/^rc=//p' "$log")
    echo "level $level round $round: ${fps:-?} fps, exit $rc: ${line:-no report}"
    [ "$rc" = 0 ] || failed=1
  done
done
echo "logs in $out"
exit $failed

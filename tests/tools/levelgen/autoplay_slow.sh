#!/bin/sh
# Plays every level by autoplay, headless, in fixed frames at each given rate, as a slow device
# would run it: every level must complete with every turn within 20 ms of its corner.
#   autoplay_slow.sh TRELLUNE DATA_DIR LEVELS FPS...
exe=$1; data=$2; levels=$3; shift 3
mkdir -p "$data"
failed=0
for fps in "$@"; do
  for level in $(seq 1 "$levels"); do
    out=$("$exe" --headless --fps "$fps" --level "$level" --autoplay --data-dir "$data" --set prefs=memory \
      --set download=scripted 2>&1)
    rc=$?
    line=$(echo "$out" | grep '^autoplay:')
    echo "$fps fps, level $level: $line"
    gap=$(echo "$line" | sed -n 's/.*largest music-to-beat gap \([0-9.]*\) ms.*/\1/p')
    if [ $rc -ne 0 ] || ! awk -v g="$gap" 'BEGIN { exit !(g != "" && g <= 20.0) }'; then
      echo "  level $level at $fps fps: exit $rc, gap '$gap' ms"
      failed=1
    fi
  done
done
exit $failed

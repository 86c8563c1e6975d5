#!/bin/sh
# Runs one level by autoplay, headless with fixed frames, and checks how it ends.
#   autoplay.sh TRELLUNE DATA_DIR LEVEL [MISS_TURN [revive]]
# Without MISS_TURN the level must complete (exit 0) with every music-to-beat gap <= 20 ms;
# with it the cube must die: exit 3 and the fail popup; with revive too, the free revive on the
# fail screen must bring the run to its end with the turns after it within 20 ms of the beat.
exe=$1; data=$2; level=$3; miss=$4; revive=$5
mkdir -p "$data"
if [ -n "$revive" ]; then
  out=$("$exe" --headless --level "$level" --autoplay --autoplay-miss "$miss" --autoplay-revive --data-dir "$data" --set prefs=memory --set download=scripted 2>&1)
  rc=$?
  echo "$out" | grep autoplay
  [ $rc -eq 0 ] || { echo "the revived run did not complete (exit $rc)"; exit 1; }
  after=$(echo "$out" | sed -n 's/.*(1 revive; before it [0-9.]* ms, after it \([0-9.]*\) ms).*/\1/p')
  [ -n "$after" ] || { echo "no revive reported"; exit 1; }
  awk -v g="$after" 'BEGIN { exit !(g <= 20.0) }' || { echo "gap $after ms after the revive is over 20 ms"; exit 1; }
  exit 0
fi
if [ -n "$miss" ]; then
  out=$("$exe" --headless --level "$level" --autoplay --autoplay-miss "$miss" --data-dir "$data" --set prefs=memory --set download=scripted 2>&1)
  rc=$?
  echo "$out" | grep autoplay
  [ $rc -eq 3 ] || { echo "expected exit 3 for a missed turn, got $rc"; exit 1; }
  echo "$out" | grep -q "autoplay: level failed" || { echo "no fail popup"; exit 1; }
  exit 0
fi
out=$("$exe" --headless --level "$level" --autoplay --data-dir "$data" --set prefs=memory --set download=scripted 2>&1)
rc=$?
echo "$out" | grep autoplay
[ $rc -eq 0 ] || { echo "level $level did not complete (exit $rc)"; echo "$out" | tail -5; exit 1; }
gap=$(echo "$out" | sed -n 's/.*largest music-to-beat gap \([0-9.]*\) ms.*/\1/p')
[ -n "$gap" ] || { echo "no gap reported"; exit 1; }
awk -v g="$gap" 'BEGIN { exit !(g <= 20.0) }' || { echo "gap $gap ms is over 20 ms"; exit 1; }
echo "$out" | grep -q "progress 100%" || { echo "progress did not reach 100"; exit 1; }

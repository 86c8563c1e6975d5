#!/bin/sh
# Plays one level by autoplay, headless, through a null audio device whose sound reaches the
# listener 120 ms late; the autoplay taps when it hears each beat.
#   autoplay_latency.sh TRELLUNE DATA_DIR LEVEL
# With latency compensation the level must complete with every turn within 20 ms of its corner
# (the heard beat); without it the turns come 120 ms late and the cube must die.
exe=$1; data=$2; level=$3
mkdir -p "$data"
run() {
  "$exe" --headless --level "$level" --autoplay --data-dir "$data" --set prefs=memory --set download=scripted \
    --set audio.latency_ms=120 --set audio.compensation="$1" 2>&1
}
out=$(run on); rc=$?
echo "$out" | grep -E '^autoplay:|output latency'
[ $rc -eq 0 ] || { echo "with compensation the level did not complete (exit $rc)"; exit 1; }
echo "$out" | grep -q "output latency 120.0 ms, latency compensation on" || { echo "the latency was not applied"; exit 1; }
gap=$(echo "$out" | sed -n 's/.*largest music-to-beat gap \([0-9.]*\) ms.*/\1/p')
awk -v g="$gap" 'BEGIN { exit !(g != "" && g <= 20.0) }' || { echo "gap '$gap' ms is over 20 ms"; exit 1; }
out=$(run off); rc=$?
echo "$out" | grep -E '^autoplay:|output latency'
[ $rc -eq 3 ] || { echo "without compensation the run should fail (exit 3), got $rc"; exit 1; }
echo "$out" | grep -q "autoplay: level failed" || { echo "no fail popup without compensation"; exit 1; }
# The report tells the real gap also when the cube died before the late tap came: 120 ms.
gap=$(echo "$out" | sed -n 's/.*largest music-to-beat gap \([0-9.]*\) ms.*/\1/p')
awk -v g="$gap" 'BEGIN { exit !(g != "" && g >= 110.0 && g <= 130.0) }' || { echo "without compensation the gap '$gap' ms is not the 120 ms"; exit 1; }

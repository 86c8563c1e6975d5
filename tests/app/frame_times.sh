#!/bin/sh
# frame_times.sh TRELLUNE SCENE DATA_DIR: --frame-times writes one line per frame when the run ends.
out="$3/frame_times.csv"
rm -f "$out"
mkdir -p "$3"
log=$("$1" --headless --scene "$2" --frames 30 --data-dir "$3" --set prefs=memory --frame-times "$out" 2>&1) || {
    echo "$log"; exit 1; }
echo "$log" | grep -q "Frame times written: $out (30 frames)" || { echo "no report line:"; echo "$log"; exit 1; }
[ "$(head -n 1 "$out")" = "frame,scene,start_ms,interval_ms,work_ms" ] || { echo "bad header"; exit 1; }
# 30 frames numbered 1..30, each with its scene and three times, starting in order.
awk -F, -v scene="$2" 'NR > 1 {
    if (NF != 5 || $1 != NR - 1 || $2 != scene || $3 < last || $5 < 0) { print "bad line " NR ": " $0; bad = 1 }
    last = $3; n++ }
    END { if (n != 30) { print n " frames"; bad = 1 } exit bad }' "$out" || exit 1
# A file that cannot be written is said, and the run still ends well.
log=$("$1" --headless --scene "$2" --frames 2 --data-dir "$3" --set prefs=memory --frame-times "$3/no/such/dir/f.csv" 2>&1) || {
    echo "$log"; exit 1; }
echo "$log" | grep -q "Frame times not written: $3/no/such/dir/f.csv" || { echo "no error line:"; echo "$log"; exit 1; }

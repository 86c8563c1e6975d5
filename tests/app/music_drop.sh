#!/bin/sh
# music_drop.sh TRELLUNE SYNTH SCORE DATA_DIR: songs dropped onto the game are copied into the data
# folder's music/ and listened to in the background while the frames go on; one that is no song
# is kept but gives its reason; the copy's level waits in the cache for the next start.
exe=$1; synth=$2; score=$3; data=$4
rm -rf "$data"; mkdir -p "$data/elsewhere"
song="$data/elsewhere/My Groove.ogg"
"$synth" "$score" --ogg "$song" >/dev/null || { echo "the test song was not rendered"; exit 1; }
echo "not music" > "$data/elsewhere/notes.mp3"
cat > "$data/drop.txt" <<SCRIPT
frames 30
drop "$song"
drop "$data/elsewhere/notes.mp3"
wait-log 120 "My music: My Groove is ready"
wait-log 60 "My music: added notes.mp3"
frames 30
quit
SCRIPT
# Real-time frames: the analysis on its worker thread takes real seconds.
"$exe" --headless --realtime --input-script "$data/drop.txt" --data-dir "$data/profile" --set download=scripted \
    --set ads=none >"$data/out.txt" 2>&1
rc=$?
[ $rc -eq 0 ] || { echo "the script failed (exit $rc)"; tail -5 "$data/out.txt"; exit 1; }
cmp -s "$song" "$data/profile/music/My Groove.ogg" || { echo "the song was not copied into music/"; exit 1; }
ls "$data/profile/music-cache"/*/normal/level.json >/dev/null 2>&1 || { echo "no level in the cache"; exit 1; }
grep -q "My music: notes gives no level (NotAudio)" "$data/profile/trellune.log" ||
    { echo "the text file gave no reason"; grep "My music" "$data/profile/trellune.log"; exit 1; }
# The original is untouched and was never moved.
[ -f "$song" ] || { echo "the dropped file was moved"; exit 1; }
exit 0

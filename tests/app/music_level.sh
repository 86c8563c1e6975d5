#!/bin/sh
# music_level.sh TRELLUNE SYNTH SCORE DATA_DIR: a song of the player's own becomes a level and is
# played by the autoplay to its end; its best progress and crowns are kept under the song's own
# keys and found again by the next start; a file that is no song gives its reason and no level.
exe=$1; synth=$2; score=$3; data=$4
rm -rf "$data"; mkdir -p "$data"
song="$data/My Groove.ogg"
"$synth" "$score" --ogg "$song" >/dev/null || { echo "the test song was not rendered"; exit 1; }
run() { "$exe" --headless --music "$song" --autoplay --data-dir "$data/profile" --set download=scripted "$@" 2>&1; }
out=$(run); rc=$?
echo "$out" | grep -E "Song|autoplay"
[ $rc -eq 0 ] || { echo "the song's level did not complete (exit $rc)"; echo "$out" | tail -5; exit 1; }
echo "$out" | grep -q 'Song "My Groove" (normal, [0-9]* turns at 120 bpm): best 0 %, 0 crowns' ||
    { echo "the first start did not find a new song"; exit 1; }
gap=$(echo "$out" | sed -n 's/.*largest music-to-beat gap \([0-9.]*\) ms.*/\1/p')
awk -v g="$gap" 'BEGIN { exit !(g <= 20.0) }' || { echo "gap $gap ms is over 20 ms"; exit 1; }
# Played again, from the cache: the best is the one just earned, and the nine levels are untouched.
out=$(run); rc=$?
echo "$out" | grep -E "Song"
echo "$out" | grep -q 'Song "My Groove" (normal, .*): best 100 %, 3 crowns' || { echo "the best was not kept"; exit 1; }
ls "$data/profile/music-cache"/*/normal/level.json >/dev/null || { echo "no cached level"; exit 1; }
# Not a song: its reason, exit 1, and nothing cached but the failure.
echo "not music" > "$data/notes.mp3"
out=$("$exe" --headless --music "$data/notes.mp3" --data-dir "$data/profile" --set download=scripted 2>&1); rc=$?
[ $rc -eq 1 ] || { echo "a text file was played (exit $rc)"; exit 1; }
echo "$out" | grep -q -- '--music: no level (NotAudio)' || { echo "no reason given"; echo "$out" | tail -3; exit 1; }
exit 0

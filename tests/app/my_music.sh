#!/bin/sh
# my_music.sh TRELLUNE SYNTH SCORE DATA_DIR: the "My music" journey on one data folder (an SQLite
# profile): a song dropped onto the game is analysed, played from its card to the end, and found
# with its best by the next start. The analysis runs on its own thread: the scripts wait for its
# log line, frame after frame.
exe=$1; synth=$2; score=$3; data=$4
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$data"; mkdir -p "$data"
"$synth" "$score" --ogg "$data/Groove.ogg" >/dev/null || { echo "the test song was not rendered"; exit 1; }
sh "$here/journey.sh" --keep "$exe" "$data" "$here/../e2e/my_music.txt" --realtime --set prefs=sqlite || exit 1
sh "$here/journey.sh" --keep "$exe" "$data" "$here/../e2e/my_music_again.txt" --realtime --set prefs=sqlite || exit 1
grep -q "My music: Groove is ready" "$data/trellune.log" || { echo "the song was not found again"; exit 1; }
exit 0

#!/bin/sh
# screenshot.sh TRELLUNE DATA_DIR OUT.png: the title scene in a window, written to a PNG.
[ -n "$DISPLAY" ] || { echo "no DISPLAY: skipped"; exit 77; }
rm -f "$3"
mkdir -p "$(dirname "$3")"
"$1" --frames 20 --screenshot "$3" --data-dir "$2" --set prefs=memory --set download=scripted || exit 1
[ -s "$3" ] || { echo "no picture written"; exit 1; }

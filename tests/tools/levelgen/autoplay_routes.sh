#!/bin/sh
# Plays one level by autoplay twice, tapping with the key A and then with a finger on the play
# area, and checks that every turn happened at the same place and music time both ways.
#   autoplay_routes.sh TRELLUNE DATA_DIR LEVEL
exe=$1; data=$2; level=$3
mkdir -p "$data"
run() {
  TRELLUNE_AUTOPLAY_TRACE=1 "$exe" --headless --level "$level" --autoplay "$@" --data-dir "$data" --set prefs=memory --set download=scripted 2>&1 |
    grep -E '^turn |^autoplay:'
}
key=$(run) || true
touch=$(run --autoplay-touch) || true
echo "$key" | tail -1
[ -n "$key" ] || { echo "no autoplay output"; exit 1; }
[ "$key" = "$touch" ] || {
  echo "the key and the touch routes differ:"
  printf '%s\n' "$key" > "$data/key.txt"; printf '%s\n' "$touch" > "$data/touch.txt"
  diff "$data/key.txt" "$data/touch.txt" | head -10
  exit 1
}

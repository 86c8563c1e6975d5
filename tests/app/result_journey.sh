#!/bin/sh
# Plays a level by autoplay, then its result screen by an input script, headless, and checks
# that the script passed and what the store holds after it (KEY=VALUE lines of the script's
# profile dumps, which land in DATA_DIR).
#   result_journey.sh TRELLUNE DATA_DIR SCRIPT LEVEL MISS_TURN(0: none) [DUMP:KEY=VALUE ...]
exe=$1; data=$2; script=$3; level=$4; miss=$5; shift 5
rm -rf "$data"; mkdir -p "$data"
set -- "$@"
missing=""
[ "$miss" -gt 0 ] && missing="--autoplay-miss $miss"
out=$(cd "$data" && "$exe" --headless --level "$level" --autoplay $missing --input-script "$script" --data-dir . \
  --set prefs=memory --set clock=fixed --set download=scripted --set social.share=share --set reachability=local 2>&1)
rc=$?
echo "$out" | grep -iE "^autoplay:|input script" | tail -3
[ "$rc" -eq 0 ] || { echo "exit $rc"; echo "$out" | tail -5; exit 1; }
for check in "$@"; do
  file=${check%%:*}; line=${check#*:}
  grep -qxF "$line" "$data/$file" || { echo "$file lacks $line:"; cat "$data/$file"; exit 1; }
done
exit 0

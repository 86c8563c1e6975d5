#!/bin/sh
# gallery.sh TRELLUNE DATA_DIR OUT_DIR: a narrowed gallery run writes exactly the pictures asked
# for and an index showing them, and leaves no profile on disk even when asked for one; in
# processes side by side it writes the same files; levels
# pictured one after another are each played on the beat, with no crash.
[ -n "$DISPLAY" ] || { echo "no DISPLAY: skipped"; exit 77; }
rm -rf "$2" "$3"
"$1" --gallery "$3" --gallery-only en,portrait,result-complete,popup-tryagain --gallery-jobs 1 --data-dir "$2" \
    --set prefs=sqlite || { echo "the gallery failed"; exit 1; }
for name in result-complete result-complete-last result-complete-cubes result-complete-gold \
    result-complete-novideo result-complete-noconnection popup-tryagain; do
  [ -s "$3/$name-portrait-en.png" ] || { echo "no picture $name-portrait-en.png"; exit 1; }
  grep -q "$name-portrait-en.png" "$3/index.html" || { echo "index.html does not show $name"; exit 1; }
done
count=$(ls "$3" | grep -c '\.png$')
[ "$count" -eq 7 ] || { echo "$count pictures, 7 asked for:"; ls "$3"; exit 1; }
[ ! -e "$2/prefs.db" ] || { echo "the gallery wrote a profile to $2/prefs.db"; exit 1; }
# Three processes side by side write the same pictures and index as one, and leave no logs.
rm -rf "$3-jobs"
"$1" --gallery "$3-jobs" --gallery-only en,portrait,result-complete,popup-tryagain --gallery-jobs 3 \
    --data-dir "$2" || { echo "the gallery in three processes failed"; exit 1; }
for file in "$3"/*; do
  cmp -s "$file" "$3-jobs/$(basename "$file")" || { echo "$(basename "$file") differs in three processes"; exit 1; }
done
[ "$(ls "$3-jobs" | wc -l)" -eq "$(ls "$3" | wc -l)" ] || { echo "three processes left other files:"; ls "$3-jobs"; exit 1; }
# City turns first at 1.9 s, well inside the 2.5 s it is played for, and comes after a level left
# mid-run with its music still going.
rm -rf "$3"
out=$("$1" --gallery "$3" --gallery-only en,portrait,level-3,level-4 2>&1) ||
  { echo "the gallery of two levels failed:"; echo "$out" | grep -E "error|died"; exit 1; }
if echo "$out" | grep -q "the cube died"; then
  echo "a level's cube crashed before its picture:"; echo "$out" | grep "the cube died"; exit 1
fi
for level in 3 4; do
  [ -s "$3/level-$level-portrait-en.png" ] || { echo "no picture of level $level"; exit 1; }
done

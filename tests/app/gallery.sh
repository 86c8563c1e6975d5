#!/bin/sh
# gallery.sh TRELLUNE DATA_DIR OUT_DIR: a narrowed gallery run writes exactly the pictures asked
# for and an index showing them, and leaves no profile on disk even when asked for one.
[ -n "$DISPLAY" ] || { echo "no DISPLAY: skipped"; exit 77; }
rm -rf "$2" "$3"
"$1" --gallery "$3" --gallery-only en,portrait,result-complete,popup-tryagain --data-dir "$2" \
    --set prefs=sqlite || { echo "the gallery failed"; exit 1; }
for name in result-complete result-complete-last result-complete-cubes result-complete-gold \
    result-complete-novideo result-complete-noconnection popup-tryagain; do
  [ -s "$3/$name-portrait-en.png" ] || { echo "no picture $name-portrait-en.png"; exit 1; }
  grep -q "$name-portrait-en.png" "$3/index.html" || { echo "index.html does not show $name"; exit 1; }
done
count=$(ls "$3" | grep -c '\.png$')
[ "$count" -eq 7 ] || { echo "$count pictures, 7 asked for:"; ls "$3"; exit 1; }
[ ! -e "$2/prefs.db" ] || { echo "the gallery wrote a profile to $2/prefs.db"; exit 1; }

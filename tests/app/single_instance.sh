#!/bin/sh
# single_instance.sh TRELLUNE DATA_DIR: a second copy of the game on the same data folder stops at
# once with a clear message; the first one keeps its profile; a copy with a memory profile may run.
exe=$1; data=$2
# No copy reaches the internet: the settings download is answered by the double.
net="--set download=scripted"
rm -rf "$data"; mkdir -p "$data"
"$exe" --headless --frames 1000000 --data-dir "$data" $net >"$data/first.out" 2>&1 &
first=$!
trap 'kill $first 2>/dev/null; wait $first 2>/dev/null' EXIT
# The first copy holds the folder once the store is open.
for _ in $(seq 1 200); do
  [ -s "$data/prefs.db" ] && break
  sleep 0.1
done
[ -s "$data/prefs.db" ] || { echo "the first copy never opened its profile"; cat "$data/first.out"; exit 1; }
out=$("$exe" --headless --frames 5 --data-dir "$data" $net 2>&1); rc=$?
[ $rc -ne 0 ] || { echo "the second copy ran (exit 0)"; echo "$out" | tail -5; exit 1; }
echo "$out" | grep -q "Another copy of Trellune is running with the data folder" ||
  { echo "no clear message:"; echo "$out" | tail -5; exit 1; }
"$exe" --headless --frames 5 --data-dir "$data" --set prefs=memory $net >/dev/null 2>&1 ||
  { echo "a copy with a memory profile was refused"; exit 1; }
kill -0 $first 2>/dev/null || { echo "the first copy stopped"; cat "$data/first.out" | tail -5; exit 1; }
echo "second copy refused: $(echo "$out" | grep 'Another copy')"

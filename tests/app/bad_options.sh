#!/bin/sh
# bad_options.sh TRELLUNE DATA_DIR [harness]: every bad command line below is refused before
# anything starts (no window, no download, no data folder made) with its exit code (2 for the
# options themselves) and exactly its one line, a shell pattern (* for a list that grows or a
# reason the system gives). "qa" rows need the test-and-QA harness.
exe=$1; data=$2; harness=$3
case $exe in /*) ;; *) exe=$PWD/$exe ;; esac
fixtures=$(cd "$(dirname "$0")/../fixtures/app" && pwd)
rm -rf "$data"; mkdir -p "$data"
: > "$data/afile"
run="$data/run"
failed=0
while IFS='|' read -r kind code args expected; do
    [ -n "$kind" ] || continue
    [ "$kind" = qa ] && [ "$harness" != harness ] && continue
    args=$(echo "$args" | sed "s|\$fixtures|$fixtures|g")
    # shellcheck disable=SC2086 # the arguments are words
    out=$(cd "$data" && "$exe" --frames 5 --set prefs=memory $args 2>&1)
    rc=$?
    # shellcheck disable=SC2254 # the expected line is a pattern
    case "$out" in
        $expected) ok=1 ;;
        *) ok=0 ;;
    esac
    made=""
    for dir in "$run" "$data/pics"; do [ -e "$dir" ] && made="$made $dir"; done
    if [ $rc -ne "$code" ] || [ $ok -ne 1 ] || [ -n "$made" ]; then
        echo "FAILED: $args"
        echo "  exit $rc, wanted $code; output:"
        echo "$out" | sed 's/^/  | /'
        echo "  wanted: $expected"
        [ -n "$made" ] && echo "  made:$made"
        failed=1
    fi
    rm -rf "$run" "$data/pics"
done <<'TABLE'
app|2|--headless --screenshot shot.png --data-dir run|--screenshot needs a window: it does not go with --headless
app|2|--headless --level 10 --data-dir run|--level: 10 is not a level number (1 to 9)
app|2|--headless --level 0 --data-dir run|--level: 0 is not a level number (1 to 9)
app|2|--headless --level abc --data-dir run|--level: abc is not a level number (1 to 9)
app|2|--headless --scene $fixtures/two_levels.json --level 3 --data-dir run|--level: 3 is not a level number (1 to 2)
app|2|--headless --scene $fixtures/../engine/Scenes/lit.json --level abc --data-dir run|--level: abc is not a level number (a whole number, 1 or more)
app|2|--headless --level 99999999999999999999 --data-dir run|--level: 99999999999999999999 is not a level number (1 to 9)
app|2|--headless --set colour=blue --data-dir run|--set colour=blue: colour is not a setting; the settings are prefs, prefs.file, clock, *
app|2|--headless --set download=none --data-dir run|--set download=none is not one of curl, scripted
app|2|--headless --set prefs --data-dir run|--set expects KEY=VALUE, got: prefs
app|2|--headless --data-dir afile|--data-dir: afile is a file, not a folder
app|2|--headless --data-dir afile/run|--data-dir: afile/run cannot be made: afile is a file
app|1|--headless --data-dir /proc/trellune-data|\[error\] The data folder /proc/trellune-data cannot be made (*)
app|2|--headless --frames many --data-dir run|--frames: many is not a number of frames (a whole number, 0 or more)
app|2|--headless --width 10 --data-dir run|--width: 10 is not a width in pixels (64 to 8192)
app|2|--headless --music song.ogg --level 1 --data-dir run|--music plays a song instead of --level
app|2|--headless --music song.ogg --difficulty extreme --data-dir run|--difficulty: extreme is not a difficulty (easy, normal or hard)
app|2|--headless --no-such-option --data-dir run|The following argument was not expected: --no-such-option
qa|2|--gallery pics --gallery-only xx --data-dir run|--gallery-only: xx is not a language (en, fr, nl, es, ar), an orientation (portrait, landscape) or the start of a screen name (menu-, popup-, result-, level-)
qa|2|--gallery pics --gallery-only en,portrait,menuhome --data-dir run|--gallery-only: menuhome is not a language (en, fr, nl, es, ar), an orientation (portrait, landscape) or the start of a screen name (menu-, popup-, result-, level-)
qa|2|--gallery pics --gallery-only menu-hoem --data-dir run|--gallery-only: menu-hoem starts no screen's name; the menu- screens are menu-home, menu-characters, *
qa|2|--gallery pics --gallery-only en,result-complete-video --data-dir run|--gallery-only: result-complete-video starts no screen's name; the result- screens are result-complete, *
qa|2|--gallery pics --gallery-only level-10 --data-dir run|--gallery-only: level-10 starts no screen's name; the level- screens are level-1, level-2, *, level-9, level-taphint, level-env2-1, *, level-env2-9
qa|2|--gallery pics --gallery-jobs 65 --data-dir run|--gallery-jobs: 65 is not a number of processes (0 to 64)
qa|2|--headless --gallery pics --data-dir run|--gallery needs a window: it does not go with --headless
qa|2|--headless --autoplay --data-dir run|--autoplay needs --level N or --music FILE
qa|2|--headless --autoplay-miss 0 --autoplay --level 1 --data-dir run|--autoplay-miss: 0 is not a turn (a whole number, 1 or more)
TABLE
exit $failed

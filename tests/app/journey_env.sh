# Sourced by the journey scripts: the game arguments every journey starts from. Nothing leaves the
# machine: the settings download is the double, links are recorded, not opened, reminders are kept
# in memory (no timers of the desktop session), and the house ads are those of
# tests/e2e/house_ads.conf. Later arguments override these (a later --set wins).
# With JOURNEY_WINDOW set the journey plays in a window (on $DISPLAY; skipped, exit 77, without one)
# and must see exactly what it sees headless; JOURNEY_WINDOW=WIDTHxHEIGHT gives the window's size
# (a small one of the same shape draws faster).
journey_dir=$(cd "$(dirname "$0")/.." && pwd)
journey_mode="--headless"
if [ -n "${JOURNEY_WINDOW:-}" ]; then
  [ -n "${DISPLAY:-}" ] || { echo "no DISPLAY: skipped"; exit 77; }
  case $JOURNEY_WINDOW in
    *x*) journey_mode="--width ${JOURNEY_WINDOW%x*} --height ${JOURNEY_WINDOW#*x}" ;;
    *) journey_mode="" ;;
  esac
fi
journey_args="$journey_mode --set prefs=memory --set clock=fixed --set download=scripted --set social.share=share \
--set reachability=local --set opener=none --set notifications=memory --set adconfig=$journey_dir/e2e/house_ads.conf"
# The game runs in its data folder: paths given to it are made absolute first.
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
# wait_for_file FILE PID: true once FILE exists (up to 180 s: a window under load is slow), false
# when PID ends or time is up.
wait_for_file() {
  for _ in $(seq 1 1800); do
    [ -e "$1" ] && return 0
    kill -0 "$2" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

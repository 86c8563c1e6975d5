#!/usr/bin/env bash
# Sets up, builds (Debug, with sanitizers) and runs the whole test suite under a private Xvfb.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" Debug

# Tests that need a display get a virtual one of their own, stopped on exit.
display=""
for n in $(seq 90 120); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
if [ -n "$display" ]; then
  Xvfb "$display" -screen 0 1280x1280x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
  export DISPLAY="$display"
fi
export LIBGL_ALWAYS_SOFTWARE=1
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# Undefined behaviour fails the test that shows it, as a leak or a bad access does.
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
cd "$root/build/debug"
ctest --output-on-failure -j "$(nproc)" --timeout 600
# Each reader under libFuzzer for a few seconds (a clang build of its own in build/fuzz).
bash "$root/scripts/fuzz.sh" "${FUZZ_SECONDS:-3}"

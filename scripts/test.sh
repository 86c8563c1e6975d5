#!/usr/bin/env bash
# Sets up and runs everything CI checks (.ci/run runs this), stopping at the first failure:
#   1. the format (scripts/lint.sh format);
#   2. the Debug build with address and undefined-behaviour checks, and the whole suite on it;
#   3. the Release build, the one scripts/run.sh builds and players run, and the whole suite on it;
#   4. a clang build of every target (built only: gcc's two builds run the tests), and clang-tidy
#      over the sources (scripts/lint.sh tidy);
#   5. each reader under libFuzzer for a few seconds (scripts/fuzz.sh, its own clang build).
# Every build here treats warnings as errors. Tests that need a display share a private Xvfb.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
step() { echo "== $*"; }

step "format"
bash "$root/scripts/lint.sh" format

# Tests that need a display get a virtual one of their own, stopped on exit.
# TEST_DISPLAY=:N picks the number.
display="${TEST_DISPLAY:-}"
[ -n "$display" ] || for n in $(seq 90 120); do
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

# The benchmarks are built once, by clang; they run by hand (README).
passed=0
suite() { # TYPE: builds build/<type> and runs its whole suite
  local dir="$root/build/$(echo "$1" | tr '[:upper:]' '[:lower:]')" log
  step "$1 build"
  bash "$root/scripts/build.sh" "$1" -DTRELLUNE_WERROR=ON -DTRELLUNE_BENCH=OFF
  step "$1 tests"
  log="$dir/ctest.log"
  (cd "$dir" && ctest --output-on-failure --no-tests=error -j "$(nproc)" --timeout 600) | tee "$log"
  local n
  n=$(sed -n 's/^100% tests passed, 0 tests failed out of \([0-9]*\)$/\1/p' "$log")
  passed=$((passed + ${n:-0}))
}
suite Debug
suite Release

step "clang build"
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$root/build/clang" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DTRELLUNE_SANITIZE=OFF -DTRELLUNE_WERROR=ON >/dev/null
cmake --build "$root/build/clang" -j "$(nproc)"
step "clang-tidy"
bash "$root/scripts/lint.sh" tidy "$root/build/clang"

# Each reader under libFuzzer for a few seconds (a clang build of its own in build/fuzz).
step "fuzz"
bash "$root/scripts/fuzz.sh" "${FUZZ_SECONDS:-3}"
echo "ci: $passed passed, 0 failed"

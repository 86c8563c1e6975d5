#!/usr/bin/env bash
# fuzz.sh [SECONDS] [TARGET...]: builds the libFuzzer targets with clang (address and undefined-
# behaviour checks) into build/fuzz and runs each for SECONDS (default 60), one after another,
# seeded from the shipped files listed in fuzz/targets.txt and the regression inputs under
# tests/fixtures/fuzz/<target>/. New inputs go to build/fuzz/corpus/<target>/, crashes to
# build/fuzz/artifacts/<target>/. Prints runs and peak memory per target; exits 1 on a crash.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
bash "$root/scripts/setup.sh"
build="$root/build/fuzz"
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTRELLUNE_FUZZ=ON -DTRELLUNE_TESTS=OFF -DTRELLUNE_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz_all -j "${FUZZ_BUILD_JOBS:-$(nproc)}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
status=0
printf '%-24s %12s %8s %10s\n' target runs crashes peak_MB
while read -r name folders; do
  case "$name" in fuzz_*) ;; *) continue ;; esac
  if [ $# -gt 0 ] && ! printf '%s\n' "$@" | grep -qx "$name"; then continue; fi
  corpus="$build/corpus/$name"
  artifacts="$build/artifacts/$name"
  mkdir -p "$corpus" "$artifacts"
  inputs=()
  for f in $folders; do inputs+=("$root/$f"); done
  [ -d "$root/tests/fixtures/fuzz/$name" ] && inputs+=("$root/tests/fixtures/fuzz/$name")
  log="$build/$name.log"
  rc=0
  (cd "$build" && "$build/fuzz/$name" -max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=2048 \
    -timeout=10 -artifact_prefix="$artifacts/" "$corpus" "${inputs[@]}") >"$log" 2>&1 || rc=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  peak=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log" | tail -1)
  crashes=0
  if [ $rc -ne 0 ]; then
    crashes=1
    status=1
    echo "$name: crashed (exit $rc); the input is in $artifacts, the report in $log" >&2
    grep -E "ERROR|runtime error|SUMMARY" "$log" | head -5 >&2 || true
  fi
  printf '%-24s %12s %8s %10s\n' "$name" "${runs:-?}" "$crashes" "${peak:-?}"
done <"$root/fuzz/targets.txt"
exit $status

#!/usr/bin/env bash
# soak.sh [LOADS]: sets up, builds Release and loads every level in turn LOADS times (1,000 by
# default) in one headless process, each load with a death and a revive. Passes when resident
# memory after the last load is within 5 % of that after load 100 and no file descriptor or
# thread is left behind. Takes a few minutes; not part of the test suite.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" Release
exec "$root/build/release/tests/soak/level_soak" "${1:-1000}"

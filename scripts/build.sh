#!/usr/bin/env bash
# build.sh [Release|Debug] [CMAKE_OPTION...]: configures and builds into build/<type>. Warnings
# stop the build only when asked (-DTRELLUNE_WERROR=ON, as scripts/test.sh does): a player's
# build goes on through a newer compiler's new warning.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
type="${1:-Release}"
shift || true
dir="$root/build/$(echo "$type" | tr '[:upper:]' '[:lower:]')"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DTRELLUNE_WERROR=OFF "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)"

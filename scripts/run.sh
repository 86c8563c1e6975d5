#!/usr/bin/env bash
# Sets up (Debian packages, Release build) and runs the game; arguments go to trellune.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" Release
exec "$root/build/release/trellune" "$@"

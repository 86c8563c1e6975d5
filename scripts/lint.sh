#!/usr/bin/env bash
# lint.sh [format|tidy|all] [BUILD_DIR]: the checks CI runs beside the builds and the tests.
#   format: every tracked .h and .cpp file is as clang-format-14 writes it (.clang-format);
#   tidy:   clang-tidy-14 (.clang-tidy) over each source file of BUILD_DIR's compile database
#           (default build/clang, which scripts/test.sh configures) outside tests/.
# A finding prints as the tool writes it and the script exits 1.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
what="${1:-all}"
build="${2:-$root/build/clang}"
cd "$root"

if [ "$what" = format ] || [ "$what" = all ]; then
  if ! git ls-files -z '*.h' '*.cpp' | xargs -0 clang-format-14 --dry-run -Werror; then
    echo "format: the files above differ from clang-format-14's layout (clang-format-14 -i FILE)" >&2
    exit 1
  fi
  echo "format: $(git ls-files '*.h' '*.cpp' | wc -l) files as clang-format-14 writes them"
fi

if [ "$what" = tidy ] || [ "$what" = all ]; then
  if [ ! -f "$build/compile_commands.json" ]; then
    echo "tidy: no $build/compile_commands.json; configure that build first" >&2
    exit 2
  fi
  mapfile -t files < <(sed -n 's/^  "file": "\(.*\)"$/\1/p' "$build/compile_commands.json" |
    grep -E "^$root/(app|engine|game|harness|platform|tools|fuzz|bench)/" | sort -u)
  # Findings come on stdout; of stderr only the tool's count of what it looked at is dropped.
  if ! printf '%s\0' "${files[@]}" |
      xargs -0 -n 4 -P "${TIDY_JOBS:-$(nproc)}" clang-tidy-14 -p "$build" --quiet \
        2> >(grep -vE '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$' >&2); then
    echo "tidy: the findings above need a fix, or NOLINT(check) with the reason where deliberate" >&2
    exit 1
  fi
  echo "tidy: ${#files[@]} files without a finding"
fi

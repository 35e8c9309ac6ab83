#!/usr/bin/env bash
# Builds the benchmarks in a native release tree without sanitizers
# (build/bench) and runs each one. Arguments go to every benchmark program.
set -euo pipefail
source "$(dirname "$0")/common.sh"
"$SMS_ROOT/scripts/setup-packages.sh"
dir="$SMS_BUILD/bench"
if [[ ! -f "$dir/build.ninja" ]]; then
  cmake -S "$SMS_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
fi
cmake --build "$dir" -j"$SMS_JOBS"
found=0
while IFS= read -r -d '' prog; do
  found=1
  echo "== $(basename "$prog")"
  "$prog" "$@"
done < <(find "$dir/bench" -type f -executable -name '*bench*' -print0 2>/dev/null | sort -z)
((found)) || echo "no benchmarks built"

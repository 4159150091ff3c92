#!/usr/bin/env bash
# Builds and runs the word index benchmark in a release build. Its peer,
# SQLite's FTS5, is linked from the SQLite library (libsqlite3-dev), which
# scripts/deps.sh bench installs when it is missing. Arguments go to the
# benchmark: the number of runs, or "build N" for a profiler.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh" bench
cmake -S "$root" -B "$root/build-bench" -DCMAKE_BUILD_TYPE=Release -DTARNLEX_TESTS=OFF >/dev/null
cmake --build "$root/build-bench" --target tarnlex_index_bench -j4 >/dev/null
"$root/build-bench/tarnlex_index_bench" "$@"

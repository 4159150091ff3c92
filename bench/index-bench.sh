#!/usr/bin/env bash
# Builds and runs the word index benchmark in a release build. The peer,
# the sqlite3 program, is installed here when it is missing (never in CI).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if ! command -v sqlite3 >/dev/null; then
  sudo apt-get install -y sqlite3 || apt-get install -y sqlite3
fi
cmake -S "$root" -B "$root/build-bench" -DCMAKE_BUILD_TYPE=Release -DTARNLEX_TESTS=OFF >/dev/null
cmake --build "$root/build-bench" --target tarnlex_index_bench -j6 >/dev/null
"$root/build-bench/tarnlex_index_bench"

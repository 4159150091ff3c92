#!/usr/bin/env bash
# Builds tarnlexd and runs it on the sample catalogues in data/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
echo "== building tarnlexd in build/"
cmake -S . -B build -DTARNLEX_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)" >/dev/null
echo "== running tarnlexd in data/"
cd data
exec ../build/tarnlexd "$@"

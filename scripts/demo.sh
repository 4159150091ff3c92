#!/usr/bin/env bash
# Builds tarnlexd and tarnset in build/ and runs tarnlexd on the sample
# catalogues in data/. Parameters are passed on to tarnlexd.
#
# It installs only what the build needs (see scripts/deps.sh build). On a
# machine where you are not root and have no sudo, it names the missing
# packages and stops: have them installed, then run it again.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh build
jobs=${TARNLEX_JOBS:-$(nproc 2>/dev/null || echo 2)}  # TARNLEX_JOBS=N to build with fewer
echo "== configuring build/"
cmake -S . -B build -DTARNLEX_TESTS=OFF
echo "== building tarnlexd and tarnset in build/"
cmake --build build -j"$jobs"
echo "== running build/tarnlexd in data/"
cd data
exec ../build/tarnlexd "$@"

#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-test/ and runs the whole test suite.
#
# It installs what the build and the tests need (see scripts/deps.sh test).
# On a machine where you are not root and have no sudo, it names the
# missing packages and stops: have them installed, then run it again.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh test
jobs=${TARNLEX_JOBS:-$(nproc 2>/dev/null || echo 2)}  # TARNLEX_JOBS=N to build with fewer
echo "== configuring build-test/ (sanitizers on)"
cmake -S . -B build-test -DTARNLEX_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
echo "== building the tests in build-test/"
cmake --build build-test -j"$jobs"
echo "== running the tests"
cd build-test
ctest --output-on-failure -j"$jobs" --timeout 120

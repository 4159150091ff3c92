#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-test/ and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
echo "== building the tests in build-test/ (sanitizers on)"
cmake -S . -B build-test -DTARNLEX_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-test -j"$(nproc)"
echo "== running the tests"
cd build-test
ctest --output-on-failure -j"$(nproc)" --timeout 120

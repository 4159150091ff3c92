#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang and libFuzzer (AddressSanitizer
# and UndefinedBehaviorSanitizer on) in build-fuzz/, and runs them side by
# side for the given number of seconds.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]
#
# SECONDS defaults to 600; the targets default to all of them
# (catalog_reader search_entry setup bbs_mode index). At most FUZZ_JOBS
# targets (default 5) run at once. Each grows its working corpus in
# build-fuzz/corpus/TARGET from the seeds in fuzz/corpus/TARGET; what it
# finds goes to build-fuzz/findings/TARGET, its log to build-fuzz/logs.
# A finding, once fixed, is copied to fuzz/findings/TARGET, where the test
# suite replays it with the seeds (FuzzReplay tests).
#
# CXX names the clang++ to use (default clang++-14, else clang++); libFuzzer
# comes with clang (Debian: libclang-rt-14-dev).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(catalog_reader search_entry setup bbs_mode index)
jobs=${FUZZ_JOBS:-5}
cxx=${CXX:-$(command -v clang++-14 || command -v clang++ || true)}
[ -n "$cxx" ] || { echo "fuzz.sh: no clang++ found (set CXX)" >&2; exit 1; }

echo "== configuring build-fuzz/ with $cxx"
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER="$cxx" -DTARNLEX_FUZZ=ON -DTARNLEX_TESTS=OFF \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" >/dev/null
echo "== building the fuzz targets"
cmake --build build-fuzz -j"${TARNLEX_JOBS:-4}"

# The targets write their files under TMPDIR: memory, where there is some.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

run_one() {
  local t=$1
  mkdir -p "build-fuzz/corpus/$t" "build-fuzz/findings/$t" build-fuzz/logs
  # The words a target's input is made of, where it has a dictionary.
  local dict=()
  [ -f "fuzz/$t.dict" ] && dict=(-dict="fuzz/$t.dict")
  # The programs' own messages (a halt's) go to standard output, the
  # fuzzer's to standard error and the log.
  "build-fuzz/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2560 \
      -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$t/" "${dict[@]}" \
      "build-fuzz/corpus/$t" "fuzz/corpus/$t" >/dev/null 2>"build-fuzz/logs/$t.log" || true
}

echo "== running ${targets[*]} for $seconds s, $jobs at a time"
running=0
for t in "${targets[@]}"; do
  [ -x "build-fuzz/fuzz/fuzz_$t" ] || { echo "fuzz.sh: no target $t" >&2; exit 1; }
  run_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then wait -n; running=$((running - 1)); fi
done
wait

echo "== results"
status=0
for t in "${targets[@]}"; do
  log="build-fuzz/logs/$t.log"
  units=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  found=$(find "build-fuzz/findings/$t" -type f | wc -l)
  printf '%-15s executions %-10s per second %-7s findings %s\n' "$t" "${units:-?}" "${rate:-?}" "$found"
  [ "$found" -eq 0 ] || status=1
done
exit "$status"

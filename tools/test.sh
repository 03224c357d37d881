#!/usr/bin/env bash
# Installs what the build needs, builds Release and runs every test (the README's test command).
#   tools/test.sh          build and test
#   tools/test.sh --ci     also: the format check, warnings as errors, a longer soak, the fuzz stage and the
#                          sanitizer pass when time allows
set -euo pipefail
cd "$(dirname "$0")/.."
ci=0
[ "${1:-}" = "--ci" ] && ci=1
start=$(date +%s)
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 8 ] && jobs=8

bash tools/install-deps.sh

# The sources must be formatted as the tree's .clang-format says (tools/format.sh fixes them).
if [ "$ci" = 1 ]; then
  bash tools/format.sh --check
fi

werror=OFF
[ "$ci" = 1 ] && werror=ON
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DPK_WERROR=$werror
cmake --build build/release -j "$jobs"
(cd build/release && ctest --output-on-failure -j "$jobs")

# Scene validation and the level replays, when there are levels to play.
if [ -x tools/play-replays.sh ]; then
  bash tools/play-replays.sh build/release/pebble-knight
fi

if [ "$ci" = 1 ]; then
  # Every level for ten minutes of play with seeded random input (the tests run 40 s each).
  PK_SOAK_SECONDS=600 build/release/tests/test_soak --gtest_brief=1

  elapsed=$(( $(date +%s) - start ))
  # The sanitizer build takes about as long as the first pass, twice over on two cores;
  # skip it when that would risk the 90-minute budget.
  if [ "$elapsed" -lt 1500 ]; then
    cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPK_WERROR=ON -DPK_SANITIZE=ON -DPK_BENCH=OFF
    cmake --build build/asan -j "$jobs"
    (cd build/asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
      ctest --output-on-failure -j "$jobs")
  else
    echo "skipping the sanitizer pass: ${elapsed}s already spent"
  fi

  # The fuzzers, 20 s a target two at a time: about 3 minutes on two cores with a cold
  # compiler cache, 1 with a warm one; skipped when the run is already long enough that they
  # would take it past 70 minutes.
  elapsed=$(( $(date +%s) - start ))
  if [ "$elapsed" -lt 3600 ]; then
    bash tools/fuzz.sh 20
  else
    echo "skipping the fuzz stage: ${elapsed}s already spent"
  fi
fi

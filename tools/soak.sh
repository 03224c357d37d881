#!/usr/bin/env bash
# The long soak: every level played with seeded random input for a long stretch of game time,
# each level reloaded every ten seconds; fails on a crash, a scene whose reloads hold more
# objects, bodies, routines or pooled routine frames as the run goes on, or a save file that
# is not intact (tests/soak/SoakTest.cpp). CI runs a short one.
#   tools/soak.sh [SECONDS] [SEEDS]   game seconds per level (default 3600), seeds 1..SEEDS (default 3)
#   PK_BUILD=build/asan tools/soak.sh ...   the same under the sanitizers
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-3600}
seeds=${2:-3}
build=${PK_BUILD:-build/release}
if [ ! -x "$build/tests/test_soak" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" -j "$(nproc)" --target test_soak
fi
for seed in $(seq 1 "$seeds"); do
  echo "soak: seed $seed, ${seconds}s of play per level"
  PK_SOAK_SECONDS=$seconds PK_SOAK_SEED=$seed "$build"/tests/test_soak --gtest_brief=1
done

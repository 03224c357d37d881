#!/usr/bin/env bash
# Installs what the game needs, builds it and starts it in a window (the README's play command).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 8 ] && jobs=8
bash tools/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DPK_TESTS=OFF -DPK_BENCH=OFF
cmake --build build/release -j "$jobs" --target pebble-knight
exec build/release/pebble-knight "$@"

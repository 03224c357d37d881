#!/usr/bin/env bash
# Builds the libFuzzer programs (fuzz/) with clang and runs each on its corpus.
#   tools/fuzz.sh [SECONDS]   SECONDS of fuzzing per target (default 30), two targets at a time
# Seeds come from tests/fuzz/<target>/corpus and .../regressions; what a run adds to the corpus
# stays in build/fuzz/corpus/<target>, so the next run goes on from there. An input that
# crashes, hangs or leaks is kept in build/fuzz/artifacts/<target>/ and the script fails:
# add it to tests/fuzz/<target>/regressions once mended, so the ordinary tests replay it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
if ! command -v clang++ >/dev/null 2>&1; then
  echo "skipping the fuzz stage: clang++ is not installed (tools/install-deps.sh installs it)"
  exit 0
fi
cmake -S fuzz -B build/fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build/fuzz -j "${PK_FUZZ_JOBS:-2}"

targets=(scene_loader remote_record settings input_script sheet_table store_salvage)
run_one() {
  local t=$1 seconds=$2
  local corpus=build/fuzz/corpus/$t artifacts=build/fuzz/artifacts/$t
  mkdir -p "$corpus" "$artifacts"
  cp -n tests/fuzz/"$t"/corpus/* "$corpus"/ 2>/dev/null || true
  cp -n tests/fuzz/"$t"/regressions/* "$corpus"/ 2>/dev/null || true
  if build/fuzz/fuzz_"$t" "$corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
       -print_final_stats=0 -artifact_prefix="$artifacts/" >build/fuzz/"$t".log 2>&1; then
    echo "fuzz $t: ${seconds}s, $(grep -o 'cov: [0-9]*' build/fuzz/"$t".log | tail -1), no crash"
  else
    echo "fuzz $t: FAILED, input kept in $artifacts/:"
    grep -E "ERROR|SUMMARY|Test unit written" build/fuzz/"$t".log | head -5
    return 1
  fi
}
export -f run_one
printf '%s\n' "${targets[@]}" | xargs -P 2 -I{} bash -c "run_one {} $seconds"

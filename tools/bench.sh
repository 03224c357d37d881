#!/usr/bin/env bash
# The benchmark suite: builds Release, measures the game and prints one table.
#
#   bash tools/bench.sh [--build DIR]     (default build-bench; PK_BENCH_BUILD also sets it)
#
# Headless parts run everywhere; the window parts run under an Xvfb server of their own
# (PK_BENCH_DISPLAY=N uses display :N, else Xvfb picks a free one) with SDL's software
# renderer; the fsync count runs the game under strace. Figures are ratios and counts beside
# their goals. A missed goal never fails the run: only a measurement that cannot be made does.
# Raw output and logs stay in the build folder's bench-results/.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PK_BENCH_BUILD:-$root/build-bench}
if [ "${1:-}" = "--build" ] && [ -n "${2:-}" ]; then build=$2; fi
content="$root/content"
cores=$(nproc 2>/dev/null || echo 1)
jobs=$cores
[ "$jobs" -gt 4 ] && jobs=4

bash "$root/tools/install-deps.sh" >/dev/null
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DPK_BENCH=ON >/dev/null || exit 1
cmake --build "$build" --target pebble-knight bench_suite -j "$jobs" >/dev/null || {
    echo "bench: the build failed (run: cmake --build $build --target bench_suite)" >&2
    exit 1
}
game="$build/pebble-knight"
suite="$build/bench/bench_suite"
out="$build/bench-results"
rm -rf "$out"
mkdir -p "$out"
table="$out/table.tsv"
: >"$table"
failed=0

# Runs one part; its rows go to the table, its stderr to a log beside it.
part() {
    local name=$1
    shift
    if ! "$@" >"$out/$name.tsv" 2>"$out/$name.log"; then
        failed=1
        printf 'row\t%s: not measured (see %s)\t\t\t\n' "$name" "$out/$name.log" >>"$table"
        tail -n 5 "$out/$name.log" | sed "s/^/bench: $name: /" >&2
    fi
    grep -v '^fact' "$out/$name.tsv" >>"$table"
}
fact() { awk -F'\t' -v k="$1" '$1 == "fact" && $2 == k { print $3 }' "$out/headless.tsv"; }

echo "bench: headless runs (levels, stress scene, allocations, load, saves)..." >&2
part headless "$suite" headless --content "$content"
busiest=$(fact busiest)
replay=$(fact busiest_replay)
seconds=$(fact busiest_seconds)

# The window figures need a display: a private Xvfb server, stopped on exit.
xpid=""
cleanup() { [ -n "$xpid" ] && kill "$xpid" 2>/dev/null; }
trap cleanup EXIT
display=""
if command -v Xvfb >/dev/null; then
    if [ -n "${PK_BENCH_DISPLAY:-}" ]; then
        Xvfb ":$PK_BENCH_DISPLAY" -screen 0 1920x1080x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
        xpid=$!
        display=":$PK_BENCH_DISPLAY"
        sleep 1
    else
        Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$out/display" >"$out/xvfb.log" 2>&1 &
        xpid=$!
        for _ in $(seq 50); do [ -s "$out/display" ] && break; sleep 0.1; done
        [ -s "$out/display" ] && display=":$(head -n 1 "$out/display")"
    fi
    kill -0 "$xpid" 2>/dev/null || display=""
fi
if [ -n "$display" ] && [ -n "$busiest" ]; then
    echo "bench: window runs on $display ($busiest, 3,600 frames; start-up)..." >&2
    export DISPLAY=$display SDL_RENDER_DRIVER=software SDL_RENDER_VSYNC=0
    part window "$suite" window --content "$content" --level "$busiest" --frames 3600
    part start "$suite" start --content "$content" --binary "$game" --runs 5
    unset DISPLAY
else
    failed=1
    printf 'row\twindow figures: not measured (no Xvfb display, or no busiest level)\t\t\t\n' >>"$table"
fi

# fsync and friends on the game thread during play: the busiest level's replay under strace,
# less what starting and quitting alone cost (the same run with no frames).
fsyncs() {
    local log=$1
    shift
    local data
    data=$(mktemp -d)
    strace -f -qq -o "$log" -e trace=execve,fsync,fdatasync,sync_file_range,syncfs,msync \
        "$game" --headless --content "$content" --data-dir "$data" "$@" >/dev/null 2>&1
    rm -rf "$data"
    # The game thread is the process itself: the pid of the execve line.
    awk '/execve\(/ && !main { main = $1 }
         /(fsync|fdatasync|sync_file_range|syncfs|msync)\(/ { if ($1 == main) g++; else o++ }
         END { printf "%d %d\n", g + 0, o + 0 }' "$log"
}
if command -v strace >/dev/null && [ -n "$busiest" ]; then
    echo "bench: fsync count under strace ($busiest)..." >&2
    read -r play_game play_other < <(fsyncs "$out/strace-play.txt" --scene "$busiest" --input "$replay" --seconds "$seconds")
    read -r idle_game idle_other < <(fsyncs "$out/strace-bare.txt" --scene "$busiest" --seconds 0)
    during=$((play_game - idle_game))
    [ "$during" -lt 0 ] && during=0
    verdict=met
    [ "$during" -ne 0 ] && verdict=MISSED
    {
        printf 'section\t6. Saves\n'
        printf 'row\tfsync calls on the game thread during play, %s replay\t%d\t0\t%s\n' "$busiest" "$during" "$verdict"
        printf 'row\t  at start and quit on the game thread / other threads over the run\t%d / %d\t\t\n' \
            "$idle_game" "$play_other"
    } >>"$table"
else
    failed=1
    printf 'row\tfsync count: not measured (strace missing)\t\t\t\n' >>"$table"
fi

cpu=$(awk -F': *' '/^model name/ { print $2; exit }' /proc/cpuinfo 2>/dev/null)
rev=$(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo "?")
echo
echo "Pebble Knight benchmarks  $(date -u '+%Y-%m-%d %H:%M UTC')  rev $rev  Release, single-threaded runs"
echo "machine: ${cpu:-unknown CPU}, $cores cores"
# Sections in number order, rows in the order they were measured; columns padded.
awk -F'\t' '
    $1 == "section" { split($2, p, "."); cur = p[1] + 0; if (!(cur in title)) { title[cur] = $2; keys[++nk] = cur } next }
    $1 == "row" { if (!(cur in title)) { title[cur] = "Not measured"; keys[++nk] = cur }
                  n[cur]++; f[cur, n[cur]] = $2; v[cur, n[cur]] = $3; g[cur, n[cur]] = $4; d[cur, n[cur]] = $5
                  if (length($2) > wf) wf = length($2); if (length($3) > wv) wv = length($3); if (length($4) > wg) wg = length($4) }
    END {
        for (i = 1; i <= nk; i++) for (j = i + 1; j <= nk; j++) if (keys[j] < keys[i]) { t = keys[i]; keys[i] = keys[j]; keys[j] = t }
        printf "\n%-*s  %*s  %-*s  %s\n", wf, "figure", wv, "value", wg, "goal", "verdict"
        for (i = 1; i <= nk; i++) {
            k = keys[i]; printf "\n%s\n", title[k]
            for (r = 1; r <= n[k]; r++) printf "%-*s  %*s  %-*s  %s\n", wf, f[k, r], wv, v[k, r], wg, g[k, r], d[k, r]
        }
    }' "$table"
echo
echo "raw figures and logs: $out"
exit $failed

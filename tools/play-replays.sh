#!/usr/bin/env bash
# Checks every scene with the validator, then plays every solution replay in content/replays/
# headless, each from a fresh data folder. Fails (exit 1) when the scenes do not validate or
# naming each level whose replay does not reach the "completed" level event, with where the
# player ended and what the trace says about how far it got. A failed validation does not
# stop the replays: each one still says how it went.
#
#   tools/play-replays.sh path/to/pebble-knight [replay.jsonl ...]
#
# A replay named Level_07.jsonl plays the scene Level_07.
set -u

bin=${1:?usage: $0 path/to/pebble-knight [replay.jsonl ...]}
shift
root=$(cd "$(dirname "$0")/.." && pwd)
content="$root/content"
seconds=${PK_REPLAY_SECONDS:-120}

if [ ! -x "$bin" ]; then
    echo "play-replays: $bin is not an executable" >&2
    exit 2
fi

failed=0
if ! "$bin" --validate --content "$content"; then
    echo "play-replays: the scenes do not validate" >&2
    failed=1
fi

if [ $# -gt 0 ]; then
    replays=("$@")
else
    shopt -s nullglob
    replays=("$content"/replays/*.jsonl)
fi
if [ ${#replays[@]} -eq 0 ]; then
    echo "play-replays: no replays in $content/replays" >&2
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The value of a field in one trace line: "t", "event", "name", "key", "value".
field() { sed -n "s/.*\"$1\":\(\"[^\"]*\"\|[^,}]*\).*/\1/p" <<<"$2" | tr -d '"'; }

# "[x, y]" of a point field ("player", "respawn") of one trace line, or nothing.
point() { sed -n "s/.*\"$1\":\[\([^]]*\)\].*/(\1)/p" <<<"$2" | sed 's/,/, /'; }

# How far a failed run got, from its trace: where the player ended (the run's "end" line),
# the last level event, checkpoints and coins taken, deaths, and the last value written to
# each stored key.
report() {
    local trace=$1
    local last deaths checkpoints coins end
    end=$(grep '"kind":"end"' "$trace" | tail -n 1)
    if [ -n "$end" ]; then
        local at respawn checkpoint
        at=$(point player "$end")
        respawn=$(point respawn "$end")
        checkpoint=$(field checkpoint "$end")
        echo "    player ended at ${at:-nowhere (no object tagged Player)} in scene $(field scene "$end") at t=$(field t "$end") s"
        if [ -n "$respawn" ]; then
            echo "    respawn point: $respawn${checkpoint:+ (checkpoint $checkpoint)}"
        fi
    else
        echo "    no end line in the trace (the run stopped early)"
    fi
    last=$(grep '"kind":"level"' "$trace" | tail -n 1)
    deaths=$(grep -c '"kind":"level","event":"death"' "$trace")
    checkpoints=$(grep -c '"kind":"sound","name":"checkPoint"' "$trace")
    coins=$(grep -c '"kind":"sound","name":"star"' "$trace")
    if [ -n "$last" ]; then
        echo "    last level event: $(field event "$last") at t=$(field t "$last") s"
    else
        echo "    no level event at all (the scene did not start)"
    fi
    echo "    deaths: $deaths, checkpoint sounds: $checkpoints, coin sounds: $coins"
    echo "    last page: $(field name "$(grep '"kind":"page"' "$trace" | tail -n 1)")"
    local stores
    stores=$(grep '"kind":"store"' "$trace" | sed -n 's/.*"key":"\([^"]*\)".*"value":\([^,}]*\).*/\1=\2/p' |
        awk -F= '{ v[$1] = $2; if (!($1 in seen)) { seen[$1] = 1; order[++n] = $1 } }
                 END { for (i = 1; i <= n; i++) printf "%s%s=%s", (i > 1 ? " " : ""), order[i], v[order[i]] }')
    echo "    final store values: ${stores:-none written}"
    grep -m 3 '"level":"error"' "$trace" | sed 's/^/    error: /'
}

for replay in "${replays[@]}"; do
    level=$(basename "$replay" .jsonl)
    data="$work/$level"
    mkdir -p "$data"
    trace="$data/trace.jsonl"
    "$bin" --headless --content "$content" --data-dir "$data" --scene "$level" --input "$replay" \
        --seconds "$seconds" --trace "$trace" >"$data/out.txt" 2>&1
    code=$?
    done_line=$(grep -m 1 '"kind":"level","event":"completed"' "$trace" 2>/dev/null)
    if [ $code -eq 0 ] && [ -n "$done_line" ]; then
        echo "ok   $level: completed at t=$(field t "$done_line") s"
        continue
    fi
    failed=1
    echo "FAIL $level: the replay did not complete the level (exit code $code)"
    if [ -s "$trace" ]; then
        report "$trace"
    else
        sed 's/^/    /' "$data/out.txt" | tail -n 5
    fi
done
exit $failed

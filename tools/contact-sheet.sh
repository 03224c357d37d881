#!/usr/bin/env bash
# One headless screenshot of every level in the build list, taken at 5 s of play (while its
# solution replay plays, when it has one), and a single contact sheet of them all with the
# level names as labels, for a person to look over.
#
#   tools/contact-sheet.sh path/to/pebble-knight [OUT_DIR]
#
# OUT_DIR (default ./contact-sheet) gets Level_NN.png for each level and contact-sheet.png.
# PK_SHEET_AT=SECONDS takes the shots at another time. The sheet needs ImageMagick's
# `montage` (Debian: sudo apt-get install imagemagick); without it the single shots are
# still made.
set -u

bin=${1:?usage: $0 path/to/pebble-knight [OUT_DIR]}
out=${2:-contact-sheet}
root=$(cd "$(dirname "$0")/.." && pwd)
content="$root/content"
at=${PK_SHEET_AT:-5}

if [ ! -x "$bin" ]; then
    echo "contact-sheet: $bin is not an executable" >&2
    exit 2
fi
case "$at" in
    '' | *[!0-9.]*) echo "contact-sheet: PK_SHEET_AT must be a number of seconds" >&2; exit 2 ;;
esac
mkdir -p "$out" || exit 2

mapfile -t levels < <("$bin" --list-scenes --content "$content" | awk '$2 ~ /^Level_/ { print $2 }')
if [ ${#levels[@]} -eq 0 ]; then
    echo "contact-sheet: no Level_ scenes in the build list" >&2
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

shots=()
missing=0
for level in "${levels[@]}"; do
    shot="$out/$level.png"
    rm -f "$shot"
    input=()
    replay="$content/replays/$level.jsonl"
    [ -f "$replay" ] && input=(--input "$replay")
    data="$work/$level"
    mkdir -p "$data"
    if "$bin" --headless --content "$content" --data-dir "$data" --scene "$level" "${input[@]}" \
        --seconds "$(awk -v a="$at" 'BEGIN { print a + 0.1 }')" --screenshot "$shot" --at "$at" \
        >"$data/out.txt" 2>&1 && [ -s "$shot" ]; then
        echo "shot $level${input:+ (playing its replay)}: $shot"
        shots+=("$level")
    else
        echo "no shot of $level: $(grep -m 1 -i 'error\|cannot' "$data/out.txt" || tail -n 1 "$data/out.txt")"
        missing=1
    fi
done

if [ ${#shots[@]} -eq 0 ]; then
    echo "contact-sheet: no level could be shot" >&2
    exit 1
fi
if ! command -v montage >/dev/null 2>&1; then
    echo "contact-sheet: ImageMagick's montage is not installed (sudo apt-get install imagemagick);" \
        "the single shots are in $out/" >&2
    exit "$missing"
fi
args=()
# montage's default font may be missing; the DejaVu font of the build's packages is not.
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
[ -f "$font" ] && args+=(-font "$font")
for level in "${shots[@]}"; do args+=(-label "$level" "$out/$level.png"); done
if montage "${args[@]}" -tile 4x -geometry 480x270+6+6 -background '#202020' -fill white -pointsize 20 \
    "$out/contact-sheet.png"; then
    echo "contact sheet: $out/contact-sheet.png (${#shots[@]} levels)"
else
    echo "contact-sheet: montage failed" >&2
    exit 1
fi
exit "$missing"

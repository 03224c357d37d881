#!/usr/bin/env bash
# Installs a build into a scratch prefix and checks it the way a desktop would see it:
#   tools/check-install.sh BUILD_DIR
# the game, its content, the desktop entry, the icon and the AppStream metadata in place; the
# entry and the metadata pass desktop-file-validate and appstreamcli validate (Debian's
# desktop-file-utils and appstream, which tools/install-deps.sh installs); the installed game
# finds its content and keeps the player's saves in their own data folder.
set -euo pipefail
build=${1:?usage: $0 BUILD_DIR}
id=io.orrinlabs.PebbleKnight
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
fail() { echo "check-install: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" > "$work/install.log" || { cat "$work/install.log" >&2; fail "cmake --install failed"; }
for f in bin/pebble-knight share/pebble-knight/content/build.json share/applications/$id.desktop \
         share/metainfo/$id.metainfo.xml share/icons/hicolor/256x256/apps/$id.png; do
    [ -s "$prefix/$f" ] || fail "$f is not installed"
done
# A 256 x 256 PNG.
head -c 24 "$prefix/share/icons/hicolor/256x256/apps/$id.png" | od -An -tx1 | tr -d ' \n' |
    grep -q '^89504e470d0a1a0a0000000d4948445200000100000001' || fail "the icon is not a 256x256 PNG"
grep -q "^Icon=$id$" "$prefix/share/applications/$id.desktop" || fail "the desktop entry does not name the icon"

command -v desktop-file-validate > /dev/null || fail "desktop-file-validate missing (tools/install-deps.sh installs it)"
command -v appstreamcli > /dev/null || fail "appstreamcli missing (tools/install-deps.sh installs it)"
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"

# The installed game reads the installed content, not the source tree's.
"$prefix/bin/pebble-knight" --list-scenes | grep -q " Level_01$" || fail "the installed game lists no levels"
# A window run (SDL's dummy video and audio drivers stand in for a display) saves into the
# player's data folder.
export XDG_DATA_HOME="$work/data" HOME="$work/home"
mkdir -p "$HOME"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 20 "$prefix/bin/pebble-knight" > "$work/run.log" 2>&1 &
game=$!
for _ in $(seq 1 100); do
    grep -q "first frame presented" "$work/run.log" 2>/dev/null && break
    sleep 0.1
done
kill "$game" 2>/dev/null || true
wait "$game" 2>/dev/null || true
grep -q "first frame presented" "$work/run.log" || { cat "$work/run.log" >&2; fail "the installed game did not start"; }
[ -f "$XDG_DATA_HOME/OrrinLabs/PebbleKnight/progress.db" ] || fail "no save store in the per-user data folder"
[ ! -e "$prefix/progress.db" ] && [ ! -e "$prefix/share/pebble-knight/progress.db" ] || fail "saves went under the prefix"
echo "install: ok ($prefix)"

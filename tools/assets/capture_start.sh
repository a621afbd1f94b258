#!/usr/bin/env bash
# Films the first seconds of a new game in a real window: starts the desktop game under a virtual
# X display with a fresh saved game, grabs the screen every few tenths of a second and writes the
# frames, numbered by their time since launch, plus a contact sheet of all of them.
#
#   tools/assets/capture_start.sh GAME OUT_DIR [SECONDS] [GAME OPTIONS...]
#
# GAME is the built desktop game (build/<folder>/host/desktop/kubikatana). The frames show what a
# new player sees in motion, which still pictures of single scenes cannot.
set -eu

if [ "$#" -lt 2 ]; then
    echo "usage: $0 GAME OUT_DIR [SECONDS] [GAME OPTIONS...]" >&2
    exit 2
fi
game=$(realpath "$1")
out=$2
seconds=${3:-10}
shift 2
[ "$#" -gt 0 ] && shift

source "$(dirname "$0")/../build/setup.sh"
kk_install_missing xvfb xauth imagemagick x11-utils

mkdir -p "$out"
work=$(mktemp -d)
trap 'kill "$game_pid" "$xvfb_pid" 2>/dev/null || true; rm -rf "$work"' EXIT INT TERM

# A display number of our own, so several captures can run side by side.
display=":$((100 + $$ % 800))"
Xvfb "$display" -screen 0 640x1136x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
    DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done

start=$(date +%s%N)
DISPLAY=$display SDL_AUDIODRIVER=dummy "$game" --data-dir "$work/data" "$@" >"$work/game.log" 2>&1 &
game_pid=$!

# Grab until the time is up; each frame is named by its milliseconds since launch.
while :; do
    now=$(date +%s%N)
    ms=$(((now - start) / 1000000))
    [ "$ms" -ge "$((seconds * 1000))" ] && break
    DISPLAY=$display import -window root "$work/$(printf 'frame_%05d' "$ms").png" 2>/dev/null || true
    sleep 0.15
done

kill "$game_pid" 2>/dev/null || true
wait "$game_pid" 2>/dev/null || true

cp "$work"/frame_*.png "$out"/
montage "$work"/frame_*.png -tile 10x -geometry 128x227+2+2 -label '%t' \
    -pointsize 10 "$out/contact_sheet.png" 2>/dev/null ||
    montage "$work"/frame_*.png -tile 10x -geometry 128x227+2+2 "$out/contact_sheet.png"
echo "$(ls "$out"/frame_*.png | wc -l) frames in $out"

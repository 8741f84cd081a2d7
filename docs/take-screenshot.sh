#!/usr/bin/env bash
# Takes docs/screenshot.png: the bar with a few named slots, under Xvfb and openbox.
#
#   docs/take-screenshot.sh [PROGRAM]   (default: build/vornic-bar)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program="$(realpath "${1:-$root/build/vornic-bar}")"
work="$(mktemp -d)"
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

# Slot N's name is record N + 2 and its program record N + 10, 128 bytes each, holding two
# length bytes (low first) and then the text.
put_field() {
    local record="$1" text="$2"
    printf "\\x$(printf %02x "${#text}")\\x00%s" "$text" |
        dd of="$work/C12323.txt" bs=1 seek=$(((record - 1) * 128)) conv=notrunc status=none
}
slot=1
for entry in "Terminal:/usr/bin/xterm" "Editor:/usr/bin/gedit" "Files:/usr/bin/pcmanfm" \
    "Calculator:/usr/bin/galculator"; do
    put_field $((slot + 2)) "${entry%%:*}"
    put_field $((slot + 10)) "${entry#*:}"
    slot=$((slot + 1))
done

Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 800x300x24 3>"$work/display" 2>/dev/null &
pids+=("$!")
until grep -q . "$work/display"; do sleep 0.1; done
export DISPLAY=":$(head -n 1 "$work/display")"
HOME="$work" openbox >/dev/null 2>&1 &
pids+=("$!")
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do sleep 0.1; done

(cd "$work" && exec env -u QT_QPA_PLATFORM "$program") >/dev/null 2>&1 &
pids+=("$!")
until window="$(xdotool search --name '^Vornic Bar $' 2>/dev/null | head -n 1)" &&
    [ -n "$window" ]; do
    sleep 0.1
done
sleep 1

# The window with openbox's frame around it, so the title bar and icon show.
x="$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left X: *//p')"
y="$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left Y: *//p')"
width="$(xwininfo -id "$window" | sed -n 's/.*Width: *//p')"
height="$(xwininfo -id "$window" | sed -n 's/.*Height: *//p')"
read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
geometry="$((width + left + right))x$((height + top + bottom))+$((x - left))+$((y - top))"
import -window root -crop "$geometry" +repage "$root/docs/screenshot.png"
echo "wrote $root/docs/screenshot.png"

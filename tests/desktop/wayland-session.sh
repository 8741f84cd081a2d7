#!/usr/bin/env bash
# In a Wayland session the bar runs through XWayland when there is one, since only X11 lets
# it place, minimize and pin its own windows; without XWayland it still comes up on Wayland.
#
#   wayland-session.sh PROGRAM
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
program="$1"

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export XDG_SESSION_TYPE=wayland
unset QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY
socket="vornic-test-$$"

# A compositor without helper programs, and XWayland started here rather than by weston,
# so that every process of the session is this script's own child and is ended with it.
# Without -noreset XWayland resets each time its last client leaves, and drops whoever
# connects meanwhile: the polls below come and go before the bar has connected.
printf '[core]\nshell=kiosk-shell.so\n[input-method]\npath=\n' >"$work/weston.ini"
weston --config="$work/weston.ini" --backend=headless-backend.so --socket="$socket" \
    --idle-time=0 --log="$work/weston.log" >/dev/null 2>&1 &
started+=("$!")
eventually test -S "$XDG_RUNTIME_DIR/$socket" || fail "weston did not start: $(cat "$work/weston.log")"
WAYLAND_DISPLAY="$socket" Xwayland -rootless -noreset -displayfd 3 3>"$work/xwayland-display" \
    2>"$work/xwayland.log" &
started+=("$!")
eventually grep -q . "$work/xwayland-display" ||
    fail "XWayland did not start: $(cat "$work/xwayland.log")"
xwayland_display=":$(head -n 1 "$work/xwayland-display")"

mkdir "$work/with-xwayland" "$work/wayland-only"

cd "$work/with-xwayland"
WAYLAND_DISPLAY="$socket" DISPLAY="$xwayland_display" "$program" >"$work/x.log" 2>&1 &
started+=("$!")
DISPLAY="$xwayland_display" eventually has_bar_window ||
    fail "the bar did not come up through XWayland: $(cat "$work/x.log")"

# The protocol trace shows the window the bar asks the compositor for.
cd "$work/wayland-only"
WAYLAND_DISPLAY="$socket" WAYLAND_DEBUG=1 "$program" >"$work/wayland.log" 2>&1 &
bar=$!
started+=("$bar")
eventually grep -q 'set_title("Vornic Bar ")' "$work/wayland.log" ||
    fail "the bar did not come up on Wayland: $(grep -v '^\[' "$work/wayland.log")"
kill -0 "$bar" 2>/dev/null || fail "the bar ended on Wayland"

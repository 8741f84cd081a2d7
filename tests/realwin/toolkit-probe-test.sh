#!/usr/bin/env bash
# Real-window tests of the Qt toolkit's drops and launch feedback, on a window that
# toolkit-probe makes through the toolkit. Run inside with-x-session.sh:
#
#   toolkit-probe-test.sh CASE PROBE DRAG_SOURCE LISTENER
#
#   drag              a real drag through XDND from drag-source onto a button: one local
#                     file is dropped as a copy, with the drop's time for a launch it asks
#                     for, and a remote URL is refused before release
#   launch-sequences  launch sequences for a program whose window claims its sequence, one
#                     that cannot be started, one that never claims it, which is ended when the
#                     probe ends, and after the claim timeout
set -euo pipefail

if [ "$#" -ne 4 ]; then
    echo "usage: $0 CASE PROBE DRAG_SOURCE LISTENER" >&2
    exit 2
fi
readonly case_name="$1"
probe="$(realpath "$2")"
readonly probe
readonly drag_source="$3"
readonly listener="$4"
readonly patience=20  # seconds for any awaited line

for tool in xdotool xwininfo; do
    if ! command -v "$tool" >/dev/null; then
        echo "toolkit-probe-test: $tool is missing (./dev.sh installs it)" >&2
        exit 127
    fi
done
export QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_FONT_DPI

scratch="$(mktemp -d "${TMPDIR:-/tmp}/vornic-probe.XXXXXX")"
readonly scratch
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        if kill -0 "$pid" 2>/dev/null; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
    rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
    echo "FAIL [$case_name]: $*" >&2
    local log
    for log in "$scratch"/*.log; do
        [ -s "$log" ] || continue
        echo "--- $(basename "$log"):" >&2
        cat "$log" >&2
    done
    exit 1
}

# poll DESCRIPTION COMMAND...: runs COMMAND every 50 ms until it succeeds.
poll() {
    local what="$1"
    shift
    local deadline=$((SECONDS + patience))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "timed out after ${patience}s waiting for $what"
        sleep 0.05
    done
}

has_line() { grep -qxF -- "$2" "$scratch/$1.log"; }
has_match() { grep -qx -- "$2" "$scratch/$1.log"; }
count_of() { grep -cxF -- "$2" "$scratch/$1.log" || true; }

# start NAME COMMAND...: runs COMMAND in the background, its output in NAME.log.
start() {
    local name="$1"
    shift
    "$@" >"$scratch/$name.log" 2>&1 &
    pids+=("$!")
}

# window_titled TITLE: the mapped window of that title, once there is one.
window_titled() {
    local window
    for window in $(xdotool search --name "^$1\$" 2>/dev/null); do
        if xwininfo -id "$window" 2>/dev/null | grep -q 'Map State: IsViewable'; then
            echo "$window"
            return 0
        fi
    done
    return 1
}
found=""
has_window() { found="$(window_titled "$1")"; }

# Starts the probe with its arguments and sets $probe_window.
start_probe() {
    start probe "$probe" "$@"
    probe_pid="${pids[-1]}"
    poll "the probe to be ready" has_line probe ready
    poll "the probe's window" has_window "Toolkit probe"
    probe_window="$found"
}

button_x() { echo $((8 + 112 * ($1 - 1) + 50)); }
readonly button_y=38

# drag URL...: a drag of the URLs from a fresh drag source onto the probe's first button,
# moved there in steps as a hand would, and let go; waits for the source's result.
drag() {
    if [ -n "${source_pid:-}" ]; then
        kill "$source_pid"
        wait "$source_pid" 2>/dev/null || true
    fi
    start source "$drag_source" "$@"
    source_pid="${pids[-1]}"
    poll "the drag source to be ready" has_line source ready
    poll "the drag source's window" has_window "Drag source"
    local source_window="$found"
    xdotool mousemove --sync --window "$source_window" 100 50 mousedown 1
    sleep 0.3
    local step
    for step in 1 2 3 4 5; do
        xdotool mousemove --window "$source_window" $((100 - step * 20)) $((50 - step * 20))
        sleep 0.05
    done
    xdotool mousemove --sync --window "$probe_window" "$(button_x 1)" $((button_y - 5))
    sleep 0.2
    xdotool mousemove --sync --window "$probe_window" "$(button_x 1)" "$button_y"
    sleep 0.3
    xdotool mouseup 1
    poll "the drag to end" has_match source 'result: .*'
}

case_drag() {
    local file="$scratch/a file ü.txt"
    : >"$file"
    start_probe 1000 /bin/true
    drag "file://$(sed 's/ /%20/g; s/ü/%C3%BC/g' <<<"$file")"
    has_line probe "enter: 1 files, other items: no" || fail "the button did not see one local file"
    poll "the button to get the dropped file" has_line probe "drop: $file"
    # A launch in answer to a drop carries the time of the drop, as the drag's source saw the
    # release: the probe itself saw no click or key.
    poll "the launch announced for the drop" has_match probe 'drop announced: .*'
    grep -q '^drop announced: .*_TIME[1-9][0-9]*$' "$scratch/probe.log" ||
        fail "the drop's launch carries no time: $(grep '^drop announced' "$scratch/probe.log")"
    # Offered a move, the button took a copy: the source keeps its file.
    has_line source "result: copy" || fail "the source learnt: $(cat "$scratch/source.log")"

    drag "https://example.org/remote.txt"
    has_line probe "enter: 0 files, other items: yes" || fail "the button did not see a remote URL"
    has_line source "result: ignore" || fail "the source learnt: $(cat "$scratch/source.log")"
    [ "$(grep -c '^drop: ' "$scratch/probe.log")" = 1 ] || fail "a refused drag was dropped"
}

# The startup-notification lines of the listener that concern sequence ID.
lines_of() { grep -F "ID=$1" "$scratch/heard.log" || true; }
removed() { [ "$(lines_of "$1" | grep -c '^remove: ')" -ge 1 ]; }
file_written() { [ -s "$1" ]; }

# click_launch N: clicks button N and sets $id to the sequence it announced.
click_launch() {
    local before
    before="$(grep -c '^announced: ' "$scratch/probe.log" || true)"
    xdotool mousemove --sync --window "$probe_window" "$(button_x "$1")" "$button_y" click 1
    poll "button $1's announcement" \
        test "$(grep -c '^announced: ' "$scratch/probe.log" || true)" -gt "$before"
    id="$(grep '^announced: ' "$scratch/probe.log" | tail -n 1 | sed 's/^announced: //')"
    [ -n "$id" ] || fail "button $1 announced an empty ID"
}

# Asks the window manager to close the probe, as Alt+F4 does, and says whether it has ended.
# The key can reach the window manager before the probe has the focus, so it is asked again.
close_probe() {
    xdotool windowactivate --sync "$probe_window" key --clearmodifiers alt+F4 2>/dev/null || true
    sleep 0.2
    ! kill -0 "$probe_pid" 2>/dev/null
}

case_launch_sequences() {
    start heard "$listener"
    poll "the listener" has_line heard listening

    # A claim timeout far longer than the test: any remove seen is not the timeout's.
    start_probe 600000 "$probe --child $scratch/claims.id claims" \
        "$probe --child $scratch/silent.id silent" "$scratch/no such program"

    # The program's window claims the sequence.
    click_launch 1
    local claimed="$id"
    [[ "$claimed" == *_TIME* && "$claimed" != *_TIME0 ]] ||
        fail "the ID $claimed carries no time of the click"
    poll "the child's note" file_written "$scratch/claims.id"
    [ "$(cat "$scratch/claims.id")" = "$claimed" ] ||
        fail "the child got DESKTOP_STARTUP_ID=$(cat "$scratch/claims.id"), not $claimed"
    poll "the claim" removed "$claimed"
    lines_of "$claimed" | head -n 1 | grep -q "^new: ID=$claimed NAME=\"Probe \\\\\"$probe --child" ||
        fail "the sequence began as: $(lines_of "$claimed" | head -n 1)"
    lines_of "$claimed" | head -n 1 | grep -q ' BIN=probe-child' ||
        fail "the sequence lacks the binary's name: $(lines_of "$claimed" | head -n 1)"

    # A start that fails is cancelled at once.
    click_launch 3
    local failed="$id"
    poll "the failed start" has_line probe "start failed"
    poll "the failed start's sequence to end" removed "$failed"

    # A program that never claims its sequence; it is still open when the probe ends, which
    # ends it. The claimed one is not ended a second time.
    click_launch 2
    local silent="$id"
    poll "the silent child's note" file_written "$scratch/silent.id"
    [ "$(cat "$scratch/silent.id")" = "$silent" ] || fail "the silent child got another ID"
    ! removed "$silent" || fail "the silent child's sequence ended at once"
    poll "the probe to end when closed" close_probe
    poll "the open sequence to end with the probe" removed "$silent"
    [ "$(lines_of "$claimed" | grep -c '^remove: ')" = 1 ] ||
        fail "the claimed sequence was ended twice: $(lines_of "$claimed")"

    # With a claim timeout of 1 s, the probe ends a sequence that nobody claims itself.
    rm "$scratch/silent.id"
    start_probe 1000 "$probe --child $scratch/silent.id silent"
    click_launch 1
    poll "the unclaimed sequence to time out" removed "$id"
    kill -0 "$probe_pid" 2>/dev/null || fail "the probe ended"
}

case "$case_name" in
    drag) case_drag ;;
    launch-sequences) case_launch_sequences ;;
    *)
        echo "toolkit-probe-test: no case $case_name" >&2
        exit 2
        ;;
esac
echo "PASS [$case_name]"

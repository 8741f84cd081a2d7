#!/usr/bin/env bash
# Real-window tests of the Qt toolkit's launch feedback, on a window that toolkit-probe
# makes through the toolkit: what the bar's own cases cannot reach in their time. Run inside
# with-x-session.sh:
#
#   toolkit-probe-test.sh PROBE LISTENER
#
# A sequence that a program's window claimed is not ended again when the probe ends; one
# that nobody claims is ended when the probe ends and, with a short claim timeout, after it.
set -euo pipefail

if [ "$#" -ne 2 ]; then
    echo "usage: $0 PROBE LISTENER" >&2
    exit 2
fi
probe="$(realpath "$1")"
readonly probe
readonly listener="$2"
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
    echo "FAIL [toolkit-launch-sequences]: $*" >&2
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

# start NAME COMMAND...: runs COMMAND in the background, its output in NAME.log.
start() {
    local name="$1"
    shift
    "$@" >"$scratch/$name.log" 2>&1 &
    pids+=("$!")
}

# Starts the probe with its arguments; sets $probe_window and $probe_pid.
start_probe() {
    start probe "$probe" "$@"
    probe_pid="${pids[-1]}"
    poll "the probe to be ready" has_line probe ready
    probe_window_found() {
        probe_window="$(xdotool search --name '^Toolkit probe$' 2>/dev/null | head -n 1)" &&
            [ -n "$probe_window" ] &&
            xwininfo -id "$probe_window" 2>/dev/null | grep -q 'Map State: IsViewable'
    }
    poll "the probe's window" probe_window_found
}

# click_launch N: clicks button N and sets $id to the sequence it announced.
announcements() { grep -c '^announced: ' "$scratch/probe.log" || true; }
announced_more() { [ "$(announcements)" -gt "$1" ]; }
click_launch() {
    local before
    before="$(announcements)"
    xdotool mousemove --sync --window "$probe_window" $((8 + 112 * ($1 - 1) + 50)) 38 click 1
    poll "button $1's announcement" announced_more "$before"
    id="$(grep '^announced: ' "$scratch/probe.log" | tail -n 1 | sed 's/^announced: //')"
    [ -n "$id" ] || fail "button $1 announced an empty ID"
}

removals() { grep -cxF "remove: ID=$1" "$scratch/heard.log" || true; }
removed() { [ "$(removals "$1")" -ge 1 ]; }
file_written() { [ -s "$1" ]; }

# Asks the window manager to close the probe, as Alt+F4 does, and says whether it has ended.
# The key can reach the window manager before the probe has the focus, so it is asked again.
probe_closed() {
    xdotool windowactivate --sync "$probe_window" key --clearmodifiers alt+F4 2>/dev/null || true
    sleep 0.2
    ! kill -0 "$probe_pid" 2>/dev/null
}

start heard "$listener"
poll "the listener" has_line heard listening

# A claim timeout far longer than the test: any remove seen is not the timeout's.
start_probe 600000 "$probe --child $scratch/claims.id claims" \
    "$probe --child $scratch/silent.id silent"
click_launch 1
claimed="$id"
poll "the child's note" file_written "$scratch/claims.id"
poll "the child's window to claim its sequence" removed "$claimed"
click_launch 2
silent="$id"
poll "the silent child's note" file_written "$scratch/silent.id"
[ "$(removals "$silent")" = 0 ] || fail "the silent child's sequence ended at once"
poll "the probe to end when closed" probe_closed
poll "the open sequence to end with the probe" removed "$silent"
[ "$(removals "$claimed")" = 1 ] || fail "the claimed sequence was ended again"

# With a claim timeout of 1 s, the probe ends a sequence that nobody claims by itself.
rm "$scratch/silent.id"
start_probe 1000 "$probe --child $scratch/silent.id silent"
click_launch 1
poll "the unclaimed sequence to time out" removed "$id"
kill -0 "$probe_pid" 2>/dev/null || fail "the probe ended"
echo "PASS [toolkit-launch-sequences]"

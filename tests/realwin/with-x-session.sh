#!/usr/bin/env bash
# shellcheck disable=SC2317 # the functions run through traps and wait_until
# Runs a command on a private X server with a real window manager:
#
#   with-x-session.sh COMMAND [ARGS...]
#
# Xvfb picks a free display itself, openbox manages it, and COMMAND runs with DISPLAY set
# to it. The screen is 1024 x 768 pixels, or as VORNIC_X_SCREEN says (WIDTHxHEIGHTxDEPTH).
# The session has a D-Bus session bus of its own, as a desktop has, where the package dbus
# is installed: without one every Qt program would start a bus daemon for itself through
# dbus-launch, which outlives the session. The servers and the bus are ended when COMMAND
# ends, whichever way it ends, and COMMAND's exit code is passed on. Needs the Debian
# packages xvfb, openbox and x11-utils.
set -euo pipefail

readonly startup_limit=20  # seconds for each server to come up

if [ "$#" -eq 0 ]; then
    echo "usage: $0 COMMAND [ARGS...]" >&2
    exit 2
fi

for tool in Xvfb openbox xprop; do
    if ! command -v "$tool" >/dev/null; then
        echo "with-x-session: $tool is missing (./dev.sh installs it)" >&2
        exit 127
    fi
done

session_dir="$(mktemp -d "${TMPDIR:-/tmp}/vornic-x.XXXXXX")"
xvfb_pid=""
openbox_pid=""
bus_pid=""
command_pid=""

# What is left of the session once its command, window manager, bus and server are gone:
# every process that carries the session's mark in its environment, such as the services that
# a bus of the session started on request (the accessibility bus and its registry) and the
# programs the command started. One that lived on would hold the test's output open, so that
# the test would seem to hang after it passed.
session_leftovers() {
    local environ
    # No process left is no failure.
    { grep -lzxF "VORNIC_X_SESSION=$session_dir" /proc/[0-9]*/environ 2>/dev/null || true; } |
        while read -r environ; do
            environ="${environ#/proc/}"
            [ "${environ%/environ}" = "$$" ] || echo "${environ%/environ}"
        done
}

stop_session() {
    local pid pids
    for pid in "$command_pid" "$openbox_pid" "$bus_pid" "$xvfb_pid"; do
        if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
    # Twenty rounds of 50 ms for the leftovers to end on their own terms, then they are killed.
    for _ in $(seq 20); do
        pids="$(session_leftovers)"
        [ -n "$pids" ] || break
        # shellcheck disable=SC2086 # one word for each process id
        kill $pids 2>/dev/null || true
        sleep 0.05
    done
    pids="$(session_leftovers)"
    # shellcheck disable=SC2086
    [ -z "$pids" ] || kill -KILL $pids 2>/dev/null || true
    cat "$session_dir/command.out" 2>/dev/null || true
    cat "$session_dir/command.err" >&2 2>/dev/null || true
    rm -rf "$session_dir"
}
trap stop_session EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# wait_until WHAT COMMAND...: polls COMMAND every 50 ms until it succeeds or the limit runs out.
wait_until() {
    local what="$1"
    shift
    local deadline=$((SECONDS + startup_limit))
    while ! "$@"; do
        if [ "$SECONDS" -ge "$deadline" ]; then
            echo "with-x-session: $what did not come up within ${startup_limit}s" >&2
            return 1
        fi
        sleep 0.05
    done
}

# read succeeds only on a whole line, newline included.
line_written() { { read -r _ <"$1"; } 2>/dev/null; }

# serve NAME WHAT PID_VARIABLE COMMAND...: starts a server that writes one line to its file
# descriptor 3 once it serves, and waits for that line, which is then in $served. Its output
# goes to NAME.log in the session's folder; its process id into PID_VARIABLE at once, so
# that the session ends it whatever happens next.
serve() {
    local name="$1" what="$2" pid_variable="$3"
    shift 3
    "$@" 3>"$session_dir/$name" >"$session_dir/$name.log" 2>&1 &
    printf -v "$pid_variable" '%s' "$!"
    if ! wait_until "$what" line_written "$session_dir/$name"; then
        cat "$session_dir/$name.log" >&2
        exit 1
    fi
    served="$(head -n 1 "$session_dir/$name")"
}

# -displayfd writes the chosen display number, then a newline, once the server accepts
# clients.
serve display Xvfb xvfb_pid \
    Xvfb -displayfd 3 -screen 0 "${VORNIC_X_SCREEN:-1024x768x24}" -nolisten tcp -noreset
DISPLAY=":$served"
export DISPLAY
export VORNIC_X_SESSION="$session_dir"
unset WAYLAND_DISPLAY
# Desktop programs want a private runtime folder; a session of its own gets one of its own.
export XDG_RUNTIME_DIR="$session_dir/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The session's bus, ended with it; the services it starts on request, such as the
# accessibility bus, end when it does.
if command -v dbus-daemon >/dev/null; then
    serve bus "the D-Bus session bus" bus_pid \
        dbus-daemon --session --nofork --nopidfile --print-address=3
    export DBUS_SESSION_BUS_ADDRESS="$served"
fi

# Debian's openbox settings, without a user's own, and with iconifying not animated: the
# animation holds a window between its states for a while, during which a click is lost.
mkdir -p "$session_dir/config/openbox"
if [ -f /etc/xdg/openbox/rc.xml ]; then
    sed 's|<animateIconify>yes</animateIconify>|<animateIconify>no</animateIconify>|' \
        /etc/xdg/openbox/rc.xml >"$session_dir/config/openbox/rc.xml"
fi
XDG_CONFIG_HOME="$session_dir/config" openbox --sm-disable >"$session_dir/openbox.log" 2>&1 &
openbox_pid=$!
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
if ! wait_until "openbox" wm_running; then
    cat "$session_dir/openbox.log" >&2
    exit 1
fi

# In the background, so that a signal to this script ends the session at once. Its output
# goes to files that the session passes on as it ends: a process that the command started and
# that outlives the session then holds no pipe of the caller's, which would wait for it.
"$@" >"$session_dir/command.out" 2>"$session_dir/command.err" &
command_pid=$!
set +e
wait "$command_pid"
status=$?
set -e
command_pid=""
exit "$status"

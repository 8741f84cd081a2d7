#!/usr/bin/env bash
# Tries startup-listener on a real X server: a launch sequence sent through the
# startup-notification library, then two messages whose pieces take turns. Run inside
# with-x-session.sh:
#
#   startup-listener-test.sh LISTENER SENDER
set -euo pipefail

if [ "$#" -ne 2 ]; then
    echo "usage: $0 LISTENER SENDER" >&2
    exit 2
fi
readonly listener="$1"
readonly sender="$2"
readonly patience=20  # seconds for any awaited line

scratch="$(mktemp -d "${TMPDIR:-/tmp}/vornic-startup.XXXXXX")"
readonly scratch
readonly heard="$scratch/heard"
listener_pid=""
cleanup() {
    if [ -n "$listener_pid" ] && kill -0 "$listener_pid" 2>/dev/null; then
        kill "$listener_pid" 2>/dev/null || true
        wait "$listener_pid" 2>/dev/null || true
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
    echo "FAIL [startup-listener]: $*" >&2
    echo "--- the listener printed:" >&2
    cat "$heard" >&2
    exit 1
}

# wait_for_lines N: until the listener has printed N whole lines.
wait_for_lines() {
    local deadline=$((SECONDS + patience))
    until [ "$(wc -l <"$heard")" -ge "$1" ]; do
        [ "$SECONDS" -lt "$deadline" ] || fail "timed out after ${patience}s waiting for line $1"
        sleep 0.05
    done
}

# expect_line N TEXT
expect_line() {
    local actual
    actual="$(sed -n "$1p" "$heard")"
    [ "$actual" = "$2" ] || fail "line $1 is [$actual], not [$2]"
}

"$listener" >"$heard" &
listener_pid=$!
wait_for_lines 1
expect_line 1 "listening"

# Long enough for several pieces, with the characters the protocol has to quote.
id="$("$sender" 'Text "Editor" \ für alle' vornic-probe)"
wait_for_lines 3
new_line="$(sed -n 2p "$heard")"
case "$new_line" in
    "new: ID=$id NAME=\"Text \\\"Editor\\\" \\\\ für alle\" "*) ;;
    *) fail "line 2 is [$new_line], not the new: of $id with its name first" ;;
esac
case " $new_line " in
    *" BIN=vornic-probe "*) ;;
    *) fail "line 2 is [$new_line], without the binary's name" ;;
esac
expect_line 3 "remove: ID=$id"

"$sender" --interleaved
wait_for_lines 5
expect_line 4 'new: ID=first NAME="A \"quoted\" name, long enough for several pieces"'
expect_line 5 'remove: ID="second, whose message runs on for longer than the first one"'
sleep 0.2
[ "$(wc -l <"$heard")" -eq 5 ] || fail "more lines than the messages sent"

# Given a time, it ends by itself once the time is up.
timeout 10 "$listener" 1 >"$scratch/timed" || fail "the listener did not end by itself after 1 s"
[ "$(cat "$scratch/timed")" = "listening" ] || fail "the timed listener printed more than it heard"

echo "startup-listener: all lines as expected"

#!/usr/bin/env bash
# The bar as started from a shell: it takes no command-line options, Qt's environment
# variables still apply, and without a display it says so in one line and exits with 1,
# leaving no record file behind.
#
#   command-line.sh PATH-TO-vornic-bar
set -euo pipefail
bar="$(realpath "$1")"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# A display number that no X server on this machine answers.
free_display() {
    local number=97
    while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do
        number=$((number + 1))
    done
    echo ":$number"
}

# expect_refusal WHAT EXPECTED-LINE ENV-ASSIGNMENTS... -- ARGUMENTS...
expect_refusal() {
    local what="$1" expected="$2"
    shift 2
    local assignments=()
    while [ "$1" != "--" ]; do
        assignments+=("$1")
        shift
    done
    shift
    local folder="$scratch/$what"
    mkdir -p "$folder"
    local status=0
    (cd "$folder" && timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${assignments[@]}" \
        "$bar" "$@" >"$folder.out" 2>"$folder.err") || status=$?
    [ "$status" -eq 1 ] || fail "$what: exit status $status, not 1"
    [ "$(wc -l <"$folder.err")" -eq 1 ] || fail "$what: stderr is not one line: $(cat "$folder.err")"
    [ "$(cat "$folder.err")" = "$expected" ] || fail "$what: stderr says: $(cat "$folder.err")"
    [ ! -e "$folder/C12323.txt" ] || fail "$what: a record file was made"
}

remedy="start the bar from a desktop session."
display="$(free_display)"
expect_refusal no-session \
    "vornic-bar: no display to show windows on (DISPLAY and WAYLAND_DISPLAY are unset); $remedy" --
expect_refusal display-nowhere \
    "vornic-bar: cannot reach the display (DISPLAY=$display); $remedy" DISPLAY="$display" --
expect_refusal wayland-nowhere \
    "vornic-bar: cannot reach the display (WAYLAND_DISPLAY=vornic-nowhere); $remedy" \
    XDG_RUNTIME_DIR="$scratch" WAYLAND_DISPLAY=vornic-nowhere --
# Qt would open the offscreen platform if it read its options from the command line.
expect_refusal options-ignored \
    "vornic-bar: no display to show windows on (DISPLAY and WAYLAND_DISPLAY are unset); $remedy" \
    -- -platform offscreen --help

# Qt's own variable still chooses the platform, and options that would break the start
# (a platform that does not exist, a style sheet that cannot be read) change nothing.
folder="$scratch/environment-kept"
mkdir -p "$folder"
(cd "$folder" && exec env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen \
    "$bar" -platform vornic-none -stylesheet "$scratch/missing.qss" --version \
    >"$folder.out" 2>"$folder.err") &
pid=$!
for _ in $(seq 100); do
    [ -e "$folder/C12323.txt" ] && break
    sleep 0.1
done
sleep 0.5
if kill -0 "$pid" 2>/dev/null; then
    [ -e "$folder/C12323.txt" ] || fail "environment-kept: the bar did not read its record file"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
else
    wait "$pid" 2>/dev/null || true
    fail "environment-kept: the bar ended: $(cat "$folder.err")"
fi
grep -qi "stylesheet\|style sheet" "$folder.err" && fail "environment-kept: the style sheet was read"

if [ "$failures" -gt 0 ]; then
    exit 1
fi
echo "all command-line cases passed"

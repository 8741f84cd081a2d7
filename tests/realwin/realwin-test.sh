#!/usr/bin/env bash
# Real-window tests: the built bar as a user meets it, on a real X server with a window
# manager, driven by real pointer and keyboard input. Run inside with-x-session.sh:
#
#   realwin-test.sh CASE BAR_PROGRAM ARTIFACTS_DIR
#
# Controls are not X windows of their own, so they are found by their place in the client
# area, and what they show is judged from the screen's pixels. Every wait polls a condition
# with a time limit. Screenshots of each window go to ARTIFACTS_DIR for a person to read.
set -euo pipefail

if [ "$#" -ne 3 ]; then
    echo "usage: $0 CASE BAR_PROGRAM ARTIFACTS_DIR" >&2
    exit 2
fi
readonly case_name="$1"
bar_program="$(realpath "$2")"
readonly bar_program
readonly artifacts="$3"

readonly patience=20  # seconds for any awaited condition
readonly record_file="C12323.txt"

for tool in xdotool xprop xwininfo import convert od cmp prlimit; do
    if ! command -v "$tool" >/dev/null; then
        echo "realwin-test: $tool is missing (./dev.sh installs it)" >&2
        exit 127
    fi
done
if [ -z "${DISPLAY:-}" ]; then
    echo "realwin-test: no DISPLAY; run me through with-x-session.sh" >&2
    exit 2
fi

# The bar must meet the X server itself, at the scale its geometry is given in.
export QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_FONT_DPI

mkdir -p "$artifacts"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/vornic-realwin.XXXXXX")"
readonly scratch
readonly home="$scratch/home"  # the bar's current directory, where its record file lies
mkdir -p "$home"
bar_pids=()

cleanup() {
    local pid
    for pid in "${bar_pids[@]}"; do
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
    import -window root "$artifacts/$case_name-failure.png" 2>/dev/null || true
    if [ -s "$scratch/bar.log" ]; then
        echo "--- the bar's output:" >&2
        cat "$scratch/bar.log" >&2
    fi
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

# --- Windows ------------------------------------------------------------------------------

# The bar's top-level window whose WM_WINDOW_ROLE is the form name ROLE, if it is mapped.
window_of_role() {
    local role="$1" window props
    for window in $(xdotool search --classname '^vornic-bar$' 2>/dev/null); do
        props="$(xprop -id "$window" _NET_WM_PID WM_WINDOW_ROLE 2>/dev/null)" || continue
        grep -qx "_NET_WM_PID(CARDINAL) = $bar_pid" <<<"$props" || continue
        grep -qx "WM_WINDOW_ROLE(STRING) = \"$role\"" <<<"$props" || continue
        viewable "$window" || continue
        echo "$window"
        return 0
    done
    return 1
}

viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
not_viewable() { ! viewable "$1"; }

# wait_for_window ROLE: sets $found to the window once it is mapped.
found=""
has_window() {
    kill -0 "$bar_pid" 2>/dev/null || fail "the bar is no longer running"
    found="$(window_of_role "$1")"
}
wait_for_window() { poll "window $1 to show" has_window "$1"; }

wm_state() {
    local state
    state="$(xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/^[[:space:]]*window state: //p')"
    echo "${state:-Withdrawn}"
}
in_state() { [ "$(wm_state "$1")" = "$2" ]; }

# The client area's top-left corner on the screen: "X Y".
client_origin() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
                             END {print x, y}'
}

client_size() { xwininfo -id "$1" | awk '/Width:/ {w = $NF} /Height:/ {h = $NF} END {print w "x" h}'; }

# Left, right, top, bottom of the frame the window manager drew around the window.
frame_extents() {
    local extents
    extents="$(xprop -id "$1" -notype _NET_FRAME_EXTENTS 2>/dev/null |
        sed -n 's/^_NET_FRAME_EXTENTS = //p' | tr -d ',')"
    echo "${extents:-0 0 0 0}"
}

# The window's outer top-left corner, frame included: "X Y".
outer_origin() {
    local x y left right top bottom
    read -r x y < <(client_origin "$1")
    read -r left right top bottom < <(frame_extents "$1")
    echo "$((x - left)) $((y - top))"
}

bar_prefix=()  # a command that starts the bar in its place, such as prlimit

start_bar() {
    (cd "$home" && exec "${bar_prefix[@]}" "$bar_program") >>"$scratch/bar.log" 2>&1 &
    bar_pid=$!
    bar_pids+=("$bar_pid")
    wait_for_window Form1
    bar_window="$found"
    wait_painted "$bar_window"
}

stop_bar() {
    kill "$bar_pid"
    wait "$bar_pid" 2>/dev/null || true
}

# --- Input --------------------------------------------------------------------------------

# click WINDOW X Y: a real click at X, Y of the window's client area.
click() { xdotool mousemove --sync --window "$1" "$2" "$3" click 1; }
type_text() { xdotool type --delay 30 -- "$1"; }

# Centre of slot button N on the bar (57x33 at 8 + 72 (N - 1), 48).
slot_x() { echo $((8 + 72 * ($1 - 1) + 28)); }
readonly slot_y=64

# --- Pixels -------------------------------------------------------------------------------

snapshot() { import -window root "$scratch/screen.png"; }

# region WINDOW X Y WIDTH HEIGHT: the crop geometry of a client-area region on the screen.
region() {
    local x y
    read -r x y < <(client_origin "$1")
    echo "$4x$5+$(($2 + x))+$(($3 + y))"
}

# A signature of the region's pixels in the last snapshot.
region_signature() {
    convert "$scratch/screen.png" -crop "$(region "$@")" +repage -format '%#' info:
}

region_is_uniform() {
    local deviation
    deviation="$(convert "$scratch/screen.png" -crop "$(region "$@")" +repage \
        -format '%[fx:standard_deviation]' info:)"
    [ "$deviation" = 0 ]
}

# A freshly mapped window may not be drawn yet; a drawn one is never a single colour.
painted() {
    local size
    size="$(client_size "$1")"
    snapshot
    ! region_is_uniform "$1" 0 0 "${size%x*}" "${size#*x}"
}
wait_painted() { poll "window $1 to be drawn" painted "$1"; }

# Slot button N's face, inside its bevel: the same for every button with an empty caption.
button_face() { region_signature "$1" $((8 + 72 * ($2 - 1) + 3)) 51 51 27; }
button_whole() { region_signature "$1" $((8 + 72 * ($2 - 1))) 48 57 33; }

# The check box's indicator square, which shows a tick when edit mode is on.
edit_box_indicator() { region_signature "$1" 8 3 14 14; }

# screenshot WINDOW NAME: the window with its frame, as ARTIFACTS/CASE-NAME.png.
screenshot() {
    local x y size left right top bottom
    read -r x y < <(client_origin "$1")
    size="$(client_size "$1")"
    read -r left right top bottom < <(frame_extents "$1")
    import -window root -crop "$((${size%x*} + left + right))x$((${size#*x} + top + bottom))+$((x - left))+$((y - top))" \
        +repage "$artifacts/$case_name-$2.png"
}

# --- The record file ----------------------------------------------------------------------

record_offset() { echo $((($1 - 1) * 128)); }

# put_bytes FILE OFFSET PRINTF_FORMAT: writes bytes at OFFSET, extending FILE with zeros.
put_bytes() {
    # shellcheck disable=SC2059 # the format is the bytes
    printf "$3" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none
}

# put_field FILE RECORD TEXT: a length-prefixed field, length low byte first.
put_field() {
    local length offset
    length="$(printf '%s' "$3" | wc -c)"
    offset="$(record_offset "$2")"
    put_bytes "$1" "$offset" "$(printf '\\x%02x\\x%02x' $((length & 255)) $((length >> 8)))"
    printf '%s' "$3" | dd of="$1" bs=1 seek=$((offset + 2)) conv=notrunc status=none
}

put_cleared() { put_bytes "$1" "$(record_offset "$2")" '%20s'; }

# expect_record_file EXPECTED: the bar's record file holds exactly EXPECTED's bytes.
expect_record_file() {
    if ! cmp -s "$1" "$home/$record_file"; then
        echo "expected:" >&2
        od -A d -c "$1" | grep -v '^\*$' >&2 || true
        echo "found:" >&2
        od -A d -c "$home/$record_file" | grep -v '^\*$' >&2 || true
        fail "the record file's bytes differ from what was expected"
    fi
}

# A program for the bar to start. In the current directory it was given, it adds its own
# path to started.log, then notes how it was started in launched.txt, written whole before
# it appears.
make_marker_program() {
    cat >"$1" <<'EOF'
#!/bin/sh
echo "$0" >>started.log
printf 'arguments=%s\ndirectory=%s\n' "$#" "$PWD" >launched.part
mv launched.part launched.txt
EOF
    chmod +x "$1"
}

launched() { [ -e "$home/launched.txt" ]; }

# --- Cases --------------------------------------------------------------------------------

case_first_start() {
    start_bar
    local title
    title="$(xdotool getwindowname "$bar_window")"
    [ "$title" = "Vornic Bar " ] || fail "title is '$title', not 'Vornic Bar '"
    [ "$(client_size "$bar_window")" = 579x84 ] || fail "client area is $(client_size "$bar_window")"
    [ "$(outer_origin "$bar_window")" = "52 90" ] || fail "bar stands at $(outer_origin "$bar_window")"
    in_state "$bar_window" Normal || fail "bar is $(wm_state "$bar_window"), not Normal"
    [ "$(xprop -id "$bar_window" _NET_WM_ICON | grep -c 'Icon (\(32 x 32\|16 x 16\))')" = 2 ] ||
        fail "the bar's title bar lacks the 32x32 and 16x16 icons"

    # Eight alike blank buttons where the layout puts them, with bare background between.
    local first slot
    first="$(button_whole "$bar_window" 1)"
    region_is_uniform "$bar_window" 0 48 8 33 || fail "something stands left of button 1"
    local gap_left
    for slot in 1 2 3 4 5 6 7 8; do
        [ "$(button_whole "$bar_window" "$slot")" = "$first" ] ||
            fail "button $slot does not look like an empty button 1"
        gap_left=$((8 + 72 * (slot - 1) + 57))
        region_is_uniform "$bar_window" "$gap_left" 48 $((slot < 8 ? 15 : 579 - gap_left)) 33 ||
            fail "something stands right of button $slot"
    done
    ! region_is_uniform "$bar_window" 8 48 57 33 || fail "button 1 is not drawn"

    [ -f "$home/$record_file" ] || fail "no $record_file after the first start"
    [ "$(stat -c %s "$home/$record_file")" = 0 ] || fail "$record_file is not empty"
    screenshot "$bar_window" bar
}

case_launch_iconifies() {
    # Eight stored names, slot 3's program under a path with a blank, and bytes of another
    # program's before record 3 and after record 18, which a launch must leave alone.
    local program="$scratch/my tools/marker"
    mkdir -p "$scratch/my tools"
    make_marker_program "$program"
    local file="$home/$record_file" slot
    put_bytes "$file" 0 'kept by someone else'
    local names=("Editor" "Terminal" "Mail" "Fourteen chars" "A name of 20 chars.." "Calc" "Äöü ß" "Notes")
    for slot in 1 2 3 4 5 6 7 8; do
        put_field "$file" $((slot + 2)) "${names[slot - 1]}"
    done
    put_field "$file" 13 "$program"
    put_bytes "$file" "$(record_offset 19)" 'trailer'
    cp "$file" "$scratch/before"

    start_bar
    [ "$(button_face "$bar_window" 3)" != "$(button_face "$bar_window" 6)" ] ||
        fail "buttons 3 and 6 look alike although their names differ"
    screenshot "$bar_window" bar

    click "$bar_window" "$(slot_x 3)" "$slot_y"
    poll "the slot's program to start" launched
    [ "$(cat "$home/started.log")" = "$program" ] || fail "started: $(cat "$home/started.log")"
    poll "the bar to be iconified" in_state "$bar_window" Iconic
    grep -qx 'arguments=0' "$home/launched.txt" || fail "the program got arguments: $(cat "$home/launched.txt")"
    grep -qx "directory=$home" "$home/launched.txt" ||
        fail "the program did not start in the bar's directory: $(cat "$home/launched.txt")"
    kill -0 "$bar_pid" 2>/dev/null || fail "the bar ended with the launch"
    expect_record_file "$scratch/before"
}

# Checks the box, opens slot N's chooser and waits for it: sets $chooser.
open_chooser() {
    local forms=(Form12 Form13 Form15 Form22 Form23 Form24 Form25 Form26)
    click "$bar_window" 18 10
    poll "edit mode to come on" edit_mode_is_on
    click "$bar_window" "$(slot_x "$1")" "$slot_y"
    wait_for_window "${forms[$1 - 1]}"
    chooser="$found"
    wait_painted "$chooser"
}

# Starts the bar and notes how its check box looks unticked, for the edit mode checks below.
start_bar_for_editing() {
    start_bar
    snapshot
    edit_off="$(edit_box_indicator "$bar_window")"
}

edit_mode_is_on() { snapshot && [ "$(edit_box_indicator "$bar_window")" != "$edit_off" ]; }
edit_mode_is_off() { snapshot && [ "$(edit_box_indicator "$bar_window")" = "$edit_off" ]; }

case_edit_chain() {
    # A folder of programs beside the bar's record file: two that the program pattern
    # names, one that is executable, and a text file that none of that lets through.
    local tools="$home/tools"
    mkdir -p "$tools"
    make_marker_program "$tools/run.bat"
    make_marker_program "$tools/Editor"
    : >"$tools/SETUP.EXE"
    printf 'not a program\n' >"$tools/notes.txt"

    start_bar_for_editing
    local blank_face
    blank_face="$(button_face "$bar_window" 1)"

    open_chooser 1
    local title
    title="$(xdotool getwindowname "$chooser")"
    [ "$title" = "Edit Vornic Button" ] || fail "the chooser's title is '$title'"
    screenshot "$chooser" chooser

    # Edit: the picker comes, the bar and the chooser go.
    click "$chooser" 316 152
    wait_for_window Form2
    local picker="$found"
    poll "the bar to hide" not_viewable "$bar_window"
    poll "the chooser to hide" not_viewable "$chooser"
    wait_painted "$picker"
    screenshot "$picker" picker

    # Before any folder change the file list shows every file of the bar's folder: only the
    # record file, so its second row is empty. A single click on the folder list's top row
    # only selects it; End and Enter then open the last row, the one subfolder. Input is
    # handled in order, so the waits below are for the screenshots alone.
    snapshot
    second_file_row_empty "$picker" || fail "the file list shows more than the record file"
    click "$picker" 260 80
    xdotool key End
    xdotool key Return
    poll "the file list to show the folder's programs" second_file_row_shown "$picker"
    screenshot "$picker" picker-tools

    # A click picks the top file, Down the next one: "notes.txt" is filtered out, so that
    # is run.bat. OK stores its full path and hands over to the name dialog.
    click "$picker" 90 79
    xdotool key Down
    click "$picker" 208 228
    wait_for_window Form10
    local name_dialog="$found"
    poll "the picker to hide" not_viewable "$picker"
    local expected="$scratch/expected"
    put_field "$expected" 11 "$tools/run.bat"
    expect_record_file "$expected"
    wait_painted "$name_dialog"
    screenshot "$name_dialog" name-dialog

    # The name as typed, blanks included; OK brings the bar back with edit mode off.
    local name=" Run it "
    click "$name_dialog" 208 100
    type_text "$name"
    click "$name_dialog" 208 156
    poll "the bar to come back" viewable "$bar_window"
    poll "the name dialog to hide" not_viewable "$name_dialog"
    poll "edit mode to go off" edit_mode_is_off
    [ "$(button_face "$bar_window" 1)" != "$blank_face" ] || fail "button 1 shows no caption"
    put_field "$expected" 3 "$name"
    expect_record_file "$expected"
    screenshot "$bar_window" bar

    # The edited slot starts the picked program.
    click "$bar_window" "$(slot_x 1)" "$slot_y"
    poll "the picked program to start" launched
    poll "the bar to be iconified" in_state "$bar_window" Iconic
}

# A strip across the file list's second row, clear of the focus frame.
second_file_row_empty() { region_is_uniform "$1" 60 89 100 8; }
second_file_row_shown() { snapshot && ! second_file_row_empty "$1"; }

case_clear_then_restart() {
    # Slots 1 and 2 hold a program each; another program's bytes lie outside the slots.
    local file="$home/$record_file"
    mkdir -p "$scratch/one" "$scratch/two"
    make_marker_program "$scratch/one/program"
    make_marker_program "$scratch/two/program"
    put_bytes "$file" 0 'kept by someone else'
    put_field "$file" 3 "One"
    put_field "$file" 4 "Two"
    put_field "$file" 11 "$scratch/one/program"
    put_field "$file" 12 "$scratch/two/program"
    put_bytes "$file" "$(record_offset 19)" 'trailer'
    local expected="$scratch/expected"
    cp "$file" "$expected"

    start_bar_for_editing
    local blank_face
    blank_face="$(button_face "$bar_window" 8)"
    [ "$(button_face "$bar_window" 2)" != "$blank_face" ] || fail "button 2 shows no caption"

    # Clear: both of slot 2's records start with 20 blanks, nothing else changes, the
    # button shows the blanks, edit mode ends and the chooser goes.
    open_chooser 2
    click "$chooser" 104 152
    poll "the chooser to hide" not_viewable "$chooser"
    poll "edit mode to go off" edit_mode_is_off
    [ "$(button_face "$bar_window" 2)" = "$blank_face" ] || fail "button 2 still shows a caption"
    viewable "$bar_window" || fail "the bar went away with Clear"
    put_cleared "$expected" 4
    put_cleared "$expected" 12
    expect_record_file "$expected"

    # After a restart the cleared slot comes up with an empty caption and starts nothing;
    # the slot beside it still starts its program.
    stop_bar
    start_bar
    [ "$(button_face "$bar_window" 2)" = "$blank_face" ] || fail "button 2 shows a caption after the restart"
    [ "$(button_face "$bar_window" 1)" != "$blank_face" ] || fail "button 1 lost its caption"
    screenshot "$bar_window" bar-after-restart
    click "$bar_window" "$(slot_x 2)" "$slot_y"
    click "$bar_window" "$(slot_x 1)" "$slot_y"
    poll "slot 1's program to start" launched
    [ "$(cat "$home/started.log")" = "$scratch/one/program" ] ||
        fail "not just slot 1's program started: $(cat "$home/started.log")"
    poll "the bar to be iconified" in_state "$bar_window" Iconic
    expect_record_file "$expected"
}

# The message box the bar shows, titled "Vornic Bar" without the bar's trailing blank.
message_window() {
    local window
    for window in $(xdotool search --name '^Vornic Bar$' 2>/dev/null); do
        xprop -id "$window" _NET_WM_PID 2>/dev/null |
            grep -qx "_NET_WM_PID(CARDINAL) = $bar_pid" || continue
        viewable "$window" || continue
        echo "$window"
        return 0
    done
    return 1
}
has_message() {
    kill -0 "$bar_pid" 2>/dev/null || fail "the bar is no longer running"
    message="$(message_window)"
}
no_message() { ! message_window >/dev/null; }

# answer_message KEY...: waits for the message box, gives it the keys, waits for it to go.
answer_message() {
    poll "a message box" has_message
    wait_painted "$message"
    xdotool windowactivate --sync "$message" key "$@"
    poll "the message box to close" no_message
}

case_give_up_after_failed_write() {
    # A pipe where the record file belongs: every write fails, and no read may wait on it.
    mkfifo "$home/$record_file"
    start_bar_for_editing
    local blank_face
    blank_face="$(button_face "$bar_window" 1)"
    open_chooser 1
    click "$chooser" 316 152
    wait_for_window Form2
    local picker="$found"
    wait_painted "$picker"

    # OK fails; Escape is Try Again, which leaves the picker for another OK.
    click "$picker" 208 228
    poll "a message box" has_message
    wait_painted "$message"
    import -window "$message" "$artifacts/$case_name-message.png"
    answer_message Escape
    viewable "$picker" || fail "Try Again took the picker away"
    not_viewable "$bar_window" || fail "Try Again brought the bar back"

    # OK fails again; Give Up, the box's second button, ends the edit.
    click "$picker" 208 228
    answer_message Tab space
    poll "the bar to come back" viewable "$bar_window"
    poll "the picker to hide" not_viewable "$picker"
    poll "edit mode to go off" edit_mode_is_off
    [ "$(button_face "$bar_window" 1)" = "$blank_face" ] || fail "button 1 changed its caption"
    [ -p "$home/$record_file" ] || fail "the pipe in the record file's place was replaced"
    screenshot "$bar_window" bar
}

case_failed_clear_under_size_limit() {
    # 1303 bytes, slot 1 named "Keep" with a path that ends the file. Under a file size limit
    # of 1295 bytes its path record cannot be cleared, so nothing may be.
    local file="$home/$record_file"
    put_bytes "$file" 0 "$(printf '%1280s' '')"
    put_field "$file" 3 "Keep"
    put_field "$file" 11 "/usr/games/keep-going"
    [ "$(stat -c %s "$file")" = 1303 ] || fail "the fixture is $(stat -c %s "$file") bytes long"
    cp "$file" "$scratch/before"

    bar_prefix=(prlimit --fsize=1295 --)
    start_bar_for_editing
    open_chooser 1
    xdotool mousemove --sync --window "$chooser" 10 10  # off button 1, which would light up
    sleep 0.5
    snapshot
    # The left of button 1's face, which the chooser does not cover.
    local keep_face
    keep_face="$(region_signature "$bar_window" 11 51 30 27)"
    click "$chooser" 104 152
    answer_message Return
    kill -0 "$bar_pid" 2>/dev/null || fail "the bar ended at the file size limit"
    viewable "$chooser" || fail "the chooser went away although Clear failed"
    xdotool mousemove --sync --window "$chooser" 10 10
    sleep 0.5
    snapshot
    [ "$(region_signature "$bar_window" 11 51 30 27)" = "$keep_face" ] ||
        fail "button 1 changed its caption"
    expect_record_file "$scratch/before"
}

case "$case_name" in
    first-start) case_first_start ;;
    launch-iconifies) case_launch_iconifies ;;
    edit-chain) case_edit_chain ;;
    clear-then-restart) case_clear_then_restart ;;
    give-up-after-failed-write) case_give_up_after_failed_write ;;
    failed-clear-under-size-limit) case_failed_clear_under_size_limit ;;
    *)
        echo "realwin-test: no case $case_name" >&2
        exit 2
        ;;
esac
echo "PASS [$case_name]"

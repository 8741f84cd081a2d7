#!/usr/bin/env bash
# Real-window tests: the built bar as a user meets it, on a real X server with a window
# manager, driven by real pointer and keyboard input. Run inside with-x-session.sh:
#
#   realwin-test.sh CASE BAR_PROGRAM ARTIFACTS_DIR [HELPERS_DIR]
#
# Windows and controls are found by their designer names ("Form12", "Command1"), and what
# they show (captions, check marks, list rows) is read from them, through find-controls: on
# Linux find-controls.py beside this script, which reads them through AT-SPI by their
# accessible names, in a D-Bus session of the case's own with the accessibility bus; under
# Wine find-controls.exe, which finds them by the window property VornicDesignName. Clicks
# land in the middle of the control so found. Every wait polls a condition with a time
# limit. Screenshots of each window go to ARTIFACTS_DIR for a person to read.
#
# A BAR_PROGRAM ending in ".exe" is the Windows build, run under Wine in the prefix that
# WINEPREFIX names (made on first use): its record file holds code page 1252, its paths are
# Windows paths, and its marker programs are batch files. It needs find-controls.exe from
# HELPERS_DIR, and drops-on-slots also the Windows build's drag-source.exe there.
#
# On Linux the cases with drags and launch feedback need the test programs startup-listener,
# drag-source and toolkit-probe from HELPERS_DIR; toolkit-launch-sequences runs the probe,
# not the bar.
set -euo pipefail

if [ "$#" -lt 3 ] || [ "$#" -gt 4 ]; then
    echo "usage: $0 CASE BAR_PROGRAM ARTIFACTS_DIR [HELPERS_DIR]" >&2
    exit 2
fi
readonly case_name="$1"
bar_program="$(realpath "$2")"
readonly bar_program
readonly artifacts="$3"
readonly helpers="${4:-}"

readonly patience=20  # seconds for any awaited condition
readonly record_file="C12323.txt"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
readonly here

platform=linux
tools=(xdotool xprop xwininfo import convert od cmp iconv prlimit)
if [[ "$bar_program" == *.exe ]]; then
    platform=wine
    source "$here/../windows/wine-prefix.sh"
    use_wine_prefix "${WINEPREFIX:?the Windows build needs WINEPREFIX}"
else
    tools+=(dbus-run-session dbus-send)
fi
readonly platform

for tool in "${tools[@]}"; do
    if ! command -v "$tool" >/dev/null; then
        echo "realwin-test: $tool is missing (./dev.sh installs it)" >&2
        exit 127
    fi
done
if [ -z "${DISPLAY:-}" ]; then
    echo "realwin-test: no DISPLAY; run me through with-x-session.sh" >&2
    exit 2
fi
if [ "$platform" = linux ] && ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    echo "realwin-test: Python's pyatspi is missing (./dev.sh installs python3-pyatspi)" >&2
    exit 127
fi

# On Linux the case runs in a D-Bus session of its own, where the accessibility bus starts
# before the bar does, and Qt programs always speak to it. The buses' daemons report each
# service they start; they report it to nowhere, and the case keeps its own error output.
if [ "$platform" = linux ] && [ "${VORNIC_REALWIN_SESSION:-}" != "$DISPLAY" ]; then
    exec 3>&2 2>/dev/null
    VORNIC_REALWIN_SESSION="$DISPLAY" exec dbus-run-session -- "$here/$(basename "$0")" "$@"
fi
if [ "$platform" = linux ]; then
    exec 2>&3 3>&-
    dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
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

# The bar's mapped top-level X window of the form named FORM. On Linux a window's
# WM_WINDOW_ROLE is its form's name. Under Wine find-controls.exe finds the form by its name,
# and its X window is the bar's one whose client area lies where the form's does.
window_of_form() {
    if [ "$platform" = wine ]; then
        ask rect "$1" - || return 1
        bar_window_at $answer
    else
        bar_window_where '^vornic-bar$' WM_WINDOW_ROLE "$1"
    fi
}

# bar_window_where CLASS PROPERTY VALUE: the bar's mapped window of that X class whose
# text property has that value.
bar_window_where() {
    local class="$1" property="$2" value="$3" window props
    for window in $(bar_windows "$class"); do
        props="$(xprop -id "$window" "$property" 2>/dev/null)" || continue
        [ "${props#*) = }" = "\"$value\"" ] || continue
        viewable "$window" || continue
        echo "$window"
        return 0
    done
    return 1
}

# bar_window_at X Y WIDTH HEIGHT: the bar's mapped Windows window with that client area.
bar_window_at() {
    local window
    for window in $(bar_windows '^vornic-bar\.exe$'); do
        viewable "$window" || continue
        [ "$(client_origin "$window") $(client_size "$window")" = "$1 $2 $3x$4" ] || continue
        echo "$window"
        return 0
    done
    return 1
}

# The X windows of that class that the bar's process made.
bar_windows() {
    local window
    for window in $(xdotool search --classname "$1" 2>/dev/null); do
        xprop -id "$window" _NET_WM_PID 2>/dev/null |
            grep -qx "_NET_WM_PID(CARDINAL) = $bar_pid" || continue
        echo "$window"
    done
}

viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
not_viewable() { ! viewable "$1"; }

# wait_for_window ROLE: sets $found to the window once it is mapped.
found=""
has_window() {
    kill -0 "$bar_pid" 2>/dev/null || fail "the bar is no longer running"
    found="$(window_of_form "$1")"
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
    if [ "$platform" = wine ]; then
        (cd "$home" && exec "${bar_prefix[@]}" wine "$bar_program") >>"$scratch/bar.log" 2>&1 &
    else
        (cd "$home" && exec "${bar_prefix[@]}" "$bar_program") >>"$scratch/bar.log" 2>&1 &
    fi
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

# --- Controls, found by name --------------------------------------------------------------

# find-controls runs for the whole case, and answers for the process $controls_of, the bar
# unless a case says otherwise.
start_finder() {
    if [ "$platform" = wine ]; then
        [ -n "$helpers" ] || fail "the Windows build needs HELPERS_DIR with find-controls.exe"
        coproc finder { exec wine "$(helper find-controls.exe)" 2>>"$scratch/finder.log"; }
    else
        coproc finder { exec /usr/bin/python3 "$here/find-controls.py" 2>>"$scratch/finder.log"; }
    fi
    bar_pids+=("$finder_PID")
}

# ask REQUEST FORM CONTROL [ROW]: sets $answer to what find-controls says of the control of
# the shown window of that form ("-": the window itself); fails where there is none.
answer=""
ask() {
    local reply
    echo "$1 ${controls_of:-$bar_pid} $2 $3 ${4:-}" >&"${finder[1]}"
    IFS= read -r reply <&"${finder[0]}" || fail "find-controls ended: $(cat "$scratch/finder.log")"
    reply="${reply%$'\r'}"
    case "$reply" in
        "ok "* | ok)
            answer="${reply#ok}"
            answer="${answer# }"
            ;;
        none) return 1 ;;
        *) fail "find-controls: $reply" ;;
    esac
}

# place FORM CONTROL: sets x, y, width and height to the control's place on the screen.
place() {
    ask rect "$1" "$2" || fail "$1 shows no $2"
    read -r x y width height <<<"$answer"
}

# click_at X Y: a real click there on the screen. Moving the pointer to where it already is
# would wait for a motion that never comes, so then the click comes at once.
click_at() {
    local X Y SCREEN WINDOW
    eval "$(xdotool getmouselocation --shell)"
    if [ "$X $Y" != "$1 $2" ]; then
        xdotool mousemove --sync "$1" "$2"
    fi
    xdotool click 1
}

# click_control FORM CONTROL: a real click in the middle of the control.
click_control() {
    local x y width height
    place "$1" "$2"
    click_at $((x + width / 2)) $((y + height / 2))
}

# click_row FORM LIST N: a real click in the middle of the list's row N, from 0.
click_row() {
    local x y width height
    ask row "$1" "$2" "$3" || fail "$1's $2 shows no row $3"
    read -r x y width height <<<"$answer"
    click_at $((x + width / 2)) $((y + height / 2))
}

# rows_are FORM LIST ROW...: the list shows exactly these rows.
rows_are() {
    local form="$1" list="$2" expected
    shift 2
    expected="$(IFS=$'\t' && echo "$*")"
    ask rows "$form" "$list" && [ "$answer" = "$expected" ]
}

# expect_caption FORM CONTROL TEXT: the control shows TEXT, blanks included.
expect_caption() {
    ask caption "$1" "$2" || fail "$1 shows no $2"
    [ "$answer" = "$3" ] || fail "$1's $2 shows '$answer', not '$3'"
}

# caption_is FORM CONTROL TEXT: whether the control shows TEXT now, for polling.
caption_is() { ask caption "$1" "$2" && [ "$answer" = "$3" ]; }

# The middle of slot button N, for drags: sets slot_x and slot_y.
slot_centre() {
    local x y width height
    place Form1 "Command$1"
    slot_x=$((x + width / 2)) slot_y=$((y + height / 2))
}

type_text() { xdotool type --delay 30 -- "$1"; }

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

region_is_uniform() { area_is_uniform "$(region "$@")"; }

# area_is_uniform GEOMETRY: the part of the last snapshot that the crop geometry
# WIDTHxHEIGHT+X+Y gives, on the screen, is a single colour.
area_is_uniform() {
    local deviation
    deviation="$(convert "$scratch/screen.png" -crop "$1" +repage \
        -format '%[fx:standard_deviation]' info:)"
    [ "$deviation" = 0 ]
}

# A freshly mapped window may not be drawn yet; a drawn one is never a single colour. Under
# load it may be drawn in parts, its background before its buttons' captions, so it counts
# as drawn once two snapshots a moment apart show the same picture.
painted() {
    local size picture
    size="$(client_size "$1")"
    snapshot
    ! region_is_uniform "$1" 0 0 "${size%x*}" "${size#*x}" || return 1
    picture="$(region_signature "$1" 0 0 "${size%x*}" "${size#*x}")"
    [ "$picture" = "$last_picture" ] && return 0
    last_picture="$picture"
    sleep 0.1
    return 1
}
wait_painted() {
    last_picture=""
    poll "window $1 to be drawn" painted "$1"
}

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

# The bytes of TEXT as the bar keeps them: UTF-8 on Linux, code page 1252 on Windows.
stored_text() {
    if [ "$platform" = wine ]; then
        printf '%s' "$1" | iconv -f UTF-8 -t CP1252
    else
        printf '%s' "$1"
    fi
}

# put_field FILE RECORD TEXT: a length-prefixed field, length low byte first.
put_field() {
    local length offset
    length="$(stored_text "$3" | wc -c)"
    offset="$(record_offset "$2")"
    put_bytes "$1" "$offset" "$(printf '\\x%02x\\x%02x' $((length & 255)) $((length >> 8)))"
    stored_text "$3" | dd of="$1" bs=1 seek=$((offset + 2)) conv=notrunc status=none
}

# The path as the bar sees it: on Windows its Wine drive path, Z:\ for /.
bar_path() {
    if [ "$platform" = wine ]; then
        winepath -w "$1"
    else
        echo "$1"
    fi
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
# it appears; on Linux that includes each argument and the launch sequence's ID. On Windows
# it is a batch file, whose lines end in CR LF.
make_marker_program() {
    if [ "$platform" = wine ]; then
        sed 's/$/\r/' >"$1" <<'EOF'
@echo off
echo %~f0>>started.log
set count=0
for %%a in (%*) do set /a count+=1
>launched.part echo arguments=%count%
>>launched.part echo directory=%CD%
move /y launched.part launched.txt >nul
EOF
        return
    fi
    cat >"$1" <<'EOF'
#!/bin/sh
echo "$0" >>started.log
printf 'arguments=%s\ndirectory=%s\nstartup=%s\n' "$#" "$PWD" "${DESKTOP_STARTUP_ID-}" \
    >launched.part
for argument in "$@"; do
    printf 'argument=%s\n' "$argument" >>launched.part
done
mv launched.part launched.txt
EOF
    chmod +x "$1"
}

# A marker program's name: with the ".bat" that Windows needs.
program_name() {
    if [ "$platform" = wine ]; then
        echo "$1.bat"
    else
        echo "$1"
    fi
}

# A marker's notes, without the CR of Windows' line ends.
notes() { tr -d '\r' <"$1"; }

launched() { [ -e "$home/launched.txt" ]; }

# --- Cases --------------------------------------------------------------------------------

case_first_start() {
    start_bar
    local title
    title="$(xdotool getwindowname "$bar_window")"
    [ "$title" = "Vornic Bar " ] || fail "title is '$title', not 'Vornic Bar '"
    [ "$(client_size "$bar_window")" = 579x84 ] || fail "client area is $(client_size "$bar_window")"
    if [ "$platform" = wine ]; then
        # Wine puts the client area where Windows would, inside Windows' own frame of 4
        # pixels and a title bar of 19, and the window manager draws its frame around that.
        [ "$(client_origin "$bar_window")" = "56 113" ] ||
            fail "bar's client area stands at $(client_origin "$bar_window")"
    else
        [ "$(outer_origin "$bar_window")" = "52 90" ] || fail "bar stands at $(outer_origin "$bar_window")"
    fi
    in_state "$bar_window" Normal || fail "bar is $(wm_state "$bar_window"), not Normal"
    [ "$(xprop -id "$bar_window" _NET_WM_ICON | grep -c 'Icon (\(32 x 32\|16 x 16\))')" = 2 ] ||
        fail "the bar's title bar lacks the 32x32 and 16x16 icons"

    # Eight blank buttons where the layout puts them (57x33 at 8 + 72 (N - 1), 48), each one
    # drawn, with bare background between them.
    local slot left top x y width height gap
    ask rect Form1 - || fail "the bar's window is not shown"
    read -r left top _ <<<"$answer"
    snapshot
    area_is_uniform "8x33+$left+$((top + 48))" || fail "something stands left of button 1"
    for slot in 1 2 3 4 5 6 7 8; do
        place Form1 "Command$slot"
        [ "$((x - left)),$((y - top)) ${width}x$height" = "$((8 + 72 * (slot - 1))),48 57x33" ] ||
            fail "button $slot is ${width}x$height at $((x - left)),$((y - top))"
        expect_caption Form1 "Command$slot" ""
        ! area_is_uniform "${width}x$height+$x+$y" || fail "button $slot is not drawn"
        gap=$((slot < 8 ? 15 : 579 - (x - left) - width))
        area_is_uniform "${gap}x$height+$((x + width))+$y" ||
            fail "something stands right of button $slot"
    done

    [ -f "$home/$record_file" ] || fail "no $record_file after the first start"
    [ "$(stat -c %s "$home/$record_file")" = 0 ] || fail "$record_file is not empty"
    screenshot "$bar_window" bar

    # Closing the bar ends the program, and with it every window it had, a chooser included.
    open_chooser 1
    poll "the bar to end when it is closed" close_bar
}

# Asks the window manager to close the bar, as Alt+F4 does, and says whether the program has
# ended. Under load the key can reach the window manager before the bar has the focus, so
# the close is asked for again for as long as the program runs.
close_bar() {
    xdotool windowactivate --sync "$bar_window" key --clearmodifiers alt+F4 2>/dev/null || true
    sleep 0.2
    [ -z "$(ps -o stat= -p "$bar_pid" | grep -v Z)" ]
}

case_launch_iconifies() {
    # Eight stored names, slot 3's program under a path with a blank, and bytes of another
    # program's before record 3 and after record 18, which a launch must leave alone.
    local program="$scratch/my tools/$(program_name marker)"
    mkdir -p "$scratch/my tools"
    make_marker_program "$program"
    local file="$home/$record_file" slot
    put_bytes "$file" 0 'kept by someone else'
    local names=("Editor" "Terminal" "Mail" "Fourteen chars" "A name of 20 chars.." "Calc" "Äöü ß" "Notes")
    for slot in 1 2 3 4 5 6 7 8; do
        put_field "$file" $((slot + 2)) "${names[slot - 1]}"
    done
    put_field "$file" 13 "$(bar_path "$program")"
    put_bytes "$file" "$(record_offset 19)" 'trailer'
    cp "$file" "$scratch/before"

    start_bar
    for slot in 1 2 3 4 5 6 7 8; do
        expect_caption Form1 "Command$slot" "${names[slot - 1]}"
    done
    screenshot "$bar_window" bar

    click_control Form1 Command3
    poll "the slot's program to start" launched
    [ "$(notes "$home/started.log")" = "$(bar_path "$program")" ] ||
        fail "started: $(notes "$home/started.log")"
    poll "the bar to be iconified" in_state "$bar_window" Iconic
    notes "$home/launched.txt" | grep -qx 'arguments=0' ||
        fail "the program got arguments: $(notes "$home/launched.txt")"
    notes "$home/launched.txt" | grep -qxF "directory=$(bar_path "$home")" ||
        fail "the program did not start in the bar's directory: $(notes "$home/launched.txt")"
    kill -0 "$bar_pid" 2>/dev/null || fail "the bar ended with the launch"
    expect_record_file "$scratch/before"
}

# The form of slot N's chooser.
chooser_form() {
    local forms=(Form12 Form13 Form15 Form22 Form23 Form24 Form25 Form26)
    echo "${forms[$1 - 1]}"
}

# Checks the box, opens slot N's chooser and waits for it: sets $chooser.
open_chooser() {
    click_control Form1 Check1
    poll "edit mode to come on" edit_mode_is_on
    click_control Form1 "Command$1"
    wait_for_window "$(chooser_form "$1")"
    chooser="$found"
    wait_painted "$chooser"
}

# Opens slot 1's chooser, chooses Edit, and waits for the picker: sets $picker.
open_picker_of_slot_1() {
    open_chooser 1
    click_control Form12 Command2
    wait_for_window Form2
    picker="$found"
    wait_painted "$picker"
}

# Starts the bar and checks that edit mode is off, for the edit mode checks below.
start_bar_for_editing() {
    start_bar
    edit_mode_is_off || fail "the bar starts in edit mode"
}

edit_mode_is() { ask checked Form1 Check1 && [ "$answer" = "$1" ]; }
edit_mode_is_on() { edit_mode_is yes; }
edit_mode_is_off() { edit_mode_is no; }

case_edit_chain() {
    # A folder of programs beside the bar's record file: two that the program pattern
    # names, one that is executable, and a text file that none of that lets through.
    local tools="$home/tools"
    mkdir -p "$tools"
    make_marker_program "$tools/run.bat"
    if [ "$platform" = wine ]; then
        : >"$tools/Editor.exe"  # Windows knows programs by their extension alone
    else
        make_marker_program "$tools/Editor"
    fi
    : >"$tools/SETUP.EXE"
    printf 'not a program\n' >"$tools/notes.txt"

    start_bar_for_editing
    open_chooser 1
    local title
    title="$(xdotool getwindowname "$chooser")"
    [ "$title" = "Edit Vornic Button" ] || fail "the chooser's title is '$title'"
    # The bar stays usable and may come to the front: it must not cover the chooser's title
    # bar, so the chooser's frame begins below the bar's.
    local chooser_x chooser_top bar_x bar_y frame_left frame_right frame_top frame_bottom
    read -r chooser_x chooser_top < <(outer_origin "$chooser")
    read -r bar_x bar_y < <(client_origin "$bar_window")
    read -r frame_left frame_right frame_top frame_bottom < <(frame_extents "$bar_window")
    local bar_size
    bar_size="$(client_size "$bar_window")"
    [ "$chooser_top" -ge "$((bar_y + ${bar_size#*x} + frame_bottom))" ] ||
        fail "the chooser's frame begins at $chooser_top, inside the bar's ($bar_y, $bar_size)"
    screenshot "$chooser" chooser

    # Edit: the picker comes, the bar and the chooser go.
    click_control Form12 Command2
    wait_for_window Form2
    local picker="$found"
    poll "the bar to hide" not_viewable "$bar_window"
    poll "the chooser to hide" not_viewable "$chooser"
    wait_painted "$picker"
    screenshot "$picker" picker

    # Before any folder change the file list shows every file of the bar's folder: only the
    # record file. A single click on the folder list's top row only selects it; End and Enter
    # then open the last row, the one subfolder, whose programs the file list then shows:
    # "notes.txt" is filtered out.
    rows_are Form2 File1 "$record_file" || fail "the file list shows: $answer"
    click_row Form2 Dir1 0
    xdotool key End
    xdotool key Return
    local programs=(Editor run.bat SETUP.EXE)
    if [ "$platform" = wine ]; then
        programs=(Editor.exe run.bat SETUP.EXE)
    fi
    poll "the file list to show the folder's programs" rows_are Form2 File1 "${programs[@]}"
    wait_painted "$picker"
    screenshot "$picker" picker-tools

    # A click picks the top file, Down the next one, run.bat. OK stores its full path and
    # hands over to the name dialog.
    click_row Form2 File1 0
    xdotool key Down
    click_control Form2 Command1
    wait_for_window Form10
    local name_dialog="$found"
    poll "the picker to hide" not_viewable "$picker"
    local expected="$scratch/expected"
    put_field "$expected" 11 "$(bar_path "$tools/run.bat")"
    expect_record_file "$expected"
    wait_painted "$name_dialog"
    screenshot "$name_dialog" name-dialog

    # The name as typed, blanks included; OK brings the bar back with edit mode off.
    local name=" Run it "
    click_control Form10 Text1
    type_text "$name"
    click_control Form10 Command1
    poll "the bar to come back" viewable "$bar_window"
    poll "the name dialog to hide" not_viewable "$name_dialog"
    poll "edit mode to go off" edit_mode_is_off
    expect_caption Form1 Command1 "$name"
    put_field "$expected" 3 "$name"
    expect_record_file "$expected"
    wait_painted "$bar_window"
    screenshot "$bar_window" bar

    # The edited slot starts the picked program.
    click_control Form1 Command1
    poll "the picked program to start" launched
    poll "the bar to be iconified" in_state "$bar_window" Iconic
}

# Whether the window, or one inside it, has the X server's keyboard focus.
has_focus() {
    local focus
    focus="$(xdotool getwindowfocus -f 2>/dev/null)" || return 1
    [ "$focus" = "$1" ] || xwininfo -id "$1" -tree 2>/dev/null | grep -q "^ *$(printf '0x%x' "$focus") "
}

# wait_for_keys WINDOW: the window takes the keyboard without a click, as it must.
wait_for_keys() { poll "window $1 to get the keyboard focus" has_focus "$1"; }

# folder_replaces FILE: the file gives way to a folder.
folder_replaces() { rm -f "$1" && mkdir "$1"; }

# The whole edit chain by keyboard alone, no click anywhere: each window that comes up takes
# the keys, after the chooser's Edit, the picker's OK, Try Again after a failed write, and
# the name dialog's OK.
case_edit_chain_by_keyboard() {
    local tools="$home/tools"
    mkdir -p "$tools"
    make_marker_program "$tools/run.bat"
    : >"$tools/Editor.exe"
    : >"$tools/SETUP.EXE"
    start_bar_for_editing
    wait_for_keys "$bar_window"

    # Button 1 has the focus; Shift+Tab goes back to the check box, Space ticks it, Tab comes
    # round to button 1 again and Space opens its chooser.
    xdotool key shift+Tab space
    poll "edit mode to come on" edit_mode_is_on
    xdotool key Tab space
    wait_for_window Form12
    local chooser="$found"
    wait_for_keys "$chooser"

    # Tab from Clear to Edit, and Space: the picker comes and takes the keys.
    xdotool key Tab space
    wait_for_window Form2
    local picker="$found"
    poll "the chooser to hide" not_viewable "$chooser"
    wait_for_keys "$picker"
    wait_painted "$picker"

    # The file list has the focus; two Tabs reach the folder list, whose last row is the one
    # subfolder: End and Return open it. Shift+Tab twice comes back to the file list, where
    # Home and Down pick its second file, run.bat; Shift+Tab goes round to OK.
    xdotool key Tab Tab End Return
    poll "the file list to show the folder's programs" rows_are Form2 File1 Editor.exe run.bat \
        SETUP.EXE
    xdotool key shift+Tab shift+Tab Home Down shift+Tab

    # A folder where the record file belongs: OK fails, and Return in the message is Try
    # Again, after which the picker has the keys back. Once the empty file is back in the
    # folder's place, Space on OK stores the path. The bar never makes the file while it
    # runs, so the test makes it again itself.
    folder_replaces "$home/$record_file"
    xdotool key space
    poll "a message box" has_message
    wait_for_keys "$message"
    xdotool key Return
    poll "the message box to close" no_message
    wait_for_keys "$picker"
    rmdir "$home/$record_file"
    : >"$home/$record_file"
    xdotool key space
    wait_for_window Form10
    local name_dialog="$found"
    poll "the picker to hide" not_viewable "$picker"
    wait_for_keys "$name_dialog"
    local expected="$scratch/expected"
    put_field "$expected" 11 "$(bar_path "$tools/run.bat")"
    expect_record_file "$expected"

    # The name box has the focus; Return is OK, and the bar comes back with the keys, where
    # the digit 1 starts the slot's new program.
    type_text "Run it"
    xdotool key Return
    poll "the bar to come back" viewable "$bar_window"
    poll "edit mode to go off" edit_mode_is_off
    put_field "$expected" 3 "Run it"
    expect_record_file "$expected"
    wait_for_keys "$bar_window"
    xdotool key 1
    poll "the picked program to start" launched
    poll "the bar to be iconified" in_state "$bar_window" Iconic
}

case_clear_then_restart() {
    # Slots 1 and 2 hold a program each; another program's bytes lie outside the slots.
    local file="$home/$record_file"
    mkdir -p "$scratch/one" "$scratch/two"
    local one="$scratch/one/$(program_name program)" two="$scratch/two/$(program_name program)"
    make_marker_program "$one"
    make_marker_program "$two"
    put_bytes "$file" 0 'kept by someone else'
    put_field "$file" 3 "One"
    put_field "$file" 4 "Two"
    put_field "$file" 11 "$(bar_path "$one")"
    put_field "$file" 12 "$(bar_path "$two")"
    put_bytes "$file" "$(record_offset 19)" 'trailer'
    local expected="$scratch/expected"
    cp "$file" "$expected"

    start_bar_for_editing
    expect_caption Form1 Command2 "Two"

    # Clear: both of slot 2's records start with 20 blanks, nothing else changes, the
    # button shows no caption, as a cleared slot's button does at the start, edit mode ends
    # and the chooser goes.
    open_chooser 2
    click_control Form13 Command1
    poll "the chooser to hide" not_viewable "$chooser"
    poll "edit mode to go off" edit_mode_is_off
    expect_caption Form1 Command2 ""
    viewable "$bar_window" || fail "the bar went away with Clear"
    put_cleared "$expected" 4
    put_cleared "$expected" 12
    expect_record_file "$expected"

    # After a restart the cleared slot comes up with an empty caption and starts nothing;
    # the slot beside it still starts its program.
    stop_bar
    start_bar
    expect_caption Form1 Command2 ""
    expect_caption Form1 Command1 "One"
    screenshot "$bar_window" bar-after-restart
    click_control Form1 Command2
    click_control Form1 Command1
    poll "slot 1's program to start" launched
    [ "$(notes "$home/started.log")" = "$(bar_path "$one")" ] ||
        fail "not just slot 1's program started: $(notes "$home/started.log")"
    poll "the bar to be iconified" in_state "$bar_window" Iconic
    expect_record_file "$expected"
}

# The message box the bar shows, the form named Message. On Linux its X window has no role
# and is known by its caption, "Vornic Bar" without the bar's trailing blank.
message_window() {
    if [ "$platform" = wine ]; then
        window_of_form Message
    else
        bar_window_where '^vornic-bar$' WM_NAME "Vornic Bar"
    fi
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

# press_message_button BUTTON: waits for the message box, clicks the button of that name,
# and waits for the box to go.
press_message_button() {
    poll "a message box" has_message
    wait_painted "$message"
    click_control Message "$1"
    poll "the message box to close" no_message
}

case_give_up_after_failed_write() {
    # A pipe where the record file belongs: every write fails, and no read may wait on it.
    # The file list shows the one file beside it, which is picked.
    mkfifo "$home/$record_file"
    : >"$home/tool"
    start_bar_for_editing
    open_picker_of_slot_1

    # OK fails; Escape is Try Again, which leaves the picker for another OK.
    click_row Form2 File1 0
    click_control Form2 Command1
    poll "a message box" has_message
    wait_painted "$message"
    import -window "$message" "$artifacts/$case_name-message.png"
    answer_message Escape
    viewable "$picker" || fail "Try Again took the picker away"
    not_viewable "$bar_window" || fail "Try Again brought the bar back"

    # OK fails again; Give Up ends the edit.
    click_control Form2 Command1
    press_message_button GiveUp
    poll "the bar to come back" viewable "$bar_window"
    poll "the picker to hide" not_viewable "$picker"
    poll "edit mode to go off" edit_mode_is_off
    expect_caption Form1 Command1 ""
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
    click_control Form12 Command1
    answer_message Return
    kill -0 "$bar_pid" 2>/dev/null || fail "the bar ended at the file size limit"
    viewable "$chooser" || fail "the chooser went away although Clear failed"
    expect_caption Form1 Command1 "Keep"
    expect_record_file "$scratch/before"
}

# --- Drops and launch feedback (Linux) ----------------------------------------------------

helper() { echo "$helpers/$1"; }

require_helpers() {
    local name
    for name in startup-listener drag-source toolkit-probe; do
        [ -x "$(helper "$name")" ] || fail "no $name in '$helpers'; pass the test programs' folder"
    done
}

# start_helper NAME COMMAND...: runs a test program in the background, its output in
# NAME.log, ended with the case.
start_helper() {
    local name="$1"
    shift
    "$@" >"$scratch/$name.log" 2>&1 &
    bar_pids+=("$!")
    helper_pid=$!
}
has_line() { grep -qxF -- "$2" "$scratch/$1.log"; }
has_match() { grep -qx -- "$2" "$scratch/$1.log"; }

# A file's URL, every byte of its path but the slashes percent-encoded.
file_url() {
    local encoded
    encoded="$(printf '%s' "$1" | od -An -v -tx1 | tr -d ' \n' | sed 's/../%&/g; s|%2f|/|g')"
    echo "file://$encoded"
}

# drag_to_slot N URL...: a real drag through XDND of the URLs, from a fresh drag source onto
# slot button N, moved there in steps as a hand would, and let go. Sets $drag_result to
# what the source learnt: copy, move, link or ignore.
drag_source_pid=""
drag_to_slot() {
    local slot="$1"
    shift
    if [ -n "$drag_source_pid" ]; then
        kill "$drag_source_pid" 2>/dev/null || true
        wait "$drag_source_pid" 2>/dev/null || true
    fi
    start_helper source "$(helper drag-source)" "$@"
    drag_source_pid="$helper_pid"
    poll "the drag source to be ready" has_line source ready
    local source_window=""
    source_window_found() {
        source_window="$(xdotool search --name '^Drag source$' 2>/dev/null | head -n 1)" &&
            [ -n "$source_window" ] && viewable "$source_window"
    }
    poll "the drag source's window" source_window_found
    xdotool mousemove --sync --window "$source_window" 100 50 mousedown 1
    sleep 0.3
    local step
    for step in 1 2 3 4 5; do
        xdotool mousemove --window "$source_window" $((100 - step * 20)) $((50 - step * 20))
        sleep 0.05
    done
    slot_centre "$slot"
    xdotool mousemove --sync "$slot_x" $((slot_y - 6))
    sleep 0.2
    xdotool mousemove --sync "$slot_x" "$slot_y"
    sleep 0.3
    xdotool mouseup 1
    poll "the drag to end" has_match source 'result: .*'
    drag_result="$(sed -n 's/^result: //p' "$scratch/source.log")"
}

# drop_program_for_name N URL FORM: drops a program on slot button N in edit mode, which the
# drag source learns it took as a copy, and waits for the bar to hide and the slot's name
# dialog FORM to show: sets $name_dialog.
drop_program_for_name() {
    drag_to_slot "$1" "$2"
    [ "$drag_result" = copy ] || fail "the drag source learnt '$drag_result', not copy"
    wait_for_window "$3"
    name_dialog="$found"
    poll "the bar to hide" not_viewable "$bar_window"
    wait_painted "$name_dialog"
}

case_drop_program_in_edit_mode() {
    require_helpers
    # A desktop entry for a program under a path with a blank.
    local program="$scratch/my tools/marker"
    mkdir -p "$scratch/my tools" "$scratch/apps"
    make_marker_program "$program"
    local entry="$scratch/apps/text editor.desktop"
    printf '[Desktop Entry]\nType=Application\nName=Text Editor\nExec="%s" %%F\n' \
        "$program" >"$entry"

    start_bar_for_editing
    click_control Form1 Check1
    poll "edit mode to come on" edit_mode_is_on

    # A remote URL is refused before release, and nothing opens.
    drag_to_slot 3 "https://example.org/text-editor.desktop"
    [ "$drag_result" = ignore ] || fail "the drag source learnt '$drag_result' for a remote URL"
    sleep 0.5
    ! window_of_form Form16 >/dev/null || fail "a refused drop opened the name dialog"
    viewable "$bar_window" || fail "a refused drop hid the bar"

    # The entry is taken as a copy; the name dialog follows with its Name, the bar hides.
    drop_program_for_name 3 "$(file_url "$entry")" Form16
    screenshot "$name_dialog" name-dialog

    # OK keeps the name filled in; the bar comes back with edit mode off.
    click_control Form16 Command1
    poll "the bar to come back" viewable "$bar_window"
    poll "the name dialog to hide" not_viewable "$name_dialog"
    poll "edit mode to go off" edit_mode_is_off
    local expected="$scratch/expected"
    put_field "$expected" 5 "Text Editor"
    cmp -s -n "$(stat -c %s "$expected")" "$expected" "$home/$record_file" ||
        fail "slot 3's name is not the entry's Name: $(od -c "$home/$record_file" | head -n 40)"
    expect_caption Form1 Command3 "Text Editor"
    wait_painted "$bar_window"
    screenshot "$bar_window" bar

    # The stored command starts the entry's program.
    click_control Form1 Command3
    poll "the entry's program to start" launched
    [ "$(notes "$home/started.log")" = "$program" ] || fail "started: $(notes "$home/started.log")"
    poll "the bar to be iconified" in_state "$bar_window" Iconic
}

case_drop_files_outside_edit_mode() {
    require_helpers
    local program="$scratch/bin/marker"
    mkdir -p "$scratch/bin" "$scratch/documents"
    make_marker_program "$program"
    put_field "$home/$record_file" 4 "Viewer"
    put_field "$home/$record_file" 12 "$program"
    local first="$scratch/documents/a letter.txt" second="$scratch/documents/ü; \$(rm -rf x).txt"
    : >"$first"
    : >"$second"

    start_bar
    drag_to_slot 2 "$(file_url "$first")" "$(file_url "$second")"
    [ "$drag_result" = copy ] || fail "the drag source learnt '$drag_result', not copy"
    poll "the slot's program to start" launched
    poll "the bar to be iconified" in_state "$bar_window" Iconic
    local arguments
    arguments="$(sed -n 's/^argument=//p' "$home/launched.txt")"
    [ "$arguments" = "$first"$'\n'"$second" ] || fail "the program got: $(cat "$home/launched.txt")"
    # The bar saw no click: the launch carries the time of the drop.
    grep -q '^startup=.*_TIME[1-9][0-9]*$' "$home/launched.txt" ||
        fail "the launch carries no time of the drop: $(cat "$home/launched.txt")"
}

# The startup-notification lines of the listener that concern sequence ID.
sequence_lines() { grep -F "ID=$1" "$scratch/heard.log" || true; }
sequence_removed() { sequence_lines "$1" | grep -q '^remove: '; }
new_sequences() { grep -c '^new: ' "$scratch/heard.log" || true; }
announced_more() { [ "$(new_sequences)" -gt "$1" ]; }
# The ID of the last sequence begun.
last_new_id() { grep '^new: ' "$scratch/heard.log" | tail -n 1 | sed 's/^new: ID=\([^ ]*\) .*/\1/'; }
file_written() { [ -s "$1" ]; }

case_launch_feedback() {
    require_helpers
    # Slot 1 starts a program whose window claims its launch sequence, noting the ID it was
    # given; slot 2's program is gone.
    ln -s "$(helper toolkit-probe)" "$scratch/claimer"
    put_field "$home/$record_file" 3 "Editor"
    put_field "$home/$record_file" 4 "Gone"
    put_field "$home/$record_file" 11 "$scratch/claimer --child $scratch/claimed.id claims"
    put_field "$home/$record_file" 12 "$scratch/gone/program"
    start_helper heard "$(helper startup-listener)"
    poll "the listener" has_line heard listening
    start_bar

    # A start that fails is announced and cancelled at once; the bar stays.
    click_control Form1 Command2
    poll "the failed start's announcement" announced_more 0
    local failed
    failed="$(last_new_id)"
    sequence_lines "$failed" | head -n 1 | grep -q "^new: ID=$failed NAME=Gone " ||
        fail "the failed start was announced as: $(sequence_lines "$failed" | head -n 1)"
    poll "the failed start's sequence to end" sequence_removed "$failed"
    in_state "$bar_window" Normal || fail "the bar is $(wm_state "$bar_window") after a failed start"

    # A click that starts the program: its sequence carries the caption, the program's name
    # and the click's time, the program is given its ID and its window claims it.
    click_control Form1 Command1
    poll "the launch's announcement" announced_more 1
    local id
    id="$(last_new_id)"
    local first_line
    first_line="$(sequence_lines "$id" | head -n 1)"
    [[ "$first_line" == "new: ID=$id NAME=Editor "* && " $first_line " == *" BIN=claimer "* ]] ||
        fail "the launch was announced as: $first_line"
    [[ "$id" == *_TIME* && "$id" != *_TIME0 ]] || fail "the ID $id carries no time of the click"
    poll "the program's note" file_written "$scratch/claimed.id"
    [ "$(cat "$scratch/claimed.id")" = "$id" ] ||
        fail "the program got DESKTOP_STARTUP_ID=$(cat "$scratch/claimed.id"), not $id"
    poll "the program's window to claim its sequence" sequence_removed "$id"
    poll "the bar to be iconified" in_state "$bar_window" Iconic
}

# What the bar's own cases cannot reach in their time, on a window that toolkit-probe makes
# straight through the Qt toolkit with a claim timeout of its choosing: a sequence that a
# program's window claimed is not ended again when the probe ends; one that nobody claims
# is ended when the probe ends and, with a claim timeout of a second, after it.
case_toolkit_launch_sequences() {
    require_helpers
    local probe
    probe="$(helper toolkit-probe)"
    start_helper heard "$(helper startup-listener)"
    poll "the listener" has_line heard listening

    # A claim timeout far longer than the test: any remove seen is not the timeout's.
    start_probe 600000 "$probe --child $scratch/claims.id claims" \
        "$probe --child $scratch/silent.id silent"
    probe_launch 1
    local claimed="$id"
    poll "the child's note" file_written "$scratch/claims.id"
    poll "the child's window to claim its sequence" sequence_removed "$claimed"
    probe_launch 2
    local silent="$id"
    poll "the silent child's note" file_written "$scratch/silent.id"
    ! sequence_removed "$silent" || fail "the silent child's sequence ended at once"
    poll "the probe to end when closed" probe_closed
    poll "the open sequence to end with the probe" sequence_removed "$silent"
    [ "$(sequence_lines "$claimed" | grep -c '^remove: ')" = 1 ] ||
        fail "the claimed sequence was ended again: $(sequence_lines "$claimed")"

    rm "$scratch/silent.id"
    start_probe 1000 "$probe --child $scratch/silent.id silent"
    probe_launch 1
    poll "the unclaimed sequence to time out" sequence_removed "$id"
    kill -0 "$probe_pid" 2>/dev/null || fail "the probe ended"
}

# Starts toolkit-probe with its arguments; sets $probe_window and $probe_pid.
start_probe() {
    start_helper probe "$(helper toolkit-probe)" "$@"
    probe_pid="$helper_pid"
    poll "the probe to be ready" has_line probe ready
    probe_window_found() {
        probe_window="$(xdotool search --name '^Toolkit probe$' 2>/dev/null | head -n 1)" &&
            [ -n "$probe_window" ] && viewable "$probe_window"
    }
    poll "the probe's window" probe_window_found
    # Its controls reach the accessibility registry a moment after the window shows, and a
    # busy machine can stretch that moment.
    probe_buttons_known() { controls_of="$probe_pid" ask rect Probe Command1; }
    poll "the probe's buttons to be known" probe_buttons_known
}

# probe_launch N: clicks the probe's button N and sets $id to the sequence it announced.
probe_announcements() { grep -c '^announced: ' "$scratch/probe.log" || true; }
probe_announced_more() { [ "$(probe_announcements)" -gt "$1" ]; }
probe_launch() {
    local before
    before="$(probe_announcements)"
    controls_of="$probe_pid" click_control Probe "Command$1"
    poll "button $1's announcement" probe_announced_more "$before"
    id="$(sed -n 's/^announced: //p' "$scratch/probe.log" | tail -n 1)"
    [ -n "$id" ] || fail "button $1 announced an empty ID"
}

# Asks the window manager to close the probe, as Alt+F4 does, and says whether it has ended.
probe_closed() {
    xdotool windowactivate --sync "$probe_window" key --clearmodifiers alt+F4 2>/dev/null || true
    sleep 0.2
    ! kill -0 "$probe_pid" 2>/dev/null
}

# --- Drops (Windows) ----------------------------------------------------------------------

# drag_onto_slot N FILE...: drags the files, all of one folder, from a drag source window
# onto slot button N with the real pointer, the way Explorer drags them: OLE's drag loop
# follows the pointer, and the bar answers as the drag comes. Sets $shown to the effect the
# cursor showed over the button before the release (0 refused, 1 copy) and $ended to how the
# drag ended ("dropped=N" or "cancelled").
drags=0
drag_onto_slot() {
    local slot="$1" file window log source_pid step
    shift
    drags=$((drags + 1))
    log="$scratch/drag-$drags.log"
    local files=()
    for file in "$@"; do
        files+=("$(bar_path "$file")")
    done
    [ -n "$helpers" ] || fail "this case needs HELPERS_DIR with drag-source.exe"
    wine "$(helper drag-source.exe)" "$(bar_path "$log")" "${files[@]}" \
        >>"$scratch/drag-source.log" 2>&1 &
    source_pid=$!
    poll "the drag source to come up" grep -qx ready "$log"
    poll "the drag source's window" drag_source_window
    window="$found"
    xdotool mousemove --sync --window "$window" 60 40 mousedown 1
    slot_centre "$slot"
    local left top
    read -r left top < <(client_origin "$bar_window")
    for step in 1 2 3 4 5 6; do
        xdotool mousemove $((left + step * 10)) $((slot_y + 30 - step * 5))
        sleep 0.05
    done
    xdotool mousemove "$slot_x" "$slot_y"
    sleep 0.5 # a few rounds of the drag loop over the button
    shown="$(sed -n 's/^shown=//p' "$log" | tail -n 1)"
    xdotool mouseup 1
    poll "the drag to end" grep -qE '^(dropped=|cancelled)' "$log"
    ended="$(grep -E '^(dropped=|cancelled)' "$log")"
    kill "$source_pid" 2>/dev/null || true
    wait "$source_pid" 2>/dev/null || true
}

drag_source_window() {
    found="$(xdotool search --onlyvisible --name '^Drag source$' 2>/dev/null | head -n 1)"
    [ -n "$found" ]
}

case_drops_on_slots() {
    [ "$platform" = wine ] || fail "this case drags through OLE under Wine"
    # A batch file that notes its arguments as it got them, and a file to open with it.
    mkdir -p "$home/tools" "$scratch/papers"
    printf '@echo off\r\n>launched.part echo arguments=%%*\r\nmove /y launched.part launched.txt >nul\r\n' \
        >"$home/tools/run.bat"
    local paper="$scratch/papers/my notes.txt"
    printf 'notes\r\n' >"$paper"

    start_bar_for_editing
    click_control Form1 Check1
    poll "edit mode to come on" edit_mode_is_on
    local expected="$scratch/expected"
    : >"$expected"

    # In edit mode a file that is no program is refused before the release, and nothing is
    # stored.
    drag_onto_slot 2 "$paper"
    [ "$shown" = 0 ] || fail "the cursor showed $shown over slot 2 for a text file in edit mode"
    sleep 0.5
    ! has_window Form14 || fail "a refused drop opened slot 2's name dialog"
    expect_record_file "$expected"

    # A program is taken: its path is stored at once and the name dialog follows, the bar
    # hidden, with the program's name filled in so that Return keeps it.
    drag_onto_slot 2 "$home/tools/run.bat"
    [ "$shown" = 1 ] || fail "the cursor showed $shown over slot 2 for a program in edit mode"
    [ "$ended" = dropped=1 ] || fail "the program's drag ended $ended"
    wait_for_window Form14
    local name_dialog="$found"
    poll "the bar to hide" not_viewable "$bar_window"
    put_field "$expected" 12 "$(bar_path "$home/tools/run.bat")"
    expect_record_file "$expected"
    wait_painted "$name_dialog"
    screenshot "$name_dialog" name-dialog
    xdotool windowactivate --sync "$name_dialog" key Return
    poll "the bar to come back" viewable "$bar_window"
    poll "edit mode to go off" edit_mode_is_off
    put_field "$expected" 4 "run"
    expect_record_file "$expected"
    expect_caption Form1 Command2 "run"
    wait_painted "$bar_window"
    screenshot "$bar_window" bar

    # Outside edit mode a file that the batch file could not be given, since the interpreter
    # would read its "%" even inside quotes, is refused before the release; nothing starts.
    local odd="$scratch/papers/100%.txt"
    printf 'odd\r\n' >"$odd"
    drag_onto_slot 2 "$odd"
    [ "$shown" = 0 ] || fail "the cursor showed $shown over the batch slot for a file with %"
    sleep 0.5
    ! launched || fail "a refused file started the slot's program"
    in_state "$bar_window" Normal || fail "the bar is $(wm_state "$bar_window") after a refused drop"

    # A file it can take is opened with its program, its path one argument in plain quotes,
    # and the bar then minimizes as after a click.
    drag_onto_slot 2 "$paper"
    [ "$shown" = 1 ] || fail "the cursor showed $shown over slot 2 for a file to open"
    poll "the slot's program to start with the file" launched
    [ "$(notes "$home/launched.txt")" = "arguments=\"$(bar_path "$paper")\"" ] ||
        fail "the program got $(notes "$home/launched.txt")"
    poll "the bar to be iconified" in_state "$bar_window" Iconic
    expect_record_file "$expected"
}

start_finder
# A launch minimizes the bar and a taskbar's activation (_NET_ACTIVE_WINDOW) brings it back.
# An edit by a drop, ended with Return in the name dialog, hides the bar and shows it again:
# it must come back normal, not iconified as when the launch minimized it.
case_taskbar_restore_then_edit() {
    require_helpers
    local program="$scratch/bin/marker"
    mkdir -p "$scratch/bin"
    make_marker_program "$program"
    put_field "$home/$record_file" 3 "Marker"
    put_field "$home/$record_file" 11 "$program"

    start_bar_for_editing
    click_control Form1 Command1
    poll "the slot's program to start" launched
    poll "the bar to be iconified" in_state "$bar_window" Iconic
    xdotool windowactivate --sync "$bar_window" 2>/dev/null || true
    poll "the taskbar's activation to bring the bar back" in_state "$bar_window" Normal

    click_control Form1 Check1
    poll "edit mode to come on" edit_mode_is_on
    drop_program_for_name 2 "$(file_url "$program")" Form14
    xdotool windowactivate --sync "$name_dialog" key Return
    poll "the name dialog to hide" not_viewable "$name_dialog"
    bar_shown() { in_state "$bar_window" Normal && viewable "$bar_window"; }
    local deadline=$((SECONDS + 5))
    until bar_shown; do
        [ "$SECONDS" -lt "$deadline" ] || fail "the bar came back $(wm_state "$bar_window"):" \
            "$(xprop -id "$bar_window" _NET_WM_STATE WM_HINTS | tr '\n\t' '  ')"
        sleep 0.05
    done
    ! xprop -id "$bar_window" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN ||
        fail "the bar is shown as hidden: $(xprop -id "$bar_window" _NET_WM_STATE)"
    screenshot "$bar_window" bar
}

# An application picked by its name in the picker's Applications place, by mouse and keys: a
# click opens the drive list, Home and Return choose the place at its top, a click in the file
# list and a first letter typed pick the application, and Shift+Tab and Return reach OK, which
# stores what it starts, with its name offered. On Linux the applications are desktop entries in a data folder that the
# session names; under Wine, shortcuts in the user's Start menu, made by shortcut-probe.exe.
case_pick_application() {
    local program
    program="$home/tools/$(program_name marker)"
    mkdir -p "$home/tools"
    make_marker_program "$program"
    local stored
    if [ "$platform" = wine ]; then
        [ -n "$helpers" ] || fail "the Windows build needs HELPERS_DIR with shortcut-probe.exe"
        local probe
        probe="$(helper shortcut-probe.exe)"
        wine "$probe" start-menu "Marker App" "$(bar_path "$program")" >/dev/null
        wine "$probe" start-menu "Another App" "$(bar_path "$program")" >/dev/null
        stored="$(bar_path "$program")"
    else
        local entries="$scratch/data/applications"
        mkdir -p "$entries" "$scratch/no-system-data"
        printf '[Desktop Entry]\nType=Application\nName=Marker App\nExec=%s\n' "$program" \
            >"$entries/marker.desktop"
        printf '[Desktop Entry]\nType=Application\nName=Another App\nExec=%s\n' "$program" \
            >"$entries/another.desktop"
        export XDG_DATA_HOME="$scratch/data" XDG_DATA_DIRS="$scratch/no-system-data"
        stored="\"$program\""
    fi

    start_bar_for_editing
    open_picker_of_slot_1
    click_control Form2 Drive1
    xdotool key Home Return
    poll "the file list to show the applications" rows_are Form2 File1 "Another App" "Marker App"
    rows_are Form2 Dir1 Applications || fail "the folder list shows: $answer"
    wait_painted "$picker"
    screenshot "$picker" picker-applications

    click_row Form2 File1 0
    type_text "M"
    xdotool key shift+Tab Return
    wait_for_window Form10
    local name_dialog="$found"
    poll "the picker to hide" not_viewable "$picker"
    local expected="$scratch/expected"
    put_field "$expected" 11 "$stored"
    expect_record_file "$expected"
    # The name offered is kept by Return alone.
    wait_for_keys "$name_dialog"
    xdotool key Return
    poll "the bar to come back" viewable "$bar_window"
    expect_caption Form1 Command1 "Marker App"
    click_control Form1 Command1
    poll "the picked application to start" launched
}

# SIGTERM while a start waits to be claimed: the bar winds down as when it is closed, so the
# start's sequence ends with it rather than being left open, and nothing is written.
bar_ended() { [ -z "$(ps -o stat= -p "$bar_pid" | grep -v Z)" ]; }
case_signal_ends_announced_starts() {
    require_helpers
    local program="$scratch/bin/marker"  # a script, which never claims its start
    mkdir -p "$scratch/bin"
    make_marker_program "$program"
    put_field "$home/$record_file" 3 "Marker"
    put_field "$home/$record_file" 11 "$program"
    cp "$home/$record_file" "$scratch/before"
    start_helper heard "$(helper startup-listener)"
    poll "the listener" has_line heard listening
    start_bar

    click_control Form1 Command1
    poll "the launch's announcement" announced_more 0
    local id
    id="$(last_new_id)"
    poll "the slot's program to start" launched
    ! sequence_removed "$id" || fail "the unclaimed start ended before the signal"
    kill -TERM "$bar_pid"
    poll "the bar to end on SIGTERM" bar_ended
    local status=0
    wait "$bar_pid" || status=$?
    [ "$status" = $((128 + 15)) ] || fail "the bar ended with status $status"
    poll "the open sequence to end with the bar" sequence_removed "$id"
    expect_record_file "$scratch/before"
}

# In edit mode, a real drag from slot 1 to slot 4: the pointer held on slot 1, moved in steps
# past the drag distance and let go over slot 4. The two slots change places in the record
# file, all four records byte for byte, and on the bar, edit mode stays on and no chooser
# opens; Ctrl+Left and Ctrl+Right move the focused button on and back, and outside edit mode
# key 4 then starts what key 1 started.
case_drag_swaps_slots() {
    local one="$scratch/bin1/$(program_name marker)" four="$scratch/bin4/$(program_name marker)"
    mkdir -p "$scratch/bin1" "$scratch/bin4"
    make_marker_program "$one"
    make_marker_program "$four"
    local file="$home/$record_file"
    put_field "$file" 3 "First"
    put_field "$file" 6 "Fourth"
    put_field "$file" 11 "$(bar_path "$one")"
    put_field "$file" 14 "$(bar_path "$four")"
    local expected="$scratch/expected"
    put_field "$expected" 3 "Fourth"
    put_field "$expected" 6 "First"
    put_field "$expected" 11 "$(bar_path "$four")"
    put_field "$expected" 14 "$(bar_path "$one")"

    start_bar_for_editing
    click_control Form1 Check1
    poll "edit mode to come on" edit_mode_is_on
    slot_centre 4
    local to_x="$slot_x" to_y="$slot_y"
    slot_centre 1
    xdotool mousemove --sync "$slot_x" "$slot_y" mousedown 1
    local step
    for step in 4 8 16 32 64; do
        xdotool mousemove --sync $((slot_x + step)) "$slot_y"
        sleep 0.05
    done
    xdotool mousemove --sync "$to_x" "$to_y"
    sleep 0.2
    screenshot "$bar_window" bar-while-dragging
    xdotool mouseup 1

    poll "slot 1 to show slot 4's name" caption_is Form1 Command1 "Fourth"
    expect_caption Form1 Command4 "First"
    expect_record_file "$expected"
    edit_mode_is_on || fail "edit mode went off with the swap"
    sleep 0.5
    ! has_window Form12 || fail "the drag opened slot 1's chooser"
    ! has_window Form22 || fail "the drag opened slot 4's chooser"
    screenshot "$bar_window" bar

    # The focus went with the moved button: Ctrl+Left moves it on to slot 3, which was never
    # written, and Ctrl+Right back, which leaves the file as the drag did.
    wait_for_keys "$bar_window"
    xdotool key ctrl+Left
    poll "slot 3 to show the moved name" caption_is Form1 Command3 "First"
    expect_caption Form1 Command4 ""
    xdotool key ctrl+Right
    poll "slot 4 to show the moved name again" caption_is Form1 Command4 "First"
    expect_record_file "$expected"

    click_control Form1 Check1
    poll "edit mode to go off" edit_mode_is_off
    wait_for_keys "$bar_window"
    xdotool key 4
    poll "slot 4's program to start" launched
    [ "$(notes "$home/started.log")" = "$(bar_path "$one")" ] ||
        fail "key 4 started $(notes "$home/started.log")"
}

case "$case_name" in
    first-start) case_first_start ;;
    launch-iconifies) case_launch_iconifies ;;
    edit-chain) case_edit_chain ;;
    edit-chain-by-keyboard) case_edit_chain_by_keyboard ;;
    clear-then-restart) case_clear_then_restart ;;
    give-up-after-failed-write) case_give_up_after_failed_write ;;
    failed-clear-under-size-limit) case_failed_clear_under_size_limit ;;
    drop-program-in-edit-mode) case_drop_program_in_edit_mode ;;
    drop-files-outside-edit-mode) case_drop_files_outside_edit_mode ;;
    launch-feedback) case_launch_feedback ;;
    toolkit-launch-sequences) case_toolkit_launch_sequences ;;
    drops-on-slots) case_drops_on_slots ;;
    taskbar-restore-then-edit) case_taskbar_restore_then_edit ;;
    signal-ends-announced-starts) case_signal_ends_announced_starts ;;
    pick-application) case_pick_application ;;
    drag-swaps-slots) case_drag_swaps_slots ;;
    *)
        echo "realwin-test: no case $case_name" >&2
        exit 2
        ;;
esac
echo "PASS [$case_name]"

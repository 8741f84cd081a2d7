#!/usr/bin/env bash
# CPack makes a Debian package that declares what the bar needs; unpacked into a scratch
# root, the desktop entry's command starts a bar window in the home folder, and closing the
# window ends the program.
#
#   debian-package.sh BUILD_DIR
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
build="$1"

make_package "$build"

[ "$(dpkg-deb -f "$deb" Package)" = vornic-bar ] || fail "wrong package name"
depends="$(dpkg-deb -f "$deb" Depends)"
for needed in libc6 libqt6core6 libqt6gui6 libqt6widgets6 fonts-liberation; do
    grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done

diff <(installed_files | sed 's|^|./usr/|') \
    <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort) ||
    fail "the package's files differ from the expected list"

root="$work/root"
dpkg -x "$deb" "$root"

start_x
export HOME="$work/home"
mkdir -p "$HOME"
cd "$HOME"
command_line="$(sed -n 's/^Exec=//p' "$root/usr/share/applications/vornic-bar.desktop")"
# The command is looked up on PATH as the menu would, finding the unpacked program.
# shellcheck disable=SC2086 # the entry's command line is split into words on purpose
PATH="$root/usr/bin:$PATH" env -u QT_QPA_PLATFORM $command_line >"$work/bar.log" 2>&1 &
bar=$!
started+=("$bar")

eventually has_bar_window || fail "no window titled 'Vornic Bar ' appeared: $(cat "$work/bar.log")"
[ -f "$HOME/C12323.txt" ] || fail "the record file is not in the home folder"

# Under load the key can reach the window manager before the bar has the focus, so the
# close is asked for again for as long as the bar is still there.
close_bar() {
    local window
    window="$(bar_window)"
    if [ -n "$window" ]; then
        xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4 2>/dev/null || true
    fi
    eventually_within 10 is_gone "$bar"
}
eventually_within() {
    local tries=$(($1 * 5))
    shift
    until "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.2
    done
}
attempts=0
until close_bar; do
    attempts=$((attempts + 1))
    [ "$attempts" -lt 4 ] || fail "the bar did not end when its window was closed"
done
wait "$bar" || fail "the bar ended with status $?: $(cat "$work/bar.log")"

# Shared by the desktop tests: a scratch folder, a private X display with a window manager,
# and waiting for windows. Everything started here is stopped when the test exits.
set -euo pipefail

work="$(mktemp -d "${TMPDIR:-/tmp}/vornic-desktop-XXXXXX")"
started=()

cleanup() {
    local pid
    for pid in "${started[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${started[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# What an installation puts under its prefix.
installed_files() {
    cat <<'LIST'
bin/vornic-bar
share/applications/vornic-bar.desktop
share/doc/vornic-bar/changelog.gz
share/doc/vornic-bar/copyright
share/icons/hicolor/16x16/apps/vornic-bar.png
share/icons/hicolor/32x32/apps/vornic-bar.png
share/man/man1/vornic-bar.1.gz
share/metainfo/io.github.vornic.VornicBar.metainfo.xml
LIST
}

# Makes the Debian package of the build with CPack, in the scratch folder, and sets deb to
# its path.
make_package() {
    cpack --config "$1/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
        fail "cpack failed: $(cat "$work/cpack.log")"
    local debs=("$work"/package/vornic-bar_*.deb)
    [ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one vornic-bar_*.deb"
    deb="${debs[0]}"
}

# Polls a command for up to 20 seconds.
eventually() {
    local tries=100
    until "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.2
    done
}

# Xvfb picks a free display number itself, so tests running side by side never clash, and
# -noreset keeps it from dropping the window manager when an earlier poll leaves first.
start_x() {
    Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1280x800x24 3>"$work/display" \
        2>"$work/xvfb.log" &
    started+=("$!")
    eventually grep -q . "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=":$(head -n 1 "$work/display")"
    openbox >"$work/openbox.log" 2>&1 &
    started+=("$!")
    eventually has_window_manager || fail "openbox did not start: $(cat "$work/openbox.log")"
}

has_window_manager() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

bar_window() {
    xdotool search --name '^Vornic Bar $' 2>/dev/null | head -n 1
}

has_bar_window() {
    [ -n "$(bar_window)" ]
}

is_gone() {
    ! kill -0 "$1" 2>/dev/null
}

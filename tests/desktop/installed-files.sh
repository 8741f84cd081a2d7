#!/usr/bin/env bash
# cmake --install puts the program, its desktop entry, icons and metainfo where the desktop
# looks for them, and the entry and metainfo pass the freedesktop validators.
#
#   installed-files.sh BUILD_DIR
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
build="$1"
root="$work/root"

DESTDIR="$root" cmake --install "$build" --prefix /usr >"$work/install.log" ||
    fail "cmake --install failed: $(cat "$work/install.log")"

diff <(installed_files) <(cd "$root/usr" && find . -type f | sed 's|^\./||' | sort) ||
    fail "installed files differ from the expected list"
[ -x "$root/usr/bin/vornic-bar" ] || fail "the program is not executable"

for size in 16 32; do
    icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/vornic-bar.png"
    [ "$(identify -format '%m %wx%h' "$icon")" = "PNG ${size}x${size}" ] ||
        fail "$icon is not a ${size}x${size} PNG"
    # The icon the program shows and the one the menu shows are the same picture.
    picture="$(dirname "${BASH_SOURCE[0]}")/../../resources/vornic-bar-$size.xpm"
    differing="$(compare -metric AE "$picture" "$icon" null: 2>&1)" || true
    [ "$differing" = 0 ] ||
        fail "$icon differs from $picture in $differing pixels; run resources/make-images.sh"
done

entry="$root/usr/share/applications/vornic-bar.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate rejects the entry"
# The menu must show the bar by name, find the program on PATH with its icon, and start it
# in the home folder, where the record file then lies.
for line in 'Name=Vornic Bar' 'Exec=vornic-bar' 'Icon=vornic-bar' 'Type=Application'; do
    grep -qx "$line" "$entry" || fail "the entry lacks '$line'"
done
grep -Eqx 'Categories=(.*;)?Utility;.*' "$entry" || fail "the entry is not in Utility"
if grep -q '^Path=' "$entry"; then
    fail "the entry sets Path=, which would move the record file"
fi

# Checks the metainfo and that its file name, id and desktop entry agree with each other.
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli rejects the installed tree"

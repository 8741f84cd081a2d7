#!/usr/bin/env bash
# Debian's package checker finds no error and no warning in the package CPack makes, and
# the package, its changelog, manual page and metainfo agree on the version and on who
# maintains it, so that a release cannot bump one and forget the others.
#
#   debian-lintian.sh BUILD_DIR
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
build="$1"

make_package "$build"

# Informational and pedantic tags may stay; errors and warnings fail the test. lintian's
# own failure (a package it cannot read, say) fails it too.
status=0
lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 ||
    status=$?
if [ "$status" -ne 0 ] || grep -Eq '^[EW]: ' "$work/lintian.log"; then
    fail "lintian (status $status) reports: $(cat "$work/lintian.log")"
fi

root="$work/root"
dpkg -x "$deb" "$root"
docs="$root/usr/share/doc/vornic-bar"
zcat "$docs/changelog.gz" >"$work/changelog"

version="$(dpkg-deb -f "$deb" Version)"
maintainer="$(dpkg-deb -f "$deb" Maintainer)"
changelog_version="$(dpkg-parsechangelog -l "$work/changelog" -S Version)"
changelog_maintainer="$(dpkg-parsechangelog -l "$work/changelog" -S Maintainer)"
manual_version="$(zcat "$root/usr/share/man/man1/vornic-bar.1.gz" |
    sed -n 's/^\.TH .* "Vornic Bar \([^"]*\)".*/\1/p')"
metainfo_version="$(grep -o '<release version="[^"]*"' \
    "$root/usr/share/metainfo/io.github.vornic.VornicBar.metainfo.xml" |
    head -n 1 | sed 's/.*"\(.*\)"/\1/')"
contact="$(sed -n 's/^Upstream-Contact: //p' "$docs/copyright")"

[ "$changelog_version" = "$version" ] ||
    fail "the changelog's newest entry is $changelog_version, the package $version"
[ "$manual_version" = "$version" ] ||
    fail "the manual page names version '$manual_version', the package $version"
[ "$metainfo_version" = "$version" ] ||
    fail "the metainfo's newest release is '$metainfo_version', the package $version"
[ "$changelog_maintainer" = "$maintainer" ] ||
    fail "the changelog is signed by '$changelog_maintainer', the package's Maintainer is '$maintainer'"
[ "$contact" = "$maintainer" ] ||
    fail "the copyright file's contact is '$contact', the package's Maintainer is '$maintainer'"

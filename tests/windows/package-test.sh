#!/usr/bin/env bash
# The packages for Windows users. The .zip holds the program, stripped and still importing
# only Windows' own DLLs, the README, and the licence where the source tree has one; the
# Windows Installer package beside it installs the same files into the program's folder:
#
#   package-test.sh BUILD_DIR SOURCE_DIR OBJDUMP
set -euo pipefail
build="$1"
source="$2"
objdump="$3"
if ! command -v msiextract >/dev/null; then
    echo "package-test: msiextract is missing (./dev.sh installs msitools)" >&2
    exit 127
fi
work="$(mktemp -d "${TMPDIR:-/tmp}/vornic-zip.XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$work/cpack.log")"
zips=("$work"/package/vornic-bar-*-win32.zip)
[ "${#zips[@]}" -eq 1 ] && [ -f "${zips[0]}" ] || fail "expected one vornic-bar-*-win32.zip"
folder="$(basename "${zips[0]}" .zip)"

expected=(README.md vornic-bar.exe)
if [ -f "$source/LICENSE" ]; then
    expected+=(LICENSE)
fi
diff <(printf "$folder/%s\n" "${expected[@]}" | sort) \
    <(cmake -E tar tf "${zips[0]}" | grep -v '/$' | sort) ||
    fail "the zip's files differ from the expected list"
(cd "$work" && cmake -E tar xf "${zips[0]}")

msis=("$work"/package/vornic-bar-*-win32.msi)
[ "${#msis[@]}" -eq 1 ] && [ -f "${msis[0]}" ] || fail "expected one vornic-bar-*-win32.msi"
[ "$(basename "${msis[0]}" .msi)" = "$folder" ] || fail "the .msi and the .zip differ in name"
mkdir "$work/msi"
msiextract -C "$work/msi" "${msis[0]}" >/dev/null || fail "msiextract cannot read ${msis[0]}"
installed="$work/msi/Programs/Vornic Bar"
diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$installed" && find . -type f -printf '%P\n' | sort) ||
    fail "the files that the installer installs differ from the expected list"

# check_files FOLDER WHAT: the files of one package, which each package stripped itself.
check_files() {
    cmp -s "$1/README.md" "$source/README.md" || fail "the README in the $2 differs"
    if [ -f "$source/LICENSE" ]; then
        cmp -s "$1/LICENSE" "$source/LICENSE" || fail "the licence in the $2 differs"
    fi
    [ "$(stat -c %s "$1/vornic-bar.exe")" -lt "$(stat -c %s "$build/vornic-bar.exe")" ] ||
        fail "the program in the $2 is not stripped"
    "$(dirname "${BASH_SOURCE[0]}")/imports-test.sh" "$objdump" "$1/vornic-bar.exe"
}
check_files "$work/$folder" zip
check_files "$installed" installer
echo "PASS: ${zips[0]##*/}, ${msis[0]##*/}"

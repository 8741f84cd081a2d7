#!/usr/bin/env bash
# The .zip for Windows users holds the program, stripped and still importing only Windows'
# own DLLs, the README, and the licence where the source tree has one:
#
#   package-test.sh BUILD_DIR SOURCE_DIR OBJDUMP
set -euo pipefail
build="$1"
source="$2"
objdump="$3"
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

expected=("$folder/README.md" "$folder/vornic-bar.exe")
if [ -f "$source/LICENSE" ]; then
    expected+=("$folder/LICENSE")
fi
diff <(printf '%s\n' "${expected[@]}" | sort) \
    <(cmake -E tar tf "${zips[0]}" | grep -v '/$' | sort) ||
    fail "the zip's files differ from the expected list"

(cd "$work" && cmake -E tar xf "${zips[0]}")
cmp -s "$work/$folder/README.md" "$source/README.md" || fail "the README differs"
if [ -f "$source/LICENSE" ]; then
    cmp -s "$work/$folder/LICENSE" "$source/LICENSE" || fail "the licence differs"
fi
program="$work/$folder/vornic-bar.exe"
[ "$(stat -c %s "$program")" -lt "$(stat -c %s "$build/vornic-bar.exe")" ] ||
    fail "the packed program is not stripped"
"$(dirname "${BASH_SOURCE[0]}")/imports-test.sh" "$objdump" "$program"
echo "PASS: ${zips[0]##*/}"

#!/usr/bin/env bash
# The program imports from Windows' own system DLLs only, so it needs no DLL beside it:
#
#   imports-test.sh OBJDUMP PROGRAM
set -euo pipefail
objdump="$1"
program="$2"

# Present on every Windows the bar runs on, from 7 on.
allowed="advapi32 comctl32 comdlg32 gdi32 kernel32 msvcrt ole32 oleacc oleaut32 shell32 shlwapi
user32 uxtheme version"

imports="$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z')"
if [ -z "$imports" ]; then
    echo "FAIL: no import table found in $program" >&2
    exit 1
fi
status=0
for dll in $imports; do
    if ! grep -qw "${dll%.dll}" <<<"$allowed"; then
        echo "FAIL: $program imports $dll, which is not one of Windows' own DLLs" >&2
        status=1
    fi
done
echo "imports: $(tr '\n' ' ' <<<"$imports")"
exit "$status"

#!/usr/bin/env bash
# Runs the Windows figures under Wine on a private X server with openbox, in a Wine prefix
# of the build's own, and prints them. ./dev.sh bench builds the Windows program and calls
# this after the Linux figures.
#
#   bench/windows/run.sh BUILD_WIN32_DIR           the full run, a few minutes
#   bench/windows/run.sh BUILD_WIN32_DIR --smoke   one quick round of each, to see that they work
set -euo pipefail

if [ "$#" -lt 1 ] || [ "$#" -gt 2 ] || { [ "$#" -eq 2 ] && [ "$2" != --smoke ]; }; then
    echo "usage: $0 BUILD_WIN32_DIR [--smoke]" >&2
    exit 2
fi
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(realpath "$1")"
flags=()
if [ "$#" -eq 2 ]; then
    flags=(--repetitions 1)
fi

echo "== The Windows program under Wine: start-up, launch, memory"
"$here/../../tests/realwin/with-x-session.sh" "$here/../../tests/windows/wine-run.sh" \
    "$build/wine/bench" "$build/bench/windows/vornic-bench-windows.exe" "${flags[@]}"

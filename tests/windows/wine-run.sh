#!/usr/bin/env bash
# Runs a program of the Windows build under Wine, in a Wine prefix of the build's own (see
# wine-prefix.sh), and passes its exit code on:
#
#   wine-run.sh PREFIX PROGRAM [ARGS...]
set -euo pipefail

if [ "$#" -lt 2 ]; then
    echo "usage: $0 PREFIX PROGRAM [ARGS...]" >&2
    exit 2
fi
source "$(dirname "${BASH_SOURCE[0]}")/wine-prefix.sh"
use_wine_prefix "$1"
shift

# Console programs end their lines with CR LF; CTest and GoogleTest's test list want LF.
wine "$@" | tr -d '\r'

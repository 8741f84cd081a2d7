#!/usr/bin/env bash
# Runs a program of the Windows build under Wine, in a Wine prefix of the build's own:
#
#   wine-run.sh PREFIX PROGRAM [ARGS...]
#
# The prefix is made on first use (when several tests ask at once, one makes it and the
# others wait), so ~/.wine is never touched; there a file's leading dot hides nothing, as on
# Windows. The C locale gives Windows' ANSI code page 1252,
# its UTF-8 form keeps file names intact. The program's exit code is passed on.
set -euo pipefail

if [ "$#" -lt 2 ]; then
    echo "usage: $0 PREFIX PROGRAM [ARGS...]" >&2
    exit 2
fi
prefix="$(realpath -m "$1")"
shift
for tool in wine wineboot wineserver flock; do
    if ! command -v "$tool" >/dev/null; then
        echo "wine-run: $tool is missing (./dev.sh installs wine and wine32)" >&2
        exit 127
    fi
done

export WINEPREFIX="$prefix"
export WINEDEBUG="${WINEDEBUG:--all}"
# No desktop menu entries, and no downloads of the .NET or HTML runtimes.
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
export LC_ALL=C.UTF-8

mkdir -p "$(dirname "$prefix")"
(
    flock 9
    if [ ! -e "$prefix/.vornic-ready" ]; then
        rm -rf "$prefix"
        wineboot --init >/dev/null 2>&1
        # As on Windows, a leading dot does not hide a file; only its attribute does.
        wine reg add 'HKCU\Software\Wine' /v ShowDotFiles /d Y /f >/dev/null 2>&1
        wineserver --wait
        touch "$prefix/.vornic-ready"
    fi
) 9>"$prefix.lock"

# Console programs end their lines with CR LF; CTest and GoogleTest's test list want LF.
wine "$@" | tr -d '\r'

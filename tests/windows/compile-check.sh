#!/usr/bin/env bash
# Compiles the platform-neutral code for 32-bit Windows, so the Windows branches of the
# store and the program starter keep building while only the Linux build runs here.
set -euo pipefail
root="$1"
compiler=i686-w64-mingw32-g++
if ! command -v "$compiler" >/dev/null; then
    echo "$compiler is missing: install g++-mingw-w64-i686" >&2
    exit 1
fi
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
# Linux-only sources, which the Windows build leaves out.
linux_only=("$root/toolkit/DesktopEntry.cpp")
for source in "$root"/store/*.cpp "$root"/toolkit/*.cpp "$root"/bar/*.cpp "$root"/editing/*.cpp; do
    if [[ " ${linux_only[*]} " == *" $source "* ]]; then
        continue
    fi
    "$compiler" -std=c++23 -Wall -Wextra -Werror -I"$root" -c "$source" -o "$out/$(basename "$source").o"
done
echo "compiled for 32-bit Windows: $(ls "$out" | wc -l) files"

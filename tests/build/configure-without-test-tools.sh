#!/usr/bin/env bash
# Configuring with the tests and benchmarks turned off needs only what building the bar
# needs: no test framework, no benchmark library, no X11 client library of the tests, and
# no image tools.
#
#   configure-without-test-tools.sh SOURCE_DIR [CMAKE_ARGUMENTS...]
#
# The Windows build passes its toolchain as a further argument.
set -euo pipefail

source_dir="$1"
shift
build="$(mktemp -d "${TMPDIR:-/tmp}/vornic-configure.XXXXXX")"
trap 'rm -rf "$build"' EXIT

# A REQUIRED package that is disabled stops the configure with an error.
if ! cmake -S "$source_dir" -B "$build" -DVORNIC_BUILD_TESTS=OFF -DVORNIC_BUILD_BENCHMARKS=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_X11=ON -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON "$@" \
    >"$build.log" 2>&1; then
    cat "$build.log" >&2
    rm -f "$build.log"
    echo "FAIL: configuring without the test tools failed" >&2
    exit 1
fi
rm -f "$build.log"

# No image tool is looked for either.
if grep -Ei '^[^#/]*=.*/(convert|magick|compare|identify|import)$' "$build/CMakeCache.txt"; then
    echo "FAIL: configuring looked for an image tool" >&2
    exit 1
fi
echo "configured without the test tools"

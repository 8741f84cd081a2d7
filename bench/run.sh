#!/usr/bin/env bash
# Runs the benchmarks, each on a private X server with openbox, and prints their figures.
# ./dev.sh bench builds everything and calls this.
#
#   bench/run.sh BUILD_DIR           the full run, a few minutes
#   bench/run.sh BUILD_DIR --smoke   one quick round of each, to see that they work
set -euo pipefail

if [ "$#" -lt 1 ] || [ "$#" -gt 2 ] || { [ "$#" -eq 2 ] && [ "$2" != --smoke ]; }; then
    echo "usage: $0 BUILD_DIR [--smoke]" >&2
    exit 2
fi
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$1"
session="$here/../tests/realwin/with-x-session.sh"

process_flags=()
picker_flags=()
if [ "$#" -eq 2 ]; then
    process_flags=(--repetitions 1)
    picker_flags=(--files 1000 --benchmark_repetitions=1 --benchmark_min_time=0.01)
fi

# Pages of a program that was only just linked stay dirty in the page cache until they are
# written back, which can take minutes, and until then they count as the running program's
# private dirty memory.
sync
echo "== Whole processes on a real X server: start-up, launch, memory"
"$session" "$build/bench/vornic-bench-process" "${process_flags[@]}"
echo
echo "== The program picker, inside one process"
"$session" "$build/bench/vornic-bench-picker" "${picker_flags[@]}"

#!/usr/bin/env bash
# Sets up a Debian 12 machine for Vornic Bar, builds it, and then starts the bar or runs
# every test.
#
#   ./dev.sh run    install what is missing, build, start the bar in the current directory
#   ./dev.sh quick  build and run only the unit, behaviour and offscreen GUI tests, which need
#                   no display and take seconds, for everyday work
#   ./dev.sh test   install what is missing, build, run every test, check the sources with
#                   clang-tidy, build the Windows program and run its tests under Wine, then
#                   build again with AddressSanitizer and UndefinedBehaviorSanitizer and run the
#                   tests there, and fuzz the record store and each parser of outside input for
#                   about a minute each
#   ./dev.sh tidy   install what is missing, build, check the sources with clang-tidy
#   ./dev.sh bench  install what is missing, build, run the benchmarks and print their figures,
#                   then those of the Windows program under Wine
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
start_dir="$PWD"
build_dir="$root/build"
sanitize_build_dir="$root/build-asan"
fuzz_build_dir="$root/build-fuzz"
windows_build_dir="$root/build-win32"

packages=(
    cmake g++ make pkg-config
    clang-16 clang-tidy-16 libc++-16-dev libc++abi-16-dev libclang-rt-16-dev
    qt6-base-dev libgl-dev fonts-liberation libglib2.0-dev libfontconfig-dev
    libgtest-dev libbenchmark-dev
    xvfb openbox xdotool x11-utils imagemagick dbus at-spi2-core python3-pyatspi
    libx11-dev libxcb1-dev libxtst-dev libxdamage-dev libstartup-notification0-dev wbar
    g++-mingw-w64-i686 msitools wixl
    wine wine32:i386 googletest
    desktop-file-utils appstream dpkg-dev lintian
    weston xwayland qt6-wayland
)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

install_missing() {
    # wine32 is a package of the i386 architecture, which dpkg must know first.
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        as_root dpkg --add-architecture i386
    fi
    local missing=()
    for package in "${packages[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    if [ "${#missing[@]}" -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        as_root apt-get update
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
    fi
}

build() {
    cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build "$build_dir" -j "$(nproc)"
}

run_bar() {
    cd "$start_dir"
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
        echo "No desktop session found (DISPLAY and WAYLAND_DISPLAY are unset)." >&2
        echo "Start the bar from a desktop session, or try: xvfb-run -a $0 run" >&2
        exit 1
    fi
    exec "$build_dir/vornic-bar"
}

run_tests() {
    ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"
}

# Only the tests labelled "quick", and only what they need is built.
build_quick() {
    cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build "$build_dir" -j "$(nproc)" --target vornic-quick-tests
}

run_quick_tests() {
    ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" -L quick
}

# clang-tidy over every source file of the Linux build and the project's headers, with the
# checks of .clang-tidy, any warning failing the run. Clang 16 finds no std::expected in GCC
# 12's library and spells C++23 as c++2b, so the sources are read with libc++'s headers.
project_files="^$(sed 's/[][\.*^$()+?{}|]/\\&/g' <<<"$root")/(platform|store|launch|toolkit|bar|editing|app|tests|bench)/"
run_tidy() {
    run-clang-tidy-16 -clang-tidy-binary clang-tidy-16 -p "$build_dir" -j "$(nproc)" -quiet \
        -extra-arg=-std=c++2b -extra-arg=-stdlib=libc++ -header-filter="$project_files" \
        "$project_files" >"$build_dir/clang-tidy.log" 2>&1 || {
        grep -E -A3 '(warning|error):' "$build_dir/clang-tidy.log" >&2 || cat "$build_dir/clang-tidy.log" >&2
        echo "clang-tidy found the above; its whole report is in $build_dir/clang-tidy.log" >&2
        return 1
    }
    echo "clang-tidy: no findings"
}

# The 32-bit Windows program and its tests, which run under Wine.
build_windows() {
    cmake -S "$root" -B "$windows_build_dir" --toolchain "$root/cmake/i686-w64-mingw32.cmake" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build "$windows_build_dir" -j "$(nproc)"
}

run_windows_tests() {
    ctest --test-dir "$windows_build_dir" --output-on-failure -j "$(nproc)"
}

build_sanitized() {
    cmake -S "$root" -B "$sanitize_build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORNIC_SANITIZE=ON
    cmake --build "$sanitize_build_dir" -j "$(nproc)"
}

# The sanitizers look at our code, which the packaging tests only build and pack once more.
run_sanitized_tests() {
    ctest --test-dir "$sanitize_build_dir" --output-on-failure -j "$(nproc)" -LE packaging
}

# The fuzz targets of the record store and the parsers, a project of its own built with clang
# and libc++.
build_fuzzer() {
    cmake -S "$root/tests/fuzz" -B "$fuzz_build_dir" -DCMAKE_CXX_COMPILER=clang++-16
    cmake --build "$fuzz_build_dir" -j "$(nproc)"
}

# Each target fuzzes for its fixed time, so they run side by side.
run_fuzzer() {
    ctest --test-dir "$fuzz_build_dir" --output-on-failure -j "$(nproc)"
}

# Runs one step of the test run and notes how long it took, for the summary at the end; a
# step that fails ends the run, and the summary names it.
step_times=()
current_step=""
step() {
    current_step=$1
    step_start=$SECONDS
    "$@"
    step_times+=("$(printf '%-20s %4d s' "$1" $((SECONDS - step_start)))")
    current_step=""
}

print_step_times() {
    if [ -n "$current_step" ]; then
        step_times+=("$(printf '%-20s %4d s, failed' "$current_step" $((SECONDS - step_start)))")
    fi
    [ "${#step_times[@]}" -gt 0 ] || return 0
    echo "Time of each step:"
    printf '  %s\n' "${step_times[@]}"
}

case "${1:-}" in
    run)
        install_missing
        build
        run_bar
        ;;
    quick)
        build_quick
        run_quick_tests
        ;;
    test)
        # Also after a failed step, so that the times so far show.
        trap print_step_times EXIT
        step install_missing
        step build
        step run_tests
        step run_tidy
        step build_windows
        step run_windows_tests
        step build_sanitized
        step run_sanitized_tests
        step build_fuzzer
        step run_fuzzer
        ;;
    bench)
        install_missing
        build
        "$root/bench/run.sh" "$build_dir"
        build_windows
        "$root/bench/windows/run.sh" "$windows_build_dir"
        ;;
    tidy)
        install_missing
        build
        run_tidy
        ;;
    *)
        echo "usage: $0 run|quick|test|tidy|bench" >&2
        exit 2
        ;;
esac

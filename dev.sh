#!/usr/bin/env bash
# Sets up a Debian 12 machine for Vornic Bar, builds it, and then starts the bar or runs
# every test.
#
#   ./dev.sh run    install what is missing, build, start the bar in the current directory
#   ./dev.sh test   install what is missing, build, run every test, build the Windows program
#                   and run its tests under Wine, then build again with AddressSanitizer and
#                   UndefinedBehaviorSanitizer and run the tests there, and fuzz the record
#                   store and each parser of outside input for about a minute each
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
    clang-16 libc++-16-dev libc++abi-16-dev libclang-rt-16-dev
    qt6-base-dev libgl-dev fonts-liberation libglib2.0-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb openbox xdotool x11-utils imagemagick
    libx11-dev libxcb1-dev libxtst-dev libstartup-notification0-dev wbar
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

run_sanitized_tests() {
    ctest --test-dir "$sanitize_build_dir" --output-on-failure -j "$(nproc)"
}

# The fuzz targets of the record store and the parsers, a project of its own built with clang
# and libc++.
build_fuzzer() {
    cmake -S "$root/tests/fuzz" -B "$fuzz_build_dir" -DCMAKE_CXX_COMPILER=clang++-16
    cmake --build "$fuzz_build_dir" -j "$(nproc)"
}

run_fuzzer() {
    ctest --test-dir "$fuzz_build_dir" --output-on-failure
}

case "${1:-}" in
    run)
        install_missing
        build
        run_bar
        ;;
    test)
        install_missing
        build
        run_tests
        build_windows
        run_windows_tests
        build_sanitized
        run_sanitized_tests
        build_fuzzer
        run_fuzzer
        ;;
    bench)
        install_missing
        build
        "$root/bench/run.sh" "$build_dir"
        build_windows
        "$root/bench/windows/run.sh" "$windows_build_dir"
        ;;
    *)
        echo "usage: $0 run|test|bench" >&2
        exit 2
        ;;
esac

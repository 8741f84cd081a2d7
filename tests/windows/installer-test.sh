#!/usr/bin/env bash
# The Windows Installer package, installed, upgraded and removed under Wine in a Wine prefix
# made afresh for each run. Run inside with-x-session.sh, since the bar shows its window:
#
#   installer-test.sh BUILD_DIR PROBE RECORD_FILE NEWER_VERSION
#
# BUILD_DIR is the Windows build, whose CPack setup makes the packages; PROBE is its
# shortcut-probe.exe; RECORD_FILE is a record file with buttons, which stands for the user's
# data; NEWER_VERSION is a version above the build's own, for an upgrade made from the same
# package description.
set -euo pipefail

if [ "$#" -ne 4 ]; then
    echo "usage: $0 BUILD_DIR PROBE RECORD_FILE NEWER_VERSION" >&2
    exit 2
fi
build="$(realpath "$1")"
probe="$(realpath "$2")"
record_fixture="$(realpath "$3")"
newer_version="$4"
readonly build probe record_fixture newer_version
program_icon="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../resources" && pwd)/vornic-bar.ico"
readonly program_icon
readonly bar_title="Vornic Bar "
readonly record_name="C12323.txt"

for tool in cpack msiinfo winepath; do
    if ! command -v "$tool" >/dev/null; then
        echo "installer-test: $tool is missing (./dev.sh installs it)" >&2
        exit 127
    fi
done
if [ -z "${DISPLAY:-}" ]; then
    echo "installer-test: no DISPLAY; run me through with-x-session.sh" >&2
    exit 2
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/vornic-msi.XXXXXX")"
readonly work
cleanup() {
    # Only this test's own prefix: whatever it started there and left running.
    wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
step() { echo "--- $*"; }

# --- The packages -------------------------------------------------------------------------

# package NAME [CPACK_ARGS...]: makes the installer in $work/NAME and prints its path.
package() {
    local name="$1"
    shift
    cpack --config "$build/CPackConfig.cmake" -G External -B "$work/$name" "$@" \
        >"$work/$name.log" 2>&1 || fail "cpack failed: $(cat "$work/$name.log")"
    local made=("$work/$name"/vornic-bar-*-win32.msi)
    [ "${#made[@]}" -eq 1 ] && [ -f "${made[0]}" ] || fail "cpack made no single .msi in $name"
    echo "${made[0]}"
}

property_of() { msiinfo export "$1" Property | tr -d '\r' | sed -n "s/^$2\t//p"; }

step "making the packages"
package_first="$(package first)"
# Made again from the same build: the same version, but a product of its own.
package_rebuilt="$(package rebuilt)"
package_newer="$(package newer -D CPACK_PACKAGE_VERSION="$newer_version" \
    -D CPACK_PACKAGE_FILE_NAME="vornic-bar-$newer_version-win32")"
version="$(property_of "$package_first" ProductVersion)"
code_first="$(property_of "$package_first" ProductCode)"
code_rebuilt="$(property_of "$package_rebuilt" ProductCode)"
code_newer="$(property_of "$package_newer" ProductCode)"
[ "$(property_of "$package_newer" ProductVersion)" = "$newer_version" ] ||
    fail "the newer package does not carry version $newer_version"
[ "$code_first" != "$code_rebuilt" ] || fail "a rebuilt package keeps the product code"

# A per-user package: no ALLUSERS, and its summary says it needs no elevation (bit 8 of the
# word count), so Windows asks for no administrator.
[ -z "$(property_of "$package_first" ALLUSERS)" ] || fail "the package installs for all users"
word_count="$(msiinfo suminfo "$package_first" | sed -n 's/^Source: \([0-9]*\).*/\1/p')"
[ -n "$word_count" ] && (((word_count & 8) != 0)) ||
    fail "the package asks for elevation (word count ${word_count:-missing})"

# Apps & features shows the icon and the size that the package's tables give; Wine writes
# the entry otherwise than Windows, so they are read there. The icon is the program's own, the
# one its icon resource is made from, and the size is its files', in KiB rounded up.
icon_name="$(property_of "$package_first" ARPPRODUCTICON)"
[ -n "$icon_name" ] || fail "the package gives Apps & features no icon"
msiinfo extract "$package_first" "Icon.$icon_name" | cmp -s - "$program_icon" ||
    fail "the package's icon $icon_name is not the program's"
file_bytes="$(msiinfo export "$package_first" File | tr -d '\r' |
    awk -F '\t' 'NR > 3 { sum += $4 } END { print sum + 0 }')"
size_kib="$(property_of "$package_first" ARPSIZE)"
((file_bytes > 0)) && [ "$size_kib" = "$(((file_bytes + 1023) / 1024))" ] ||
    fail "the package gives the size ${size_kib:-none} KiB for files of $file_bytes bytes"

# --- The prefix ---------------------------------------------------------------------------

readonly wine_prefix="$build/wine/installer"
rm -rf "$wine_prefix"
source "$(dirname "${BASH_SOURCE[0]}")/wine-prefix.sh"
use_wine_prefix "$wine_prefix"

windows_path() { winepath -w "$1" 2>/dev/null; }
linux_path() { winepath -u "$1" 2>/dev/null; }
# Wine's console programs end their lines with CR LF.
wine_out() { wine "$@" 2>/dev/null | tr -d '\r'; }
# The probe says on the error output why it failed.
run_probe() { wine "$probe" "$@" | tr -d '\r'; }

local_appdata="$(wine_out cmd /c echo %LOCALAPPDATA%)"
appdata="$(wine_out cmd /c echo %APPDATA%)"
[[ "$local_appdata" == [A-Z]:\\* ]] || fail "no LOCALAPPDATA in the prefix: $local_appdata"
readonly program_folder="$local_appdata\\Programs\\Vornic Bar"
readonly data_folder="$local_appdata\\Vornic Bar"
readonly shortcut="$appdata\\Microsoft\\Windows\\Start Menu\\Programs\\Vornic Bar.lnk"
program_folder_unix="$(linux_path "$program_folder")"
data_folder_unix="$(linux_path "$data_folder")"
shortcut_unix="$(linux_path "$shortcut")"
readonly program_folder_unix data_folder_unix shortcut_unix
readonly record_file="$data_folder_unix/$record_name"

# --- Windows Installer and "Apps & features" ----------------------------------------------

run_msiexec() { wine msiexec "$@" >/dev/null 2>&1; }
install_silently() { run_msiexec /i "$(windows_path "$1")" /qn || fail "installing ${1##*/} failed ($?)"; }

# The product codes of the entries named "Vornic Bar" in the list of installed programs.
entries() { wine_out uninstaller --list | sed -n 's/^\({[0-9A-F-]*}\)|||Vornic Bar$/\1/p'; }

expect_entry() {
    local found
    found="$(entries)"
    found="${found//$'\n'/ }"
    [ "$found" = "$1" ] || fail "expected the one entry $1, found: ${found:-none}"
}

# A per-user product's entry is the user's; Wine keeps every entry with the machine's.
entry_value() {
    local root line
    for root in HKCU HKLM; do
        if line="$(wine_out reg query "$root\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$1" /v "$2")"; then
            sed -n "s/^ *$2 *REG_[A-Z_]* *//p" <<<"$line"
            return 0
        fi
    done
    return 1
}

# Windows Installer keeps a product under its code with the groups reversed: the user's
# products, which per-user installs make, under HKCU.
packed() {
    local g="${1//[\{\}-]/}" out i
    out="$(rev <<<"${g:0:8}")$(rev <<<"${g:8:4}")$(rev <<<"${g:12:4}")"
    for ((i = 16; i < 32; i += 2)); do
        out+="${g:i+1:1}${g:i:1}"
    done
    echo "$out"
}
user_product_key() { echo "HKCU\\Software\\Microsoft\\Installer\\Products\\$(packed "$1")"; }

expect_entry_details() {
    local code="$1" expected_version="$2" icon
    [ "$(entry_value "$code" DisplayName)" = "Vornic Bar" ] || fail "the entry has another name"
    [ "$(entry_value "$code" DisplayVersion)" = "$expected_version" ] ||
        fail "the entry shows version $(entry_value "$code" DisplayVersion), not $expected_version"
    [ "$(entry_value "$code" Publisher)" = "The Vornic Bar developers" ] ||
        fail "the entry shows the publisher \"$(entry_value "$code" Publisher)\""
    [ "$(entry_value "$code" InstallLocation)" = "$program_folder\\" ] ||
        fail "the entry shows the location \"$(entry_value "$code" InstallLocation)\""
    # The list shows the product's icon, which the installer keeps a copy of.
    icon="$(wine_out reg query "$(user_product_key "$code")" /v ProductIcon |
        sed -n 's/^ *ProductIcon *REG_SZ *//p')"
    [ -n "$icon" ] || fail "the product has no icon"
    cmp -s "$(linux_path "$icon")" "$program_icon" ||
        fail "the product's icon $icon is not the program's"
    wine_out reg query "HKLM\\Software\\Classes\\Installer\\Products\\$(packed "$code")" \
        >/dev/null && fail "the product is installed for all users"
    return 0
}

# --- The shortcut and the bar -------------------------------------------------------------

expect_shortcut() {
    local holds target start_in
    holds="$(run_probe show "$shortcut")" || fail "the Start-menu shortcut cannot be read"
    target="$(sed -n 's/^target=//p' <<<"$holds")"
    # Windows Installer gives folders with a closing backslash.
    start_in="$(sed -n 's/^start-in=//p' <<<"$holds")"
    start_in="${start_in%\\}"
    [ "${target,,}" = "${program_folder,,}\\vornic-bar.exe" ] ||
        fail "the shortcut starts \"$target\""
    [ "${start_in,,}" = "${data_folder,,}" ] || fail "the shortcut starts in \"$start_in\""
    grep -qx 'arguments=' <<<"$holds" || fail "the shortcut gives arguments: $holds"
}

# Opens the shortcut as the Start menu does, and closes the bar once it shows.
start_bar_from_shortcut() {
    local said
    said="$(run_probe open "$shortcut" "$bar_title")" ||
        fail "the bar did not come up from the shortcut: $said"
    [ "$said" = "exit=0" ] || fail "the bar, closed, ended with $said"
}

expect_program_installed() {
    local copies
    copies="$(find "$WINEPREFIX/drive_c" -iname vornic-bar.exe | wc -l)"
    [ "$copies" -eq 1 ] || fail "expected one copy of the program, found $copies"
    [ -f "$program_folder_unix/vornic-bar.exe" ] || fail "the program is not in $program_folder"
    [ -f "$shortcut_unix" ] || fail "there is no Start-menu shortcut"
}

expect_data_kept() {
    cmp -s "$record_file" "$work/buttons" || fail "$record_name has changed: $1"
}
# --- The test -----------------------------------------------------------------------------

step "a silent install, and a silent uninstall before the bar ever ran"
install_silently "$package_first"
expect_entry "$code_first"
[ -d "$data_folder_unix" ] || fail "the install made no data folder"
run_msiexec /x "$(windows_path "$package_first")" /qn || fail "uninstalling failed ($?)"
[ -z "$(entries)" ] || fail "the entry stays after uninstalling"
[ ! -e "$program_folder_unix" ] || fail "the program folder stays after uninstalling"
[ -d "$data_folder_unix" ] || fail "uninstalling took the empty data folder"

step "installing silently"
install_silently "$package_first"
expect_entry "$code_first"
expect_entry_details "$code_first" "$version"
expect_program_installed

step "the Start-menu shortcut"
expect_shortcut

step "the first start from the shortcut makes $record_name in the data folder"
[ ! -e "$record_file" ] || fail "$record_name exists before the bar ever ran"
start_bar_from_shortcut
[ -f "$record_file" ] && [ ! -s "$record_file" ] ||
    fail "the first start made no empty $record_name in $data_folder"
[ ! -e "$program_folder_unix/$record_name" ] || fail "$record_name landed in the program folder"
# The user's buttons from here on.
cp "$record_fixture" "$record_file"
cp "$record_fixture" "$work/buttons"

step "installing the same package again"
install_silently "$package_first"
expect_entry "$code_first"
expect_program_installed
expect_data_kept "by installing again"

step "installing a package rebuilt with the same version"
install_silently "$package_rebuilt"
expect_entry "$code_rebuilt"
expect_program_installed
expect_data_kept "by the rebuilt package"

step "upgrading to $newer_version"
install_silently "$package_newer"
expect_entry "$code_newer"
expect_entry_details "$code_newer" "$newer_version"
expect_program_installed
expect_shortcut
expect_data_kept "by the upgrade"

step "an older version is refused"
if run_msiexec /i "$(windows_path "$package_first")" /qn; then
    fail "the older package installed over the newer one"
fi
expect_entry "$code_newer"
expect_program_installed

step "the upgraded bar starts from the shortcut with the user's buttons"
start_bar_from_shortcut
expect_data_kept "by the upgraded bar"

step "uninstalling silently, as the entry's uninstall does"
uninstall="$(entry_value "$code_newer" UninstallString)"
[ "${uninstall,,}" = "msiexec.exe /x${code_newer,,}" ] ||
    fail "the entry uninstalls with \"$uninstall\""
run_msiexec /x "$code_newer" /qn || fail "uninstalling failed ($?)"
[ -z "$(entries)" ] || fail "the entry stays after uninstalling"
[ ! -e "$program_folder_unix" ] || fail "the program folder stays after uninstalling"
[ ! -e "$shortcut_unix" ] || fail "the shortcut stays after uninstalling"
wine_out reg query "$(user_product_key "$code_newer")" >/dev/null &&
    fail "the product stays registered after uninstalling"
wine_out reg query 'HKCU\Software\Vornic Bar' >/dev/null &&
    fail "the package's registry key stays after uninstalling"
expect_data_kept "by uninstalling"
[ "$(ls -A "$data_folder_unix")" = "$record_name" ] ||
    fail "the data folder holds more than $record_name: $(ls -A "$data_folder_unix")"

echo "PASS: ${package_first##*/} installs, upgrades to $newer_version and uninstalls"

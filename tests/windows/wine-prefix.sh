# Sourced by the scripts that run the Windows build under Wine:
#
#   source wine-prefix.sh; use_wine_prefix PREFIX
#
# sets up the environment for a Wine prefix of the build's own and makes the prefix on first
# use (when several tests ask at once, one makes it and the others wait), so ~/.wine is never
# touched. In the prefix a file's leading dot hides nothing, as on Windows. The C locale
# gives Windows' ANSI code page 1252; its UTF-8 form keeps file names intact. Where
# VORNIC_WINE_DPI is set, a new prefix's system runs at that DPI, as the display settings'
# scale would set it (LogPixels); give such a prefix a name of its own.

use_wine_prefix() {
    local prefix tool
    prefix="$(realpath -m "$1")"
    for tool in wine wineboot wineserver flock; do
        if ! command -v "$tool" >/dev/null; then
            echo "wine-prefix: $tool is missing (./dev.sh installs wine and wine32)" >&2
            return 127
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
            wine reg add 'HKCU\Software\Wine' /v ShowDotFiles /d Y /f >/dev/null 2>&1
            if [ -n "${VORNIC_WINE_DPI:-}" ]; then
                wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
                    /d "$VORNIC_WINE_DPI" /f >/dev/null 2>&1
            fi
            wineserver --wait
            touch "$prefix/.vornic-ready"
        fi
    ) 9>"$prefix.lock"
}

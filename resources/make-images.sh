#!/usr/bin/env bash
# Makes the bar's PNG icons and its Windows icon from the XPM pictures beside this script,
# which the Qt build compiles in. Run it after changing a picture and commit what it makes;
# the build itself uses the files made here and needs no image tools. Needs ImageMagick.
# The PNGs leave out their date chunks, so the same picture always makes the same file.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
for size in 16 32; do
    convert "vornic-bar-$size.xpm" -strip -define png:exclude-chunks=date,time \
        "PNG32:vornic-bar-$size.png"
done
convert vornic-bar-32.xpm vornic-bar-16.xpm +dither -colors 16 ICO:vornic-bar.ico

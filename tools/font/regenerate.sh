#!/bin/sh
# regenerate.sh: rebuilds machine/display/font_8x16.cpp from default8x16, the VGA
# font in code page 437 order of Debian's console-data package (fetched with
# `apt-get download` and unpacked here, so nothing is installed). Usage:
# tools/font/regenerate.sh BUILD_DIR
set -eu
build=$(cd "${1:?usage: regenerate.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && apt-get download -q console-data >/dev/null)
deb=$(ls "$work"/console-data_*.deb)
version=$(dpkg-deb -f "$deb" Version)
dpkg-deb -x "$deb" "$work/unpacked"
gzip -dc "$work/unpacked/usr/share/consolefonts/default8x16.psf.gz" > "$work/default8x16.psf"
cmake --build "$build" --target make_font_table
tool=$(find "$build" -name make_font_table -type f -perm -u+x | head -n 1)
"$tool" "$root/machine/display/font_8x16.cpp" \
    "Debian console-data $version, /usr/share/consolefonts/default8x16.psf.gz, glyphs by position" \
    "Licence: GPL version 2, as console-data distributes its fonts (notice in docs/FONT.md, installed with the program)." \
    "$work/default8x16.psf"

#!/bin/sh
# regenerate.sh: rebuilds machine/display/font_8x16.cpp from the VGA console fonts of
# Debian's console-setup-linux package. Usage: tools/font/regenerate.sh BUILD_DIR
set -eu
build=$(cd "${1:?usage: regenerate.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
fonts=/usr/share/consolefonts
version=$(dpkg-query -W -f '${Version}' console-setup-linux 2>/dev/null || echo unknown)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for name in Uni2-VGA16 FullGreek-VGA16; do
    gzip -dc "$fonts/$name.psf.gz" > "$work/$name.psf"
done
cmake --build "$build" --target make_font_table
tool=$(find "$build" -name make_font_table -type f -perm -u+x | head -n 1)
cd "$work"
"$tool" "$root/machine/display/font_8x16.cpp" \
    "Debian console-setup-linux $version, $fonts/Uni2-VGA16.psf.gz then FullGreek-VGA16.psf.gz" \
    Uni2-VGA16.psf FullGreek-VGA16.psf

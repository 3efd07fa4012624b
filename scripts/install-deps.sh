#!/usr/bin/env bash
# install-deps.sh: installs from Debian's packages whatever the build (and, with
# --tests, the test suite) needs and this machine lacks. Several of the options below
# may be given at once: one apt run installs for all of them.
set -euo pipefail

# The terminal host reads terminfo through ncurses' low-level library and packs
# kitty images with zlib; the photo import (and the sample pictures) decode with
# SDL2_image and choose palettes with libimagequant. The window asks X what SDL does
# not (Xlib, XInput2, RandR and shared memory).
packages=(cmake g++ make pkg-config libsdl2-dev libgtest-dev libncurses-dev zlib1g-dev libsdl2-image-dev
          libimagequant-dev libx11-dev libxi-dev libxrandr-dev libxext-dev)
wants() {
  local option
  for option in "${options[@]}"; do [[ "$option" == "$1" ]] && return 0; done
  return 1
}
options=("$@")
if wants --tests; then
  # Independent picture encoders and giflib for the reader tests and benchmark,
  # Xvfb with xdotool for window checks (x11-utils' xwininfo and bc for the exit
  # benchmark); tmux, xterm (sixel) and kitty (with software OpenGL) with x11-apps'
  # xwd for the terminal host; openbox as a window manager that does fullscreen.
  packages+=(netpbm imagemagick python3-pil libgif-dev xvfb xauth tmux xterm xdotool x11-apps x11-utils bc
             kitty libgl1-mesa-dri openbox)
fi
if wants --package; then
  # The Debian package's tools and the validators of what it installs.
  packages+=(dpkg-dev file lintian desktop-file-utils appstream man-db gzip)
fi
if wants --bench; then
  # The import's quality benchmark (bench/import_quality.py): scikit-image's photos and
  # measures, and the two quantisers it is compared with.
  packages+=(python3-skimage python3-scipy imagemagick netpbm)
  # The window benchmarks (window_compare.sh, first_picture.sh): DOSBox as the reference,
  # Xvfb and xdotool, and XTEST and shared memory for bench_window_probe.
  packages+=(dosbox xvfb xdotool libxtst-dev libxext-dev)
fi
if wants --windows; then
  # The Windows build (scripts/windows.sh): mingw-w64's compilers and zlib, dpkg-dev for
  # apt-get source and dpkg-source, NSIS for the installer, wine to run the tests, and
  # Xvfb, xdotool, xwd and ImageMagick for the window's check; GoogleTest's source
  # (with libgtest-dev) is built for Windows too.
  packages+=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 libz-mingw-w64-dev dpkg-dev nsis wine
             wine64 libgtest-dev xvfb xauth xdotool x11-apps imagemagick)
fi
if wants --fuzz; then
  # clang with libFuzzer's runtime (only recommended by clang, so named here), and
  # the symboliser for readable reports.
  packages+=(clang libclang-rt-dev llvm)
fi

if wants --web || wants --web-tests; then
  # The browser build: Debian's emscripten, whose JavaScript optimiser needs acorn;
  # Node also serves the page.
  packages+=(emscripten node-acorn nodejs)
  # The browser tests drive Debian's Chromium and Firefox through puppeteer-core from npm.
  wants --web-tests && packages+=(chromium firefox-esr)
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
# No package may stop to ask a question; sudo clears the environment, so the frontend
# goes on its command line.
apt_get=(env DEBIAN_FRONTEND=noninteractive apt-get)
if [[ $(id -u) -ne 0 ]]; then
  if ! command -v sudo >/dev/null; then
    echo "install-deps.sh: neither root nor sudo here; as root, run: apt-get install ${missing[*]}" >&2
    exit 1
  fi
  apt_get=(sudo DEBIAN_FRONTEND=noninteractive apt-get)
fi
"${apt_get[@]}" update -qq
"${apt_get[@]}" install -y -qq --no-install-recommends "${missing[@]}"

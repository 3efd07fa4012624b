#!/usr/bin/env bash
# windows-deps.sh: builds the libraries the Windows build links (SDL2, SDL2_image with
# libwebp and libtiff, libimagequant, GoogleTest) for x86_64-w64-mingw32 from Debian's
# own source packages, as static libraries under a cache directory kept between runs,
# and prints that prefix. zlib comes built, from libz-mingw-w64-dev.
#
# The cache is keyed by the source packages' versions, the compiler's and this
# script's own hash: a run that finds its key built does nothing. The sources come
# through apt-get source with a private sources list and state directory (the
# machine's apt configuration is only read, never changed); apt checks the signed
# index and the files' hashes, dpkg-source checks the files against the .dsc, and
# this script checks each file's SHA-256 against the signed index once more.
#
# Environment: TANGLOO_CACHE_DIR (default ${XDG_CACHE_HOME:-~/.cache}/tangloo),
# TANGLOO_BUILD_JOBS (default: every core), TANGLOO_DEBIAN_MIRROR (default: the
# mirrors and suites of this machine's apt sources, else deb.debian.org).
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${TANGLOO_BUILD_JOBS:-$(nproc)}"
triplet=x86_64-w64-mingw32
toolchain="$repo/packaging/windows/mingw-w64-x86_64.cmake"
cache_root="${TANGLOO_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/tangloo}/windows"

# Source package and the binary package whose candidate version names its version.
sources=(libsdl2:libsdl2-dev libsdl2-image:libsdl2-image-dev libimagequant:libimagequant-dev libwebp:libwebp-dev
         tiff:libtiff-dev)

fail() { echo "windows-deps: $*" >&2; exit 1; }
command -v "$triplet-g++-posix" >/dev/null || fail "no $triplet-g++-posix (scripts/install-deps.sh --windows)"
command -v dpkg-source >/dev/null || fail "no dpkg-source (scripts/install-deps.sh --windows)"
[[ -f /usr/$triplet/lib/libz.a ]] || fail "no zlib for $triplet (scripts/install-deps.sh --windows)"

wanted=()
for entry in "${sources[@]}"; do
  source="${entry%%:*}" binary="${entry#*:}"
  version="$(apt-cache show --no-all-versions "$binary" 2>/dev/null | sed -n 's/^Version: //p' | head -1)"
  [[ -n "$version" ]] || fail "apt knows no $binary: run apt-get update"
  wanted+=("$source=$version")
done
# GoogleTest for the tests, from the source Debian installs with libgtest-dev.
gtest_source=/usr/src/googletest
[[ -f "$gtest_source/CMakeLists.txt" ]] || fail "no $gtest_source (scripts/install-deps.sh --tests)"
gtest_version="$(dpkg-query -W -f='${Version}' googletest 2>/dev/null || echo unknown)"
key="$( { printf '%s\n' "${wanted[@]}" "googletest=$gtest_version"; "$triplet-g++-posix" --version | head -1; cat "$0" "$toolchain"; } \
        | sha256sum | cut -c1-16)"
prefix="$cache_root/$key"
if [[ -f "$prefix/.complete" ]]; then
  echo "$prefix"
  exit 0
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/tangloo-windows-deps.XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$cache_root"

# A private apt: its own sources list (deb-src of every suite this machine installs
# from, signed by Debian's archive key), lists and cache; no lock on the machine's own.
mkdir -p "$work/apt/state/lists/partial" "$work/apt/cache/archives/partial" "$work/src"
: >"$work/apt/sources.list"
if [[ -n "${TANGLOO_DEBIAN_MIRROR:-}" ]]; then
  suite="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
  echo "Types: deb-src
URIs: $TANGLOO_DEBIAN_MIRROR
Suites: $suite $suite-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" >"$work/apt/sources.sources"
else
  for list in /etc/apt/sources.list.d/*.sources; do
    grep -q '^URIs:.*debian' "$list" 2>/dev/null || continue
    sed -e 's/^Types:.*/Types: deb-src/' -e '/^#/d' "$list"
    echo
  done >"$work/apt/sources.sources"
  # The one-line lists too (Debian's installer writes /etc/apt/sources.list so), or the
  # security suite's newer versions are not found.
  for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f "$list" ]] || continue
    sed -n -E 's/^[[:space:]]*deb([[:space:]]+(\[[^]]*\][[:space:]]+)?[^[:space:]]*debian)/deb-src\1/p' "$list"
  done >"$work/apt/sources.list"
  [[ -s "$work/apt/sources.sources" || -s "$work/apt/sources.list" ]] || echo "Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" >"$work/apt/sources.sources"
fi
mkdir -p "$work/apt/sources.d"
mv "$work/apt/sources.sources" "$work/apt/sources.d/debian.sources"
apt_options=(-o "Dir::State=$work/apt/state" -o "Dir::Cache=$work/apt/cache"
             -o "Dir::Etc::SourceList=$work/apt/sources.list" -o "Dir::Etc::SourceParts=$work/apt/sources.d"
             -o Debug::NoLocking=1 -o "APT::Sandbox::User=$(id -un)")
echo "windows-deps: fetching ${wanted[*]}" >&2
apt-get "${apt_options[@]}" -qq update >&2 || fail "apt-get update of the private source list failed"
(cd "$work/src" && apt-get "${apt_options[@]}" -qq source --download-only "${wanted[@]}" >&2) \
  || fail "apt-get source failed"

# Every fetched file once more against the SHA-256 the signed index gives for it.
for item in "${wanted[@]}"; do
  source="${item%%=*}" version="${item#*=}"
  apt-cache "${apt_options[@]}" showsrc "$source" | awk -v version="$version" '
    /^Version: / { this = ($2 == version) }
    this && /^Checksums-Sha256:/ { listing = 1; next }
    listing && /^ / { print $1 "  " $3; next }
    { listing = 0 }' >"$work/$source.sha256"
  [[ -s "$work/$source.sha256" ]] || fail "the index gives no checksums for $source $version"
  (cd "$work/src" && sha256sum --quiet --strict -c "$work/$source.sha256" >&2) || fail "$source $version: checksum mismatch"
done
for dsc in "$work"/src/*.dsc; do
  (cd "$work/src" && dpkg-source --require-strong-checksums --no-copy -x "$dsc" >/dev/null) \
    || fail "dpkg-source rejected $(basename "$dsc")"
done

# Built in place; only a finished build is marked complete.
building="$prefix"
rm -rf "$building"
mkdir -p "$building"
common=(-G "Unix Makefiles" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release
        -DCMAKE_INSTALL_PREFIX="$building" -DTANGLOO_WINDOWS_PREFIX="$building" -DBUILD_SHARED_LIBS=OFF
        -DCMAKE_DISABLE_FIND_PACKAGE_OpenMP=ON -Wno-dev)
build() {  # name, source directory, CMake options...
  local name="$1" dir="$2"
  shift 2
  echo "windows-deps: building $name" >&2
  cmake -S "$dir" -B "$work/build-$name" "${common[@]}" "$@" >"$work/$name.log" 2>&1 \
    && cmake --build "$work/build-$name" -j "$jobs" >>"$work/$name.log" 2>&1 \
    && cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1 \
    || { tail -40 "$work/$name.log" >&2; fail "$name failed to build"; }
}
# SDL2: static, without its test library and HID drivers (no joystick use here).
build SDL2 "$(echo "$work"/src/libsdl2-2.*)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_HIDAPI=OFF \
  -DSDL_CCACHE=OFF
# libwebp's decoder and libtiff (with zlib's Deflate, without the codecs of libraries
# not built here), for SDL2_image's WebP and TIFF.
build libwebp "$(echo "$work"/src/libwebp-*)" -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF \
  -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF \
  -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF -DWEBP_BUILD_LIBWEBPMUX=OFF
build libtiff "$(echo "$work"/src/tiff-*)" -Dtiff-tools=OFF -Dtiff-tests=OFF -Dtiff-contrib=OFF -Dtiff-docs=OFF \
  -Dcxx=OFF -Djpeg=OFF -Dold-jpeg=OFF -Djbig=OFF -Dlerc=OFF -Dlzma=OFF -Dzstd=OFF -Dwebp=OFF -Dlibdeflate=OFF \
  -Dzlib=ON
# SDL2_image: PNG and JPEG through its built-in decoders (no libpng or libjpeg to ship).
build SDL2_image "$(echo "$work"/src/libsdl2-image-2.*)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_BACKEND_WIC=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=ON -DSDL2IMAGE_WEBP=ON
# Its installed configuration still asks for libpng and libjpeg, which stb_image stands
# in for: without the request a program finds it. The static libtiff it asks for needs
# zlib linked after it.
config="$(find "$building" -name SDL2_imageConfig.cmake | head -1)"
[[ -n "$config" ]] || fail "SDL2_image installed no SDL2_imageConfig.cmake"
sed -i -e 's/^\( *\)find_dependency(\(PNG\|JPEG\))/\1# \2 decoded by stb_image: find_dependency(\2)/' "$config"
cat >>"$config" <<'CMAKE'
# Added for the static libtiff: its Deflate comes from zlib.
if(TARGET TIFF::TIFF)
    set_property(TARGET TIFF::TIFF APPEND PROPERTY INTERFACE_LINK_LIBRARIES z)
endif()
CMAKE
build GoogleTest "$gtest_source" -DINSTALL_GTEST=ON -DBUILD_GMOCK=OFF
# libimagequant: its CMake project installs only a DLL on Windows, so its sources are
# compiled here into the static library its pkg-config file names.
echo "windows-deps: building libimagequant" >&2
liq="$(echo "$work"/src/libimagequant-2.*)"
mkdir -p "$work/build-liq" "$building/lib/pkgconfig" "$building/include"
for file in libimagequant blur mediancut mempool nearest pam kmeans; do
  "$triplet-gcc-posix" -std=c99 -O3 -w -DNDEBUG -DUSE_SSE=1 -I"$liq" -c "$liq/$file.c" -o "$work/build-liq/$file.o" &
done
wait_all() { local status=0 pid; for pid in $(jobs -p); do wait "$pid" || status=1; done; return $status; }
wait_all || fail "libimagequant failed to build"
"$triplet-gcc-ar-posix" rcs "$building/lib/libimagequant.a" "$work"/build-liq/*.o
cp "$liq/libimagequant.h" "$building/include/"
cat >"$building/lib/pkgconfig/imagequant.pc" <<PC
prefix=$building
includedir=\${prefix}/include
libdir=\${prefix}/lib

Name: imagequant
Description: libimagequant $(cat "$liq/version.txt"), built for $triplet
Version: $(cat "$liq/version.txt")
Libs: -L\${libdir} -limagequant
Cflags: -I\${includedir}
PC

# The notices that travel with what is linked from them (SDL2's and SDL2_image's are
# installed by their own builds).
notice() { mkdir -p "$building/share/licenses/$1" && cp "$2" "$building/share/licenses/$1/LICENSE.txt"; }
notice libwebp "$(echo "$work"/src/libwebp-*/COPYING)"
notice libtiff "$(echo "$work"/src/tiff-*/LICENSE.md)"
notice libimagequant "$liq/COPYRIGHT"
notice zlib /usr/share/doc/libz-mingw-w64-dev/copyright
printf '%s\n' "${wanted[@]}" >"$prefix/.complete"
echo "$prefix"

#!/usr/bin/env bash
# windows.sh: Tangloo for 64-bit Windows, built and tested on Debian. --build makes the
# libraries (scripts/windows-deps.sh, cached), cross-builds tangloo.exe,
# tangloo-import.exe and the tests with mingw-w64 (the windows preset) and packs
# build/windows/Tangloo-VERSION-win64.zip and Tangloo-VERSION-win64-setup.exe; --test
# runs the tests under wine in a new prefix of their own, then the window and the
# installer (tests/windows/window_and_installer.sh). Both when neither is given.
# TANGLOO_BUILD_JOBS sets the build's and the tests' parallelism (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${TANGLOO_BUILD_JOBS:-$(nproc)}"
build=0 test=0
for option in "$@"; do
  case "$option" in
    --build) build=1 ;;
    --test) test=1 ;;
    *) echo "usage: scripts/windows.sh [--build] [--test]" >&2; exit 2 ;;
  esac
done
[[ $build -eq 0 && $test -eq 0 ]] && build=1 test=1

# The prefix the build (its picture and icon tools) and the tests run in; its
# wineserver, and whatever wine left running in it, ends with this script.
export WINEPREFIX="$PWD/build/windows/wine"
end_wine() { [[ -d "$WINEPREFIX" ]] && wineserver -k 2>/dev/null || true; }
trap end_wine EXIT
step() { printf 'windows: %s (%ds)\n' "$1" "$SECONDS"; }

if [[ $build -eq 1 ]]; then
  step "libraries"
  prefix="$(TANGLOO_BUILD_JOBS="$jobs" ./scripts/windows-deps.sh)"
  step "build"
  cmake --preset windows -DTANGLOO_WINDOWS_PREFIX="$prefix" >/dev/null
  cmake --build --preset windows -j "$jobs"
  step "packages"
  (cd build/windows && rm -f Tangloo-*-win64* && cpack -G "ZIP;NSIS" >cpack.log 2>&1) \
    || { cat build/windows/cpack.log >&2; exit 1; }
  ls build/windows/Tangloo-*-win64*
fi

if [[ $test -eq 1 ]]; then
  [[ -f build/windows/tests/tangloo_tests.exe ]] || { echo "windows: build first (scripts/windows.sh --build)" >&2; exit 1; }
  step "a new wine prefix"
  end_wine
  rm -rf "$WINEPREFIX" "$WINEPREFIX.home"
  packaging/windows/wine-run.sh wineboot --init >/dev/null 2>&1
  step "tests under wine"
  ctest --preset windows -j "$jobs"
  step "the window and the installer"
  tests/windows/window_and_installer.sh
fi
step "done"

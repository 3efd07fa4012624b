#!/usr/bin/env bash
# windows.sh: Tangloo for 64-bit Windows, built and tested on Debian. --build makes the
# libraries (scripts/windows-deps.sh, cached), cross-builds tangloo.exe,
# tangloo-import.exe and the tests with mingw-w64 (the windows preset) and packs
# build/windows/Tangloo-VERSION-win64.zip and Tangloo-VERSION-win64-setup.exe; --suite
# runs the test suite under wine in a new prefix of its own; --window checks the
# window and the installer there (tests/windows/window_and_installer.sh); --test is
# both. All three when nothing is given. TANGLOO_BUILD_JOBS sets the build's and the
# suite's parallelism (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${TANGLOO_BUILD_JOBS:-$(nproc)}"
build=0 suite=0 window=0
for option in "$@"; do
  case "$option" in
    --build) build=1 ;;
    --suite) suite=1 ;;
    --window) window=1 ;;
    --test) suite=1 window=1 ;;
    *) echo "usage: scripts/windows.sh [--build] [--test | --suite] [--window]" >&2; exit 2 ;;
  esac
done
[[ $build -eq 0 && $suite -eq 0 && $window -eq 0 ]] && build=1 suite=1 window=1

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
  # New libraries: a fresh configuration, so nothing found in the old ones stays.
  fresh=()
  if [[ -f build/windows/CMakeCache.txt ]] && ! grep -q "^SDL2_image_DIR:PATH=$prefix/" build/windows/CMakeCache.txt; then
    fresh=(--fresh)
  fi
  cmake --preset windows "${fresh[@]}" -DTANGLOO_WINDOWS_PREFIX="$prefix" >/dev/null
  cmake --build --preset windows -j "$jobs"
  step "packages"
  (cd build/windows && rm -f Tangloo-*-win64* && cpack -G "ZIP;NSIS" >cpack.log 2>&1) \
    || { cat build/windows/cpack.log >&2; exit 1; }
  ls build/windows/Tangloo-*-win64*
fi

new_prefix() {
  step "a new wine prefix"
  end_wine
  rm -rf "$WINEPREFIX" "$WINEPREFIX.home"
  packaging/windows/wine-run.sh wineboot --init >/dev/null 2>&1
}

if [[ $suite -eq 1 ]]; then
  [[ -f build/windows/tests/tangloo_tests.exe ]] || { echo "windows: build first (scripts/windows.sh --build)" >&2; exit 1; }
  new_prefix
  # The suite in one wine process a core (GoogleTest's shards), not one a test as
  # ctest --preset windows runs it: starting a Windows process under wine costs more
  # than most tests take.
  step "tests under wine, $jobs shards"
  shard_status=0
  pids=()
  for ((shard = 0; shard < jobs; ++shard)); do
    (cd build/windows/tests && GTEST_TOTAL_SHARDS="$jobs" GTEST_SHARD_INDEX="$shard" \
       timeout 1500 ../../../packaging/windows/wine-run.sh ./tangloo_tests.exe --gtest_brief=1 \
       >"shard-$shard.log" 2>&1) &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || shard_status=1; done
  # GoogleTest's closing counts of one shard's log: "[  PASSED  ] 50 tests." and so on.
  count() { sed -n "s/^\\[  $1 *\\] \\([0-9][0-9]*\\) tests\\{0,1\\}[.,].*/\\1/p" "$2" | tail -1 | grep . || echo 0; }
  passed=0 failed=0 skipped=0
  for ((shard = 0; shard < jobs; ++shard)); do
    log="build/windows/tests/shard-$shard.log"
    grep -E '^\[  FAILED  \] [A-Za-z]' "$log" | sort -u || true
    passed=$((passed + $(count PASSED "$log")))
    skipped=$((skipped + $(count SKIPPED "$log")))
    failed=$((failed + $(count FAILED "$log")))
  done
  echo "windows: the tests under wine: $passed passed, $failed failed, $skipped skipped"
  [[ $shard_status -eq 0 && $failed -eq 0 ]] || { echo "windows: tests failed (build/windows/tests/shard-*.log)" >&2; exit 1; }
fi

if [[ $window -eq 1 ]]; then
  [[ -f build/windows/tangloo.exe ]] || { echo "windows: build first (scripts/windows.sh --build)" >&2; exit 1; }
  [[ $suite -eq 1 && -d "$WINEPREFIX/drive_c" ]] || new_prefix
  step "the window and the installer"
  tests/windows/window_and_installer.sh
fi
step "done"

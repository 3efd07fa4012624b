#!/usr/bin/env bash
# check-package.sh: builds the Debian package (Debian's layout for games: the binary in
# /usr/games, the game files in /usr/share/games/tangloo) and checks it as a player's
# machine would meet it: the installed and unpacked trees run the game headless and
# find their game files, the desktop entry, software-centre description, manual page
# and package pass their validators, `uninstall` removes what `install` wrote, and apt
# can resolve the package's dependencies.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh --package
jobs="${TANGLOO_BUILD_JOBS:-8}"
cmake --preset package >/dev/null
cmake --build --preset package -j "$jobs" --target tangloo game_files icons manual_page changelog
build=build/package
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "check-package: $*" >&2; failures=$((failures + 1)); }

# Runs the game at $1 headless with a fresh player's data directory: it must show the
# main menu and give the player's game directory the manual and the sample pictures.
check_runs() {
  local executable="$1" home="$scratch/home-$2"
  mkdir -p "$home"
  printf 'idle\nscreen %s\n' "$home/screen.txt" >"$home/script"
  if ! HOME="$home" XDG_DATA_HOME="$home/data" "$executable" --headless --script "$home/script" 2>"$home/errors"; then
    fail "$2: $executable failed: $(cat "$home/errors")"
    return
  fi
  grep -q "Tangloo Main Menu" "$home/screen.txt" || fail "$2: no main menu on the screen"
  [[ -f "$home/data/tangloo/GAMEDOCS.DOC" ]] || fail "$2: the game directory did not get the manual"
  [[ -f "$home/data/tangloo/PICTURES/FRACT256.GIF" ]] || fail "$2: the game directory did not get the pictures"
  [[ ! -s "$home/errors" ]] || fail "$2: notes at start-up: $(cat "$home/errors")"
}

# The validators of the field on a tree laid out under /usr.
check_tree() {
  local usr="$1"
  desktop-file-validate "$usr"/share/applications/*.desktop || fail "desktop entry"
  appstreamcli validate --no-net --explain "$usr"/share/metainfo/*.metainfo.xml || fail "metainfo"
  local warnings
  warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$usr/share/man/man6/tangloo.6.gz" 2>&1 >/dev/null)"
  [[ -z "$warnings" ]] || fail "manual page: $warnings"
  for size in 16 22 24 32 48 64 128 256; do
    [[ -s "$usr/share/icons/hicolor/${size}x${size}/apps/tangloo.png" ]] || fail "no ${size}x${size} icon"
  done
}

# cmake --install into a scratch root, and uninstall from it.
DESTDIR="$scratch/installed" cmake --install "$build" >/dev/null
check_runs "$scratch/installed/usr/games/tangloo" installed
check_tree "$scratch/installed/usr"
DESTDIR="$scratch/installed" cmake --build "$build" --target uninstall >/dev/null
left="$(find "$scratch/installed" -type f)"
[[ -z "$left" ]] || fail "uninstall left: $left"

# The package: lintian, apt's view of its dependencies, and its unpacked tree.
(cd "$build" && cpack -G DEB >/dev/null)
package="$(ls "$build"/tangloo_*.deb)"
lintian --fail-on error,warning "$package" 2> >(grep -v "running with root privileges" >&2) || fail "lintian"
if [[ $(id -u) -eq 0 ]]; then
  apt-get install --simulate -qq "./$package" >/dev/null || fail "apt cannot install $package"
fi
dpkg-deb -x "$package" "$scratch/unpacked"
check_runs "$scratch/unpacked/usr/games/tangloo" unpacked
check_tree "$scratch/unpacked/usr"

if [[ $failures -ne 0 ]]; then
  echo "check-package: $failures failed" >&2
  exit 1
fi
echo "check-package: $package passed"

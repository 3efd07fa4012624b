#!/usr/bin/env bash
# window_and_installer.sh: the Windows build as a player meets it, under wine on an X
# server of its own (Xvfb). tangloo.exe opens its window on the main menu, exactly the
# headless host's picture; a key moves the menu's choice as it does headless; the quit
# writes HISCORES into the player's Saved Games and the settings into the roaming
# application data. Then the installer installs silently (/S), the game starts from
# its Start-menu entry and quits, and the uninstaller takes the program away and
# leaves the player's files. Run by scripts/windows.sh --test, in its wine prefix.
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
build="$repo/build/windows"
wine="$repo/packaging/windows/wine-run.sh"
: "${WINEPREFIX:?set by scripts/windows.sh}"
for tool in Xvfb xdotool xwd convert compare; do
  command -v "$tool" >/dev/null || { echo "window_and_installer: needs $tool (scripts/install-deps.sh --tests)" >&2; exit 1; }
done
scratch="$(mktemp -d "${TMPDIR:-/tmp}/tangloo-wine-window.XXXXXX")"
xvfb=""
finish() {
  wineserver -k 2>/dev/null || true  # before its display goes
  [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null
  rm -rf "$scratch"
}
trap finish EXIT
fail() { echo "window_and_installer: $*" >&2; exit 1; }
passed=0
pass() { echo "  ok: $*"; passed=$((passed + 1)); }

# A wineserver still running from before this display started would keep its
# display-less desktop: this prefix's programs start afresh.
wineserver -k 2>/dev/null || true
# Wine is slow to start a program the first time: every wait below is generous.
export SDL_AUDIODRIVER=dummy
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [[ -s "$scratch/display" ]] && break; sleep 0.1; done
[[ -s "$scratch/display" ]] || fail "Xvfb did not start: $(cat "$scratch/xvfb.log")"
export DISPLAY=":$(cat "$scratch/display")"

# Waits up to $2 seconds for a visible window named Tangloo; whether one came.
window_appears() {
  local limit="$1"
  for _ in $(seq "$((limit * 5))"); do
    xdotool search --onlyvisible --name '^Tangloo$' >/dev/null 2>&1 && return 0
    sleep 0.2
  done
  return 1
}
keys() { xdotool search --onlyvisible --name '^Tangloo$' windowfocus --sync key "$@" >/dev/null 2>&1 || true; }
# The window's picture (its 640 x 400 screen in the middle of 640 x 480) equals the
# headless shot $1 within $2 seconds.
shows() {
  local expected="$1" limit="$2"
  for _ in $(seq "$((limit * 2))"); do
    if xwd -silent -name Tangloo 2>/dev/null | convert xwd:- -crop 640x400+0+40 +repage "$scratch/window.png" 2>/dev/null &&
       [[ "$(compare -metric AE "$scratch/window.png" "$expected" null: 2>&1)" == "0" ]]; then
      return 0
    fi
    sleep 0.5
  done
  return 1
}
# Waits up to $1 seconds for no tangloo.exe to run in the prefix.
game_ended() {
  for _ in $(seq "$(($1 * 5))"); do
    pgrep -f 'tangloo\.exe' >/dev/null || return 0
    sleep 0.2
  done
  return 1
}

profile="$WINEPREFIX/drive_c/users/$(id -un)"
[[ -d "$profile" ]] || fail "no profile $profile in the prefix"
games="$profile/Saved Games/Tangloo"
settings="$profile/AppData/Roaming/Tangloo/settings.ini"
rm -rf "$games" "$(dirname "$settings")"

echo "window_and_installer: the window (display $DISPLAY)"
# The headless host's pictures of the same screens, as references.
mkdir -p "$scratch/reference"
printf 'wait 60\nidle\nshot menu.png\nkey j\nidle\nshot jigsaw.png\n' >"$scratch/reference/script.txt"
(cd "$scratch/reference" && "$wine" "$build/tangloo.exe" --headless --script script.txt --dir . --no-mouse \
   >headless.log 2>&1) || fail "the headless reference run failed: $(cat "$scratch/reference/headless.log")"

(cd "$scratch" && exec "$wine" "$build/tangloo.exe" --no-mouse --aspect square --scale 1 --window-size 640x480 \
   >"$scratch/window.log" 2>&1) &
window_appears 120 || fail "no window in 120 s: $(cat "$scratch/window.log")"
pass "the window opens"
shows "$scratch/reference/menu.png" 60 || fail "the window does not show the main menu"
pass "the main menu shows, pixel for pixel"
keys j
shows "$scratch/reference/jigsaw.png" 30 || fail "J did not choose the Jigsaw's entry"
pass "a key chooses"
for _ in $(seq 20); do
  keys q q y
  game_ended 3 && break
done
game_ended 30 || fail "Q, Q, Y did not end the game"
[[ -s "$games/HISCORES" ]] || fail "no HISCORES in $games"
[[ -s "$games/GAMEDOCS.DOC" && -d "$games/PICTURES" ]] || fail "the game directory got no manual or pictures"
[[ -s "$settings" ]] || fail "no settings file $settings"
pass "quit wrote HISCORES into Saved Games\\Tangloo, the settings into AppData\\Roaming\\Tangloo"

echo "window_and_installer: the installer"
setup="$(ls "$build"/Tangloo-*-win64-setup.exe 2>/dev/null | head -1)"
[[ -n "$setup" ]] || fail "no installer in $build (scripts/windows.sh --build)"
installed="$WINEPREFIX/drive_c/Program Files/Tangloo"
rm -rf "$installed"
timeout 300 "$wine" "$setup" /S || fail "the installer failed"
for file in tangloo.exe tangloo-import.exe Uninstall.exe game/GAMEDOCS.DOC game/PICTURES/FRACT256.GIF doc/LICENSE \
            doc/GPL-2 doc/GPL-3 doc/LICENSE-SDL2.txt; do
  [[ -e "$installed/$file" ]] || fail "the installer left out $file"
done
shortcut="$(find "$WINEPREFIX/drive_c" -path '*Start Menu/Programs/Tangloo/Tangloo.lnk' 2>/dev/null | head -1)"
[[ -n "$shortcut" ]] || fail "no Start menu entry"
pass "installed silently, with its Start menu entry"
start_menu_path="C:${shortcut#"$WINEPREFIX/drive_c"}"
(cd "$scratch" && exec "$wine" start /unix "$shortcut" >"$scratch/installed.log" 2>&1) &
window_appears 120 || fail "the installed game opened no window: $(cat "$scratch/installed.log")"
for _ in $(seq 20); do
  keys q q y
  game_ended 3 && break
done
game_ended 30 || fail "the installed game did not quit"
pass "the installed game starts from the Start menu (${start_menu_path//\//\\}) and quits"
timeout 300 "$wine" "C:\\Program Files\\Tangloo\\Uninstall.exe" /S || fail "the uninstaller failed"
# The uninstaller goes on from a copy of itself after its first process has ended.
start_menu_entries() { find "$WINEPREFIX/drive_c" -path '*Start Menu/Programs/Tangloo*' 2>/dev/null; }
for _ in $(seq 600); do
  [[ ! -e "$installed/tangloo.exe" && -z "$(start_menu_entries)" ]] && break
  sleep 0.2
done
[[ ! -e "$installed/tangloo.exe" ]] || fail "the uninstaller left tangloo.exe"
[[ -z "$(start_menu_entries)" ]] || fail "the Start menu entry stayed"
[[ -s "$games/HISCORES" ]] || fail "the uninstaller took the player's scores"
pass "the uninstaller removes the program and its entry and keeps the player's files"
echo "window_and_installer: all $passed checks passed"

#!/usr/bin/env bash
# wine-run.sh: runs a Windows program of the build under wine, in the prefix WINEPREFIX
# names (the windows preset's own, never the user's ~/.wine), quietly, and without the
# prompts to install Mono or Gecko that a new prefix would otherwise show. Wine links
# the prefix's Documents, Pictures and Music to folders of HOME: here HOME is a folder
# inside the prefix, so nothing a program saves there reaches the real home directory.
set -euo pipefail
[[ -n "${WINEPREFIX:-}" ]] || { echo "wine-run.sh: WINEPREFIX is not set (use the windows presets)" >&2; exit 2; }
export HOME="$WINEPREFIX.home"
mkdir -p "$HOME"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
exec wine "$@"

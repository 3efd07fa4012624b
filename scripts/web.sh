#!/usr/bin/env bash
# web.sh: builds Tangloo for the browser (WebAssembly, Debian's emscripten) and
# serves the page on 127.0.0.1, or runs the browser tests in headless Chromium and Firefox.
#   ./scripts/web.sh [--port N]   build, then serve at http://127.0.0.1:N/ (default 8000)
#   ./scripts/web.sh --build      build only: the page is in build/web/site
#   ./scripts/web.sh --test       build, then drive the page in headless Chromium and Firefox
set -euo pipefail
cd "$(dirname "$0")/.."
mode=serve
port=8000
while [[ $# -gt 0 ]]; do
  case "$1" in
    --test) mode=test ;;
    --build) mode=build ;;
    --port)
      [[ $# -ge 2 && "$2" =~ ^[0-9]+$ ]] || { echo "web.sh: --port needs a number" >&2; exit 2; }
      port="$2"
      shift ;;
    *) echo "web.sh: unknown argument '$1' (--port N, --build, --test)" >&2; exit 2 ;;
  esac
  shift
done
jobs="${TANGLOO_BUILD_JOBS:-$(nproc)}"

if [[ $mode == test ]]; then ./scripts/install-deps.sh --web-tests; else ./scripts/install-deps.sh --web; fi
# The manual, the sample pictures and the icons the page starts with come from the native build.
cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs" --target game_files icons
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"

case $mode in
  build) echo "The page is in build/web/site: serve that folder with any static file server." ;;
  serve) exec node hosts/web/serve.mjs build/web/site "$port" ;;
  test)
    # The checks compare the page with the native headless host.
    cmake --build --preset default -j "$jobs" --target tangloo
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
    exec node tests/web/browser_test.mjs --site build/web/site --native build/default/tangloo ;;
esac

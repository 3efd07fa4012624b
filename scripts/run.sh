#!/usr/bin/env bash
# run.sh: builds Tangloo and starts it in a window (headless where no display is).
# Extra arguments go to tangloo, e.g. ./scripts/run.sh E   (force the EGA adapter).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"
exec ./build/default/tangloo "$@"

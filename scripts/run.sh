#!/usr/bin/env bash
# run.sh: builds Tangloo and starts it in a window (headless where no display is).
# Extra arguments go to tangloo, e.g. ./scripts/run.sh E   (force the EGA adapter).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset default >/dev/null
# Only the game: the tests and benchmarks need packages of their own (test.sh).
cmake --build --preset default -j "$(nproc)" --target tangloo
exec ./build/default/tangloo "$@"

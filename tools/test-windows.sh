#!/usr/bin/env bash
# Runs the Windows build's tests under Wine (CTest in BUILD_DIR): the unit
# tests, the game on Xvfb and its zip. Wine's server is ended afterwards, so
# nothing of Wine stays behind.
# Usage: tools/test-windows.sh BUILD_DIR
set -euo pipefail
. "$(dirname "$0")/wine-env.sh"
trap wine_end_server EXIT
# Hundreds of test programs start one after another: one server for them all.
# (Asked for while a server runs, a second one would wait for the first to end.)
wine_end_server
wine_keep_server 30
wine_start_services
cd "${1:-build-windows}"
ctest --output-on-failure -j "${JOBS:-$(nproc)}"

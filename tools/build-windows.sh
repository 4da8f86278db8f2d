#!/usr/bin/env bash
# Builds the game for 64-bit Windows into BUILD_DIR: the same sources as the
# desktop game, cross-compiled with Debian's MinGW-w64 against the static
# libraries tools/build-windows-deps.sh makes, packed as
# BUILD_DIR/zevlon2-<version>-win64.zip. Build-time tools and tests run
# under Wine.
# Usage: tools/build-windows.sh [BUILD_DIR [TARGET...]]   (default build-windows
# windows_zip; unit_tests and score_saver are the tests' programs, e2e_tools
# the X tools, built for this machine, that its end-to-end tests use)
set -euo pipefail

tools=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$tools")
build=${1:-build-windows}
shift || true
targets=("${@:-windows_zip}")
. "$tools/wine-env.sh"

libs=$("$tools/build-windows-deps.sh")
wine_prepare_prefix

# A build folder set up against other libraries starts afresh: CMake keeps the
# paths it once found for them.
mkdir -p "$build"
if [ "$(cat "$build/windows-libs" 2>/dev/null)" != "$libs" ]; then
  rm -f "$build/CMakeCache.txt"
  echo "$libs" > "$build/windows-libs"
fi

cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/windows/mingw-w64-toolchain.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DZEVLON_WINDOWS_LIBS="$libs" -DZEVLON_BENCH=OFF \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$tools/wine-run.sh"
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target "${targets[@]}"
if [[ " ${targets[*]} " == *" windows_zip "* ]]; then
  echo "windows: the game is in $(cd "$build" && pwd)/zevlon2-$(sed -nE 's/^project\(zevlon2 VERSION ([0-9.]+).*/\1/p' "$root/CMakeLists.txt")-win64.zip"
fi

#!/usr/bin/env bash
# Builds the game as a web page into BUILD_DIR/page (index.html, zevlon2.js,
# zevlon2.wasm, sw.js, the manifest and icons): the same sources as the
# desktop game, compiled to WebAssembly with Debian's Emscripten against the
# libraries tools/build-web-deps.sh makes.
# Usage: tools/build-web.sh [BUILD_DIR [TARGET...]]   (default build-web zevlon2;
# the target web_zip packs the page into BUILD_DIR/zevlon2-web-<version>.zip)
set -euo pipefail

tools=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$tools")
build=${1:-build-web}
shift || true
targets=("${@:-zevlon2}")
. "$tools/web-env.sh"

libs=$("$tools/build-web-deps.sh")
web_prepare_em_cache

# A build folder set up against other web libraries starts afresh: CMake
# keeps the paths it once found for them (FreeType's among them).
mkdir -p "$build"
if [ "$(cat "$build/web-libs" 2>/dev/null)" != "$libs" ]; then
  rm -f "$build/CMakeCache.txt"
  echo "$libs" > "$build/web-libs"
fi

# The emulator runs the build-time tools (embed_assets) under node; the flags
# Emscripten adds to it are refused by current node versions.
emcmake cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZEVLON_WEB_LIBS="$libs" -DBUILD_TESTING=OFF \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)"
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target "${targets[@]}"
echo "web: the page is in $(cd "$build/page" && pwd)"
if [[ " ${targets[*]} " == *" web_zip "* ]]; then
  echo "web: the zip for game portals is in $(cd "$build" && pwd)"
fi

#!/usr/bin/env bash
# Builds the page and the minimal page (bench/web/minimal_page.cpp), serves
# them on this machine and prints one table: Lighthouse's performance and total
# blocking time in its mobile and desktop presets, the first frame of the game
# against the minimal page's, the longest main-thread task of the start-up,
# the page's size as built and compressed, and frames while playing
# (bench/web/measure_web.mjs). Lighthouse and puppeteer-core come from npm,
# pinned by package-lock.json; the browser is Debian's Chromium (CHROME_PATH).
# Usage: bench/web/measure-web.sh [BUILD_DIR] [--runs N] [--lighthouse-runs N] [--traces N] [--play-seconds S]
#        (make measure-web; about ten minutes, best on an otherwise idle machine)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-build-web}
shift || true

JOBS=${JOBS:-2} "$root/tools/build-web.sh" "$build" zevlon2 minimal_page

# The tool and the packages it needs live in the build folder, where node
# finds them beside it; they are installed again only when the lock changes.
tool=$build/measure-web
mkdir -p "$tool"
cp "$here/measure_web.mjs" "$root/tests/browser/static_server.mjs" "$root/tests/browser/puppeteer_browser.mjs" "$tool/"
if ! cmp -s "$here/package-lock.json" "$tool/package-lock.json" || [ ! -d "$tool/node_modules" ]; then
  cp "$here/package.json" "$here/package-lock.json" "$tool/"
  npm ci --no-audit --no-fund --prefix "$tool"
fi
CHROME_PATH=${CHROME_PATH:-/usr/bin/chromium} node "$tool/measure_web.mjs" "$build/page" "$build/minimal-page" "$@"

#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test.
# Only missing packages are installed; sudo is used when not root.
set -euo pipefail

packages=(
  g++ make cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libx11-dev xvfb xdotool x11-utils x11-xserver-utils imagemagick
  zlib1g-dev
  dpkg-dev file desktop-file-utils appstream lintian man-db
  # The web build and its tests in a browser (dpkg-dev above unpacks the
  # library sources the web build compiles).
  emscripten chromium python3
  # The page's precompressed copies (.br beside .gz, which gzip makes) for
  # hosts that send them as they are (web/precompress.cmake).
  brotli
  # The same page in Firefox (driven over WebDriver BiDi) and in WebKit: its
  # WebDriver and the MiniBrowser it drives, which the WebKitGTK library
  # package installs.
  firefox-esr webkit2gtk-driver libwebkit2gtk-4.1-0
  # The Windows build: the MinGW-w64 cross compiler (its posix threading
  # variant, for std::thread), windres among its tools, and Wine to run the
  # Windows game and its tests here.
  g++-mingw-w64-x86-64-posix mingw-w64-tools wine
  # The Czech keyboard layout the Windows game's tests type its letters with.
  x11-xkb-utils
  # Loads the machine, to try the end-to-end and browser tests on a busy one.
  stress-ng
)
# Node.js and npm drive the browser tests (puppeteer-core wants Node.js 18 or
# later; these machines have 20); Debian's are installed only where none is.
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "Missing packages: ${missing[*]}" >&2
    echo "Run this script as root (or install sudo) to install them." >&2
    exit 1
  fi
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
# Another install running at the same time (a second build, the system's own
# updates) holds dpkg's lock: wait for it rather than fail.
wait_lock=(-o DPkg::Lock::Timeout=900)
# A CI machine is set up once and thrown away: there dpkg unpacks without
# syncing every file to disk, which takes minutes off a bare machine's
# several hundred packages.
unpack=()
[ "${CI:-}" = true ] && unpack=(-o Dpkg::Options::=--force-unsafe-io)
$sudo apt-get "${wait_lock[@]}" update -q
$sudo apt-get "${wait_lock[@]}" "${unpack[@]}" install -y -q --no-install-recommends "${missing[@]}"

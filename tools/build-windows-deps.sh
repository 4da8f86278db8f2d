#!/usr/bin/env bash
# Builds SDL2, FreeType, SDL2_ttf and SDL2_mixer as static 64-bit Windows
# libraries with MinGW-w64, from Debian's source packages of the same versions
# the desktop build links against (as tools/build-web-deps.sh does for the
# page).
#
# The result goes to a cache folder named after the versions; a second run
# with the same versions only prints its path.
#
# Prints the install prefix (include/, lib/) on stdout; everything else goes
# to stderr. Needs the packages listed in tools/install-deps.sh.
set -euo pipefail

log() { echo "build-windows-deps: $*" >&2; }

tools_dir=$(cd "$(dirname "$0")" && pwd)
. "$tools_dir/debian-sources.sh"
cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/zevlon2-windows"
toolchain="$(dirname "$tools_dir")/windows/mingw-w64-toolchain.cmake"

desktop_library_versions
gcc_version=$(x86_64-w64-mingw32-gcc-posix -dumpversion)

# Bump when the way the libraries are configured changes.
recipe=1
dest=$(library_cache_folder "$cache_root" "mingw$gcc_version" "$recipe")
prefix="$dest/prefix"

if [ -f "$dest/complete" ]; then
  echo "$prefix"
  exit 0
fi

log "building the Windows libraries into $dest (takes several minutes, once)"
started=$(date +%s)
rm -rf "$dest"
mkdir -p "$dest/src" "$dest/build"
fetch_desktop_library_sources "$dest/src"

jobs=${JOBS:-$(nproc)}
common=(
  -DCMAKE_TOOLCHAIN_FILE="$toolchain"
  -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_PREFIX_PATH="$prefix"
  -DCMAKE_FIND_ROOT_PATH="$prefix"
  -DBUILD_SHARED_LIBS=OFF
  -Wno-dev
)
build() { # name, cmake options...
  local name=$1; shift
  log "configuring $name"
  cmake "$@" -S "$(debian_source_tree "$dest/src" "$name")" -B "$dest/build/$name" "${common[@]}" >&2
  log "building $name"
  cmake --build "$dest/build/$name" -j "$jobs" >&2
  cmake --install "$dest/build/$name" >&2
}

# SDL's configure runs some 180 test compilations; their answers for this
# exact SDL and compiler are kept in the project.
sdl_checks="$tools_dir/windows-deps/sdl2-${want[libsdl2]%%+*}-mingw-$gcc_version.cmake"
seed=()
[ -f "$sdl_checks" ] && seed=(-C "$sdl_checks")

# The game uses SDL's video (and its renderers), events, timers and audio;
# joysticks, haptics, sensors and HID devices would only make it larger and
# the build longer. The dummy video and audio drivers stay: the tests run on them.
build libsdl2 "${seed[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_HIDAPI=OFF

build freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

build libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DSDL2TTF_INSTALL=ON

# The game plays WAV only: every other codec is off, so no further library.
build libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_INSTALL=ON \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON

# The licences go into the game's zip.
mkdir -p "$prefix/licenses"
cp "$(debian_source_tree "$dest/src" libsdl2)/LICENSE.txt" "$prefix/licenses/SDL2-LICENSE.txt"
cp "$(debian_source_tree "$dest/src" freetype)/docs/FTL.TXT" "$prefix/licenses/FreeType-FTL.txt"
cp "$(debian_source_tree "$dest/src" libsdl2-ttf)/LICENSE.txt" "$prefix/licenses/SDL2_ttf-LICENSE.txt"
cp "$(debian_source_tree "$dest/src" libsdl2-mixer)/LICENSE.txt" "$prefix/licenses/SDL2_mixer-LICENSE.txt"

rm -rf "$dest/build" "$dest/src"
touch "$dest/complete"
log "done in $(( $(date +%s) - started )) s"
echo "$prefix"

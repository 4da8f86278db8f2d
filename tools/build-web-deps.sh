#!/usr/bin/env bash
# Builds SDL2, FreeType, SDL2_ttf and SDL2_mixer as static WebAssembly
# libraries for the browser build, from Debian's source packages of the same
# versions the desktop build links against.
#
# Emscripten's own ports download from the internet, so they are not used.
# The result goes to a cache folder named after the versions; a second run
# with the same versions only prints its path.
#
# Prints the install prefix (include/, lib/) on stdout; everything else goes
# to stderr. Needs the packages listed in tools/install-deps.sh.
set -euo pipefail

log() { echo "build-web-deps: $*" >&2; }

. "$(dirname "$0")/web-env.sh"
cache_root=$web_cache_root

# Versions of the desktop libraries: the wasm libraries are built from the
# same Debian sources.
. "$(dirname "$0")/debian-sources.sh"
desktop_library_versions

# Bump when the way the libraries are configured changes.
recipe=7
dest=$(library_cache_folder "$cache_root" "em$em_version" "$recipe")
prefix="$dest/prefix"

if [ -f "$dest/complete" ]; then
  echo "$prefix"
  exit 0
fi

log "building the web libraries into $dest (takes several minutes, once)"
started=$(date +%s)

web_prepare_em_cache

rm -rf "$dest"
mkdir -p "$dest/src" "$dest/build"

fetch_desktop_library_sources "$dest/src"
source_tree() { debian_source_tree "$dest/src" "$1"; }

jobs=${JOBS:-$(nproc)}
common=(
  -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_PREFIX_PATH="$prefix"
  -DCMAKE_FIND_ROOT_PATH="$prefix"
  -DBUILD_SHARED_LIBS=OFF
  -Wno-dev
)
build() { # name, cmake options (which may override the common ones)...
  local name=$1; shift
  log "configuring $name"
  emcmake cmake "${common[@]}" "$@" -S "$(source_tree "$name")" -B "$dest/build/$name" >&2
  log "building $name"
  cmake --build "$dest/build/$name" -j "$jobs" >&2
  cmake --install "$dest/build/$name" >&2
}

# SDL's configure runs some 160 test compilations, each a slow Emscripten link;
# their answers for this exact SDL and Emscripten are kept in the project.
tools_dir=$(cd "$(dirname "$0")" && pwd)
sdl_checks="$tools_dir/web-deps/sdl2-${want[libsdl2]%%+*}-emscripten-$em_version.cmake"
seed=()
[ -f "$sdl_checks" ] && seed=(-C "$sdl_checks")

# The game uses SDL's video, events, timers and audio; joysticks, haptics,
# sensors, power, locale and URL opening, the renderers and the dummy
# drivers would only make the page larger. So would the C library's iconv,
# whose tables of Asian code pages weigh hundreds of kilobytes: SDL's own
# converts between the UTF and Latin-1 forms, all SDL ever asks of it. The
# game shows its picture through the window's surface (a 2D canvas), never
# through OpenGL: without SDL's OpenGL ES the page also leaves out
# Emscripten's WebGL and EGL JavaScript. And the page is built "lean and
# mean": without SDL's YUV conversions (the game draws no video frames) and
# without its specialised blitters and run-length encoded surfaces, a fifth
# of the program's code. The game converts its pictures and draws its frames
# itself; all it asks of SDL's surfaces is reading a BMP, copying text drawn
# in 32 bits and turning a 24-bit picture's bytes round, which SDL's generic
# copy and conversion still do, to the same pixels.
build libsdl2 "${seed[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_HIDAPI=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF \
  -DSDL_MISC=OFF -DSDL_RENDER=OFF -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=OFF -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF \
  -DSDL_SYSTEM_ICONV=OFF -DCMAKE_C_FLAGS=-DSDL_LEAN_AND_MEAN=1 -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF

# Only the modules TrueType faces need (web-deps/freetype-modules.h): the
# drivers of other font formats would only make the page larger.
cp "$tools_dir/web-deps/freetype-modules.h" "$(source_tree freetype)/include/freetype/config/ftmodule.h"
# And only the features the game's two faces (assets/web) use: FreeType's
# options for compressed font files, Mac resource forks, glyph names,
# embedded bitmaps, colour and SVG glyphs, font variations and the character
# maps other than format 4 are switched off (web-deps/freetype-options.sed).
# The hinting, the autofitter and the rasterisers stay as they are, so the
# glyphs come out in the same pixels.
sed -i -E -f "$tools_dir/web-deps/freetype-options.sed" "$(source_tree freetype)/include/freetype/config/ftoption.h"
# FreeType, SDL_ttf and SDL_mixer are built for size: their code is a good
# part of the page's wasm, and the whole page waits for the wasm to arrive
# before its first frame. The game keeps the texts it has drawn and mixes
# two short sounds, so their speed hardly counts. (SDL stays built for speed:
# it copies every frame.)
build freetype -DCMAKE_BUILD_TYPE=MinSizeRel -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

build libsdl2-ttf -DCMAKE_BUILD_TYPE=MinSizeRel -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DSDL2TTF_INSTALL=ON

# The game plays WAV only: every other codec is off, so no further library.
build libsdl2-mixer -DCMAKE_BUILD_TYPE=MinSizeRel -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_INSTALL=ON \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON

rm -rf "$dest/build" "$dest/src"
touch "$dest/complete"
log "done in $(( $(date +%s) - started )) s"
echo "$prefix"

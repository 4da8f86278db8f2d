# Sourced by the web build scripts: Debian's Emscripten, set up to build here.
#
# The packaged cache of Emscripten's system libraries is read-only; libraries
# it builds on demand go to a writable copy under the user's cache folder.
# Where a node other than Debian's comes first on the PATH, Emscripten's tools
# find their JavaScript modules through NODE_PATH.
web_cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/zevlon2-web"
em_version=$(tr -d '"' < /usr/share/emscripten/emscripten-version.txt 2>/dev/null || echo unknown)
export EM_CACHE="$web_cache_root/emcache-$em_version"
# Emscripten takes the variable's text as the setting: only an empty one is false.
export EM_FROZEN_CACHE=
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

# Makes the writable copy of Emscripten's cache once.
web_prepare_em_cache() {
  [ -d "$EM_CACHE/sysroot" ] && return 0
  echo "web: making a writable copy of Emscripten's cache" >&2
  mkdir -p "$web_cache_root"
  rm -rf "$EM_CACHE.tmp"
  cp -a /usr/share/emscripten/cache "$EM_CACHE.tmp"
  rm -f "$EM_CACHE.tmp/cache.lock"
  mv "$EM_CACHE.tmp" "$EM_CACHE"
}

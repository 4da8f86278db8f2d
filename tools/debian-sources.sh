# Sourced by the library build scripts (web, Windows): fetches Debian source
# packages with apt-get source.
#
# apt-get source needs deb-src entries. They are derived from the machine's
# own apt sources (same mirrors, suites and keys) into a private folder, so
# neither the system's apt configuration nor its package lists are touched.

# The source version of an installed package, empty when it is not installed.
debian_source_version() {
  dpkg-query -W -f='${source:Version}' "$1" 2>/dev/null || true
}

# The source versions of the desktop's SDL libraries, into the array want:
# the other platforms' libraries are built from the same Debian sources.
# Fails, naming it, where one of them is not installed.
desktop_library_versions() {
  declare -gA want=(
    [libsdl2]=$(debian_source_version libsdl2-dev)
    [freetype]=$(debian_source_version libfreetype-dev)
    [libsdl2-ttf]=$(debian_source_version libsdl2-ttf-dev)
    [libsdl2-mixer]=$(debian_source_version libsdl2-mixer-dev)
  )
  local p
  for p in "${!want[@]}"; do
    [ -n "${want[$p]}" ] || { log "the desktop package for $p is not installed (run tools/install-deps.sh)"; return 1; }
  done
}

# The sources of those versions, unpacked under DEST (fetch_debian_sources).
fetch_desktop_library_sources() {
  fetch_debian_sources "$1" libsdl2="${want[libsdl2]}" freetype="${want[freetype]}" \
    libsdl2-ttf="${want[libsdl2-ttf]}" libsdl2-mixer="${want[libsdl2-mixer]}"
}

# library_cache_folder ROOT COMPILER RECIPE: where the libraries of these
# versions, built with COMPILER (its name and version) by RECIPE, are kept.
library_cache_folder() {
  local key="$2-sdl2_${want[libsdl2]}-ft_${want[freetype]}-ttf_${want[libsdl2-ttf]}-mixer_${want[libsdl2-mixer]}-r$3"
  echo "$1/${key//[^A-Za-z0-9._+-]/_}"
}

# fetch_debian_sources DEST PACKAGE=VERSION...: each package's unpacked source
# tree in DEST/PACKAGE/<tree>.
fetch_debian_sources() {
  local dest=$1 apt_dir f spec
  shift
  apt_dir=$(mktemp -d)
  mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  : > "$apt_dir/sources.list"
  shopt -s nullglob
  for f in /etc/apt/sources.list.d/*.sources; do
    sed -E 's/^Types:.*/Types: deb-src/' "$f" > "$apt_dir/parts/$(basename "$f")"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -nE 's/^[[:space:]]*deb[[:space:]]+/deb-src /p' "$f" >> "$apt_dir/sources.list"
  done
  shopt -u nullglob
  local apt_opts=(
    -o "Dir::Etc::SourceList=$apt_dir/sources.list"
    -o "Dir::Etc::SourceParts=$apt_dir/parts"
    -o "Dir::State::Lists=$apt_dir/lists"
    -o "Dir::Cache=$apt_dir/cache"
    -o "APT::Sandbox::User=$(id -un)"
    -o "Debug::NoLocking=1"
  )
  echo "reading the source package lists" >&2
  if ! apt-get "${apt_opts[@]}" -q update >&2; then rm -rf "$apt_dir"; return 1; fi
  for spec in "$@"; do
    echo "fetching the source of ${spec%%=*} ${spec#*=}" >&2
    mkdir -p "$dest/${spec%%=*}"
    if ! (cd "$dest/${spec%%=*}" && apt-get "${apt_opts[@]}" -q source "$spec" >&2); then
      rm -rf "$apt_dir"
      return 1
    fi
  done
  rm -rf "$apt_dir"
}

# The unpacked source tree of a package fetched into DEST.
debian_source_tree() {
  find "$1/$2" -mindepth 1 -maxdepth 1 -type d | head -n1
}

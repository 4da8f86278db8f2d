# Sourced by the Windows build's scripts and tests: Wine set up to run the
# Windows game and its tests on this machine, in a Wine prefix of the
# project's own (under the user's cache folder, made once), quiet, without
# offering to install Mono or Gecko, which the game never uses.
export WINEPREFIX="${ZEVLON_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/zevlon2-windows/wine-prefix}"
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

# Makes the prefix where it is missing (some 15 s, once).
wine_prepare_prefix() {
  [ -f "$WINEPREFIX/system.reg" ] && return 0
  echo "wine: making the Wine prefix $WINEPREFIX (once)" >&2
  mkdir -p "$(dirname "$WINEPREFIX")"
  wine wineboot --init >/dev/null 2>&1
  wineserver -w
}

# Starts Wine's server to keep running between programs for a while (each
# start of a program otherwise starts it anew), up to SECONDS after the last
# one ends. Only where none runs: a second server waits for the first to end.
wine_keep_server() {
  wineserver -p"${1:-30}" >/dev/null 2>&1 || true
}

# Starts the prefix's services (Wine starts them with the first program, and
# they live as long as the server), here with no output of anybody's open: a
# test whose program started them would otherwise last, for CTest, until the
# server ends, holding one of its parallel slots the whole run.
wine_start_services() {
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}

# Ends Wine's server of the prefix, and with it any program left in it.
wine_end_server() {
  wineserver -k >/dev/null 2>&1 || true
}

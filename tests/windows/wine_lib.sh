# Shared steps of the Windows game's end-to-end tests: the e2e steps of the
# Linux game (../e2e/lib.sh) with the game started under Wine. Wine's server
# is ended before and after each game, so no server left by another run holds
# the prefix and none stays behind.
# Usage from a test: source wine_lib.sh; wine_game_start EXE ARTIFACT_DIR NAME SCREEN
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/wine-env.sh"

# A program ending under Wine on a busy machine may take longer than the
# Linux game to be gone.
GAME_END_WAIT=120

# The game is started by wine_launch.sh, which first brings Wine up on the
# test's X server and starts the game again where its window misses the screen.
WINE_LAUNCH="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/wine_launch.sh"

wine_game_start() {
  wine_prepare_prefix
  wine_end_server
  GAME_ARGS=("$1")
  e2e_start "$WINE_LAUNCH" "$2" "$3" "$4"
  trap 'e2e_cleanup; wine_end_server' EXIT
}

# Waits for the game to end and takes its exit status into GAME_STATUS.
wine_game_wait_end() {
  e2e_wait_for_end "$1" || e2e_fail "the game did not end within $1 s"
  wait "$GAME_PID" && GAME_STATUS=0 || GAME_STATUS=$?
  GAME_PID=
}

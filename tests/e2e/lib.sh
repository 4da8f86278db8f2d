# Shared steps of the end-to-end tests: a private X server, the game started in
# a scratch folder, screenshots and pixel checks.
# Usage from a test: source lib.sh; e2e_start BINARY ARTIFACT_DIR NAME [SCREEN]
# (the game's arguments, if any, in the array GAME_ARGS)

set -euo pipefail

e2e_start() {
  GAME_BIN=$1
  ARTIFACTS=$2/$3
  local screen=${4:-1280x1024x24}
  mkdir -p "$ARTIFACTS"
  WORK_DIR=$(mktemp -d)
  trap e2e_cleanup EXIT
  # Xvfb picks a free display number itself and writes it to the given fd.
  local fifo="$WORK_DIR/display"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$fifo" >"$ARTIFACTS/xvfb.log" 2>&1 &
  XVFB_PID=$!
  read -r -t 20 DISPLAY_NUM <"$fifo" || e2e_fail "Xvfb did not start"
  export DISPLAY=":$DISPLAY_NUM"
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  [ -n "${GAME_ARGS+set}" ] || GAME_ARGS=()
  (cd "$WORK_DIR" && SDL_AUDIODRIVER=dummy exec "$GAME_BIN" "${GAME_ARGS[@]}") >"$ARTIFACTS/game.log" 2>&1 &
  GAME_PID=$!
  WINDOW_ID=$(timeout 20 xdotool search --sync --name "^Zevlon 2$" | head -n 1) || true
  [ -n "$WINDOW_ID" ] || e2e_fail "the game window did not appear"
  sleep 1
  # Making the renderer may have replaced the first window with another.
  WINDOW_ID=$(xdotool search --name "^Zevlon 2$" | tail -n 1)
  [ -n "$WINDOW_ID" ] || e2e_fail "the game window went away"
}

e2e_cleanup() {
  [ -n "${GAME_PID:-}" ] && kill "$GAME_PID" 2>/dev/null || true
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
  [ -n "${WORK_DIR:-}" ] && rm -rf "$WORK_DIR"
}

e2e_fail() {
  echo "FAIL: $*" >&2
  [ -f "${ARTIFACTS:-/nonexistent}/game.log" ] && sed 's/^/game: /' "$ARTIFACTS/game.log" >&2
  [ -f "${ARTIFACTS:-/nonexistent}/xvfb.log" ] && tail -n 5 "$ARTIFACTS/xvfb.log" | sed 's/^/xvfb: /' >&2
  exit 1
}

# Screenshot of the whole screen into the artifacts folder.
e2e_shot() {
  import -window root "$ARTIFACTS/$1.png"
}

# The colour of one screen pixel of a screenshot, as "r,g,b".
e2e_pixel() {
  convert "$ARTIFACTS/$1.png" -crop "1x1+$2+$3" -depth 8 txt:- | tail -n 1 | sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1,\2,\3/'
}

# Number of differing pixels between the same region of two screenshots.
e2e_region_diff() {
  local a=$1 b=$2 geometry=$3
  convert "$ARTIFACTS/$a.png" -crop "$geometry" +repage "$ARTIFACTS/.a.png"
  convert "$ARTIFACTS/$b.png" -crop "$geometry" +repage "$ARTIFACTS/.b.png"
  compare -metric AE "$ARTIFACTS/.a.png" "$ARTIFACTS/.b.png" null: 2>&1 || true
}

# Moves the pointer to a picture pixel, given the picture's scale and offset on screen.
e2e_point() {
  xdotool mousemove $(( OFFSET_X + $1 * SCALE )) $(( OFFSET_Y + $2 * SCALE ))
}

# Closes the window as a window manager would and waits for the game to end.
e2e_close_and_wait() {
  kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "the game had ended before its window was closed"
  "$CLOSE_TOOL" "$WINDOW_ID"
  for _ in $(seq 50); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$GAME_PID" 2>/dev/null; then e2e_fail "the game did not end when its window was closed"; fi
  wait "$GAME_PID" && GAME_STATUS=0 || GAME_STATUS=$?
  GAME_PID=
}

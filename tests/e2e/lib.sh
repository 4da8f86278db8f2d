# Shared steps of the end-to-end tests: a private X server, the game started in
# a scratch folder, screenshots and pixel checks.
# Usage from a test: source lib.sh; e2e_start BINARY ARTIFACT_DIR NAME [SCREEN]
# (the game's arguments, if any, in the array GAME_ARGS; the folder it runs in
# is a fresh one, or E2E_GAME_DIR where another copy of the game shares it;
# E2E_BEFORE_GAME names a function run once the X server is up, before the game)

set -euo pipefail

e2e_start() {
  GAME_BIN=$1
  ARTIFACTS=$2/$3
  local screen=${4:-1280x1024x24}
  mkdir -p "$ARTIFACTS"
  WORK_DIR=$(mktemp -d)
  trap e2e_cleanup EXIT
  # Xvfb picks a free display number itself and writes it to the given fd.
  # -noreset: by default an X server resets when its last client leaves, and
  # closes any client still in the middle of connecting. The short-lived
  # clients below (xdpyinfo, xdotool) come and go while the game starts, and
  # on a loaded machine the game's first connection was seen cut off that way
  # (SDL then finds no X server, and the game reports it cannot set the mode).
  local fifo="$WORK_DIR/display"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$fifo" >"$ARTIFACTS/xvfb.log" 2>&1 &
  XVFB_PID=$!
  read -r -t 20 DISPLAY_NUM <"$fifo" || e2e_fail "Xvfb did not start"
  export DISPLAY=":$DISPLAY_NUM"
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  # What a test must set up on the X server before the game starts.
  [ -z "${E2E_BEFORE_GAME:-}" ] || "$E2E_BEFORE_GAME"
  [ -n "${GAME_ARGS+set}" ] || GAME_ARGS=()
  # SDL logs every event but pointer motion to game.log (window focus,
  # buttons, keys, with the game's milliseconds): a failed run tells what the
  # game was given.
  GAME_DIR=${E2E_GAME_DIR:-$WORK_DIR}
  (cd "$GAME_DIR" && SDL_AUDIODRIVER=dummy SDL_EVENT_LOGGING=1 exec "$GAME_BIN" "${GAME_ARGS[@]}") \
    >"$ARTIFACTS/game.log" 2>&1 &
  GAME_PID=$!
  # The game makes its window hidden and may replace it while it chooses how to
  # draw; only the window it keeps is ever shown. A loaded machine may take
  # its time to get there.
  local deadline=$(( SECONDS + 30 ))
  WINDOW_ID=
  while [ -z "$WINDOW_ID" ]; do
    kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "the game ended before it showed its window"
    WINDOW_ID=$(xdotool search --onlyvisible --name "^Zevlon 2$" 2>/dev/null | tail -n 1) || true
    [ -n "$WINDOW_ID" ] && break
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the game window was not shown within 30 s"
    sleep 0.2
  done
}

e2e_cleanup() {
  [ -n "${GAME_PID:-}" ] && kill "$GAME_PID" 2>/dev/null || true
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
  [ -n "${WORK_DIR:-}" ] && rm -rf "$WORK_DIR"
}

e2e_fail() {
  echo "FAIL: $*" >&2
  e2e_describe_x >&2 || true
  [ -f "${ARTIFACTS:-/nonexistent}/game.log" ] && tail -n 30 "$ARTIFACTS/game.log" | sed 's/^/game: /' >&2
  [ -f "${ARTIFACTS:-/nonexistent}/xvfb.log" ] && tail -n 5 "$ARTIFACTS/xvfb.log" | sed 's/^/xvfb: /' >&2
  # The next run of the test reuses the folder: the failed run's screenshots
  # are kept beside it.
  if [ -d "${ARTIFACTS:-/nonexistent}" ]; then
    local kept
    kept="$ARTIFACTS.failed-$(date +%Y%m%d-%H%M%S)-$$"
    cp -r "$ARTIFACTS" "$kept" && echo "screenshots of the failed run: $kept" >&2
  fi
  exit 1
}

# What the X server says at a failure: the pointer, the keyboard focus, the
# game's windows and whether they are shown.
e2e_describe_x() {
  [ -n "${DISPLAY:-}" ] || return 0
  echo "x: pointer $(xdotool getmouselocation 2>&1 | tr '\n' ' ')"
  echo "x: focus $(xdotool getwindowfocus -f 2>&1 | tr '\n' ' ')(game window ${WINDOW_ID:-unknown})"
  local id
  for id in $(xdotool search --name "^Zevlon 2$" 2>/dev/null); do
    echo "x: window $id: $(xwininfo -id "$id" 2>&1 | grep -E 'Map State|Absolute upper-left|Width|Height' | tr -s ' \n' ' ')"
  done
}

# Screenshot of the whole screen into the artifacts folder.
e2e_shot() {
  import -window root "$ARTIFACTS/$1.png"
}

# The colour of one screen pixel of a screenshot, as "r,g,b".
e2e_pixel() {
  convert "$ARTIFACTS/$1.png" -crop "1x1+$2+$3" -depth 8 txt:- | tail -n 1 | sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1,\2,\3/'
}

# "r,g,b" of several screen pixels of a screenshot (X Y pairs), one decode for
# all: a loaded machine makes every decoding slow.
e2e_pixels() {
  local shot=$1 format=""
  shift
  while [ $# -gt 0 ]; do
    format+="%[fx:round(255*p{$1,$2}.r)],%[fx:round(255*p{$1,$2}.g)],%[fx:round(255*p{$1,$2}.b)] "
    shift 2
  done
  convert "$ARTIFACTS/$shot.png" -format "$format\n" info:
}

# Whether the crosshair is drawn with its middle at a picture pixel (given the
# picture's SCALE and OFFSET_X, OFFSET_Y on screen): its middle pixel and the
# middles of its four ticks, 10 picture pixels out, are red; nothing else in
# the picture has that pattern.
e2e_crosshair_at() {
  local x=$(( OFFSET_X + $2 * SCALE )) y=$(( OFFSET_Y + $3 * SCALE )) d=$(( 10 * SCALE ))
  [ "$(e2e_pixels "$1" $x $y $(( x + d )) $y $(( x - d )) $y $x $(( y + d )) $x $(( y - d )))" = \
    "255,0,0 255,0,0 255,0,0 255,0,0 255,0,0 " ]
}

# Takes screenshots into NAME until `CHECK... NAME` holds, for up to TIMEOUT
# seconds; false when it never did. A loaded machine may take seconds for a
# frame, so the deadline is generous and the test goes on as soon as it holds.
e2e_poll() {
  local name=$1 timeout=$2
  shift 2
  local deadline=$(( SECONDS + timeout ))
  while :; do
    kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "the game ended (while waiting for $name)"
    e2e_shot "$name"
    "$@" "$name" && return 0
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.2
  done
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

# Closes the window as a window manager would and waits for the game to end
# (GAME_END_WAIT seconds, 30 unless the caller sets more).
e2e_close_and_wait() {
  kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "the game had ended before its window was closed"
  "$CLOSE_TOOL" "$WINDOW_ID"
  e2e_wait_for_end "${GAME_END_WAIT:-30}" ||
    e2e_fail "the game did not end within ${GAME_END_WAIT:-30} s of its window being closed"
  wait "$GAME_PID" && GAME_STATUS=0 || GAME_STATUS=$?
  GAME_PID=
}

# Waits up to TIMEOUT seconds for the game's process to end; false if it runs on.
e2e_wait_for_end() {
  local deadline=$(( SECONDS + $1 ))
  while kill -0 "$GAME_PID" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

#!/usr/bin/env bash
# Starts the Windows game under Wine on the X display in DISPLAY, as the
# end-to-end tests start it, and ends with the game's exit status.
#
# Wine's server, services and desktop are brought up on this display before
# the game. The game goes full screen on the monitor Wine reports, and once,
# in a CI run, Wine reported a monitor of 1024 x 768 on a 1280 x 1024 screen
# (the size of its stand-in monitor): the game filled that and no more, and
# the test's clicks landed elsewhere. So the game's first window must cover
# the X screen; where it does not, Wine's server is ended and the game started
# again, up to three times. What the game does afterwards is the test's.
# Usage: wine_launch.sh EXE [ARG...]
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/wine-env.sh"

screen=$(xdpyinfo | awk '/dimensions:/ { print $2; exit }')
game= stopped=
trap 'stopped=1; [ -z "$game" ] || kill "$game" 2>/dev/null' TERM INT

# The size of the game's first window shown, "WIDTHxHEIGHT", or nothing
# when the game ends or shows none within 60 s.
first_window_size() {
  local id deadline=$(( SECONDS + 60 ))
  while [ "$SECONDS" -lt "$deadline" ] && kill -0 "$game" 2>/dev/null; do
    id=$(xdotool search --onlyvisible --name "^Zevlon 2$" 2>/dev/null | tail -n 1) || true
    if [ -n "$id" ]; then
      xwininfo -id "$id" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'
      return 0
    fi
    sleep 0.2
  done
}

for try in 1 2 3; do
  wine_keep_server 30
  wine_start_services
  wine "$@" &
  game=$!
  size=$(first_window_size)
  [ -z "$stopped" ] && [ -n "$size" ] && [ "$size" != "$screen" ] && [ "$try" -lt 3 ] || break
  echo "wine_launch: the game's window is $size on a $screen screen (try $try): starting Wine again" >&2
  kill "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
  wine_end_server
done
wait "$game"

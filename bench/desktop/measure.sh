#!/usr/bin/env bash
# The real game's costs as a player meets them, under Xvfb at 640 x 480 and
# 1280 x 960 (2x scale), driven by xdotool:
#   - exec to the first frame on screen (first_frame_probe, five starts);
#   - CPU of the game process while playing: the pointer moving, the button
#     held, read from /proc/PID/stat second by second over 6 s;
#   - frames presented in those seconds, where perf can put a uprobe on
#     SDL's present function (root only; otherwise "n/a");
#   - CPU with the pause menu open over a new game, over 30 s;
#   - resident memory after 30 s of play.
# Usage: bench/desktop/measure.sh BUILD_DIR   (make measure)
# Measure on an otherwise idle machine: the figures are the machine's too.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
game=$build/zevlon2
probe=$build/bench/first_frame_probe
hz=$(getconf CLK_TCK)
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"  # the score file of these games lands here

sdl=$(ldd "$game" | awk '/libSDL2-2.0/ {print $3}')
present=""
if [ "$(id -u)" = 0 ] && command -v perf >/dev/null && [ -n "$sdl" ]; then
  for f in SDL_UpdateWindowSurfaceRects SDL_RenderPresent; do
    perf probe -q -x "$sdl" -a "$f" 2>/dev/null || true
  done
  present="probe_libSDL2:SDL_UpdateWindowSurfaceRects,probe_libSDL2:SDL_RenderPresent"
fi

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

measure_size() { # WIDTHxHEIGHT
  local size=$1 width=${1%x*} height=${1#*x} display=:$((70 + RANDOM % 20))
  Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
  local xvfb=$!
  export DISPLAY=$display
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

  local starts=()
  for _ in 1 2 3 4 5; do starts+=("$("$probe" "$game" 2>/dev/null || echo failed)"); sleep 0.3; done

  ZEVLON_VIDEO_INFO=1 "$game" 2>"$work/info.txt" &
  local pid=$!
  sleep 2
  ( for i in $(seq 400); do xdotool mousemove $((width / 4 + i * 7 % (width / 2))) $((height / 3 + i * 3 % (height / 3))); sleep 0.03; done ) &
  local mover=$!
  xdotool mousedown 1
  local frames="n/a"
  if [ -n "$present" ]; then
    perf stat -x, -e "$present" -p "$pid" -- sleep 6 2>"$work/perf.txt" &
  fi
  local a b
  a=$(cpu_ticks "$pid"); sleep 6; b=$(cpu_ticks "$pid")
  wait %?perf 2>/dev/null || true
  [ -n "$present" ] && frames=$(awk -F, '{s += $1} END {printf "%.1f", s / 6}' "$work/perf.txt")
  local playing
  playing=$(awk -v t=$((b - a)) -v hz="$hz" 'BEGIN {printf "%.1f", t * 100 / hz / 6}')
  xdotool mouseup 1
  kill "$mover" 2>/dev/null || true
  sleep $((30 - 8))
  local rss
  rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
  kill "$pid"; wait "$pid" 2>/dev/null || true

  # A new game, paused at once: the menu over a level in play.
  "$game" 2>/dev/null &
  pid=$!
  sleep 2
  xdotool mousemove $((width / 2)) $((height / 2)) click 1
  sleep 0.5
  xdotool key Escape
  sleep 3
  a=$(cpu_ticks "$pid"); sleep 30; b=$(cpu_ticks "$pid")
  local paused
  paused=$(awk -v t=$((b - a)) -v hz="$hz" 'BEGIN {printf "%.2f", t * 100 / hz / 30}')
  kill "$pid"; wait "$pid" 2>/dev/null || true
  kill "$xvfb"; wait "$xvfb" 2>/dev/null || true

  echo "## $size"
  grep -v ALSA "$work/info.txt" || true
  echo "exec -> first frame (ms): ${starts[*]}"
  echo "CPU while playing: ${playing} % of a core; frames presented per second: $frames"
  echo "CPU with the pause menu open: ${paused} %"
  echo "resident memory after 30 s: $((rss / 1024)) MB"
}

measure_size 640x480
measure_size 1280x960

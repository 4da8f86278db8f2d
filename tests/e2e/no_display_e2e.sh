#!/usr/bin/env bash
# With no display to reach and no video driver asked for by name, the game
# reports the failed mode switch on stderr and exits with a failure status
# within a few seconds, instead of running on unseen.
# Usage: no_display_e2e.sh GAME_BINARY ARTIFACT_DIR CLOSE_TOOL
set -uo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
started=$(date +%s%N)
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u SDL_VIDEO_DRIVER SDL_AUDIODRIVER=dummy \
  timeout 10 "$1" >out.log 2>err.log
status=$?
elapsed_ms=$(( ($(date +%s%N) - started) / 1000000 ))
if [ "$status" -eq 0 ] || [ "$status" -eq 124 ]; then
  echo "FAIL: expected a failure status, got $status after $elapsed_ms ms" >&2
  exit 1
fi
if ! grep -q "Display mode cannot be changed (640x480 8bit)" err.log; then
  echo "FAIL: the error did not reach stderr; stderr was:" >&2
  cat err.log >&2
  exit 1
fi
# A second or two on an idle machine; the margin is for a loaded one.
if [ "$elapsed_ms" -gt 5000 ]; then
  echo "FAIL: the game took $elapsed_ms ms to give up" >&2
  exit 1
fi
if [ -e HiScore.Dat ]; then
  echo "FAIL: the failed start left a score file" >&2
  exit 1
fi
echo "no display: ok (status $status after $elapsed_ms ms)"

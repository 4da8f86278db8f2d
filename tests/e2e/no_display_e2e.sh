#!/usr/bin/env bash
# Without a usable display the game reports the failed mode switch on stderr and
# exits with a failure status instead of running on undrawn.
# Usage: no_display_e2e.sh GAME_BINARY ARTIFACT_DIR CLOSE_TOOL
set -uo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
SDL_VIDEODRIVER=no-such-driver SDL_AUDIODRIVER=dummy timeout 20 "$1" >out.log 2>err.log
status=$?
if [ "$status" -eq 0 ] || [ "$status" -eq 124 ]; then
  echo "FAIL: expected a failure status, got $status" >&2
  exit 1
fi
if ! grep -q "Display mode cannot be changed (640x480 8bit)" err.log; then
  echo "FAIL: the error did not reach stderr; stderr was:" >&2
  cat err.log >&2
  exit 1
fi
echo "no display: ok (status $status)"

#!/usr/bin/env bash
# The real game under Xvfb: it shows a frame full screen, the crosshair follows
# the pointer, and closing the window ends the program.
# Usage: smoke_e2e.sh GAME_BINARY ARTIFACT_DIR CLOSE_TOOL
source "$(dirname "$0")/lib.sh"
CLOSE_TOOL=$3
# A 1280 x 1024 screen: the picture is scaled 2x to 1280 x 960 with bars of 32 rows.
SCALE=2 OFFSET_X=0 OFFSET_Y=32
e2e_start "$1" "$2" smoke 1280x1024x24

# Polls screenshots into NAME until CHECK holds, for up to 15 s: a loaded
# machine may take its time to draw the first frames.
settle() {
  local name=$1 what=$2 check=$3
  local deadline=$(( SECONDS + 15 ))
  until e2e_shot "$name" && "$check"; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "$(eval echo "\"$what\"")"
    sleep 0.3
  done
}

e2e_point 320 240
# The sky shows in the picture.
backdrop_shown() { [ "$(e2e_pixel centre 20 $(( 32 + 2 * 200 )))" != "0,0,0" ]; }
settle centre "no backdrop in the picture" backdrop_shown
sleep 0.5  # the crosshair has come to the pointer
e2e_shot centre
# The bars above and below the picture stay black.
[ "$(e2e_pixel centre 640 10)" = "0,0,0" ] || e2e_fail "top bar is not black"
[ "$(e2e_pixel centre 640 1010)" = "0,0,0" ] || e2e_fail "bottom bar is not black"

e2e_point 200 300
# The crosshair left the centre and appeared at the new place (32 x 32 picture
# pixels around the pointer, 64 x 64 on screen).
crosshair_moved() {
  at_centre=$(e2e_region_diff centre moved "64x64+$(( 2 * 304 ))+$(( 32 + 2 * 224 ))")
  at_new=$(e2e_region_diff centre moved "64x64+$(( 2 * 184 ))+$(( 32 + 2 * 284 ))")
  [ "$at_centre" -gt 20 ] && [ "$at_new" -gt 20 ]
}
settle moved "the crosshair did not follow the pointer (pixels changed at the centre: \${at_centre:-?}, at the pointer: \${at_new:-?})" crosshair_moved

e2e_close_and_wait
[ "$GAME_STATUS" -eq 0 ] || e2e_fail "the game exited with status $GAME_STATUS"
echo "smoke: ok"

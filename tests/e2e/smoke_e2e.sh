#!/usr/bin/env bash
# The real game under Xvfb: it shows a frame full screen, the crosshair follows
# the pointer, and closing the window ends the program.
# Usage: smoke_e2e.sh GAME_BINARY ARTIFACT_DIR CLOSE_TOOL
source "$(dirname "$0")/lib.sh"
CLOSE_TOOL=$3
# A 1280 x 1024 screen: the picture is scaled 2x to 1280 x 960 with bars of 32 rows.
SCALE=2 OFFSET_X=0 OFFSET_Y=32
e2e_start "$1" "$2" smoke 1280x1024x24

# The frames may be slow to come on a loaded machine: every look waits for
# what it expects for up to 30 s.
crosshair_at_centre() { e2e_crosshair_at "$1" 320 240; }
crosshair_moved() { e2e_crosshair_at "$1" 200 300 && ! e2e_crosshair_at "$1" 320 240; }

e2e_point 320 240
e2e_poll centre 30 crosshair_at_centre ||
  e2e_fail "no crosshair under the pointer at picture (320, 240) within 30 s (last screen: centre.png)"
# The sky shows in the picture; the bars above and below it stay black.
read -r sky top bottom < <(e2e_pixels centre 20 $(( OFFSET_Y + 2 * 200 )) 640 10 640 1010)
[ "$sky" != "0,0,0" ] || e2e_fail "no backdrop in the picture"
[ "$top" = "0,0,0" ] || e2e_fail "top bar is not black ($top)"
[ "$bottom" = "0,0,0" ] || e2e_fail "bottom bar is not black ($bottom)"

# The crosshair leaves the centre for the pointer's new place.
e2e_point 200 300
e2e_poll moved 30 crosshair_moved ||
  e2e_fail "the crosshair did not follow the pointer to picture (200, 300) within 30 s (last screen: moved.png)"

e2e_close_and_wait
[ "$GAME_STATUS" -eq 0 ] || e2e_fail "the game exited with status $GAME_STATUS"
echo "smoke: ok"

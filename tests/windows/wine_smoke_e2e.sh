#!/usr/bin/env bash
# The Windows game under Wine on Xvfb: it starts full screen to the sky and
# the status line, the crosshair follows the pointer, a held button lowers
# the ammunition, Esc opens the menu and "Konec" ends the game with status 0.
# Usage: wine_smoke_e2e.sh GAME_EXE ARTIFACT_DIR ZIP
source "$(dirname "$0")/wine_lib.sh"
source "$(dirname "$0")/../e2e/play.sh"
wine_game_start "$1" "$2" wine_smoke "$PLAY_SCREEN"

crosshair_at_centre() { e2e_crosshair_at "$1" 320 240; }
crosshair_moved() { e2e_crosshair_at "$1" 200 300 && ! e2e_crosshair_at "$1" 320 240; }
# The ammunition count at the right end of the status line (picture 560-640,
# rows 0-29) differs from the first look.
ammo_changed() {
  [ "$(e2e_region_diff ammo_before "$1" "$(( 80 * SCALE ))x$(( 30 * SCALE ))+$(sx 560)+$(sy 0)")" -gt 20 ]
}

e2e_point 320 240
e2e_poll centre 60 crosshair_at_centre ||
  e2e_fail "no crosshair under the pointer at picture (320, 240) within 60 s (last screen: centre.png)"
# The sky in the picture, the status line's red text on its black bar, the
# bars above and below the picture black.
read -r sky top bottom < <(e2e_pixels centre 20 $(( OFFSET_Y + 2 * 200 )) 640 10 640 1010)
[ "$sky" != "0,0,0" ] || e2e_fail "no backdrop in the picture"
[ "$top" = "0,0,0" ] || e2e_fail "top bar is not black ($top)"
[ "$bottom" = "0,0,0" ] || e2e_fail "bottom bar is not black ($bottom)"
red=$(convert "$ARTIFACTS/centre.png" -crop "1280x$(( 30 * SCALE ))+0+$OFFSET_Y" +repage \
  -fill black +opaque '#FF0000' -fill white -opaque '#FF0000' -format '%[fx:int(mean*w*h)]' info:)
[ "$red" -gt 200 ] || e2e_fail "no status line text ($red red pixels in the status bar)"

e2e_point 200 300
e2e_poll moved 30 crosshair_moved ||
  e2e_fail "the crosshair did not follow the pointer to picture (200, 300) within 30 s (last screen: moved.png)"

# Firing: the trigger held for a moment costs ammunition.
e2e_shot ammo_before
xdotool mousedown 1 sleep 0.6 mouseup 1
e2e_poll ammo_after 30 ammo_changed || e2e_fail "the ammunition count did not change after firing (ammo_after.png)"

xdotool key Escape
wait_for menu 30 "pause menu after Esc" panel_shown
# "Konec" (20, 240, 160 x 40) ends the game.
click_on_panel 20 240 160 40
wine_game_wait_end "$GAME_END_WAIT"
[ "$GAME_STATUS" -eq 0 ] || e2e_fail "the game exited with status $GAME_STATUS after \"Konec\""
echo "wine_smoke: ok"

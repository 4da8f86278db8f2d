#!/usr/bin/env bash
# Alt+Enter on the real binary under Xvfb: full screen becomes a 640 x 480
# window (the largest whole-number scale that leaves room for decorations on a
# 1280 x 1024 screen) with the picture intact and the crosshair still under
# the pointer; the pointer is confined to the window during play and free
# while the pause menu shows; Alt+Enter over the menu switches modes without
# pressing the menu's button; a resized window keeps the picture whole-number
# scaled between black bars; Alt+Enter again restores full screen; over the
# game-over box it switches both ways without answering the box.
# Screenshots go to ARTIFACT_DIR/window_toggle.
# Usage: window_toggle_e2e.sh GAME_BINARY ARTIFACT_DIR CLOSE_TOOL
source "$(dirname "$0")/lib.sh"
CLOSE_TOOL=$3
e2e_start "$1" "$2" window_toggle 1280x1024x24

# Placement of the picture on the screen: full screen is scale 2 with bars of
# 32 rows; the window is scale 1 wherever it lies. PLACEMENT names the one in
# force, read again while waiting: the window may still be moving when it has
# taken its new size.
full_screen() { SCALE=2 OFFSET_X=0 OFFSET_Y=32 PLACEMENT=full_screen; }
windowed() {
  SCALE=1 PLACEMENT=windowed
  eval "$(xdotool getwindowgeometry --shell "$WINDOW_ID")"
  OFFSET_X=$X OFFSET_Y=$Y
}

geometry() {
  eval "$(xdotool getwindowgeometry --shell "$WINDOW_ID")"
  echo "${WIDTH}x${HEIGHT}"
}

# Waits until the window has the given size: a loaded machine may take a
# while to switch.
wait_for_size() {
  local deadline=$(( SECONDS + 30 ))
  until [ "$(geometry)" = "$1" ]; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the window is $(geometry), not $1, after 30 s"
    sleep 0.1
  done
}

pixels() { e2e_pixels "$@"; }

# The picture pixel under the pointer now.
pointer_in_picture() {
  eval "$(xdotool getmouselocation --shell)"
  echo "$(( (X - OFFSET_X) / SCALE )) $(( (Y - OFFSET_Y) / SCALE ))"
}

# Waits up to 30 s for the game to put the pointer over a picture pixel
# ("X Y"); it does so after the window has taken its new size.
expect_pointer_at() {
  local deadline=$(( SECONDS + 30 ))
  until "$PLACEMENT" && [ "$(pointer_in_picture)" = "$1" ]; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "$2: the pointer is at picture ($(pointer_in_picture)), not ($1)"
    sleep 0.1
  done
}

# Polls until the crosshair shows at the pointer (the frame after a move).
expect_crosshair_at_pointer() {
  local name=$1 px py
  read -r px py < <(pointer_in_picture)
  crosshair_here() { e2e_crosshair_at "$1" "$px" "$py"; }
  e2e_poll "$name" 30 crosshair_here ||
    e2e_fail "$name: the crosshair is not under the pointer at picture ($px, $py) after 30 s"
}

# Polls until CHECK holds on a screenshot NAME, failing with WHAT after 30 s.
expect_screen() {
  local check=$3
  placed_check() { "$PLACEMENT" && "$check" "$1"; }
  e2e_poll "$1" 30 placed_check || e2e_fail "$1: $2 (after 30 s)"
}

# The status bar black at the picture's top left; the sky, never black, near
# its left edge and at its bottom right corner.
expect_picture_intact() {
  local bar sky corner
  read -r bar sky corner < <(pixels "$1" $(( OFFSET_X + 2 * SCALE )) $(( OFFSET_Y + 2 * SCALE )) \
    $(( OFFSET_X + 20 * SCALE )) $(( OFFSET_Y + 400 * SCALE )) \
    $(( OFFSET_X + 639 * SCALE )) $(( OFFSET_Y + 479 * SCALE )))
  [ "$bar" = "0,0,0" ] || e2e_fail "$1: no status bar"
  [ "$sky" != "0,0,0" ] || e2e_fail "$1: no sky"
  [ "$corner" != "0,0,0" ] || e2e_fail "$1: the picture is cut short"
}

# The pause menu's panel: its inside is the panel grey at two corners.
menu_shown() {
  [ "$(pixels "$1" $(( OFFSET_X + 225 * SCALE )) $(( OFFSET_Y + 95 * SCALE )) \
    $(( OFFSET_X + 415 * SCALE )) $(( OFFSET_Y + 385 * SCALE )))" = "192,192,192 192,192,192 " ]
}

# Level 1 is lost when two flies escape, some ten seconds into play, sooner
# on a busy machine: play runs only in short stretches, and the checks that
# need no frame tick are made over the pause menu, which stops it.
full_screen
[ "$(geometry)" = "1280x1024" ] || e2e_fail "the game did not start full screen ($(geometry))"
e2e_point 200 300
expect_crosshair_at_pointer full

# To a window during play: smaller than the screen, the pointer over the same
# picture pixel; the menu then freezes the frame for the checks.
xdotool key alt+Return
wait_for_size 640x480
xdotool key Escape
windowed
expect_pointer_at "200 300" "the switch to a window"
expect_crosshair_at_pointer windowed
expect_picture_intact windowed

# Play again: the mapping is exact in the window too, and the pointer cannot
# leave the window. (Above it, not beside it: held at a side edge the
# crosshair would scroll the sky.)
xdotool key Escape
e2e_point 300 200
expect_crosshair_at_pointer windowed_moved
ABOVE_X=$(( OFFSET_X + 320 )) ABOVE_Y=$(( OFFSET_Y - 100 ))
xdotool mousemove $ABOVE_X $ABOVE_Y
sleep 0.2
eval "$(xdotool getmouselocation --shell)"
xdotool key Escape
[ "$Y" -ge "$OFFSET_Y" ] || e2e_fail "the pointer left the window during play ($X, $Y)"

# The pause menu frees it (once it is shown, the game has let the pointer go).
expect_screen menu_for_pointer "no pause menu after Esc" menu_shown
xdotool mousemove $ABOVE_X $ABOVE_Y
sleep 0.3
eval "$(xdotool getmouselocation --shell)"
[ "$X,$Y" = "$ABOVE_X,$ABOVE_Y" ] || e2e_fail "the pointer is still held while the pause menu shows ($X, $Y)"

# Alt+Enter over the menu switches modes and leaves the menu shown: Enter
# does not reach its focused button.
e2e_point 320 240
xdotool key alt+Return
wait_for_size 1280x1024
full_screen
expect_screen menu_full "the pause menu is gone after Alt+Enter" menu_shown
xdotool key alt+Return
wait_for_size 640x480
windowed
expect_screen menu_windowed "the pause menu is not shown whole in the window" menu_shown
expect_picture_intact menu_windowed

# The window can be resized: the picture stays whole-number scaled where that
# fits, centred between black bars.
resized() {  # WIDTH HEIGHT SCALE: the window's size and the scale expected
  xdotool windowmove "$WINDOW_ID" 0 0 windowsize "$WINDOW_ID" "$1" "$2"
  wait_for_size "$1x$2"
  local bar_x=$(( ($1 - 640 * $3) / 2 )) bar_y=$(( ($2 - 480 * $3) / 2 )) shot="resized_$1x$2"
  SCALE=$3 OFFSET_X=$bar_x OFFSET_Y=$bar_y PLACEMENT=true
  expect_screen "$shot" "$1x$2: the pause menu is not where a ${3}x picture puts it" menu_shown
  expect_picture_intact "$shot"
  if [ "$bar_x" -gt 0 ]; then
    [ "$(pixels "$shot" $(( bar_x - 1 )) $(( $2 / 2 )) $(( $1 - bar_x )) $(( $2 / 2 )))" = "0,0,0 0,0,0 " ] ||
      e2e_fail "$1x$2: the bars left and right are not black"
  fi
  if [ "$bar_y" -gt 0 ]; then
    [ "$(pixels "$shot" $(( $1 / 2 )) $(( bar_y - 1 )) $(( $1 / 2 )) $(( $2 - bar_y )))" = "0,0,0 0,0,0 " ] ||
      e2e_fail "$1x$2: the bars above and below are not black"
  fi
}
resized 1000 600 1
resized 1280 1010 2

# Alt+Enter restores full screen; play goes on with the crosshair under the
# pointer.
e2e_point 300 200
xdotool key alt+Return
wait_for_size 1280x1024
full_screen
expect_pointer_at "300 200" "the switch back to full screen"
xdotool key Escape
expect_crosshair_at_pointer full_again
expect_picture_intact full_again

# Left alone, the level is lost: Alt+Enter over the "Prohrál jsi!!" box
# switches modes both ways and does not answer it (Enter would).
# Whether a dialog is up: its title bar's blue gradient (R < 40, G 30..140,
# B > 130, no colour of the game's picture) crosses the picture's middle column.
dialog_shown() {
  convert "$ARTIFACTS/$1.png" -crop "1x$(( 480 * SCALE ))+$(( OFFSET_X + 320 * SCALE ))+$OFFSET_Y" +repage \
    -depth 8 txt:- | awk -F'[:,()]+' 'NR > 1 && $4 < 40 && $5 >= 30 && $5 <= 140 && $6 > 130 { found = 1 }
      END { exit found ? 0 : 1 }'
}
for i in $(seq 60); do
  e2e_shot game_over
  dialog_shown game_over && break
  [ "$i" -lt 60 ] || e2e_fail "no game-over box within a minute"
  sleep 1
done
xdotool key alt+Return
wait_for_size 640x480
windowed
expect_screen game_over_windowed "the game-over box is gone after Alt+Enter" dialog_shown
xdotool key alt+Return
wait_for_size 1280x1024
full_screen
expect_screen game_over_full "the game-over box is gone after a second Alt+Enter" dialog_shown

e2e_close_and_wait
[ "$GAME_STATUS" -eq 0 ] || e2e_fail "the game exited with status $GAME_STATUS"
echo "window toggle: ok"

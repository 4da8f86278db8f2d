#!/usr/bin/env bash
# The game stands still while another window is the active one, on the real
# binary under Xvfb. With the trigger held, the ammunition count falls and the
# crosshair follows the pointer while the game's window has the focus; once a
# window of the test's own takes it, nothing in the picture moves for 3 s (no
# shot, no fly, the crosshair stays put while the pointer moves on); given
# the focus back, the game fires and follows the pointer again. The Windows
# game runs the same script under Wine (tests/windows/under_wine.sh).
# No window manager runs on the test's X server: FOCUS_TOOL gives the focus
# as one does, first to the game once it shows (Wine's windows do not take it
# by themselves), then to the other window, then back to the game.
# Usage: inactive_window_e2e.sh GAME_BINARY ARTIFACT_DIR CLOSE_TOOL FOCUS_TOOL
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/play.sh"
# Level 1 is lost when two flies escape: a busy machine may get there in the
# few seconds of play, and the game then starts over, up to three times.
start_over_when_lost_early inactive_window "$0" "$@"
CLOSE_TOOL=$3 FOCUS_TOOL=$4
e2e_start "$1" "$2" inactive_window "$PLAY_SCREEN"
OTHER_PID=
trap '[ -z "$OTHER_PID" ] || kill "$OTHER_PID" 2>/dev/null; e2e_cleanup' EXIT

# How many times SDL has told the game that its window GAINED or LOST the focus.
focus_events() { grep -c "event=SDL_WINDOWEVENT_FOCUS_$1 " "$ARTIFACTS/game.log" || true; }

# Waits up to 30 s for more than COUNT focus events of the kind (GAINED, LOST).
wait_for_focus_event() {
  local deadline=$(( SECONDS + 30 ))
  until [ "$(focus_events "$1")" -gt "$2" ]; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the game was not told within 30 s that its window $3"
    sleep 0.1
  done
}

# Polls screenshots NAME during play until CHECK NAME holds, for up to 30 s.
# The game-over box, whose look costs play time, is looked for only when CHECK
# fails: found, the test starts over.
wait_in_play() {
  local name=$1 what=$2 check=$3 deadline=$(( SECONDS + 30 ))
  while :; do
    e2e_shot "$name"
    "$check" "$name" && return 0
    if is_game_over_box "$name"; then
      echo "inactive_window: level 1 was lost while waiting for $what" >&2
      exit "$LOST_EARLY"
    fi
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "no $what within 30 s (last screen: $name.png)"
    sleep 0.2
  done
}

# Gives a window the focus and waits until the X server has it there (Wine
# sets it itself when asked to take it).
give_focus() {
  local deadline=$(( SECONDS + 30 ))
  "$FOCUS_TOOL" "$1"
  until [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "$2 does not have the focus 30 s after it was given"
    sleep 0.1
  done
}

# The ammunition count at the right end of the status line (picture 560-640,
# rows 0-29) differs between two screenshots: shots were fired.
AMMO_AREA="$(( 80 * SCALE ))x$(( 30 * SCALE ))+$(sx 560)+$(sy 0)"
ammo_changed() { [ "$(e2e_region_diff "$1" "$2" "$AMMO_AREA")" -gt 20 ]; }

# The checked part of the picture: all of it above row 420, clear of the
# other window (placed lower down).
CHECKED_AREA="$(( 640 * SCALE ))x$(( 420 * SCALE ))+$OFFSET_X+$OFFSET_Y"
OTHER_X=$(sx 480) OTHER_Y=$(sy 430)

give_focus "$WINDOW_ID" "the game's window"

# Active: the frame ticks fire the held trigger. (Only the count is looked
# at: each look costs play time, and the crosshair's following is seen once
# the focus is back.)
e2e_point 320 240
e2e_shot before_firing
xdotool mousedown 1
firing() { ammo_changed before_firing "$1"; }
wait_in_play firing "shots with the trigger held" firing

# Another window takes the focus.
lost=$(focus_events LOST)
xmessage -geometry "+$OTHER_X+$OTHER_Y" "Another window" >"$ARTIFACTS/xmessage.log" 2>&1 &
OTHER_PID=$!
deadline=$(( SECONDS + 30 ))
until OTHER_ID=$(xdotool search --onlyvisible --class Xmessage 2>/dev/null | head -n 1) && [ -n "$OTHER_ID" ]; do
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the other window did not show within 30 s"
  sleep 0.1
done
give_focus "$OTHER_ID" "the other window"
wait_for_focus_event LOST "$lost" "lost the focus"

# Inactive: the last frame drawn before the focus went may reach the screen
# a moment later, but no other: once two screenshots in a row are alike, the
# picture stands still for 3 s, the held trigger and a moved pointer
# notwithstanding. (A game that plays on changes it from one screenshot to
# the next until its level is lost.)
CHANGES=0
as_before() {
  local changed
  changed=$(e2e_region_diff inactive_before "$1" "$CHECKED_AREA")
  cp "$ARTIFACTS/$1.png" "$ARTIFACTS/inactive_before.png"
  [ "$changed" -eq 0 ] || { CHANGES=$(( CHANGES + 1 )); return 1; }
}
e2e_shot inactive_before
cp "$ARTIFACTS/inactive_before.png" "$ARTIFACTS/inactive_first.png"
poll_for inactive 30 "the picture standing still" as_before ||
  e2e_fail "the picture still changes 30 s after the other window took the focus (inactive.png)"
[ "$CHANGES" -le 1 ] ||
  e2e_fail "the picture changed in $CHANGES screenshots in a row after the other window took the focus (inactive_first.png, inactive.png)"
# A level lost before the focus went stands still too: that game starts over.
is_game_over_box inactive && exit "$LOST_EARLY"
e2e_point 200 300
sleep 3
e2e_shot inactive_later
changed=$(e2e_region_diff inactive inactive_later "$CHECKED_AREA")
[ "$changed" -eq 0 ] ||
  e2e_fail "$changed pixels of the picture changed in 3 s while another window had the focus (inactive.png, inactive_later.png)"

# Active again: shots and the crosshair follow.
gained=$(focus_events GAINED)
give_focus "$WINDOW_ID" "the game's window"
wait_for_focus_event GAINED "$gained" "got the focus back"
firing_at_pointer() { e2e_crosshair_at "$1" 200 300 && ammo_changed inactive_later "$1"; }
wait_in_play active_again "shots and the crosshair at the pointer, (200, 300), with the focus back" \
  firing_at_pointer
xdotool mouseup 1

e2e_close_and_wait
[ "$GAME_STATUS" -eq 0 ] || e2e_fail "the game exited with status $GAME_STATUS"
echo "inactive window: ok"

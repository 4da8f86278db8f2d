#!/usr/bin/env bash
# A whole game on the real binary under Xvfb: the pause menu with Esc; a fly
# shot early in the level, the menu pausing the game while the test looks; the
# menu closed and opened again, the "Zvuk" switch, "Top 10" from the menu and
# back; then level 1 lost to escapes, "Prohrál jsi!!", a name with a Czech letter typed into the
# prompt, the top-ten table with the entry, the farewell and a clean exit, and
# the 250-byte HiScore.Dat in the game's folder holding the entry.
# Screenshots of every step go to ARTIFACT_DIR/whole_game.
# Usage: whole_game_e2e.sh GAME_BINARY ARTIFACT_DIR CLOSE_TOOL
# Which flies come when is the game's own chance, and on a loaded machine two
# of them may escape before one is shot; the level is then lost too early for
# the rest of the story (a fly shot, the menu closed and opened again), through
# no fault of the game. Such a run starts over,
# with a new game, up to three times.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/play.sh"
start_over_when_lost_early whole_game "$0" "$@"
# The third argument, the window-closing tool, is not needed: the farewell ends the game.
e2e_start "$1" "$2" whole_game "$PLAY_SCREEN"

# Conditions on a screenshot for wait_for.
check_box_unticked() {
  # The 13 x 13 box of "Zvuk" at (24, 190) on the panel, against the ticked menu.
  local n
  n=$(e2e_region_diff 04_menu_again "$1" "$(( 14 * SCALE ))x$(( 14 * SCALE ))+$(sx $(( PANEL_X + 24 )))+$(sy $(( PANEL_Y + 189 )))")
  [ "$n" -gt 10 ]
}
table_over_menu() { panel_shown "$1" && [ "$(panel_diff 05_zvuk_off "$1")" -gt 2000 ]; }
# The same menu as before "Top 10", "Zvuk" still unticked: only the focus
# rectangle that was around "Zvuk" may be gone.
menu_as_before() { no_dialog "$1" && panel_shown "$1" && [ "$(panel_diff 05_zvuk_off "$1")" -lt 400 ]; }
# The name field (picture rows 225-265 of the centred prompt) shows typing.
name_typed() {
  [ "$(e2e_region_diff 13_name_prompt "$1" "$(( 240 * SCALE ))x$(( 40 * SCALE ))+$(sx 200)+$(sy 225)")" -gt 100 ]
}

# --- The pause menu -----------------------------------------------------------
e2e_point 320 240
sleep 0.3
e2e_shot 01_playing
panel_shown 01_playing && e2e_fail "a panel is up before any key was pressed"

xdotool key Escape
wait_for 02_menu_open 30 "pause menu after Esc" panel_shown

# --- One kill ---------------------------------------------------------------
TOO_EARLY=1
shoot_one_fly 02_menu_open

# --- The rest of the menu, over the paused game -------------------------------
xdotool key Escape
wait_for 03_menu_closed 30 "menu closed by Esc" no_panel
xdotool key Escape
wait_for 04_menu_again 30 "pause menu after the next Esc" panel_shown
TOO_EARLY=

# The check box "Zvuk" (24, 188, 97 x 17): a click on it unticks it.
click_until 05_zvuk_off "\"Zvuk\" unticked" check_box_unticked 24 188 97 17
# The box now holds the keyboard focus: Esc goes to it and the menu stays.
# (The look comes once the game has taken the key, and a moment for the frame.)
escapes=$(grep -c 'SDL_KEYDOWN.*keycode=27 ' "$ARTIFACTS/game.log" || true)
xdotool key Escape
deadline=$(( SECONDS + 30 ))
until [ "$(grep -c 'SDL_KEYDOWN.*keycode=27 ' "$ARTIFACTS/game.log")" -gt "$escapes" ]; do
  [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the game took no Esc within 30 s"
  sleep 0.1
done
sleep 0.5
e2e_shot 06_esc_at_check_box
panel_shown 06_esc_at_check_box || e2e_fail "Esc closed the menu while \"Zvuk\" held the focus"

# "Top 10" (20, 104, 160 x 40) covers the menu with the table.
click_until 07_top_ten_from_menu "top-ten table over the menu" table_over_menu 20 104 160 40
# Its "Pokračovat" (20, 260, 160 x 30) brings the menu back, no farewell.
click_until 08_menu_back "menu back after the table's \"Pokračovat\"" menu_as_before 20 260 160 30
# The hidden table handed the focus to the window, so Esc closes the menu.
xdotool key Escape
wait_for 09_menu_closed_again 30 "menu closed by Esc after the table" no_panel

# --- Losing level 1 ------------------------------------------------------------
# The pointer rests in the middle with the trigger up; the second escape ends the run.
e2e_point 320 240
wait_for 12_game_over 120 "\"Prohrál jsi!!\" box" is_game_over_box
xdotool key Return
wait_for 13_name_prompt 30 "name prompt" is_name_prompt
type_cestmir
sleep 0.3  # so that the screenshot shows the whole name
wait_for 14_name_typed 30 "the name in the prompt" name_typed
xdotool key Return
wait_for 15_top_ten 30 "top-ten panel after the name" top_ten_after_run
# Rank 1 now carries the name: its line differs from the empty table seen
# from the menu. Resting on the line shows its tooltip with kills and level.
rank1=$(e2e_region_diff 07_top_ten_from_menu 15_top_ten "$(( 180 * SCALE ))x$(( 16 * SCALE ))+$(sx $(( PANEL_X + 10 )))+$(sy $(( PANEL_Y + 59 )))")
[ "$rank1" -gt 50 ] || e2e_fail "rank 1 of the table shows no name ($rank1 pixels changed)"
e2e_point 320 $(( PANEL_Y + 67 ))
sleep 0.9
e2e_shot 16_rank_one_hint

# --- Farewell -------------------------------------------------------------------
say_farewell 17_farewell

# --- The score file ---------------------------------------------------------------
check_cestmir_score_file "$WORK_DIR/HiScore.Dat"
echo "whole_game: ok"

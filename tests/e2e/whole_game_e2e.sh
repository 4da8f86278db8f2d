#!/usr/bin/env bash
# A whole game on the real binary under Xvfb: the pause menu with Esc, the
# "Zvuk" switch, "Top 10" from the menu and back; then one fly shot and level 1
# lost to escapes, "Prohrál jsi!!", a name with a Czech letter typed into the
# prompt, the top-ten table with the entry, the farewell and a clean exit, and
# the 250-byte HiScore.Dat in the game's folder holding the entry.
# Screenshots of every step go to ARTIFACT_DIR/whole_game.
# Usage: whole_game_e2e.sh GAME_BINARY ARTIFACT_DIR CLOSE_TOOL
source "$(dirname "$0")/lib.sh"
# The third argument, the window-closing tool, is not needed: the farewell ends the game.
# A 1280 x 1024 screen: the picture is scaled 2x to 1280 x 960 with bars of 32 rows.
SCALE=2 OFFSET_X=0 OFFSET_Y=32
e2e_start "$1" "$2" whole_game 1280x1024x24

# The three panels share one place: (220, 90), 200 x 300 picture pixels.
PANEL_X=220 PANEL_Y=90

# Screen coordinates of a picture pixel.
sx() { echo $(( OFFSET_X + $1 * SCALE )); }
sy() { echo $(( OFFSET_Y + $1 * SCALE )); }

# "r,g,b" of a picture pixel in a screenshot.
pic_pixel() { e2e_pixel "$1" "$(sx "$2")" "$(sy "$3")"; }

# Clicks a control given by its rectangle relative to the panel, in its middle.
click_on_panel() {
  e2e_point $(( PANEL_X + $1 + $3 / 2 )) $(( PANEL_Y + $2 + $4 / 2 ))
  xdotool click 1
}

# Whether a panel is shown: the four corners of its inside are the panel grey.
panel_shown() {
  local p
  for p in "225 95" "415 95" "225 385" "415 385"; do
    # shellcheck disable=SC2086
    [ "$(pic_pixel "$1" $p)" = "192,192,192" ] || return 1
  done
}

# Pixels that differ between two screenshots inside the panel's place.
panel_diff() {
  e2e_region_diff "$1" "$2" "$(( 200 * SCALE ))x$(( 300 * SCALE ))+$(sx $PANEL_X)+$(sy $PANEL_Y)"
}

# Width in screen pixels of the title bar of a modal dialog, if one is up; 0
# when none. Dialogs are centred on the picture, so the title bar crosses the
# middle column; its blue gradient (R < 40, G 30..140, B > 130) is not a colour
# of the game's 8-bit picture. The width tells the dialogs apart.
dialog_title_width() {
  local top
  top=$(convert "$ARTIFACTS/$1.png" -crop "1x600+$(sx 320)+200" +repage -depth 8 txt:- |
    awk -F'[:,()]+' 'NR > 1 && $4 < 40 && $5 >= 30 && $5 <= 140 && $6 > 130 { print $2 + 200; exit }')
  [ -n "$top" ] || { echo 0; return; }
  # Along the row a little below the top edge of the bar: every pixel of the
  # gradient's blues counts, the caption's letters and the close box do not.
  convert "$ARTIFACTS/$1.png" -crop "1280x1+0+$(( top + 3 ))" +repage -depth 8 txt:- |
    awk -F'[:,()]+' 'NR > 1 && $4 < 40 && $6 >= 120 && $5 < 150 { n++ } END { print n + 0 }'
}

# Polls screenshots into NAME until CHECK NAME holds or the timeout passes.
wait_for() {
  local name=$1 timeout=$2 what=$3
  shift 3
  local deadline=$(( SECONDS + timeout ))
  while :; do
    kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "the game ended while waiting for $what"
    e2e_shot "$name"
    "$@" "$name" && return 0
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "no $what within $timeout s (last screen: $name.png)"
    sleep 0.2
  done
}

# Dialog kinds by their title bar's width in screen pixels: the game-over box
# is 144 picture pixels wide (a bar of 280 screen pixels), the name prompt 274
# (540), the farewell 466.
is_game_over_box() { local w; w=$(dialog_title_width "$1"); [ "$w" -gt 240 ] && [ "$w" -lt 330 ]; }
is_name_prompt() { local w; w=$(dialog_title_width "$1"); [ "$w" -gt 480 ] && [ "$w" -lt 600 ]; }
is_farewell_box() { local w; w=$(dialog_title_width "$1"); [ "$w" -gt 800 ]; }
no_dialog() { [ "$(dialog_title_width "$1")" -eq 0 ]; }
top_ten_after_run() { no_dialog "$1" && panel_shown "$1"; }

# Conditions on a screenshot for wait_for.
no_panel() { ! panel_shown "$1"; }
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
wait_for 02_menu_open 10 "pause menu after Esc" panel_shown
xdotool key Escape
wait_for 03_menu_closed 10 "menu closed by the second Esc" no_panel
xdotool key Escape
wait_for 04_menu_again 10 "pause menu after the third Esc" panel_shown

# The check box "Zvuk" (24, 188, 97 x 17): a click on it unticks it.
click_on_panel 24 188 97 17
wait_for 05_zvuk_off 10 "\"Zvuk\" unticked" check_box_unticked
# The box now holds the keyboard focus: Esc goes to it and the menu stays.
xdotool key Escape
sleep 0.5
e2e_shot 06_esc_at_check_box
panel_shown 06_esc_at_check_box || e2e_fail "Esc closed the menu while \"Zvuk\" held the focus"

# "Top 10" (20, 104, 160 x 40) covers the menu with the table.
click_on_panel 20 104 160 40
wait_for 07_top_ten_from_menu 10 "top-ten table over the menu" table_over_menu
# Its "Pokračovat" (20, 260, 160 x 30) brings the menu back, no farewell.
click_on_panel 20 260 160 30
wait_for 08_menu_back 10 "menu back after the table's \"Pokračovat\"" menu_as_before
# The hidden table handed the focus to the window, so Esc closes the menu.
xdotool key Escape
wait_for 09_menu_closed_again 10 "menu closed by Esc after the table" no_panel

# --- One kill ---------------------------------------------------------------
# A run without kills does not enter the table, so one fly is shot first.
# Flies keep their height: the trigger is held and the crosshair swept along
# the row of a fly found by its blue wings (a colour only flies have), between
# the scroll zones so the backdrop stays put. A fly gone from its row after the
# sweep was shot.
fly_rows() {
  # Blue blobs of the play area as "x y" picture pixels (the play area starts at row 30).
  convert "$ARTIFACTS/$1.png" -crop "1280x900+0+$(sy 30)" +repage -sample 50% \
    -fill black +opaque '#0000FF' -fill white -opaque '#0000FF' \
    -define connected-components:verbose=true -connected-components 8 null: |
    awk 'NR > 1 && $NF == "srgb(255,255,255)" && $4 >= 4 { split($3, c, ","); printf "%d %d\n", c[1], c[2] + 30 }'
}
shot_one=
for attempt in $(seq 40); do
  e2e_shot 10_hunt
  target=$(fly_rows 10_hunt | awk '$1 >= 130 && $1 <= 510 && $2 >= 40 && $2 <= 460 { print; exit }')
  if [ -z "$target" ]; then sleep 0.3; continue; fi
  read -r fx fy <<<"$target"
  row=$(( fy + 6 ))  # the wings are in the fly's upper half
  e2e_point 100 "$row"
  xdotool mousedown 1
  sleep 0.15  # the first shot of the hold makes the crosshair live
  sweep=()
  for x in $(seq 100 12 540) $(seq 540 -12 100); do sweep+=(mousemove "$(sx "$x")" "$(sy "$row")" sleep 0.01); done
  xdotool "${sweep[@]}"
  xdotool mouseup 1
  e2e_point 320 240
  sleep 0.1
  e2e_shot 11_after_sweep
  if ! fly_rows 11_after_sweep | awk -v y="$fy" '$2 > y - 14 && $2 < y + 14 { found = 1 } END { exit !found }'; then
    shot_one=$attempt
    break
  fi
  echo "whole_game: sweep $attempt along row $row: the fly seen at ($fx, $fy) is still there"
done
[ -n "$shot_one" ] || e2e_fail "no fly was shot in 40 sweeps"
echo "whole_game: a fly at row $fy was shot in sweep $shot_one"

# --- Losing level 1 ------------------------------------------------------------
# The pointer rests in the middle with the trigger up; the second escape ends the run.
e2e_point 320 240
wait_for 12_game_over 120 "\"Prohrál jsi!!\" box" is_game_over_box
xdotool key Return
wait_for 13_name_prompt 10 "name prompt" is_name_prompt
xdotool type --delay 60 "Čestmír"
sleep 0.3  # so that the screenshot shows the whole name
wait_for 14_name_typed 10 "the name in the prompt" name_typed
xdotool key Return
wait_for 15_top_ten 10 "top-ten panel after the name" top_ten_after_run
# Rank 1 now carries the name: its line differs from the empty table seen
# from the menu. Resting on the line shows its tooltip with kills and level.
rank1=$(e2e_region_diff 07_top_ten_from_menu 15_top_ten "$(( 180 * SCALE ))x$(( 16 * SCALE ))+$(sx $(( PANEL_X + 10 )))+$(sy $(( PANEL_Y + 59 )))")
[ "$rank1" -gt 50 ] || e2e_fail "rank 1 of the table shows no name ($rank1 pixels changed)"
e2e_point 320 $(( PANEL_Y + 67 ))
sleep 0.9
e2e_shot 16_rank_one_hint

# --- Farewell -------------------------------------------------------------------
click_on_panel 20 260 160 30
wait_for 17_farewell 10 "farewell box" is_farewell_box
xdotool key Return
for _ in $(seq 100); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$GAME_PID" 2>/dev/null && e2e_fail "the game did not end after the farewell"
wait "$GAME_PID" && GAME_STATUS=0 || GAME_STATUS=$?
GAME_PID=
[ "$GAME_STATUS" -eq 0 ] || e2e_fail "the game exited with status $GAME_STATUS"

# --- The score file ---------------------------------------------------------------
score="$WORK_DIR/HiScore.Dat"
[ -f "$score" ] || e2e_fail "no HiScore.Dat in the game's folder"
cp "$score" "$ARTIFACTS/HiScore.Dat"
size=$(stat -c %s "$score")
[ "$size" -eq 250 ] || e2e_fail "HiScore.Dat has $size bytes, expected 250"
# Rank 1: Kills u32, Escapes u32 (little-endian), Level, name length, 15 name
# bytes in Windows-1250 ("Č" is C8, "í" is ED); every other byte is zero, as
# the folder held no score file before.
read -r kills escapes <<<"$(od -An -tu4 -N8 "$score")"
record=$(od -An -tx1 -v -j8 -N17 "$score" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')
rest=$(od -An -tx1 -v -j25 "$score" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')
echo "whole_game: HiScore.Dat rank 1: kills $kills, escapes $escapes, bytes 8-24: $record"
[ "$kills" -ge 1 ] || e2e_fail "rank 1 has $kills kills, expected at least the one fly shot"
[ "$escapes" -eq 2 ] || e2e_fail "rank 1 has $escapes escapes, expected 2 (level 1's limit)"
[ "$record" = "01 07 c8 65 73 74 6d ed 72 00 00 00 00 00 00 00 00" ] ||
  e2e_fail "rank 1 level and name: expected 01 07 c8 65 73 74 6d ed 72 and zeros, got $record"
[ -z "$(tr -d ' 0' <<<"$rest")" ] || e2e_fail "ranks 2-10 are not empty: $rest"
echo "whole_game: ok"

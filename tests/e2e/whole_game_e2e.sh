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
LOST_EARLY=3
if [ -z "${WHOLE_GAME_TRY:-}" ]; then
  for try in 1 2 3; do
    WHOLE_GAME_TRY=$try bash "$0" "$@" && exit 0 || status=$?
    [ "$status" -eq "$LOST_EARLY" ] || exit "$status"
    echo "whole_game: starting over (try $try lost the level too early)"
  done
  echo "FAIL: level 1 was lost too early in three games" >&2
  exit 1
fi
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
# The four pixels are read in one pass over the screenshot: on a loaded machine
# every decoding of it costs play time while the game runs.
panel_shown() {
  local fmt="" p x y
  for p in "225 95" "415 95" "225 385" "415 385"; do
    read -r x y <<<"$p"
    x=$(sx "$x") y=$(sy "$y")
    fmt+="%[fx:int(255*p{$x,$y}.r+0.5)],%[fx:int(255*p{$x,$y}.g+0.5)],%[fx:int(255*p{$x,$y}.b+0.5)] "
  done
  [ "$(convert "$ARTIFACTS/$1.png" -format "$fmt" info:)" = "192,192,192 192,192,192 192,192,192 192,192,192 " ]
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

# Polls screenshots into NAME until CHECK NAME holds; false once the timeout
# has passed.
poll_for() {
  local name=$1 timeout=$2 what=$3
  shift 3
  local deadline=$(( SECONDS + timeout ))
  while :; do
    kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "the game ended while waiting for $what"
    e2e_shot "$name"
    if [ "${TOO_EARLY:-}" = 1 ] && { is_game_over_box "$name" || is_name_prompt "$name"; }; then
      echo "whole_game: level 1 was lost too early, while waiting for $what" >&2
      exit "$LOST_EARLY"
    fi
    "$@" "$name" && return 0
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.2
  done
}

# The same, failing the test at the timeout.
wait_for() {
  poll_for "$@" || e2e_fail "no $3 within $2 s (last screen: $1.png)"
}

# How many mouse button presses and releases SDL has handed the game so far,
# from its event log.
buttons_taken() {
  echo "$(grep -c 'SDL_MOUSEBUTTONDOWN' "$ARTIFACTS/game.log") $(grep -c 'SDL_MOUSEBUTTONUP' "$ARTIFACTS/game.log")"
}

# Clicks a control of the panel (x y w h) and waits for CHECK. SDL on X11
# drops a press that comes within moments of the window getting the focus;
# a click is given again only when the game's event log shows that its press
# never reached the game, so no second click can land on what a slow first
# one brings up.
click_until() {
  local name=$1 what=$2 check=$3
  shift 3
  local try downs ups down up deadline
  for try in 1 2 3; do
    read -r downs ups < <(buttons_taken)
    click_on_panel "$@"
    deadline=$(( SECONDS + 30 ))
    while read -r down up < <(buttons_taken); [ "$up" -le "$ups" ]; do
      [ "$SECONDS" -lt "$deadline" ] || e2e_fail "the game took no button release within 30 s of the click for $what"
      sleep 0.1
    done
    if [ "$down" -gt "$downs" ]; then
      wait_for "$name" 30 "$what after the game took the click" "$check"
      return 0
    fi
    echo "whole_game: the press of the click for $what did not reach the game (try $try)"
  done
  e2e_fail "no press of the click for $what reached the game in three clicks"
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
wait_for 02_menu_open 30 "pause menu after Esc" panel_shown

# --- One kill ---------------------------------------------------------------
# A run without kills does not enter the table, so a fly is shot first, early
# in the level, before two flies can have escaped. The game is paused (Esc) while the screenshots are read, so
# a slow machine loses no play time over them. A fly keeps its height and
# speed, and faces where it flies: its red eye is on the side it flies to, its
# blue wings behind. The crosshair then waits with the trigger held on the
# fly's row well ahead of it, so the fly runs into it however slowly the frames
# come; all of it between the scroll zones, so the backdrop stays put. Another
# pause shows whether the fly is still on its row, and the menu stays open for
# what follows.

# Blobs of one colour in the play area (from row 30) as "x y" picture pixels.
colour_blobs() {
  convert "$ARTIFACTS/$1.png" -crop "1280x900+0+$(sy 30)" +repage -sample 50% \
    -fill black +opaque "$2" -fill white -opaque "$2" \
    -define connected-components:verbose=true -connected-components 8 null: |
    awk -v min="$3" 'NR > 1 && $NF == "srgb(255,255,255)" && $4 >= min { split($3, c, ","); printf "%d %d\n", c[1], c[2] + 30 }'
}

# Flies as "x y" of their wings, a blue only flies have.
fly_rows() { colour_blobs "$1" '#0000FF' 4; }

# Flies with their heading: "x y d", d 1 to the right and -1 to the left, from
# the red of the eyes beside and below the wings.
fly_headings() {
  colour_blobs "$1" '#FF0000' 2 >"$ARTIFACTS/eyes.txt"
  fly_rows "$1" | awk 'NR == FNR { ex[NR] = $1; ey[NR] = $2; n = NR; next }
    { sum = 0
      for (i = 1; i <= n; i++) {
        dx = ex[i] - $1; dy = ey[i] - $2
        if (dx >= -24 && dx <= 24 && dy >= -4 && dy <= 16) sum += dx
      }
      if (sum != 0) printf "%d %d %d\n", $1, $2, (sum > 0 ? 1 : -1)
    }' "$ARTIFACTS/eyes.txt" -
}

# Each xdotool line below is one command, so play runs only as long as it says,
# however long the screenshots take.
TOO_EARLY=1
cp "$ARTIFACTS/02_menu_open.png" "$ARTIFACTS/02_hunt_paused.png"
shot_one=
unsure=0
attempt=0
hunt_deadline=$(( SECONDS + 150 ))
while [ "$SECONDS" -lt "$hunt_deadline" ]; do
  attempt=$(( attempt + 1 ))
  # A fly with room ahead of it: the crosshair waits 60 to 100 pixels ahead on
  # its row, between the scroll zones (pointer x 110 to 530). Preferred: one
  # that, alive, would still be on the screen after the hold, so that its
  # absence tells a kill. The hold lasts until even the slowest fly (100 px/s)
  # is 60 pixels past the crosshair; the fastest (200 px/s) gets twice as far.
  plan=$(fly_headings 02_hunt_paused | awk '{
      t = $1 + $3 * 100
      if (t < 110) t = 110
      if (t > 530) t = 530
      ahead = (t - $1) * $3
      if ($2 < 40 || $2 > 440 || ahead < 60) next
      hold = (ahead + 60) / 100
      end = $1 + $3 * (200 * hold + 60)
      sure = (end >= 0 && end <= 600)
      if (!found || (sure && !best_sure)) { found = 1; best = sprintf("%s %d %.2f %d", $0, t, hold, sure); best_sure = sure }
    } END { if (found) print best }')
  if [ -z "$plan" ]; then
    # None placed well yet: let the flies move on a little. (A game starved
    # of the processor may take both keys at once and move nothing; the next
    # round tries again, and no play time is lost.)
    xdotool key Escape sleep 0.5 key Escape
    wait_for 02_hunt_paused 30 "pause menu for the hunt" panel_shown
    continue
  fi
  read -r fx fy dir target hold sure <<<"$plan"
  e2e_point "$target" $(( fy + 6 ))  # the wings are in the fly's upper half
  xdotool key Escape mousedown 1 sleep "$hold" mouseup 1 key Escape
  wait_for 02_hunt_after_hold 30 "pause menu after the hold" panel_shown
  cp "$ARTIFACTS/02_hunt_after_hold.png" "$ARTIFACTS/02_hunt_paused.png"
  if fly_rows 02_hunt_after_hold | awk -v y="$fy" '$2 > y - 8 && $2 < y + 8 { found = 1 } END { exit !found }'; then
    echo "whole_game: attempt $attempt: the fly at ($fx, $fy) heading $dir is still on its row after waiting at $target"
  elif [ "$sure" -eq 1 ]; then
    shot_one=$attempt
    break
  else
    # Gone from its row, but it might have flown off the screen instead.
    unsure=$(( unsure + 1 ))
    echo "whole_game: attempt $attempt: the fly at ($fx, $fy) is gone from its row, shot or off the screen"
    if [ "$unsure" -ge 2 ]; then
      shot_one="$attempt (gone twice, most likely shot; the score file tells)"
      break
    fi
  fi
done
[ -n "$shot_one" ] || e2e_fail "no fly was shot in $attempt attempts"
echo "whole_game: the fly at row $fy was shot in attempt $shot_one"
e2e_point 320 240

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
# "Č" and "í" get keys of their own first: xdotool would otherwise bind a spare
# key for each letter only while typing it, and a game busy on a loaded machine
# reads the key after it was unbound and loses the letter.
keymap=$(xmodmap -pke)
spare=($(awk '$1 == "keycode" && NF == 3 && $2 > 200 { print $2; if (++n == 2) exit }' <<<"$keymap"))
[ "${#spare[@]}" -eq 2 ] || e2e_fail "no two spare keys in the X server's keymap"
xmodmap -e "keycode ${spare[0]} = Ccaron Ccaron" -e "keycode ${spare[1]} = iacute iacute"
sleep 0.5
xdotool type --delay 60 "Čestmír"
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
click_on_panel 20 260 160 30
wait_for 17_farewell 30 "farewell box" is_farewell_box
xdotool key Return
e2e_wait_for_end 30 || e2e_fail "the game did not end within 30 s of the farewell"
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
[ "$escapes" -ge 2 ] || e2e_fail "rank 1 has $escapes escapes, expected at least level 1's limit of 2 (two may escape in one slow frame)"
[ "$record" = "01 07 c8 65 73 74 6d ed 72 00 00 00 00 00 00 00 00" ] ||
  e2e_fail "rank 1 level and name: expected 01 07 c8 65 73 74 6d ed 72 and zeros, got $record"
[ -z "$(tr -d ' 0' <<<"$rest")" ] || e2e_fail "ranks 2-10 are not empty: $rest"
echo "whole_game: ok"

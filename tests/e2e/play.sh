# Playing the game through its picture under Xvfb, shared by the end-to-end
# tests that play whole runs: the panels and dialogs told apart by their
# pixels, waiting for them on a busy machine, and shooting one fly.
# Source after lib.sh, and start the game with e2e_start ... "$PLAY_SCREEN":
# on that 1280 x 1024 screen the picture is scaled 2x to 1280 x 960, with bars
# of 32 rows.
PLAY_SCREEN=1280x1024x24
SCALE=2 OFFSET_X=0 OFFSET_Y=32
# Which flies come when is the game's own chance, and on a loaded machine two
# of them may escape before one is shot: a test that needs a kill then exits
# with this status (while TOO_EARLY=1) and starts over with a new game.
LOST_EARLY=3

# Called at the top of such a test with its name, "$0" and its arguments: runs
# the test again as a try of its own, up to three times, while a try loses the
# level too early, and exits with the outcome; inside a try it returns at once.
start_over_when_lost_early() {
  local name=$1 script=$2 try status
  shift 2
  [ -n "${E2E_TRY:-}" ] && return 0
  for try in 1 2 3; do
    E2E_TRY=$try bash "$script" "$@" && exit 0 || status=$?
    [ "$status" -eq "$LOST_EARLY" ] || exit "$status"
    echo "$name: starting over (try $try lost the level too early)"
  done
  echo "FAIL: level 1 was lost too early in three games" >&2
  exit 1
}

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
      echo "${ARTIFACTS##*/}: level 1 was lost too early, while waiting for $what" >&2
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
    echo "${ARTIFACTS##*/}: the press of the click for $what did not reach the game (try $try)"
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
no_panel() { ! panel_shown "$1"; }

# --- Shooting one fly -----------------------------------------------------------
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

# Shoots one fly, starting from the screenshot $1 of the pause menu open over
# the level, and leaves the menu open. Each xdotool line below is one command,
# so play runs only as long as it says, however long the screenshots take.
# Set TOO_EARLY=1 around it: a level lost meanwhile then starts the test over.
shoot_one_fly() {
  cp "$ARTIFACTS/$1.png" "$ARTIFACTS/02_hunt_paused.png"
  local shot_one= unsure=0 attempt=0 plan fx fy dir target hold sure hunt_deadline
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
      echo "${ARTIFACTS##*/}: attempt $attempt: the fly at ($fx, $fy) heading $dir is still on its row after waiting at $target"
    elif [ "$sure" -eq 1 ]; then
      shot_one=$attempt
      break
    else
      # Gone from its row, but it might have flown off the screen instead.
      unsure=$(( unsure + 1 ))
      echo "${ARTIFACTS##*/}: attempt $attempt: the fly at ($fx, $fy) is gone from its row, shot or off the screen"
      if [ "$unsure" -ge 2 ]; then
        shot_one="$attempt (gone twice, most likely shot; the score file tells)"
        break
      fi
    fi
  done
  [ -n "$shot_one" ] || e2e_fail "no fly was shot in $attempt attempts"
  echo "${ARTIFACTS##*/}: the fly at row $fy was shot in attempt $shot_one"
  e2e_point 320 240
}

# From the top-ten panel after a run: its "Pokračovat", the farewell box, OK,
# and the game must end by itself with status 0. SHOT names the screenshot of
# the farewell.
say_farewell() {
  click_on_panel 20 260 160 30
  wait_for "$1" 30 "farewell box" is_farewell_box
  xdotool key Return
  e2e_wait_for_end "${GAME_END_WAIT:-30}" || e2e_fail "the game did not end within ${GAME_END_WAIT:-30} s of the farewell"
  wait "$GAME_PID" && GAME_STATUS=0 || GAME_STATUS=$?
  GAME_PID=
  [ "$GAME_STATUS" -eq 0 ] || e2e_fail "the game exited with status $GAME_STATUS"
}

# --- The name and the score file ---------------------------------------------------
# Gives "Č" and "í" keys of their own, where they have none yet: xdotool
# would otherwise bind a spare key for each letter only while typing it, and a
# game busy on a loaded machine reads the key after it was unbound and loses
# the letter.
bind_czech_keys() {
  local keymap spare
  keymap=$(xmodmap -pke)
  grep -q ' Ccaron ' <<<"$keymap" && return 0
  spare=($(awk '$1 == "keycode" && NF == 3 && $2 > 200 { print $2; if (++n == 2) exit }' <<<"$keymap"))
  [ "${#spare[@]}" -eq 2 ] || e2e_fail "no two spare keys in the X server's keymap"
  xmodmap -e "keycode ${spare[0]} = Ccaron Ccaron" -e "keycode ${spare[1]} = iacute iacute"
  sleep 0.5
}

# The Czech keyboard layout, where "č" and "í" are on the number row: for Wine,
# which knows the keys of the layouts it recognises when the game starts and
# passes no others to the game (run before the game, through E2E_BEFORE_GAME).
use_czech_layout() {
  setxkbmap -layout cz || e2e_fail "the X server takes no Czech keyboard layout"
}

# Types "Čestmír" into the name prompt. On the Czech layout "Č" is Caps Lock
# and "č", as a Czech player types it.
type_cestmir() {
  local keymap
  keymap=$(xmodmap -pke)  # read whole: grep -q leaving a pipe early would fail it
  if grep -q '= ccaron 4' <<<"$keymap"; then
    # The first keys after the prompt opens may be lost while it takes the
    # focus: the capital is given again only when the game's event log never
    # showed it arrive.
    local try deadline
    for try in 1 2 3; do
      xdotool key --delay 60 Caps_Lock ccaron Caps_Lock
      deadline=$(( SECONDS + 15 ))
      until grep -q "SDL_TEXTINPUT.*text='Č'" "$ARTIFACTS/game.log"; do
        [ "$SECONDS" -lt "$deadline" ] || break
        sleep 0.1
      done
      grep -q "SDL_TEXTINPUT.*text='Č'" "$ARTIFACTS/game.log" && break
      echo "${ARTIFACTS##*/}: the game took no \"Č\" (try $try)"
    done
    xdotool type --delay 60 "estmír"
    return
  fi
  bind_czech_keys
  xdotool type --delay 60 "Čestmír"
}

# Checks the score file $1 after one run that ended in level 1 with at least
# one kill and the name "Čestmír", in a folder that held no score file.
check_cestmir_score_file() {
  local score=$1 size kills escapes record rest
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
  echo "${ARTIFACTS##*/}: HiScore.Dat rank 1: kills $kills, escapes $escapes, bytes 8-24: $record"
  [ "$kills" -ge 1 ] || e2e_fail "rank 1 has $kills kills, expected at least the one fly shot"
  [ "$escapes" -ge 2 ] || e2e_fail "rank 1 has $escapes escapes, expected at least level 1's limit of 2 (two may escape in one slow frame)"
  [ "$record" = "01 07 c8 65 73 74 6d ed 72 00 00 00 00 00 00 00 00" ] ||
    e2e_fail "rank 1 level and name: expected 01 07 c8 65 73 74 6d ed 72 and zeros, got $record"
  [ -z "$(tr -d ' 0' <<<"$rest")" ] || e2e_fail "ranks 2-10 are not empty: $rest"
}

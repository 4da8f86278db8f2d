#!/usr/bin/env bash
# Two copies of the game in one folder, as two windows on one desktop or two
# players sharing a folder: each runs on an X server of its own, and both are
# started (and so have read the table) before either run ends. Copy A plays
# level 1 to a game over with a fly shot and enters "Alfa"; then copy B does
# the same and enters "Beta". B's top-ten table shows both names, and
# HiScore.Dat holds both, each once, in rank order.
# Screenshots of each copy go to ARTIFACT_DIR/two_copies_A and _B.
# Usage: two_copies_e2e.sh GAME_BINARY ARTIFACT_DIR CLOSE_TOOL
# A copy that loses level 1 before it has shot a fly (a loaded machine may let
# two flies escape first) enters nothing; the whole story then starts over,
# with two new games in a new folder, up to three times.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/play.sh"
ABORTED=4  # a copy that stopped because the other failed

# --- One copy (TWO_COPIES_ROLE=A or B) -------------------------------------------
if [ -n "${TWO_COPIES_ROLE:-}" ]; then
  role=$TWO_COPIES_ROLE
  sync=$TWO_COPIES_SYNC
  [ "$role" = A ] && name=Alfa || name=Beta
  E2E_GAME_DIR=$TWO_COPIES_DIR e2e_start "$1" "$2" "two_copies_$role" "$PLAY_SCREEN"

  # Waits up to TIMEOUT seconds for the other copy's signal file, the game
  # kept paused meanwhile; stops when the other copy has failed.
  wait_for_signal() {
    local file=$1 timeout=$2 deadline=$(( SECONDS + $2 ))
    until [ -e "$sync/$file" ]; do
      [ -e "$sync/abort" ] && exit "$ABORTED"
      kill -0 "$GAME_PID" 2>/dev/null || e2e_fail "the game ended while waiting for $file"
      [ "$SECONDS" -lt "$deadline" ] || e2e_fail "no $file from the other copy within $timeout s"
      sleep 0.5
    done
  }
  # The name field (picture rows 225-265 of the centred prompt) shows typing.
  name_typed() {
    [ "$(e2e_region_diff 05_name_prompt "$1" "$(( 240 * SCALE ))x$(( 40 * SCALE ))+$(sx 200)+$(sy 225)")" -gt 100 ]
  }
  # Dark pixels of a rank line of the top-ten panel (labels at panel tops 60,
  # 80, ..., 198 x 13): "3. " alone has few, "3. Alfa" many more.
  rank_ink() {
    local top=$(( PANEL_Y + 60 + 20 * ($2 - 1) ))
    convert "$ARTIFACTS/$1.png" -crop "$(( 198 * SCALE ))x$(( 13 * SCALE ))+$(sx $(( PANEL_X + 1 )))+$(sy "$top")" +repage \
      -colorspace gray -threshold 50% -format "%[fx:round((1-mean)*w*h)]" info:
  }

  # Paused at once, so no fly escapes while the other copy starts.
  e2e_point 320 240
  TOO_EARLY=1
  xdotool key Escape
  wait_for 01_menu_open 30 "pause menu after Esc" panel_shown
  touch "$sync/$role.started"
  if [ "$role" = A ]; then
    wait_for_signal B.started 120
  else
    # Long enough for A's whole run on a loaded machine.
    wait_for_signal A.saved 600
  fi

  shoot_one_fly 01_menu_open
  xdotool key Escape
  wait_for 03_playing 30 "menu closed by Esc" no_panel
  TOO_EARLY=
  # The pointer rests in the middle with the trigger up; the second escape ends the run.
  e2e_point 320 240
  wait_for 04_game_over 120 "\"Prohrál jsi!!\" box" is_game_over_box
  xdotool key Return
  wait_for 05_name_prompt 30 "name prompt" is_name_prompt
  xdotool type --delay 60 "$name"
  wait_for 06_name_typed 30 "the name in the prompt" name_typed
  # Away from the table's lines, so no tooltip covers them.
  e2e_point 620 460
  xdotool key Return
  wait_for 07_top_ten 30 "top-ten panel after the name" top_ten_after_run
  echo "two_copies: $role's table, dark pixels of ranks 1-3: $(rank_ink 07_top_ten 1) $(rank_ink 07_top_ten 2) $(rank_ink 07_top_ten 3)"
  if [ "$role" = B ]; then
    # B loaded an empty table; its table now shows A's entry too.
    bare=$(rank_ink 07_top_ten 3)
    for rank in 1 2; do
      [ "$(rank_ink 07_top_ten $rank)" -gt $(( bare + 100 )) ] ||
        e2e_fail "B's table shows no name at rank $rank: both entries should be there (07_top_ten.png)"
    done
  fi
  touch "$sync/$role.saved"

  say_farewell 08_farewell
  exit 0
fi

# --- The story, and the file both copies leave ----------------------------------
for try in 1 2 3; do
  folder=$(mktemp -d)
  sync=$(mktemp -d)
  export TWO_COPIES_DIR=$folder TWO_COPIES_SYNC=$sync
  TWO_COPIES_ROLE=B bash "$0" "$@" &
  copy_b=$!
  TWO_COPIES_ROLE=A bash "$0" "$@" &
  copy_a=$!
  wait "$copy_a" && status_a=0 || status_a=$?
  [ "$status_a" -eq 0 ] || touch "$sync/abort"
  wait "$copy_b" && status_b=0 || status_b=$?
  if [ "$status_a" -eq 0 ] && [ "$status_b" -eq 0 ]; then
    break
  fi
  rm -rf "$folder" "$sync"
  # Only a level lost too early (and the other copy stopped for it) starts over.
  for status in "$status_a" "$status_b"; do
    case $status in
      0 | "$LOST_EARLY" | "$ABORTED") ;;
      *) echo "FAIL: copy A ended with $status_a, copy B with $status_b" >&2; exit 1 ;;
    esac
  done
  [ "$try" -lt 3 ] || { echo "FAIL: level 1 was lost too early in three tries" >&2; exit 1; }
  echo "two_copies: starting over (try $try: a copy lost its level too early)"
done

score="$folder/HiScore.Dat"
trap 'rm -rf "$folder" "$sync"' EXIT
ARTIFACTS=$2/two_copies
mkdir -p "$ARTIFACTS"
[ -f "$score" ] || e2e_fail "no HiScore.Dat in the shared folder"
cp "$score" "$ARTIFACTS/HiScore.Dat"
size=$(stat -c %s "$score")
[ "$size" -eq 250 ] || e2e_fail "HiScore.Dat has $size bytes, expected 250"
# Each rank: Kills u32 at 25 (n - 1), the name's length at + 9, its bytes at + 10.
rank_kills() { od -An -tu4 -j $(( 25 * ($1 - 1) )) -N4 "$score" | tr -d ' '; }
rank_name() {
  local at=$(( 25 * ($1 - 1) )) length
  length=$(od -An -tu1 -j $(( at + 9 )) -N1 "$score" | tr -d ' ')
  dd if="$score" bs=1 skip=$(( at + 10 )) count="$length" status=none
}
read -r kills1 kills2 <<<"$(rank_kills 1) $(rank_kills 2)"
name1=$(rank_name 1) name2=$(rank_name 2)
echo "two_copies: HiScore.Dat rank 1: $name1 ($kills1 kills), rank 2: $name2 ($kills2 kills)"
rest=$(od -An -tx1 -v -j50 "$score" | tr -d ' \n')
[ -z "$(tr -d 0 <<<"$rest")" ] || e2e_fail "ranks 3-10 are not empty: each copy entered one run"
case "$name1 $name2" in
  "Alfa Beta" | "Beta Alfa") ;;
  *) e2e_fail "ranks 1 and 2 hold \"$name1\" and \"$name2\", expected Alfa and Beta" ;;
esac
# Ranked by kills, and with as many kills the earlier save (A's) above.
[ "$kills1" -ge "$kills2" ] || e2e_fail "rank 1 has fewer kills ($kills1) than rank 2 ($kills2)"
[ "$kills1" -ne "$kills2" ] || [ "$name1" = Alfa ] || e2e_fail "as many kills: A's earlier entry should stand above B's"
echo "two_copies: ok"

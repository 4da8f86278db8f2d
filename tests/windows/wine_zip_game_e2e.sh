#!/usr/bin/env bash
# The Windows zip as a player uses it: unpacked into an empty folder, which
# then holds exactly what the zip holds, and the game started from there under
# Wine on Xvfb. A fly shot, level 1 lost to escapes, "Prohrál jsi!!", the name
# "Čestmír" typed into the prompt, the top-ten table, the farewell and exit
# status 0; the folder then holds a 250-byte HiScore.Dat with the name's
# Windows-1250 bytes. A run that loses level 1 before a kill starts over, up
# to three times (tests/e2e/whole_game_e2e.sh tells why).
# Usage: wine_zip_game_e2e.sh GAME_EXE ARTIFACT_DIR ZIP
source "$(dirname "$0")/wine_lib.sh"
source "$(dirname "$0")/../e2e/play.sh"
start_over_when_lost_early wine_zip_game "$0" "$@"
zip=$3
[ -f "$zip" ] || { echo "FAIL: no zip at $zip" >&2; exit 1; }
E2E_GAME_DIR=$(mktemp -d)
trap 'rm -rf "$E2E_GAME_DIR"' EXIT
(cd "$E2E_GAME_DIR" && cmake -E tar xf "$zip")
expected="CTI-MNE.txt DejaVu-LICENSE.txt FreeType-FTL.txt LICENSE.txt README.txt SDL2-LICENSE.txt SDL2_mixer-LICENSE.txt SDL2_ttf-LICENSE.txt zevlon2.exe"
found=$(cd "$E2E_GAME_DIR" && find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')
[ "$found" = "$expected" ] || { echo "FAIL: the zip holds [$found], expected [$expected]" >&2; exit 1; }

E2E_BEFORE_GAME=use_czech_layout
wine_game_start "$E2E_GAME_DIR/zevlon2.exe" "$2" wine_zip_game "$PLAY_SCREEN"
trap 'e2e_cleanup; wine_end_server; rm -rf "$E2E_GAME_DIR"' EXIT

name_typed() {
  [ "$(e2e_region_diff 13_name_prompt "$1" "$(( 240 * SCALE ))x$(( 40 * SCALE ))+$(sx 200)+$(sy 225)")" -gt 100 ]
}

e2e_point 320 240
xdotool key Escape
wait_for 02_menu_open 60 "pause menu after Esc" panel_shown
TOO_EARLY=1
shoot_one_fly 02_menu_open
xdotool key Escape
wait_for 03_menu_closed 30 "menu closed by Esc" no_panel
TOO_EARLY=

e2e_point 320 240
wait_for 12_game_over 180 "\"Prohrál jsi!!\" box" is_game_over_box
xdotool key Return
wait_for 13_name_prompt 30 "name prompt" is_name_prompt
type_cestmir
sleep 0.3  # so that the screenshot shows the whole name
wait_for 14_name_typed 30 "the name in the prompt" name_typed
xdotool key Return
wait_for 15_top_ten 30 "top-ten panel after the name" top_ten_after_run
say_farewell 17_farewell
check_cestmir_score_file "$E2E_GAME_DIR/HiScore.Dat"
echo "wine_zip_game: ok"

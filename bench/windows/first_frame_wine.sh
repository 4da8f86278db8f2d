#!/usr/bin/env bash
# Start-up of the Windows game under Wine beside the Linux game's, in one run
# on one Xvfb: milliseconds from starting the program to its first frame on the
# screen (bench/desktop/first_frame_probe), several starts of each, with the
# median. Wine is timed twice: with no Wine server running (each start brings
# up Wine itself, as a first start does) and with one kept running.
# Usage: bench/windows/first_frame_wine.sh LINUX_BUILD_DIR WINDOWS_BUILD_DIR [STARTS]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/tools/wine-env.sh"
linux_build=$(cd "$1" && pwd)
windows_build=$(cd "$2" && pwd)
starts=${3:-5}
probe=$linux_build/bench/first_frame_probe
work=$(mktemp -d)
fifo=$work/display
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
trap 'wine_end_server; kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
read -r -t 20 display <"$fifo"
export DISPLAY=":$display" SDL_AUDIODRIVER=dummy
wine_prepare_prefix

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "n/a"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# One start in the scratch folder: the milliseconds, or nothing when it failed.
start() { (cd "$work" && "$probe" "$@" 2>/dev/null) || true; }

linux=() wine_cold=() wine_warm=()
for _ in $(seq "$starts"); do
  linux+=("$(start "$linux_build/zevlon2")")
  wine_end_server
  wine_cold+=("$(start wine "$windows_build/zevlon2.exe")")
  wine_end_server
  wine_keep_server 60
  start wine "$windows_build/zevlon2.exe" >/dev/null  # brings the server's cache up
  wine_warm+=("$(start wine "$windows_build/zevlon2.exe")")
  wine_end_server
done
report() { printf '%-34s median %6s ms   (%s)\n' "$1" "$(printf '%s\n' "${@:2}" | grep -E '^[0-9]' | median)" "${*:2}"; }
report "Linux build:" "${linux[@]}"
report "Windows build, Wine starting:" "${wine_cold[@]}"
report "Windows build, Wine running:" "${wine_warm[@]}"

#!/usr/bin/env bash
# Runs a Windows program under Wine with the project's set-up (wine-env.sh):
# the Windows build's emulator, for its build-time tools and its tests.
#
# Rarely (seen once, in CI), Wine ends a program within some 40 ms, before it
# has started, with a failing exit code and not a word (its own messages are
# off). Such a start is reported and the program started once more, with
# Wine's error messages on, so that a second failure says why. A program that
# fails having written anything (a failed test, a tool's error) is never run
# again: its failure stands.
. "$(dirname "$0")/wine-env.sh"

out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

started=$(date +%s%N)
wine "$@" >"$out" 2>"$err" && status=0 || status=$?
cat "$out"
cat "$err" >&2
if [ "$status" -ne 0 ] && [ ! -s "$out" ] && [ ! -s "$err" ]; then
  echo "wine-run: $1 ended with exit code $status after" \
    "$(( ($(date +%s%N) - started) / 1000000 )) ms without writing anything;" \
    "starting it once more" >&2
  WINEDEBUG=err+all exec wine "$@"
fi
exit "$status"

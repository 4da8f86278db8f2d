#!/usr/bin/env bash
# Runs a Windows program under Wine with the project's set-up (wine-env.sh):
# the Windows build's emulator, for its build-time tools and its tests.
. "$(dirname "$0")/wine-env.sh"
exec wine "$@"

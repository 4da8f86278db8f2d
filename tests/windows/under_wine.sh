#!/usr/bin/env bash
# Runs one of the Linux game's end-to-end tests (tests/e2e/) as it is against
# the Windows game under Wine: the test is given, as its game, a launcher that
# starts GAME_EXE with Wine (wine_launch.sh), and the X tools it acts on the
# window with (built for this machine, target e2e_tools). Wine's server is
# ended before and after, as around the Windows game's own tests.
# Usage: under_wine.sh TEST_SCRIPT GAME_EXE ARTIFACT_DIR X_TOOL...
source "$(dirname "${BASH_SOURCE[0]}")/wine_lib.sh"
script=$1 exe=$2 artifacts=$3
shift 3
for tool in "$@"; do
  [ -x "$tool" ] || { echo "FAIL: no X tool at $tool (build the target e2e_tools)" >&2; exit 1; }
done
[ -f "$exe" ] || { echo "FAIL: no game at $exe" >&2; exit 1; }

launcher_dir=$(mktemp -d)
trap 'rm -rf "$launcher_dir"; wine_end_server' EXIT
printf '#!/usr/bin/env bash\nexec bash %q %q "$@"\n' "$WINE_LAUNCH" "$exe" >"$launcher_dir/zevlon2"
chmod +x "$launcher_dir/zevlon2"

wine_prepare_prefix
wine_end_server
# Wine's environment (wine-env.sh) is exported; so is the longer wait for the
# game to end.
export GAME_END_WAIT
bash "$script" "$launcher_dir/zevlon2" "$artifacts" "$@"

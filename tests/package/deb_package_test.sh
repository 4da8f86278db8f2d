#!/usr/bin/env bash
# The Debian package: built with CPack, unpacked with dpkg -x into a scratch
# root (nothing is installed on this machine), its desktop entry, AppStream
# metadata, icons and manual page checked by their validators, lintian run
# over it, and the unpacked game started the way the menu entry starts it.
# Usage: deb_package_test.sh BUILD_DIR ARTIFACT_DIR CLOSE_TOOL
source "$(dirname "$0")/../e2e/lib.sh"
BUILD_DIR=$1
CLOSE_TOOL=$3
PACKAGE_DIR=$2/package
rm -rf "$PACKAGE_DIR"
mkdir -p "$PACKAGE_DIR"

cpack --config "$BUILD_DIR/CPackConfig.cmake" -B "$PACKAGE_DIR/out" >"$PACKAGE_DIR/cpack.log" 2>&1 \
  || { cat "$PACKAGE_DIR/cpack.log" >&2; e2e_fail "cpack did not build the package"; }
DEB=$(ls "$PACKAGE_DIR"/out/zevlon2_*.deb)
ROOT=$PACKAGE_DIR/root
dpkg-deb -x "$DEB" "$ROOT"

# The dependencies come from the binary, so the SDL libraries are among them.
depends=$(dpkg-deb -f "$DEB" Depends)
for lib in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libc6; do
  [[ "$depends" == *"$lib "* ]] || e2e_fail "Depends lacks $lib: $depends"
done

ENTRY=$ROOT/usr/share/applications/zevlon2.desktop
desktop-file-validate "$ENTRY" || e2e_fail "desktop-file-validate rejects the menu entry"
appstreamcli validate --no-net "$ROOT"/usr/share/metainfo/*.metainfo.xml \
  || e2e_fail "appstreamcli rejects the AppStream metadata"
for size in 16 32 48 64 128 256; do
  icon=$ROOT/usr/share/icons/hicolor/${size}x${size}/apps/zevlon2.png
  [ -f "$icon" ] || e2e_fail "no ${size}x${size} icon"
  [ "$(identify -format '%m %wx%h' "$icon")" = "PNG ${size}x${size}" ] || e2e_fail "the ${size}x${size} icon is not a PNG of that size"
done
man_warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$ROOT/usr/share/man/man6/zevlon2.6.gz" 2>&1 >/dev/null)
[ -z "$man_warnings" ] || e2e_fail "the manual page has faults: $man_warnings"
lintian --fail-on error --pedantic --display-info "$DEB" >"$PACKAGE_DIR/lintian.log" 2>&1 \
  || { cat "$PACKAGE_DIR/lintian.log" >&2; e2e_fail "lintian reports errors"; }
# Built with Debian's hardening flags and without the compilers' notes.
for tag in hardening-no-bindnow hardening-no-fortify-functions hardening-no-relro binary-has-unneeded-section; do
  if grep -q " $tag " "$PACKAGE_DIR/lintian.log"; then
    cat "$PACKAGE_DIR/lintian.log" >&2
    e2e_fail "lintian reports $tag"
  fi
done
# The game has no public home yet, so no address that leads nowhere.
[ -z "$(dpkg-deb -f "$DEB" Homepage)" ] || e2e_fail "the package names a Homepage"
if grep -q '<url\|<screenshot' "$ROOT"/usr/share/metainfo/*.metainfo.xml; then
  e2e_fail "the AppStream metadata names an address"
fi

# Start the unpacked game as the menu entry does, in a home of its own with no
# XDG_DATA_HOME: it must settle in ~/.local/share/zevlon2 and show a frame.
exec_line=$(sed -n 's/^Exec=//p' "$ENTRY")
[ "$exec_line" = "zevlon2 --user-dir" ] || e2e_fail "unexpected Exec line: $exec_line"
export HOME=$PACKAGE_DIR/home
unset XDG_DATA_HOME
mkdir -p "$HOME"
GAME_ARGS=(--user-dir)
SCALE=2 OFFSET_X=0 OFFSET_Y=32
e2e_start "$ROOT/usr/games/zevlon2" "$2" package 1280x1024x24

data_dir=$HOME/.local/share/zevlon2
[ "$(readlink "/proc/$GAME_PID/cwd")" = "$data_dir" ] || e2e_fail "the game is not running in $data_dir"
[ "$(stat -c %a "$data_dir")" = 700 ] || e2e_fail "$data_dir is not private to its user"
wm_class=$(xprop -id "$WINDOW_ID" WM_CLASS)
startup_class=$(sed -n 's/^StartupWMClass=//p' "$ENTRY")
[[ "$wm_class" == *"\"$startup_class\""* ]] || e2e_fail "window class ($wm_class) does not match StartupWMClass=$startup_class"

e2e_point 320 240
sleep 0.5
e2e_shot running
[ "$(e2e_pixel running 20 $(( 32 + 2 * 200 )))" != "0,0,0" ] || e2e_fail "no backdrop in the picture"

e2e_close_and_wait
[ "$GAME_STATUS" -eq 0 ] || e2e_fail "the game exited with status $GAME_STATUS"
echo "package: ok"

#!/usr/bin/env bash
# Writes assets/web/DejaVuSans.ttf and DejaVuSans-Bold.ttf: the game's two
# faces cut down to the characters the game can ever draw, for the web page,
# whose size every player downloads. The desktop game keeps the whole faces.
#
# Every text the game shows passes through the Windows-1250 code page (the
# score file's), so the printable characters of that code page are all it
# needs. Hinting instructions stay, so that the kept characters render to
# exactly the same pixels as with the whole face. The old 'kern' table goes:
# the desktop's SDL_ttf shapes with HarfBuzz, whose default-script kerning
# moves none of these characters, while the page's SDL_ttf (no HarfBuzz)
# would kern by that table; without it both draw the same text alike.
#
# Not run by the build: run it by hand after changing a face, and commit what
# it writes. Needs pyftsubset (Debian package fonttools).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
command -v pyftsubset >/dev/null || { echo "subset-web-fonts: needs pyftsubset (apt-get install fonttools)" >&2; exit 1; }

# The code points of Windows-1250's printable bytes (0x20-0x7E, 0x80-0xFF
# without the five it leaves undefined).
unicodes=$(python3 -c '
points = set()
for byte in list(range(0x20, 0x7F)) + list(range(0x80, 0x100)):
    try:
        points.add(ord(bytes([byte]).decode("cp1250")))
    except UnicodeDecodeError:
        pass
print(",".join("U+%04X" % p for p in sorted(points)))')

mkdir -p "$root/assets/web"
for face in DejaVuSans DejaVuSans-Bold; do
  pyftsubset "$root/assets/$face.ttf" --unicodes="$unicodes" \
    --output-file="$root/assets/web/$face.ttf" \
    --layout-features='*' --notdef-outline --name-IDs='*' --name-languages='*' \
    --glyph-names
done
ls -l "$root/assets/web"

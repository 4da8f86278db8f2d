#!/usr/bin/env python3
"""Writes an 8-bit run-length-encoded copy of a 4- or 8-bit BMP picture.

The web page carries the large backdrop this way (assets/web/): every player
downloads it, and SDL loads the copy into the very same 8-bit picture with
the same colour table as the original. Not run by the build: run it by hand
after changing the picture and commit what it writes.

Usage: tools/rle-web-picture.py assets/layer1.bmp assets/web/layer1.bmp
"""
import struct
import sys


def pixels_of(data):
    offset = struct.unpack_from("<I", data, 10)[0]
    header = struct.unpack_from("<I", data, 14)[0]
    width, height = struct.unpack_from("<ii", data, 18)
    bits, compression = struct.unpack_from("<HI", data, 28)
    if bits not in (4, 8) or compression != 0:
        sys.exit("rle-web-picture: needs an uncompressed 4- or 8-bit picture")
    used = struct.unpack_from("<I", data, 46)[0] or (1 << bits)
    palette = data[14 + header:14 + header + 4 * used]
    stride = (width * bits + 31) // 32 * 4
    rows = []  # bottom row first, as stored
    for y in range(abs(height)):
        row = data[offset + y * stride:offset + (y + 1) * stride]
        if bits == 8:
            rows.append(list(row[:width]))
        else:
            rows.append([n for b in row for n in (b >> 4, b & 15)][:width])
    if height < 0:
        sys.exit("rle-web-picture: a top-down picture cannot be run-length encoded")
    return width, height, used, palette, rows


def encode_row(row):
    out = bytearray()
    literal = []

    def flush():
        nonlocal literal
        while literal:
            chunk, literal = literal[:255], literal[255:]
            if len(chunk) < 3:  # absolute mode needs three pixels or more
                for p in chunk:
                    out.extend((1, p))
            else:
                out.extend((0, len(chunk)))
                out.extend(chunk)
                if len(chunk) & 1:
                    out.append(0)  # absolute runs end on a word

    i = 0
    while i < len(row):
        j = i
        while j < len(row) and row[j] == row[i] and j - i < 255:
            j += 1
        if j - i >= 2:
            flush()
            out.extend((j - i, row[i]))
            i = j
        else:
            literal.append(row[i])
            i += 1
    flush()
    out.extend((0, 0))  # end of line
    return out


def main():
    source, target = sys.argv[1:3]
    data = open(source, "rb").read()
    width, height, used, palette, rows = pixels_of(data)
    bits = b"".join(encode_row(row) for row in rows)[:-2] + bytes((0, 1))  # end of picture
    offset = 14 + 40 + len(palette)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 1, len(bits), 2835, 2835, used, 0)
    head = struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset)
    open(target, "wb").write(head + info + palette + bits)
    print(f"{target}: {offset + len(bits)} bytes (from {len(data)})")


if __name__ == "__main__":
    main()

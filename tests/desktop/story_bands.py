#!/usr/bin/env python3
"""Whether a screenshot of a story in a portrait window shows the picture upright and fitted:
black bands across the top and the bottom fifth, the picture lit across the middle row. A
picture turned sideways fills the window; one cut at the window's edge leaves a band lit.

usage: story_bands.py SCREENSHOT.png   (exit 0 when banded, 1 when not, 2 when unreadable)
"""
import struct
import sys
import zlib


def read_png(path):
    """Width, height and rows of RGB(A) bytes of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise ValueError("only 8-bit RGB or RGBA")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, channels, rows


def lit(row, channels):
    """Share of the row's pixels that are not black."""
    n = len(row) // channels
    return sum(1 for x in range(n) if max(row[x * channels:x * channels + 3]) > 8) / n


def main():
    try:
        width, height, channels, rows = read_png(sys.argv[1])
    except (OSError, ValueError, zlib.error, struct.error, IndexError) as e:
        print(f"unreadable: {e}")
        return 2
    band = height // 5
    top = max(lit(rows[y], channels) for y in range(band))
    bottom = max(lit(rows[y], channels) for y in range(height - band, height))
    middle = lit(rows[height // 2], channels)
    print(f"{width}x{height}: lit {top:.2f} in the top band, {middle:.2f} across the middle, "
          f"{bottom:.2f} in the bottom band")
    return 0 if top == 0 and bottom == 0 and middle > 0.5 else 1


if __name__ == "__main__":
    sys.exit(main())

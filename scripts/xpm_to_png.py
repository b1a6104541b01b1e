#!/usr/bin/env python3
"""Turns one of the program's built-in XPM images into a PNG file.

Used by the build for the desktop icon, so that the installed icon is always
the one the window shows. Reads the XPM 3 form that the image tools write:
one colour key "c" per colour, given as #RGB, #RRGGBB, #RRRRGGGGBBBB, None or
a basic colour name; writes an 8-bit RGBA PNG with the standard library only.

Usage: xpm_to_png.py IMAGE.xpm IMAGE.png
"""

import os
import re
import struct
import sys
import zlib

NAMED = {
    "black": (0, 0, 0), "white": (255, 255, 255), "red": (255, 0, 0),
    "green": (0, 255, 0), "blue": (0, 0, 255), "yellow": (255, 255, 0),
    "cyan": (0, 255, 255), "magenta": (255, 0, 255), "gray": (190, 190, 190),
    "grey": (190, 190, 190),
}


def fail(path, message):
    sys.exit("%s: %s" % (path, message))


def strings_of(path, text):
    """The C string literals of the file in order, outside comments, unescaped."""
    literals = []
    i = 0
    while i < len(text):
        if text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = len(text) if end < 0 else end + 2
        elif text.startswith("//", i):
            end = text.find("\n", i)
            i = len(text) if end < 0 else end + 1
        elif text[i] == '"':
            literal = []
            i += 1
            while i < len(text) and text[i] != '"':
                if text[i] == "\\" and i + 1 < len(text):
                    i += 1
                literal.append(text[i])
                i += 1
            literals.append("".join(literal))
            i += 1
        else:
            i += 1
    if not literals:
        fail(path, "no XPM data")
    return literals


def colour_of(path, value_text):
    """RGBA for an XPM colour value."""
    if value_text.lower() == "none":
        return (0, 0, 0, 0)
    if value_text.startswith("#"):
        digits = value_text[1:]
        if len(digits) not in (3, 6, 12) or not re.fullmatch(r"[0-9a-fA-F]+", digits):
            fail(path, "colour %r is not understood" % value_text)
        step = len(digits) // 3
        channels = [int(digits[k * step:(k + 1) * step], 16) for k in range(3)]
        top = 16 ** step - 1
        return tuple(round(c * 255 / top) for c in channels) + (255,)
    if value_text.lower() in NAMED:
        return NAMED[value_text.lower()] + (255,)
    fail(path, "colour %r is not understood" % value_text)


def read_xpm(path):
    with open(path, encoding="latin-1") as source:
        lines = strings_of(path, source.read())
    header = lines[0].split()
    if len(header) < 4:
        fail(path, "the header %r needs width, height, colours and characters per pixel"
             % lines[0])
    width, height, count, per_pixel = (int(v) for v in header[:4])
    if len(lines) < 1 + count + height:
        fail(path, "%d colours and %d rows announced, %d lines found"
             % (count, height, len(lines) - 1))
    palette = {}
    for line in lines[1:1 + count]:
        code, keys = line[:per_pixel], line[per_pixel:].split()
        value_text = None
        for key, value in zip(keys[0::2], keys[1::2]):
            if key == "c":
                value_text = value
        if value_text is None:
            fail(path, "colour %r has no \"c\" value" % code)
        palette[code] = colour_of(path, value_text)
    rows = []
    for y, line in enumerate(lines[1 + count:1 + count + height]):
        if len(line) != width * per_pixel:
            fail(path, "row %d has %d characters, expected %d" % (y, len(line), width * per_pixel))
        row = bytearray()
        for x in range(width):
            code = line[x * per_pixel:(x + 1) * per_pixel]
            if code not in palette:
                fail(path, "row %d uses the unknown colour %r" % (y, code))
            row.extend(palette[code])
        rows.append(bytes(row))
    return width, height, rows


def png_bytes(width, height, rows):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    raw = b"".join(b"\x00" + row for row in rows)  # filter type 0 on every row
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 3:
        sys.exit("Usage: xpm_to_png.py IMAGE.xpm IMAGE.png")
    source, target = sys.argv[1], sys.argv[2]
    width, height, rows = read_xpm(source)
    data = png_bytes(width, height, rows)
    with open(target + ".tmp", "wb") as out:
        out.write(data)
    os.replace(target + ".tmp", target)


if __name__ == "__main__":
    main()

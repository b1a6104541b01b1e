#!/usr/bin/env python3
"""Turns one of the program's built-in XPM images into a Windows icon file.

Used by the Windows build, so that the icon Explorer and the Start menu show
is the one the window shows. Writes the picture at its own size and at half
that size, each as a 32-bit image with its transparency mask, the form every
Windows version reads; then any larger images given as PNG files, stored as
PNG, as Windows keeps its 256 pixel icon images (Explorer's large icons and
screens of a higher DPI take them). Standard library only.

Usage: xpm_to_ico.py IMAGE.xpm IMAGE.ico [LARGER.png ...]
"""

import os
import struct
import sys

sys.dont_write_bytecode = True  # nothing written beside the scripts
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xpm_to_png import read_xpm  # noqa: E402


def half_size(width, height, rows):
    """The picture at half its size, each pixel the mean of four, weighted by alpha."""
    smaller = []
    for y in range(0, height - 1, 2):
        row = bytearray()
        for x in range(0, width - 1, 2):
            pixels = [rows[y + dy][(x + dx) * 4:(x + dx) * 4 + 4] for dy in (0, 1) for dx in (0, 1)]
            alpha = sum(p[3] for p in pixels)
            if alpha == 0:
                row.extend((0, 0, 0, 0))
                continue
            for channel in range(3):
                row.append(round(sum(p[channel] * p[3] for p in pixels) / alpha))
            row.append(round(alpha / 4))
        smaller.append(bytes(row))
    return width // 2, height // 2, smaller


def icon_image(width, height, rows):
    """One icon image: BITMAPINFOHEADER, BGRA pixels bottom-up, then the AND mask."""
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = bytearray()
    for row in reversed(rows):
        for x in range(width):
            r, g, b, a = row[x * 4:x * 4 + 4]
            pixels.extend((b, g, r, a))
    mask_stride = ((width + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x in range(width):
            if row[x * 4 + 3] < 128:  # transparent: the screen shows through
                bits[x // 8] |= 0x80 >> (x % 8)
        mask.extend(bits)
    return header + bytes(pixels) + bytes(mask)


def png_size(path, data):
    """Width and height from a PNG file's IHDR chunk."""
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        sys.exit("%s: not a PNG file" % path)
    width, height = struct.unpack(">II", data[16:24])
    if not 0 < width <= 256 or not 0 < height <= 256:
        sys.exit("%s: %dx%d; an icon image is at most 256 pixels a side" % (path, width, height))
    return width, height


def ico_bytes(images):
    """ICONDIR, one ICONDIRENTRY per image, then the images."""
    data = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b""
    for width, height, image in images:
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32,
                               len(image), offset)
        offset += len(image)
    return data + entries + b"".join(image for _, _, image in images)


def main():
    if len(sys.argv) < 3:
        sys.exit("Usage: xpm_to_ico.py IMAGE.xpm IMAGE.ico [LARGER.png ...]")
    source, target = sys.argv[1], sys.argv[2]
    width, height, rows = read_xpm(source)
    sizes = [(width, height, rows)]
    if width >= 32 and height >= 32:
        sizes.append(half_size(width, height, rows))
    images = [(w, h, icon_image(w, h, r)) for w, h, r in sorted(sizes, key=lambda s: s[0])]
    for path in sys.argv[3:]:
        with open(path, "rb") as png:
            data = png.read()
        images.append(png_size(path, data) + (data,))
    data = ico_bytes(images)
    with open(target + ".tmp", "wb") as out:
        out.write(data)
    os.replace(target + ".tmp", target)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Draws the program's built-in pictures and writes them as XPM data into res/.

Needs ImageMagick's convert (set CONVERT to use another one) and its fonts.
Run from anywhere: python3 scripts/make_images.py
"""
import os
import subprocess
import sys
import tempfile

CONVERT = os.environ.get("CONVERT", "convert")
RES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res")
# Characters of the XPM colour codes; '"' and '\\' would need escaping.
CODE_CHARS = "".join(chr(c) for c in range(35, 127) if chr(c) not in '"\\')


def run(*args):
    subprocess.run([CONVERT, *args], check=True)


def draw_logo(out):
    """The 383 x 52 banner: the name over a rail shot on dark metal."""
    with tempfile.TemporaryDirectory() as tmp:
        bg = os.path.join(tmp, "bg.png")
        text = os.path.join(tmp, "text.png")
        run("-size", "383x52", "gradient:#3a2c20-#0d0a08",
            # faint plate seams
            "-stroke", "#4a3a2a", "-draw", "line 0,1 382,1",
            "-stroke", "#050403", "-draw", "line 0,50 382,50",
            # the rail shot: a glow, then the core
            "(", "-size", "383x52", "xc:none", "-stroke", "#2f7dff", "-strokewidth", "5",
            "-draw", "line 150,41 378,41", "-blur", "0x3", ")",
            "-compose", "screen", "-composite",
            "(", "-size", "383x52", "xc:none", "-stroke", "#d8f4ff", "-strokewidth", "1",
            "-draw", "line 150,41 378,41", ")",
            "-compose", "over", "-composite",
            bg)
        # The name: fiery gradient letters with a dark edge and a drop shadow.
        font = ("-font", "Nimbus-Sans-Bold-Italic", "-pointsize", "42")
        shadow = os.path.join(tmp, "shadow.png")
        mask = os.path.join(tmp, "mask.png")
        fill = os.path.join(tmp, "fill.png")
        run("-size", "383x52", "xc:none", *font, "-fill", "black",
            "-annotate", "+13+42", "VANTORIX", "-blur", "0x2", shadow)
        run("-size", "383x52", "xc:black", *font, "-fill", "white",
            "-annotate", "+10+39", "VANTORIX", mask)
        run("-size", "383x52", "gradient:#ffe680-#d83a00", mask,
            "-alpha", "off", "-compose", "copyopacity", "-composite", fill)
        run(shadow, fill, "-compose", "over", "-composite",
            *font, "-fill", "none", "-stroke", "#3a1200", "-strokewidth", "1",
            "-annotate", "+10+39", "VANTORIX", text)
        run(bg, text, "-compose", "over", "-composite",
            "-font", "DejaVu-Sans-Condensed-Bold", "-pointsize", "10",
            "-fill", "#c8b8a0", "-stroke", "none",
            "-gravity", "northeast", "-annotate", "+8+8", "OSP  \u25b8  CPMA",
            "-fill", "#8c7c68", "-annotate", "+8+21", "CONFIG CONVERTER",
            out)


def draw_icon(out):
    """The 32 x 32 icon: a crosshair with a rail shot through it, drawn large and shrunk."""
    run("-size", "128x128", "xc:none",
        "-fill", "#1c2128", "-stroke", "#5a6470", "-strokewidth", "4",
        "-draw", "roundrectangle 4,4 123,123 22,22",
        # rail shot from the lower left
        "(", "-size", "128x128", "xc:none", "-stroke", "#2f7dff", "-strokewidth", "14",
        "-draw", "line 14,114 114,14", "-blur", "0x6", ")",
        "-compose", "screen", "-composite",
        "-stroke", "#e0f6ff", "-strokewidth", "4", "-draw", "line 14,114 114,14",
        "-compose", "over",
        # crosshair: ring, four ticks and a dot
        "-fill", "none", "-stroke", "#48ff48", "-strokewidth", "7",
        "-draw", "circle 64,64 64,32",
        "-draw", "line 64,14 64,40", "-draw", "line 64,88 64,114",
        "-draw", "line 14,64 40,64", "-draw", "line 88,64 114,64",
        "-fill", "#48ff48", "-stroke", "none", "-draw", "circle 64,64 64,58",
        "-resize", "32x32",
        out)


def draw_badge(out):
    """The 18 x 12 badge in front of a nickname: a gold chevron on a steel plate."""
    run("-size", "72x48", "gradient:#6a7a8c-#232a33",
        "(", "-size", "72x48", "xc:black", "-fill", "white",
        "-draw", "roundrectangle 1,1 70,46 8,8", ")",
        "-alpha", "off", "-compose", "copyopacity", "-composite",
        "-compose", "over",
        "-fill", "none", "-stroke", "#11151a", "-strokewidth", "3",
        "-draw", "roundrectangle 2,2 69,45 8,8",
        "-stroke", "#ffc830", "-strokewidth", "8", "-fill", "none",
        "-draw", "polyline 18,30 36,16 54,30",
        "-resize", "18x12!",
        out)


def write_xpm(png, name, width, height, max_colours, path):
    """Reduces a picture to at most max_colours and writes it as XPM with 3 characters a pixel."""
    raw = subprocess.run(
        [CONVERT, png, "-background", "none", "-gravity", "center",
         "-extent", f"{width}x{height}", "+dither", "-colors", str(max_colours - 1),
         "-depth", "8", "rgba:-"],
        check=True, stdout=subprocess.PIPE).stdout
    if len(raw) != width * height * 4:
        sys.exit(f"{png}: expected {width}x{height} pixels")
    pixels = []
    for i in range(0, len(raw), 4):
        r, g, b, a = raw[i:i + 4]
        pixels.append(None if a < 128 else f"#{r:02X}{g:02X}{b:02X}")
    colours = sorted({p for p in pixels if p is not None})
    if any(p is None for p in pixels):
        colours.insert(0, None)
    if len(colours) > max_colours:
        sys.exit(f"{name}: {len(colours)} colours, more than {max_colours}")
    n = len(CODE_CHARS)
    codes = {}
    for index, colour in enumerate(colours):
        codes[colour] = (CODE_CHARS[index // (n * n)] + CODE_CHARS[(index // n) % n]
                         + CODE_CHARS[index % n])
    lines = [f"/* XPM */", f"static const char* const {name}[] = {{",
             f"\"{width} {height} {len(colours)} 3\","]
    for colour in colours:
        lines.append(f"\"{codes[colour]} c {colour if colour else 'None'}\",")
    for y in range(height):
        row = "".join(codes[p] for p in pixels[y * width:(y + 1) * width])
        lines.append(f"\"{row}\"" + ("," if y < height - 1 else ""))
    lines.append("};")
    with open(path, "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def main():
    with tempfile.TemporaryDirectory() as tmp:
        pictures = [
            (draw_logo, "logo_xpm", 383, 52, 256, "logo.xpm"),
            (draw_icon, "ikona_xpm", 32, 32, 256, "ikona.xpm"),
            (draw_badge, "pl_xpm", 18, 12, 138, "pl.xpm"),
        ]
        for draw, name, width, height, max_colours, file_name in pictures:
            png = os.path.join(tmp, file_name + ".png")
            draw(png)
            write_xpm(png, name, width, height, max_colours, os.path.join(RES, file_name))
            print(f"res/{file_name}: {name} {width}x{height}")


if __name__ == "__main__":
    main()

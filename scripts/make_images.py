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


def num(value):
    """A coordinate as ImageMagick reads it: whole numbers without a fraction."""
    return str(int(value)) if float(value).is_integer() else f"{value:g}"


def draw_logo(out, scale=1):
    """The 383 x 52 banner: the name over a rail shot on dark metal; `scale` times as large."""
    def at(*values):
        return ",".join(num(v * scale) for v in values)

    size = f"{383 * scale}x{52 * scale}"
    with tempfile.TemporaryDirectory() as tmp:
        bg = os.path.join(tmp, "bg.png")
        text = os.path.join(tmp, "text.png")
        run("-size", size, "gradient:#3a2c20-#0d0a08",
            # faint plate seams
            "-stroke", "#4a3a2a", "-draw", f"line {at(0, 1)} {at(382, 1)}",
            "-stroke", "#050403", "-draw", f"line {at(0, 50)} {at(382, 50)}",
            # the rail shot: a glow, then the core
            "(", "-size", size, "xc:none", "-stroke", "#2f7dff", "-strokewidth", num(5 * scale),
            "-draw", f"line {at(150, 41)} {at(378, 41)}", "-blur", f"0x{num(3 * scale)}", ")",
            "-compose", "screen", "-composite",
            "(", "-size", size, "xc:none", "-stroke", "#d8f4ff", "-strokewidth", num(scale),
            "-draw", f"line {at(150, 41)} {at(378, 41)}", ")",
            "-compose", "over", "-composite",
            bg)
        # The name: fiery gradient letters with a dark edge and a drop shadow.
        font = ("-font", "Nimbus-Sans-Bold-Italic", "-pointsize", num(42 * scale))
        shadow = os.path.join(tmp, "shadow.png")
        mask = os.path.join(tmp, "mask.png")
        fill = os.path.join(tmp, "fill.png")
        run("-size", size, "xc:none", *font, "-fill", "black",
            "-annotate", f"+{num(13 * scale)}+{num(42 * scale)}", "VANTORIX",
            "-blur", f"0x{num(2 * scale)}", shadow)
        run("-size", size, "xc:black", *font, "-fill", "white",
            "-annotate", f"+{num(10 * scale)}+{num(39 * scale)}", "VANTORIX", mask)
        run("-size", size, "gradient:#ffe680-#d83a00", mask,
            "-alpha", "off", "-compose", "copyopacity", "-composite", fill)
        run(shadow, fill, "-compose", "over", "-composite",
            *font, "-fill", "none", "-stroke", "#3a1200", "-strokewidth", num(scale),
            "-annotate", f"+{num(10 * scale)}+{num(39 * scale)}", "VANTORIX", text)
        run(bg, text, "-compose", "over", "-composite",
            "-font", "DejaVu-Sans-Condensed-Bold", "-pointsize", num(10 * scale),
            "-fill", "#c8b8a0", "-stroke", "none",
            "-gravity", "northeast", "-annotate", f"+{num(8 * scale)}+{num(8 * scale)}",
            "OSP  \u25b8  CPMA",
            "-fill", "#8c7c68", "-annotate", f"+{num(8 * scale)}+{num(21 * scale)}",
            "CONFIG CONVERTER",
            out)


def draw_icon(out, size=32):
    """The icon: a crosshair with a rail shot through it, drawn at four times `size` and shrunk."""
    f = size / 32

    def at(*values):
        return ",".join(num(v * f) for v in values)

    canvas = f"{num(128 * f)}x{num(128 * f)}"
    run("-size", canvas, "xc:none",
        "-fill", "#1c2128", "-stroke", "#5a6470", "-strokewidth", num(4 * f),
        "-draw", f"roundrectangle {at(4, 4)} {at(123, 123)} {at(22, 22)}",
        # rail shot from the lower left
        "(", "-size", canvas, "xc:none", "-stroke", "#2f7dff", "-strokewidth", num(14 * f),
        "-draw", f"line {at(14, 114)} {at(114, 14)}", "-blur", f"0x{num(6 * f)}", ")",
        "-compose", "screen", "-composite",
        "-stroke", "#e0f6ff", "-strokewidth", num(4 * f), "-draw", f"line {at(14, 114)} {at(114, 14)}",
        "-compose", "over",
        # crosshair: ring, four ticks and a dot
        "-fill", "none", "-stroke", "#48ff48", "-strokewidth", num(7 * f),
        "-draw", f"circle {at(64, 64)} {at(64, 32)}",
        "-draw", f"line {at(64, 14)} {at(64, 40)}", "-draw", f"line {at(64, 88)} {at(64, 114)}",
        "-draw", f"line {at(14, 64)} {at(40, 64)}", "-draw", f"line {at(88, 64)} {at(114, 64)}",
        "-fill", "#48ff48", "-stroke", "none", "-draw", f"circle {at(64, 64)} {at(64, 58)}",
        "-resize", f"{size}x{size}",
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


def write_png(png, size, path):
    """The picture as an 8-bit RGBA PNG of size x size pixels."""
    run(png, "-background", "none", "-gravity", "center", "-extent", f"{size}x{size}",
        "-depth", "8", f"PNG32:{path}")


def main():
    with tempfile.TemporaryDirectory() as tmp:
        # The pictures of the design at 96 DPI, then twice as large ones that
        # the Windows program scales down from at a higher DPI.
        pictures = [
            (draw_logo, "logo_xpm", 383, 52, 256, "logo.xpm"),
            (draw_icon, "ikona_xpm", 32, 32, 256, "ikona.xpm"),
            (draw_badge, "pl_xpm", 18, 12, 138, "pl.xpm"),
            (lambda out: draw_logo(out, 2), "logo_2x_xpm", 766, 104, 256, "logo_2x.xpm"),
            (lambda out: draw_icon(out, 64), "ikona_2x_xpm", 64, 64, 256, "ikona_2x.xpm"),
        ]
        for draw, name, width, height, max_colours, file_name in pictures:
            png = os.path.join(tmp, file_name + ".png")
            draw(png)
            write_xpm(png, name, width, height, max_colours, os.path.join(RES, file_name))
            print(f"res/{file_name}: {name} {width}x{height}")
        # The larger images of the Windows program icon, beside the 32 and
        # 16 pixel ones made from ikona.xpm.
        for size in (48, 256):
            png = os.path.join(tmp, f"icon-{size}.png")
            draw_icon(png, size)
            path = os.path.join(RES, "windows", f"icon-{size}.png")
            write_png(png, size, path)
            print(f"res/windows/icon-{size}.png: {size}x{size}")


if __name__ == "__main__":
    main()

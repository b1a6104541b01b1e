#!/usr/bin/env python3
"""End-to-end checks of vantorix-convert's HUD pictures.

Runs the command on the example config and on a config that sets nothing,
parses the SVG pictures it draws as XML and compares them with the HUD file
the same run wrote.

--preview-boxes, the outline picture: every element whose block lists a
property is drawn at its rectangle (a text anchor as a box of three
characters of its font size) and labelled with its name, and nothing is drawn
for the template or for an empty block. A few fixed positions of the layout
are checked besides.

--preview and --preview-team, the player's pictures of a one-on-one and a
team game: each text is drawn in cells of its element's font size, placed
from its rect and textalign; the team elements are drawn in the team picture
only; elements left at the template are not drawn.

Usage: preview_test.py VANTORIX_CONVERT EXAMPLE_CONFIG
"""

import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"
SAMPLE_LENGTH = 3

passed = 0
failed = 0


def check(condition, message):
    global passed, failed
    if condition:
        passed += 1
    else:
        failed += 1
        print("FAIL: " + message)


def read_blocks(path):
    """The HUD file's blocks in order: (name, {keyword: [values]})."""
    blocks = []
    with open(path, encoding="utf-8") as hud:
        lines = hud.read().split("\n")
    i = 0
    while i < len(lines):
        if not lines[i]:
            i += 1
            continue
        name = lines[i]
        assert lines[i + 1] == "{", "block %s has no opening brace" % name
        properties = {}
        i += 2
        while lines[i] != "}":
            words = lines[i].split()
            properties[words[0]] = words[1:]
            i += 1
        blocks.append((name, properties))
        i += 1
    return blocks


def expected_box(properties, template):
    """The box an element must be drawn as, from its block and the template's."""
    def value(keyword):
        return properties.get(keyword, template[keyword])

    x, y, width, height = (int(v) for v in value("rect"))
    if width == 0 and height == 0:
        char_width, char_height = (int(v) for v in value("fontsize"))
        width, height = SAMPLE_LENGTH * char_width, char_height
        align = value("textalign")[0]
        if align == "C":
            x -= width / 2
        elif align == "R":
            x -= width
    if width < 0:
        x, width = x + width, -width
    if height < 0:
        y, height = y + height, -height
    return (float(x), float(y), float(width), float(height))


def close_colour(hex_colour, components):
    """An SVG "#rrggbb" colour that matches "r g b" components of 0.0 to 1.0 to within rounding."""
    if not hex_colour or len(hex_colour) != 7 or hex_colour[0] != "#":
        return False
    try:
        channels = [int(hex_colour[k:k + 2], 16) for k in (1, 3, 5)]
    except ValueError:
        return False
    return all(abs(c - float(v) * 255) <= 1 for c, v in zip(channels, components))


def drawn_elements(svg_path):
    root = ET.parse(svg_path).getroot()
    return root, [g for g in root.iter(SVG + "g") if g.get("class") == "element"]


def convert(program, work, source_text, name):
    source = os.path.join(work, name + ".cfg")
    with open(source, "w", encoding="utf-8") as out:
        out.write(source_text)
    destination = os.path.join(work, name + "_cpma.cfg")
    boxes = os.path.join(work, name + "-boxes.svg")
    duel = os.path.join(work, name + "-duel.svg")
    team = os.path.join(work, name + "-team.svg")
    result = subprocess.run([program, "--preview-boxes", boxes, "--preview", duel,
                             "--preview-team=" + team, source, destination],
                            capture_output=True, text=True)
    check(result.returncode == 0, "%s: exit %d: %s" % (name, result.returncode, result.stderr))
    # The destination bears the name proposed for the source: the HUD file
    # is named after the source.
    return boxes, duel, team, os.path.join(work, "hud", name + "_hud.cfg")


def check_preview(name, svg_path, hud_path):
    """The picture matches the HUD file element for element; returns boxes by name."""
    root, groups = drawn_elements(svg_path)
    check(root.tag == SVG + "svg", name + ": root is an svg element in the SVG namespace")
    check(root.get("viewBox") == "0 0 640 480", name + ": viewBox is the 640 x 480 screen")

    blocks = read_blocks(hud_path)
    check(blocks[0][0] == "!DEFAULT", name + ": the HUD file starts with the template")
    template = blocks[0][1]
    placed = [(index, block_name, properties)
              for index, (block_name, properties) in enumerate(blocks)
              if index > 0 and properties]
    check(len(placed) > 0, name + ": the layout placed some elements")
    check([g.get("id") for g in groups] == ["hud-%d" % index for index, _, _ in placed],
          name + ": exactly the elements with a non-empty block are drawn, in HUD order")

    by_id = {g.get("id"): g for g in groups}
    own_strokes, enemy_strokes = set(), set()
    boxes = {}
    for index, block_name, properties in placed:
        what = "%s: %s (block %d)" % (name, block_name, index)
        group = by_id.get("hud-%d" % index)
        check(group is not None, what + ": drawn")
        if group is None:
            continue
        rect = group.find(SVG + "rect")
        label = group.find(SVG + "text")
        check(rect is not None and label is not None, what + ": has a box and a label")
        if rect is None or label is None:
            continue
        check(label.text == block_name, what + ": labelled %r" % label.text)
        box = tuple(float(rect.get(k)) for k in ("x", "y", "width", "height"))
        expected = expected_box(properties, template)
        check(box == expected, what + ": drawn at %s, expected %s" % (box, expected))
        boxes.setdefault(block_name, box)

        bgcolor = properties.get("bgcolor", template["bgcolor"])
        if float(bgcolor[3]) > 0:
            check(close_colour(rect.get("fill"), bgcolor[:3]),
                  what + ": filled %s for bgcolor %s" % (rect.get("fill"), bgcolor))
        else:
            check(rect.get("fill") == "none", what + ": a transparent background is not filled")

        colour = properties.get("color", template["color"])
        stroke = rect.get("stroke")
        if colour == ["T"]:
            own_strokes.add(stroke)
        elif colour == ["E"]:
            enemy_strokes.add(stroke)
        else:
            check(close_colour(stroke, colour[:3]),
                  what + ": outlined %s for colour %s" % (stroke, colour))
    check(len(own_strokes) <= 1 and len(enemy_strokes) <= 1 and
          not (own_strokes & enemy_strokes),
          name + ": own and enemy team colours are two fixed colours: %s, %s" %
          (own_strokes, enemy_strokes))
    return boxes


TEAM_ELEMENTS = ["Team%d" % k for k in range(1, 9)] + ["Chat%d" % k for k in range(1, 9)] + [
    "TeamCount_NME", "TeamCount_OWN", "FlagStatus_NME", "FlagStatus_OWN",
    "TeamIcon_NME", "TeamIcon_OWN", "TargetStatus"]
# Elements that show text of their own in cells of their font size.
TEXT_ELEMENTS = ["FPS", "GameTime", "PlayerSpeed", "NetGraphPing", "AttackerName",
                 "FragMessage", "RankMessage", "ItemPickup", "TargetName", "TargetStatus",
                 "Score_Limit", "Score_NME", "Score_OWN", "TeamCount_NME", "TeamCount_OWN",
                 "StatusBar_HealthCount", "StatusBar_ArmorCount", "StatusBar_AmmoCount",
                 "PowerUp1_Time"] + ["Team%d" % k for k in range(1, 9)] + [
                 "Chat%d" % k for k in range(1, 9)]


def translate_of(text):
    """The x and y of a text's translate() and its horizontal stretch."""
    transform = text.get("transform")
    move = transform[transform.index("translate(") + 10:transform.index(")")].split()
    return float(move[0]), float(move[1])


def check_picture(name, svg_path, hud_path, team):
    """The player's picture against the HUD file; returns the names drawn."""
    what = "%s (%s)" % (name, "team" if team else "one-on-one")
    root = ET.parse(svg_path).getroot()
    check(root.tag == SVG + "svg" and root.get("viewBox") == "0 0 640 480",
          what + ": an SVG picture of the 640 x 480 screen")
    blocks = read_blocks(hud_path)
    template = blocks[0][1]
    by_name = {}
    for block_name, properties in blocks[1:]:
        # Of the PreDecorate blocks, which share a name, one that is not empty.
        if properties or block_name not in by_name:
            by_name[block_name] = properties
    groups = [g for g in root.iter(SVG + "g") if g.get("class") == "element"]
    names = [g.get("data-name") for g in groups]
    check(len(groups) > 0, what + ": some elements drawn")
    for group in groups:
        element = group.get("data-name")
        properties = by_name.get(element, {})
        check(bool(properties), what + ": %s is drawn although its block is empty" % element)
        if not team:
            check(element not in TEAM_ELEMENTS, what + ": team element %s drawn" % element)
        if element not in TEXT_ELEMENTS:
            continue
        texts = group.findall(SVG + "text")
        check(len(texts) > 0, what + ": %s has its text" % element)
        if not texts:
            continue
        text = texts[-1]

        def value(keyword):
            return properties.get(keyword, template[keyword])

        x, y, width, height = (int(v) for v in value("rect"))
        cell_w, cell_h = (int(v) for v in value("fontsize"))
        align = value("textalign")[0]
        check(text.get("data-cell") == "%d %d" % (cell_w, cell_h),
              what + ": %s in cells %s, font size %d x %d" %
              (element, text.get("data-cell"), cell_w, cell_h))
        drawn = cell_w * len(text.text)
        if width == 0 and height == 0:
            left = {"L": x, "C": x - drawn / 2, "R": x - drawn}[align]
            top = y
        else:
            left = {"L": x, "C": x + (width - drawn) / 2, "R": x + width - drawn}[align]
            top = y + (height - cell_h) / 2
        tx, ty = translate_of(text)
        check(abs(tx - left) < 1e-3 and abs(ty - (top + 0.82 * cell_h)) < 1e-2,
              what + ": %s text %r at %s, expected left %s top %s" %
              (element, text.text, (tx, ty), left, top))
    return names


def check_fixed(name, boxes, expected, absent):
    for element, box in expected.items():
        check(boxes.get(element) == box,
              "%s: %s drawn at %s, expected %s" % (name, element, boxes.get(element), box))
    for element in absent:
        check(element not in boxes, "%s: %s keeps the template and is not drawn" % (name, element))


def check_refusals(program, work, example):
    source = os.path.join(work, "refused.cfg")
    with open(example, encoding="utf-8") as src, open(source, "w", encoding="utf-8") as out:
        out.write(src.read())
    with open(source, "rb") as original:
        source_bytes = original.read()

    # A failed conversion writes no picture.
    missing_preview = os.path.join(work, "missing.svg")
    result = subprocess.run([program, "--preview", missing_preview,
                             os.path.join(work, "no-such.cfg")], capture_output=True, text=True)
    check(result.returncode == 1, "missing source: exit %d" % result.returncode)
    check(not os.path.exists(missing_preview), "missing source: no preview written")

    # A picture that would replace the source, the config or the HUD file is refused.
    for target in (source, os.path.join(work, "refused_cpma.cfg"),
                   os.path.join(work, "hud", "refused_hud.cfg")):
        result = subprocess.run([program, "--preview", target, source],
                                capture_output=True, text=True)
        check(result.returncode == 2 and target in result.stderr,
              "preview %s: exit %d, %r" % (target, result.returncode, result.stderr))
    with open(source, "rb") as after:
        check(after.read() == source_bytes, "the refused preview left the source as it was")

    # A picture that cannot be written is an error that names it.
    unwritable = os.path.join(work, "no-such-directory", "picture.svg")
    result = subprocess.run([program, "--preview", unwritable, source],
                            capture_output=True, text=True)
    check(result.returncode == 1 and unwritable in result.stderr,
          "unwritable preview: exit %d, %r" % (result.returncode, result.stderr))

    # Each option needs its file name, once; two pictures cannot share a file.
    for option in ("--preview", "--preview-team", "--preview-boxes"):
        result = subprocess.run([program, source, option], capture_output=True, text=True)
        check(result.returncode == 2 and option in result.stderr,
              "%s without a file: exit %d" % (option, result.returncode))
        result = subprocess.run([program, option, "a.svg", option + "=b.svg", source],
                                capture_output=True, text=True)
        check(result.returncode == 2, "%s twice: exit %d" % (option, result.returncode))
    shared = os.path.join(work, "shared.svg")
    result = subprocess.run([program, "--preview", shared, "--preview-team", shared, source],
                            capture_output=True, text=True)
    check(result.returncode == 2 and not os.path.exists(shared),
          "two pictures into one file: exit %d, %r" % (result.returncode, result.stderr))
    result = subprocess.run([program, "--preview-sideways", "x.svg", source],
                            capture_output=True, text=True)
    check(result.returncode == 2 and "unknown option" in result.stderr,
          "an unknown picture option: exit %d" % result.returncode)


def main():
    program, example = sys.argv[1], sys.argv[2]
    with open(example, encoding="utf-8") as src:
        example_text = src.read()
    with tempfile.TemporaryDirectory(prefix="vantorix-preview-") as work:
        cases = [
            # The example shows FPS, timer, ping and a stacked lagometer below a team
            # overlay at the top right, the speed above the crosshair, weapon list 6.
            ("example", example_text, {
                "FPS": (590.0, 48.0, 48.0, 16.0),
                "GameTime": (590.0, 66.0, 48.0, 16.0),
                "PlayerSpeed": (305.0, 210.0, 30.0, 10.0),
                "NetGraphPing": (604.0, 84.0, 36.0, 12.0),
                "NetGraph": (592.0, 98.0, 48.0, 48.0),
                "AttackerIcon": (576.0, 146.0, 64.0, 64.0),
                "AttackerName": (592.0, 210.0, 48.0, 16.0),
                "WeaponList": (8.0, 52.0, 80.0, 16.0),
            }, ["Console", "TeamIcon_NME", "TeamIcon_OWN", "Chat5", "Chat8"],
             ["FPS", "GameTime", "NetGraph", "NetGraphPing", "StatusBar_HealthCount",
              "Score_OWN", "Score_NME", "WeaponList"],
             ["Team1", "Team4", "Chat1", "Chat4", "TeamCount_OWN", "FlagStatus_NME"]),
            # OSP's own defaults: fixed lagometer, attacker at the top right,
            # weapon list 4 on the left; no FPS, timer or speed.
            ("default", "// sets nothing\n", {
                "NetGraph": (592.0, 432.0, 48.0, 48.0),
                "PreDecorate": (592.0, 432.0, 48.0, 48.0),
                "AttackerIcon": (576.0, 4.0, 64.0, 64.0),
                "AttackerName": (592.0, 68.0, 48.0, 16.0),
                "WeaponList": (10.0, 120.0, 80.0, 16.0),
            }, ["FPS", "GameTime", "PlayerSpeed", "NetGraphPing", "Console"],
             ["NetGraph", "AttackerIcon", "StatusBar_AmmoCount", "PowerUp1_Icon"],
             ["TeamCount_NME", "FlagStatus_OWN"]),
        ]
        for name, text, placed, not_drawn, duel_names, team_names in cases:
            svg, duel, team, hud = convert(program, work, text, name)
            if not all(os.path.exists(path) for path in (svg, duel, team)):
                check(False, name + ": not every picture written")
                continue
            check_fixed(name, check_preview(name, svg, hud), placed, not_drawn)
            drawn_duel = check_picture(name, duel, hud, False)
            drawn_team = check_picture(name, team, hud, True)
            for element in duel_names:
                check(element in drawn_duel, "%s: %s in the one-on-one picture" % (name, element))
            for element in team_names:
                check(element in drawn_team and element not in drawn_duel,
                      "%s: %s in the team picture only" % (name, element))

        check_refusals(program, work, example)

    print("%d passed, %d failed" % (passed, failed))
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())

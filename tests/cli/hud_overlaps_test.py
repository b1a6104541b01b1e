#!/usr/bin/env python3
"""End-to-end checks of the HUD check through vantorix-convert.

Converts a config whose team chat runs through the item pickup message and
one that sets nothing, and reads what the command says about the overlaps:
the report's last line, hud_overlaps in --json, the pairs in --explain and
the red outlines with their legend in the --preview-team picture. The
one-on-one picture and the config that sets nothing have no marks.

Usage: hud_overlaps_test.py VANTORIX_CONVERT OVERLAPPING_CONFIG
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"
LEGEND = "overlaps another element"

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


def run(*args):
    done = subprocess.run(list(args), capture_output=True, text=True)
    return done.returncode, done.stdout, done.stderr


def hud_names(path):
    """The names of the HUD file's blocks."""
    with open(path, encoding="utf-8") as hud:
        lines = hud.read().split("\n")
    return {lines[k - 1] for k, line in enumerate(lines) if line == "{"}


def numbers(element, *names):
    return [float(element.get(name)) for name in names]


def drawn_boxes(group):
    """The boxes of an element's text and shapes in the player's picture:
    its last text (the one over its shadow) and its polygons."""
    boxes = []
    texts = group.findall(SVG + "text")
    if texts:
        text = texts[-1]
        transform = text.get("transform")
        x, baseline = (float(v) for v in
                       transform[transform.index("translate(") + 10:transform.index(")")].split())
        cell_w, cell_h = (float(v) for v in text.get("data-cell").split())
        top = baseline - 0.82 * cell_h
        boxes.append((x, top, x + cell_w * len(text.text), top + cell_h))
    for polygon in group.findall(SVG + "polygon"):
        points = [tuple(float(v) for v in p.split(",")) for p in polygon.get("points").split()]
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        boxes.append((min(xs), min(ys), max(xs), max(ys)))
    return boxes


def marks_of(svg_path):
    """The picture's marks by element name, its legend's text, and its element groups."""
    root = ET.parse(svg_path).getroot()
    marks = {}
    legend = None
    groups = {}
    for group in root.iter(SVG + "g"):
        if group.get("class") == "element":
            groups[group.get("data-name")] = group
        if group.get("id") == "overlaps":
            check(group.get("stroke") == "#ff0000" and group.get("fill") == "none",
                  "%s: marks are red outlines" % svg_path)
            for rect in group.findall(SVG + "rect"):
                marks[rect.get("data-name")] = numbers(rect, "x", "y", "width", "height")
        if group.get("id") == "overlap-legend":
            legend = group
    return marks, legend, groups


def main():
    program, config = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory(prefix="vantorix-overlaps-") as work:
        source = os.path.join(work, "chat.cfg")
        shutil.copyfile(config, source)
        duel = os.path.join(work, "duel.svg")
        team = os.path.join(work, "team.svg")
        status, out, err = run(program, "--preview", duel, "--preview-team", team, source)
        check(status == 0, "exit %d: %s" % (status, err))
        lines = out.rstrip("\n").split("\n")
        check(lines[-1] == "In a team game your new HUD draws the team chat over the item pickup "
              "message; --preview-team shows where.",
              "the report's last line: %r" % lines[-1])
        check(sum("your new HUD" in line for line in lines) == 1, "one line about the HUD")

        # --json: the same pairs by the names the HUD file gives them.
        status, out, err = run(program, "--json", source)
        account = json.loads(out)
        overlaps = account.get("hud_overlaps")
        check(isinstance(overlaps, list) and len(overlaps) > 0, "hud_overlaps: %r" % overlaps)
        overlaps = overlaps or []
        names = hud_names(account["hud"])
        for pair in overlaps:
            check(set(pair) == {"situation", "first", "second"}, "pair keys: %r" % pair)
            check(pair.get("situation") == "team", "a team game's overlap: %r" % pair)
            check(pair.get("first", "").startswith("Chat") and
                  pair.get("second") in ("ItemPickup", "ItemPickupIcon"),
                  "the team chat over the item pickup: %r" % pair)
            check(pair.get("first") in names and pair.get("second") in names,
                  "names of the HUD file: %r" % pair)
        check(any(p.get("second") == "ItemPickup" for p in overlaps), "the item pickup message")

        # --explain: every pair, with both boxes.
        status, out, err = run(program, "--explain", source)
        for pair in overlaps:
            check(any(("%s (" % pair["first"]) in line and ("%s (" % pair["second"]) in line
                      for line in out.split("\n")),
                  "--explain lists %s and %s with their boxes" % (pair["first"], pair["second"]))

        # The team picture outlines each element of a pair around what it
        # draws, with the legend on the screen; the one-on-one picture has
        # nothing to mark.
        marks, legend, groups = marks_of(team)
        marked = {p["first"] for p in overlaps} | {p["second"] for p in overlaps}
        check(set(marks) == marked, "marked %s, expected %s" % (sorted(marks), sorted(marked)))
        for name, (x, y, width, height) in marks.items():
            group = groups.get(name)
            check(group is not None, "%s is drawn" % name)
            if group is None:
                continue
            for left, top, right, bottom in drawn_boxes(group):
                check(x <= left - 0.5 and y <= top - 0.5 and
                      x + width >= right + 0.5 and y + height >= bottom + 0.5,
                      "%s: mark %s around %s" % (name, (x, y, width, height),
                                                  (left, top, right, bottom)))
        check(legend is not None and any(t.text == LEGEND for t in legend.iter(SVG + "text")),
              "the team picture has the legend")
        if legend is not None:
            x, y, width, height = numbers(legend.find(SVG + "rect"), "x", "y", "width", "height")
            check(x >= 0 and y >= 0 and x + width <= 640 and y + height <= 480,
                  "the legend is on the screen")
        marks, legend, _ = marks_of(duel)
        check(not marks and legend is None, "no marks in the one-on-one picture")

        # A config that sets nothing: no line, no pairs, no marks.
        plain = os.path.join(work, "plain.cfg")
        with open(plain, "w", encoding="utf-8") as out_file:
            out_file.write("// sets nothing\n")
        plain_team = os.path.join(work, "plain-team.svg")
        status, out, err = run(program, "--preview-team", plain_team, plain)
        check(status == 0 and "your new HUD" not in out, "a clean HUD adds no line: %r" % out)
        marks, legend, _ = marks_of(plain_team)
        check(not marks and legend is None, "no marks in a clean team picture")
        status, out, err = run(program, "--json", plain)
        check(json.loads(out).get("hud_overlaps") == [], "hud_overlaps of a clean HUD is []")

    if failures:
        print("%d failed" % len(failures))
        return 1
    print("all passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())

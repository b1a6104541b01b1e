#!/usr/bin/env python3
"""README.txt of the Windows packages, made from the player's guide: the
guide's every section under an underlined heading, plain text in CR LF with
a UTF-8 byte order mark, and each kind of Markdown turned into readable text.

Usage: guide_text_test.py scripts/guide_text.py docs/GUIDE.md
"""
import importlib.util
import os
import re
import subprocess
import sys
import tempfile

script, guide = sys.argv[1:3]
found = importlib.util.spec_from_file_location("guide_text", script)
guide_text = importlib.util.module_from_spec(found)
found.loader.exec_module(guide_text)

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


# --- the guide itself, through the script as the build runs it ----------------
with tempfile.TemporaryDirectory() as work:
    target = os.path.join(work, "README.txt")
    subprocess.run([sys.executable, script, guide, target, "--version", "9.8"], check=True)
    with open(target, "rb") as file:
        data = file.read()

check(data.startswith(b"\xef\xbb\xbf"), "README.txt does not start with a UTF-8 byte order mark")
text = data[3:].decode("utf-8")
check(text.endswith("\r\n") and "\n" not in text.replace("\r\n", ""),
      "README.txt has a line end other than CR LF")
lines = text.split("\r\n")[:-1]

with open(guide, encoding="utf-8") as file:
    markdown = file.read()
in_code = False
headings = []
for line in markdown.splitlines():
    if line.startswith("```"):
        in_code = not in_code
    elif not in_code and re.match(r"#+ ", line):
        headings.append(re.sub(r"^#+ +", "", line).replace("`", ""))
check(len(headings) > 10, f"the guide has only {len(headings)} headings")
headings[0] += " 9.8"
sections = [lines[k - 1] for k in range(1, len(lines))
            if re.fullmatch(r"[=~-]+", lines[k]) and len(lines[k]) == len(lines[k - 1])]
check(sections == headings, f"README.txt's sections {sections} are not the guide's {headings}")

for mark in ("```", "](", "**", "`", "<!--"):
    hits = [line for line in lines if mark in line]
    check(not hits, f"README.txt holds Markdown {mark!r}: {hits[:3]}")
# Prose is wrapped; only code and a name too long for a line stand out.
long_lines = [line for line in lines if len(line) > 72
              and not line.startswith("    ") and len(line.split()) > 1]
check(not long_lines, f"README.txt has prose lines over 72 columns: {long_lines[:3]}")

# --- each kind of Markdown --------------------------------------------------------
# (Markdown, lines the text must hold, in this order)
CASES = [
    ("# Title\n\nText.", ["Title 1.0", "=========", "", "Text."]),
    ("## Part two\n\n### A step", ["Part two", "--------", "", "A step", "~~~~~~"]),
    ("## Kept files\n\nSee [Kept files](#kept-files), [the guide](GUIDE.md#x) and [other words](#kept-files).",
     ['See "Kept files", the guide and other words.']),
    ("## What --json prints\n\nSee [What --json prints](#what---json-prints).",
     ['See "What --json prints".']),
    ("Before.\n\n![A picture](pic.png)\n\nAfter.", ["Before.", "", "After."]),
    ("Press **Convert** or tick **Keep a copy of it**.",
     ['Press Convert or tick "Keep a copy of it".']),
    ("word " * 8 + "`C:\\Program Files (x86)\\Quake III Arena\\baseq3\\hud` ends it.",
     ["word word word word word word word word", "C:\\Program Files (x86)\\Quake III Arena\\baseq3\\hud ends"]),
    ("```\ncode   line\n```", ["    code   line"]),
    ("- one\n  two\n- three", ["- one two", "- three"]),
    ("1. first\n2. second", ["1. first", "2. second"]),
    ("| a | b | c |\n|---|---|---|\n| 1 | 2 | 3 |", ["a  b  c", "-  -  -", "1  2  3"]),
    ("| file | what |\n|---|---|\n| `x.exe` | the window |\n| `README.txt` | this text |",
     ["  x.exe       the window", "  README.txt  this text"]),
    ("| install | configs | files |\n|---|---|---|\n| Steam | " + "s " * 30 + "| `baseq3` |",
     ["- Steam", "    configs: s s", "    files: baseq3"]),
]
for markdown_case, expected in CASES:
    got = guide_text.convert(markdown_case, "1.0").split("\r\n")
    at = 0
    for want in expected:
        while at < len(got) and not got[at].startswith(want):
            at += 1
        if at == len(got):
            failures.append(f"{markdown_case!r}: no line {want!r} in order in {got}")
            break
        at += 1

for failure in failures:
    print("FAIL:", failure)
print(f"{len(failures)} failed")
sys.exit(1 if failures else 0)

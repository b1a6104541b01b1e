#!/usr/bin/env python3
"""Every relative link and picture of README.md and docs/*.md leads to a file
that exists, and a link's #anchor to a heading of the Markdown file it names,
with the anchors GitHub makes: lower case, punctuation dropped, blanks as "-",
and "-1", "-2" ... after a repeated one.

Usage: doc_links_test.py SOURCE_DIR
"""
import glob
import os
import re
import sys

root = sys.argv[1]
LINK = re.compile(r"!?\[(?:[^\]]*)\]\(([^)\s]*)(?:\s+\"[^\"]*\")?\)")
HEADING = re.compile(r"^#{1,6}\s+(.*?)\s*#*\s*$")


def without_code(text):
    """The file's lines outside code blocks, with code spans emptied."""
    lines, in_code = [], False
    for line in text.splitlines():
        if line.lstrip().startswith("```"):
            in_code = not in_code
            lines.append("")
            continue
        lines.append("" if in_code else re.sub(r"`[^`]*`", "``", line))
    return lines


def anchors(path):
    with open(path, encoding="utf-8") as file:
        text = file.read()
    found, seen = set(), {}
    in_code = False
    for line in text.splitlines():
        if line.lstrip().startswith("```"):
            in_code = not in_code
            continue
        match = None if in_code else HEADING.match(line)
        if not match:
            continue
        heading = re.sub(r"!?\[([^\]]*)\]\([^)]*\)", r"\1", match.group(1))
        heading = heading.replace("`", "").replace("**", "").strip().lower()
        slug = re.sub(r"[^\w\- ]", "", heading).replace(" ", "-")
        count = seen.get(slug, 0)
        seen[slug] = count + 1
        found.add(slug if count == 0 else f"{slug}-{count}")
    return found


documents = [os.path.join(root, "README.md")] + sorted(glob.glob(os.path.join(root, "docs", "*.md")))
failures, links = [], 0
for document in documents:
    with open(document, encoding="utf-8") as file:
        lines = without_code(file.read())
    name = os.path.relpath(document, root)
    for number, line in enumerate(lines, 1):
        for match in LINK.finditer(line):
            target = match.group(1)
            if re.match(r"^[a-z][a-z0-9+.-]*:", target, re.I):
                continue  # a web address, not a file of the tree
            links += 1
            path, _, anchor = target.partition("#")
            file_path = os.path.normpath(os.path.join(os.path.dirname(document), path)) if path else document
            if not os.path.exists(file_path):
                failures.append(f"{name}:{number}: {target}: no file {os.path.relpath(file_path, root)}")
                continue
            if anchor:
                if not file_path.endswith(".md"):
                    failures.append(f"{name}:{number}: {target}: an anchor into a file that is not Markdown")
                elif anchor not in anchors(file_path):
                    failures.append(f"{name}:{number}: {target}: no heading with the anchor #{anchor} "
                                    f"in {os.path.relpath(file_path, root)}")

for failure in failures:
    print("FAIL:", failure)
print(f"{links} relative links in {len(documents)} files, {len(failures)} broken")
sys.exit(1 if failures or links == 0 else 0)

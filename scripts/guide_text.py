#!/usr/bin/env python3
"""Makes the plain-text guide of the Windows packages (README.txt) from the
player's guide in Markdown, docs/GUIDE.md, so that both say the same.

Usage: guide_text.py GUIDE.md README.txt [--version VERSION]

The text is wrapped at 72 columns, in CR LF line ends and with a UTF-8 byte
order mark, so that Notepad on any Windows version shows its lines and its
letters. What Markdown marks up becomes plain: headings are underlined, the
first one followed by VERSION; pictures are left out; a link becomes its
text, in double quotes where it names a heading of the guide, and so does
a label in bold of three words or more; code blocks
are indented; a table becomes aligned columns where they fit the width, a
list of names beside what they are where it has two columns, and otherwise
one entry per row.
"""
import re
import sys
import textwrap

WIDTH = 72
UNDERLINES = {1: "=", 2: "-", 3: "~"}

IMAGE = re.compile(r"!\[([^\]]*)\]\(([^)]*)\)")
LINK = re.compile(r"\[([^\]]+)\]\(([^)]*)\)")
CODE = re.compile(r"`([^`]*)`")
STRONG = re.compile(r"\*\*([^*]+)\*\*")
HEADING = re.compile(r"^(#{1,6})\s+(.*?)\s*#*\s*$")
ITEM = re.compile(r"^(\s*)([-*+]|\d+\.)\s+(.*)$")
FENCE = re.compile(r"^\s*```")
# Stands for a blank that must not break a line, until the text is wrapped.
NBSP = "\x01"


def anchor(text):
    """The anchor GitHub gives a heading of this (plain) text."""
    text = text.strip().lower()
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def plain_heading(text):
    return STRONG.sub(r"\1", CODE.sub(r"\1", LINK.sub(r"\1", text)))


def heading_names(lines):
    """Anchor -> heading text, for every heading outside code blocks, with
    GitHub's -1, -2 ... for a repeated anchor."""
    names, seen, in_code = {}, {}, False
    for line in lines:
        if FENCE.match(line):
            in_code = not in_code
            continue
        match = None if in_code else HEADING.match(line)
        if match:
            text = plain_heading(match.group(2))
            base = anchor(text)
            count = seen.get(base, 0)
            seen[base] = count + 1
            names[base if count == 0 else f"{base}-{count}"] = text
    return names


def inline(text, headings):
    """A line of Markdown as plain text."""
    text = IMAGE.sub("", text)

    def link(match):
        words, target = match.group(1), match.group(2)
        words_plain = STRONG.sub(r"\1", CODE.sub(r"\1", words))
        if target.startswith("#") and headings.get(target[1:]) == words_plain:
            return f'"{words_plain}"'
        return words

    text = LINK.sub(link, text)
    # Code spans first, so that what they hold is taken as it is.
    spans = []

    def keep(match):
        spans.append(" ".join(match.group(1).split()))
        return f"\0{len(spans) - 1}\0"

    text = CODE.sub(keep, text)
    # A label of three words or more is quoted, so that it stands out of the
    # sentence as the bold type does.
    text = STRONG.sub(lambda m: f'"{m.group(1)}"' if len(m.group(1).split()) > 2 else m.group(1),
                      text)
    # A name or path in a code span is not broken between lines.
    return re.sub(r"\0(\d+)\0", lambda m: spans[int(m.group(1))].replace(" ", NBSP), text)


def wrap(text, first, rest):
    lines = textwrap.wrap(" ".join(text.split()), WIDTH, initial_indent=first,
                          subsequent_indent=rest, break_long_words=False,
                          break_on_hyphens=False) or [first.rstrip()]
    return [line.replace(NBSP, " ") for line in lines]


def table(rows, headings):
    cells = [[inline(cell.strip(), headings) for cell in row.strip().strip("|").split("|")]
             for row in rows if not re.match(r"^\s*\|?[\s:|-]+\|?\s*$", row)]
    header, body = cells[0], cells[1:]
    columns = len(header)
    widths = [max(len(row[k]) if k < len(row) else 0 for row in cells) for k in range(columns)]
    if columns == 2 and widths[0] <= 30:
        # A name and what it is: the names in a column, what they are wrapped beside them.
        out = []
        for row in body:
            indent = " " * (widths[0] + 4)
            out += wrap(row[1] if len(row) > 1 else "", "  " + row[0].ljust(widths[0] + 2), indent)
        return out
    if sum(widths) + 2 * (columns - 1) <= WIDTH:
        out = ["  ".join(cell.ljust(widths[k]) for k, cell in enumerate(row)).rstrip()
               for row in [header] + body]
        out.insert(1, "  ".join("-" * w for w in widths))
        return out
    out = []
    for row in body:
        out += wrap(row[0], "- ", "  ")
        for k in range(1, min(columns, len(row))):
            label = f"{header[k]}: " if header[k] else ""
            out += wrap(label + row[k], "    ", "      ")
    return out


def convert(markdown, version=None):
    lines = markdown.splitlines()
    headings = heading_names(lines)
    out = []
    first_heading = True
    k = 0

    def blank():
        if out and out[-1] != "":
            out.append("")

    while k < len(lines):
        line = lines[k]
        if not line.strip():
            k += 1
            continue
        if FENCE.match(line):
            blank()
            k += 1
            while k < len(lines) and not FENCE.match(lines[k]):
                out.append(("    " + lines[k]).rstrip())
                k += 1
            k += 1
            out.append("")
            continue
        match = HEADING.match(line)
        if match:
            level = min(len(match.group(1)), 3)
            text = plain_heading(match.group(2))
            if first_heading and level == 1 and version:
                text = f"{text} {version}"
            first_heading = False
            blank()
            if level == 2 and out:
                out.append("")
            out += [text, UNDERLINES[level] * len(text), ""]
            k += 1
            continue
        if line.lstrip().startswith("|"):
            rows = []
            while k < len(lines) and lines[k].lstrip().startswith("|"):
                rows.append(lines[k])
                k += 1
            blank()
            out += table(rows, headings)
            out.append("")
            continue
        match = ITEM.match(line)
        if match:
            blank()
            while k < len(lines) and ITEM.match(lines[k]):
                item = ITEM.match(lines[k])
                depth = len(item.group(1).expandtabs()) // 2
                mark = item.group(2) if item.group(2)[0].isdigit() else "-"
                text = [item.group(3)]
                k += 1
                # The item's further lines, up to a blank line or the next item.
                while (k < len(lines) and lines[k].strip() and not ITEM.match(lines[k])
                       and not HEADING.match(lines[k]) and not FENCE.match(lines[k])
                       and not lines[k].lstrip().startswith("|")):
                    text.append(lines[k])
                    k += 1
                indent = "  " * depth
                out += wrap(inline(" ".join(text), headings), f"{indent}{mark} ",
                            indent + " " * (len(mark) + 1))
                while k < len(lines) and not lines[k].strip() and k + 1 < len(lines) \
                        and ITEM.match(lines[k + 1]):
                    k += 1
            out.append("")
            continue
        # A paragraph: up to a blank line or another kind of block.
        text = []
        while (k < len(lines) and lines[k].strip() and not HEADING.match(lines[k])
               and not FENCE.match(lines[k]) and not lines[k].lstrip().startswith("|")
               and not (text and ITEM.match(lines[k]))):
            text.append(lines[k])
            k += 1
        words = inline(" ".join(text), headings).strip()
        if words:
            blank()
            out += wrap(words, "", "")
            out.append("")
    while out and out[-1] == "":
        out.pop()
    return "\r\n".join(out) + "\r\n"


def main(argv):
    args = list(argv[1:])
    version = None
    if "--version" in args:
        at = args.index("--version")
        version = args[at + 1]
        del args[at:at + 2]
    if len(args) != 2:
        print("Usage: guide_text.py GUIDE.md README.txt [--version VERSION]", file=sys.stderr)
        return 2
    with open(args[0], encoding="utf-8") as source:
        text = convert(source.read(), version)
    with open(args[1], "wb") as target:
        target.write(b"\xef\xbb\xbf" + text.encode("utf-8"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""The command's --json account parsed back, and --explain beside the report.

Usage: cli_json_test.py VANTORIX_CONVERT
"""
import json
import os
import subprocess
import sys
import tempfile

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


def run(command, *args):
    done = subprocess.run([command, *args], capture_output=True)
    return done.returncode, done.stdout, done.stderr


def main():
    command = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix="vantorix-json-") as work:
        source = os.path.join(work, "mine.cfg")
        # Bytes that are not UTF-8 in a copied line and in a taken-over one.
        with open(source, "wb") as f:
            f.write(b'seta name "Gr\xe9gory"\n'
                    b'seta rate "15\xff000"\r\n'
                    b'bind w +forward\n'
                    b'seta cg_drawFPS 1')

        status, out, err = run(command, "--json", source)
        check(status == 0, "--json exits 0 for a done conversion")
        text = out.decode("utf-8")  # strict: fails on bytes that are not UTF-8
        account = json.loads(text)
        for key, kind in [("status", str), ("errors", list), ("config", str), ("hud", str),
                          ("exec", str), ("lines", list), ("cpma", list), ("hud_inputs", list),
                          ("parts", list), ("warnings", list), ("split", bool),
                          ("hud_overlaps", list)]:
            check(isinstance(account.get(key), kind), f"key {key} is a {kind.__name__}")
        check(account["status"] == "done", "status done")
        check(account["exec"] == "mine_cpma", "exec names the config without .cfg")
        check(account["config"] == os.path.join(work, "mine_cpma.cfg"), "config path")
        check(account["parts"] == [account["config"]] and not account["split"],
              "a config that fits is one part")
        check([l["line"] for l in account["lines"]] == [1, 2, 3, 4], "every line, numbered from 1")
        check([l["fate"] for l in account["lines"]] == ["copied", "taken over", "copied", "copied"],
              "line fates")
        check(account["lines"][1].get("variable") == "rate", "the variable of an assignment")
        check("variable" not in account["lines"][2], "a bind names no variable")
        check("\ufffd" in account["lines"][1]["text"], "invalid bytes replaced by U+FFFD")
        by_name = {v["name"]: v for v in account["cpma"]}
        check(list(by_name)[0] == "cg_altlightning" and "snaps" not in by_name,
              "section order, without snaps")
        check(all({"name", "value", "how", "from"} <= set(v) for v in account["cpma"]),
              "every CPMA value has name, value, how and from")
        check(by_name["rate"]["how"] == "fixed" and by_name["rate"]["value"] == "25000"
              and by_name["rate"]["line"] == 2, "rate fixed over the player's own, line 2")
        check(by_name["color"]["how"] == "translated" and by_name["color"]["from"] == ["color1", "color2"],
              "color translated from color1 and color2")
        fps = [h for h in account["hud_inputs"] if h["variable"] == "cg_drawfps"]
        check(fps == [{"variable": "cg_drawfps", "value": "1", "line": 4}], "HUD input with its line")
        check(any(h["line"] is None for h in account["hud_inputs"]), "defaults have a null line")

        status, out, err = run(command, "--json", os.path.join(work, "missing.cfg"))
        account = json.loads(out.decode("utf-8"))
        check(status == 1 and account["status"] == "failed", "a failure is status failed, exit 1")
        check(len(account["errors"]) == 1 and "missing.cfg" in account["errors"][0],
              "the error names the file")
        check(account["config"] is None and account["lines"] == [], "nothing written")
        check(account.get("hud_overlaps") == [], "no HUD, so no overlaps, after a failure")

        # Settings written by hand, with a keyword in capitals or none, are
        # accounted for like seta lines; a name alone is no assignment.
        hand = os.path.join(work, "hand.cfg")
        with open(hand, "wb") as f:
            f.write(b'Cg_DrawFPS 1\n'
                    b'  rate\t"15000"\n'
                    b'SETA cg_drawcrosshair 7\n'
                    b'cg_drawfps // shows it\n')
        status, out, err = run(command, "--json", hand)
        account = json.loads(out.decode("utf-8"))
        check([(l["line"], l["fate"], l.get("variable")) for l in account["lines"]] ==
              [(1, "copied", "cg_drawfps"), (2, "taken over", "rate"),
               (3, "taken over", "cg_drawcrosshair"), (4, "copied", None)],
              "hand-written lines with their fates and variables")
        by_name = {v["name"]: v for v in account["cpma"]}
        check(by_name["rate"]["line"] == 2, "the player's own rate, from a line without keyword")
        check(by_name["cg_drawcrosshair"]["inputs"] == [{"variable": "cg_drawcrosshair", "value": "7", "line": 3}],
              "a translation's input from a SETA line")
        fps = [h for h in account["hud_inputs"] if h["variable"] == "cg_drawfps"]
        check(fps == [{"variable": "cg_drawfps", "value": "1", "line": 1}], "HUD input from a line without keyword")
        status, out, err = run(command, "--explain", hand, os.path.join(work, "hand_explained.cfg"))
        out = out.replace(b"\r\n", b"\n")
        check(b'  line 2:   rate\t"15000"\n  line 3: SETA cg_drawcrosshair 7\n' in out,
              "--explain lists the hand-written lines it did not copy")
        check(b'cg_drawcrosshair "7" (line 3)' in out, "--explain names the line of a translated input")

        # --explain keeps the report and the exit status, also for a config
        # too large for the game: one line longer than any part.
        big = os.path.join(work, "big.cfg")
        with open(big, "w") as f:
            f.write("".join(f"bind k{i} \"say {'x' * 40}\"\n" for i in range(400)))
        unsplittable = os.path.join(work, "unsplittable.cfg")
        with open(unsplittable, "w") as f:
            f.write(open(big).read() + "//" + "x" * 20000 + "\n")
        plain = run(command, unsplittable, os.path.join(work, "plain.cfg"))
        # A name as long as "plain": the advice counts the exec line of part 2.
        explained = run(command, "--explain", unsplittable, os.path.join(work, "other.cfg"))
        check(plain[0] == 3 and explained[0] == 3, "--explain keeps exit status 3")
        check(explained[1].startswith(plain[1].replace(b"plain", b"other")),
              "--explain prints the report first")
        check(b"401 lines were copied unchanged." in explained[1], "--explain counts copied lines")

        # By default the same config is written as parts, and the account lists them.
        status, out, err = run(command, "--json", big, os.path.join(work, "parts.cfg"))
        account = json.loads(out.decode("utf-8"))
        check(status == 0 and account["status"] == "done", "a split config is done")
        check(account["split"] and account["config"] == os.path.join(work, "parts.cfg"),
              "split, config is the first part")
        check(account["parts"] == [os.path.join(work, name)
                                   for name in ("parts.cfg", "parts_2.cfg")],
              f"parts in the order they run: {account['parts']}")

        # A destination of the player's own is kept as a copy, which the
        # account and the explanation name with the file it was.
        for option in ("--json", "--explain"):
            own = os.path.join(work, f"own{option.lstrip('-')}.cfg")
            with open(own, "wb") as f:
                f.write(b"// the player's own\n")
            status, out, err = run(command, option, source, own)
            copies = [os.path.join(work, name) for name in os.listdir(work)
                      if name.startswith(os.path.basename(own) + ".") and name.endswith(".bak")]
            check(status == 0 and len(copies) == 1, f"{option}: one copy kept: {copies}")
            if len(copies) != 1:
                continue
            with open(copies[0], "rb") as f:
                check(f.read() == b"// the player's own\n", f"{option}: the copy holds the old bytes")
            # The copy's path is its folder and name joined by the system's separator.
            slashed = lambda text: text.replace("\\", "/")
            if option == "--json":
                kept = [{key: slashed(path) for key, path in copy.items()}
                        for copy in json.loads(out.decode("utf-8"))["kept"]]
                check(kept == [{"file": own, "copy": copies[0]}], f"kept names file and copy: {kept}")
            else:
                listed = ("Earlier versions of the replaced files, kept as copies:\n"
                          f"  {own}\n      -> {copies[0]}\n")
                check(listed in slashed(out.decode("utf-8", "replace").replace("\r\n", "\n")),
                      "--explain lists the kept copy")

    if failures:
        print(f"{len(failures)} failed")
        return 1
    print("all passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())

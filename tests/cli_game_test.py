#!/usr/bin/env python3
"""Into the game, through the command: which installation it finds in a made-up
home (HOME and the XDG folders set for each run), where --into-game puts the
files, and what the report and --json say about the game's folders.

Usage: cli_game_test.py VANTORIX_CONVERT EXAMPLE_CONFIG
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


def make(path, text=""):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


class Player:
    """A made-up player: a home of its own, the XDG folders the environment
    sets (none unless given) and the folder the command runs in."""

    def __init__(self, root, xdg=None, cwd=None):
        self.home = os.path.join(root, "home")
        os.makedirs(self.home, exist_ok=True)
        self.env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
        self.env["HOME"] = self.home
        self.env.update(xdg or {})
        self.cwd = cwd or root

    def run(self, command, *args):
        done = subprocess.run([command, *args], capture_output=True, env=self.env, cwd=self.cwd)
        return done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("utf-8")

    def account(self, command, *args):
        status, out, err = self.run(command, "--json", *args)
        try:
            return status, json.loads(out)
        except ValueError:
            return status, {"unreadable": out + err}


def xdg_homes(command, example, work):
    """A newer ioquake3 reads its XDG folders where its configuration folder
    exists, and ~/.q3a otherwise; the put goes where that engine reads first."""
    rows = [
        # what, folders made under the root, XDG variables (relative to the root),
        # the put folder and folders that must be in the search path (relative to the home)
        ("only ~/.q3a", ["home/.q3a/baseq3"], {}, "home/.q3a/baseq3", ["home/.q3a/cpma"]),
        ("only the XDG folders", ["home/.config/Quake3/baseq3"], {},
         "home/.config/Quake3/baseq3",
         ["home/.config/Quake3/cpma", "home/.local/share/Quake3/cpma",
          "home/.local/state/Quake3/cpma", "home/.local/share/Quake3/baseq3"]),
        ("both: the configuration folder exists, so XDG",
         ["home/.q3a/baseq3", "home/.config/Quake3/baseq3"], {},
         "home/.config/Quake3/baseq3", ["home/.local/share/Quake3/baseq3"]),
        ("XDG_CONFIG_HOME and XDG_DATA_HOME set",
         ["cfg/Quake3/baseq3", "home/.config/Quake3/baseq3"],
         {"XDG_CONFIG_HOME": "cfg", "XDG_DATA_HOME": "data"},
         "cfg/Quake3/baseq3", ["cfg/Quake3/cpma", "data/Quake3/cpma", "data/Quake3/baseq3"]),
        ("neither: ~/.q3a, made by the put", [], {}, "home/.q3a/baseq3", ["home/.q3a/cpma"]),
    ]
    for what, folders, xdg, put, reads in rows:
        root = tempfile.mkdtemp(dir=work)
        # The game's folder, holding ioquake3, is where the command runs.
        game = os.path.join(root, "game")
        make(os.path.join(game, "ioquake3"))
        os.makedirs(os.path.join(game, "baseq3"))
        for folder in folders:
            os.makedirs(os.path.join(root, folder))
        player = Player(root, {k: os.path.join(root, v) for k, v in xdg.items()}, cwd=game)
        source = os.path.join(root, "src", "my.cfg")
        make(source)
        shutil.copyfile(example, source)
        status, account = player.account(command, "--into-game", source)
        game_check = account.get("game") or {}
        expected = os.path.join(root, put)
        check(status == 0 and game_check.get("put_folder") == expected,
              f"{what}: put into {game_check.get('put_folder')} (exit {status}), expected {expected}")
        check(os.path.isfile(os.path.join(expected, "my_cpma.cfg"))
              and os.path.isfile(os.path.join(expected, "hud", "my_hud.cfg")),
              f"{what}: the config and the HUD file are not in {expected}")
        path = game_check.get("search_path", [])
        for folder in reads:
            check(os.path.join(root, folder) in path, f"{what}: {folder} not read: {path}")
        check(path[-1:] == [os.path.join(game, "baseq3")],
              f"{what}: the game folder's baseq3 is not read last: {path}")
        # The text names where the files are now.
        status, out, err = player.run(command, "--into-game", "--explain", source)
        check(f" in {expected}, " in out and f"put into: {expected}" in out,
              f"{what}: the report does not name {expected}: {out}{err}")


def main():
    command, example = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory(prefix="vantorix-game-") as work:
        xdg_homes(command, example, work)
    print(f"{len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

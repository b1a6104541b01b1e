#!/usr/bin/env python3
"""Into the game, through the command: which installation it finds in a made-up
home (HOME and the XDG folders set for each run), where --into-game puts the
files, and what the report and --json say about the game's folders; and a
split config converted again into its own destination.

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


def split_again(command, example, work):
    """A split config converted again into the same destination keeps every
    part it writes and lists, each run by the one before it."""
    root = tempfile.mkdtemp(dir=work)
    player = Player(root)
    source = os.path.join(root, "big.cfg")
    with open(example) as f:
        text = f.read()
    make(source, text + "".join(f'seta vx_pad{i} "{i:060d}"\n' for i in range(1, 61)))
    destination = os.path.join(root, "out", "out.cfg")
    os.makedirs(os.path.dirname(destination))
    for run in (1, 2, 3):
        status, account = player.account(command, "--exec-limit", "2048", source, destination)
        parts = account.get("parts", [])
        check(status == 0 and len(parts) >= 3, f"run {run}: not written as parts: {account}")
        missing = [part for part in parts if not os.path.isfile(part)]
        check(not missing, f"run {run}: parts listed but not on the disk: {missing}")
        for part, following in zip(parts, parts[1:]):
            name = os.path.splitext(os.path.basename(following))[0]
            with open(part) as f:
                check(f"exec {name}" in f.read(), f"run {run}: {part} does not run {name}")
    status, out, err = player.run(command, "--exec-limit", "2048", source, destination)
    last = os.path.basename(parts[-1]) if parts else "?"
    check(f" and {last} files are in the baseq3 directory" in out
          and os.path.isfile(os.path.join(root, "out", last)),
          f"the report or the disk lacks the last part {last}: {out}{err}")


def read_only_hiding(command, example, work):
    """Two read-only files of our names in ~/.q3a/cpma: --replace-shadowing
    leaves both as they are, the report still names both and says why the
    first could not be replaced, and --json keeps both and that first error."""
    root = tempfile.mkdtemp(dir=work)
    player = Player(root)
    q3a = os.path.join(player.home, ".q3a")
    os.makedirs(os.path.join(q3a, "baseq3"))
    first = os.path.join(q3a, "cpma", "my_cpma.cfg")
    second = os.path.join(q3a, "cpma", "hud", "my_hud.cfg")
    for planted in (first, second):
        make(planted, "planted " + planted)
        os.chmod(planted, 0o444)
    source = os.path.join(root, "src", "my.cfg")
    make(source)
    shutil.copyfile(example, source)

    status, out, err = player.run(command, "--into-game", "--replace-shadowing", source)
    check(status == 0, f"--replace-shadowing with read-only files exits {status}: {err}")
    for planted in (first, second):
        with open(planted) if os.path.exists(planted) else open(os.devnull) as f:
            check(f.read() == "planted " + planted, f"{planted} was removed or changed")
        copies = [n for n in os.listdir(os.path.dirname(planted)) if n.endswith(".bak")]
        check(not copies, f"a copy was made beside the read-only {planted}: {copies}")
        name = os.path.basename(planted)
        # After a put the report says the game still takes it.
        check(f"The game will still take {planted} instead of {name}" in out,
              f"the report does not name {planted}: {out}")
    check(f'"{first}" is read-only: make it writable, or remove it yourself.' in out,
          f"the report does not say why {first} was not replaced: {out}")
    check(f'"{second}" is read-only' not in out, f"the report gives the second error: {out}")

    status, account = player.account(command, "--into-game", "--replace-shadowing", source)
    game = account.get("game") or {}
    check([s["file"] for s in game.get("shadowing", [])] == [first, second],
          f"--json does not keep both files in shadowing: {game}")
    check(game.get("replaced") == [], f"--json lists a replaced file: {game}")
    error = game.get("replace_error", "")
    check(first in error and second not in error, f"replace_error is not the first: {error}")


def put_folder_is_a_file(command, example, work):
    """--into-game=DIR where DIR/baseq3 is a plain file: the put names the
    folder it cannot make and writes nothing."""
    root = tempfile.mkdtemp(dir=work)
    player = Player(root)
    solo = os.path.join(root, "solo")
    baseq3 = os.path.join(solo, "baseq3")
    make(baseq3, "not a folder")
    source = os.path.join(root, "src", "my.cfg")
    make(source)
    shutil.copyfile(example, source)
    status, out, err = player.run(command, f"--into-game={solo}", source)
    check(status == 1, f"a put into a plain file baseq3 exits {status}")
    check(f'"{baseq3}"' in err and "Cannot write the destination config" not in err,
          f"the failure does not name the folder {baseq3}: {err}")
    with open(baseq3) as f:
        check(f.read() == "not a folder", "the plain file baseq3 changed")
    check(os.listdir(solo) == ["baseq3"], f"something was written: {os.listdir(solo)}")


def home_with_osp_only(command, example, work):
    """A config in ~/.q3a/osp where ~/.q3a holds no baseq3 yet lies in the
    game's home: the report says where the files belong."""
    root = tempfile.mkdtemp(dir=work)
    player = Player(root)
    q3a = os.path.join(player.home, ".q3a")
    source = os.path.join(q3a, "osp", "my.cfg")
    make(source)
    shutil.copyfile(example, source)
    put = os.path.join(q3a, "baseq3")
    status, out, err = player.run(command, source)
    check(f"The game does not read these files here under CPMA: they belong in {put} and the "
          f"HUD file in {put}/hud (--into-game puts them there)." in out,
          f"no line sends the files from ~/.q3a/osp to {put}: {out}{err}")
    status, account = player.account(command, source)
    game = account.get("game") or {}
    check(game.get("installation") == q3a and game.get("put_folder") == put,
          f"--json has no game folders for ~/.q3a/osp: {account.get('game')}")


def named_home(command, example, work):
    """--into-game naming the engine's home folder stands for the game folder
    that engine runs from: a file of our name in its cpma/hud is named."""
    root = tempfile.mkdtemp(dir=work)
    game = os.path.join(root, "game")
    make(os.path.join(game, "ioquake3"))
    os.makedirs(os.path.join(game, "baseq3"))
    planted = os.path.join(game, "cpma", "hud", "my_hud.cfg")
    make(planted, "planted")
    player = Player(root, cwd=game)
    q3a = os.path.join(player.home, ".q3a")
    os.makedirs(os.path.join(q3a, "baseq3"))
    source = os.path.join(root, "src", "my.cfg")
    make(source)
    shutil.copyfile(example, source)
    status, out, err = player.run(command, f"--into-game={q3a}", source)
    check(status == 0 and f"The game will still take {planted} instead of my_hud.cfg" in out,
          f"--into-game={q3a} does not name {planted} (exit {status}): {out}{err}")
    status, account = player.account(command, f"--into-game={q3a}", source)
    check((account.get("game") or {}).get("installation") == game,
          f"--into-game={q3a} is not the game folder's home: {account.get('game')}")


def unprivileged():
    """The prefix that runs the command as a player who cannot write a
    read-only folder (root writes in any), or None where there is none."""
    if os.geteuid() != 0:
        return []
    setpriv = shutil.which("setpriv")
    return [setpriv, "--reuid=65534", "--regid=65534", "--clear-groups"] if setpriv else None


def read_only_baseq3(command, example, work):
    """A game folder the player can write whose baseq3 is read-only: the report
    says only an administrator can write there, --json has no put folder, and
    --into-game falls through to ~/.q3a, which the player can write."""
    prefix = unprivileged()
    if prefix is None:
        print("SKIP: read-only folders, as root without setpriv")
        return
    root = tempfile.mkdtemp(dir=work)
    # The player reaches the scratch folders.
    for folder in (work, root):
        os.chmod(folder, 0o755)
    player = Player(root)
    plain = os.path.join(root, "games", "plain")
    source = os.path.join(plain, "osp", "my.cfg")
    make(source)
    shutil.copyfile(example, source)
    baseq3 = os.path.join(plain, "baseq3")
    os.makedirs(baseq3)
    q3a = os.path.join(player.home, ".q3a")
    if prefix:
        for folder, _, names in os.walk(root):
            for path in [folder] + [os.path.join(folder, n) for n in names]:
                os.chown(path, 65534, 65534)
    os.chmod(baseq3, 0o555)
    command_as_player = [*prefix, command]

    def run(*args):
        done = subprocess.run([*command_as_player, *args], capture_output=True,
                              env=player.env, cwd=root)
        return done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("utf-8")

    status, out, err = run(source)
    check(f"The game does not read these files here under CPMA, and the folder it reads them "
          f"from, {baseq3}, only an administrator can write." in out
          and "--into-game puts them there" not in out,
          f"a read-only baseq3 is offered for a put: {out}{err}")
    status, out, err = run("--json", source)
    game = json.loads(out).get("game") or {}
    check("put_folder" in game and game["put_folder"] is None,
          f"--json's put_folder is not null for a read-only baseq3: {game}")

    os.makedirs(os.path.join(q3a, "baseq3"))
    if prefix:
        for folder in (os.path.join(player.home), q3a, os.path.join(q3a, "baseq3")):
            os.chown(folder, 65534, 65534)
    put = os.path.join(q3a, "baseq3")
    status, out, err = run("--into-game", source)
    check(status == 0 and f" in {put}, " in out and "only an administrator" not in out + err,
          f"--into-game does not fall through to {put} (exit {status}): {out}{err}")
    status, out, err = run("--into-game", "--json", source)
    game = (json.loads(out).get("game") or {}) if out.startswith("{") else {}
    check(status == 0 and game.get("put_folder") == put
          and os.path.isfile(os.path.join(put, "my_cpma.cfg")),
          f"--into-game --json does not put into {put} (exit {status}): {game}")


def main():
    command, example = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory(prefix="vantorix-game-") as work:
        xdg_homes(command, example, work)
        split_again(command, example, work)
        read_only_hiding(command, example, work)
        put_folder_is_a_file(command, example, work)
        home_with_osp_only(command, example, work)
        named_home(command, example, work)
        read_only_baseq3(command, example, work)
    print(f"{len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

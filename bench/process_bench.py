#!/usr/bin/env python3
"""Whole-process benchmarks of Vantorix, and the check of every speed and memory target.

Run by `make bench` after the benchmark binary has written its JSON results:

  process_bench.py --build-dir DIR [--bench-json FILE] [--convert PROGRAM]
                   [--pairs N] [--large-pairs N] [--gui-pairs N] [--skip-gui]

- vantorix-convert on a 16 KB config against cp of the same file, and on a
  20 MB config against `cat SOURCE > DEST`, run by run in alternating order,
  as the median of the per-pair time ratios; each both in memory (a tmpfs,
  where writing a file costs no disk work) and on the disk of the build
  directory, where the converter's durable replacement of its files waits
  for the disk and cp and cat do not;
- peak resident memory of vantorix-convert on 1 MB and 100 MB configs and on
  a config that is one line of 100 MB;
- the desktop program's start-up to its first idle event under Xvfb against a
  minimal wxWidgets frame built the same way, paired the same way;
- from the Google Benchmark results: the conversion in process, on the
  generated configs of both kinds, with and without the account, and whether
  its time grows linearly with the size of the config.

The configs are written by `vantorix_bench --write-config`: "player" configs
as the game saves them (bindings, then a "seta" line for every variable) for
the targets, "mixed" ones for the in-process figures. --convert measures
another build of the command (an older one, for a before and after) against
the same configs.

Uses the standard library only. Prints a table of figures and one line per
target saying whether it is met.
"""

import argparse
import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

KB = 1 << 10
MB = 1 << 20

# The targets.
CONVERT_VS_CP_MAX = 1.0       # 16 KB conversion against cp of the same file
CONVERT_VS_CAT_MAX = 2.0      # 20 MB conversion against cat SOURCE > DEST
PEAK_MEMORY_MAX_KB = 4 * 1024
PEAK_GROWTH_MAX_KB = 256      # from the 1 MB config to the 100 MB ones
START_UP_MAX = 1.05
LINEARITY_MAX = 1.25  # time per byte above the fixed cost, 100 MB against 10 MB

GNU_TIME = "/usr/bin/time"


def run_child(argv, env=None, timeout=30.0, cwd=None):
    """Runs one process; returns (wall seconds, peak RSS in KB, exit status)."""
    start = time.perf_counter()
    child = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL, env=env, cwd=cwd)
    deadline = start + timeout
    while True:
        pid, status, usage = os.wait4(child.pid, os.WNOHANG)
        if pid != 0:
            break
        if time.perf_counter() > deadline:
            child.kill()
            pid, status, usage = os.wait4(child.pid, 0)
            child.returncode = -signal.SIGKILL
            return None, usage.ru_maxrss, None
        time.sleep(0.0002)
    elapsed = time.perf_counter() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    return elapsed, usage.ru_maxrss, child.returncode


def run_blocking(argv, env=None, stdout=None):
    """Runs one short process to its end without polling; (seconds, status)."""
    start = time.perf_counter()
    child = subprocess.Popen(argv, stdin=subprocess.DEVNULL,
                             stdout=stdout if stdout is not None else subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL, env=env)
    _, status, _ = os.wait4(child.pid, 0)
    elapsed = time.perf_counter() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    return elapsed, child.returncode


def paired(first, second, pairs, warmup=5):
    """Alternates two commands pair by pair; returns (times of first, of second, ratios)."""
    for _ in range(warmup):
        first()
        second()
    a_times, b_times, ratios = [], [], []
    for i in range(pairs):
        if i % 2 == 0:
            a = first()
            b = second()
        else:
            b = second()
            a = first()
        if a is None or b is None:
            return None
        a_times.append(a)
        b_times.append(b)
        ratios.append(a / b)
    return a_times, b_times, ratios


def ms(seconds):
    return f"{seconds * 1000:.3f} ms"


class Results:
    def __init__(self):
        self.figures = []  # (what, value)
        self.targets = []  # (target, figure, verdict)

    def figure(self, what, value):
        self.figures.append((what, value))
        print(f"  {what}: {value}", flush=True)

    def target(self, name, figure, met):
        verdict = "skipped" if met is None else ("met" if met else "MISSED")
        self.targets.append((name, figure, verdict))

    def print_summary(self):
        print("\nTargets")
        width = max(len(name) for name, _, _ in self.targets)
        for name, figure, verdict in self.targets:
            print(f"  {name:<{width}}  {verdict:<7}  {figure}")


def write_config(bench_binary, size, path, kind="player"):
    subprocess.run([bench_binary, "--write-config", str(size), path, kind], check=True)


def memory_directory():
    """A directory on a tmpfs, where files cost no disk work; None without one."""
    try:
        with open("/proc/mounts") as f:
            mounts = {fields[1]: fields[2] for fields in (line.split() for line in f)
                      if len(fields) > 2}
    except OSError:
        return None
    for path in ("/dev/shm", "/run/user/%d" % os.getuid(), "/tmp"):
        if mounts.get(path) == "tmpfs" and os.access(path, os.W_OK):
            return path
    return None


def places(build):
    """(label, directory) pairs where the whole-process comparisons run."""
    found = []
    memory = memory_directory()
    if memory:
        found.append(("in memory, tmpfs", memory))
    found.append(("on disk, " + filesystem_of(build), build))
    return found


def filesystem_of(path):
    try:
        best, kind = "", "unknown file system"
        with open("/proc/mounts") as f:
            for line in f:
                fields = line.split()
                if len(fields) > 2 and os.path.abspath(path).startswith(fields[1]) \
                        and len(fields[1]) > len(best):
                    best, kind = fields[1], fields[2]
        return kind
    except OSError:
        return "unknown file system"


def convert_runner(convert, source, destination):
    def run():
        seconds, status = run_blocking([convert, source, destination])
        if status not in (0, 3):
            sys.exit(f"{convert} failed with status {status} on {source}")
        return seconds
    return run


def convert_against(results, convert, bench_binary, build, pairs, size, yardstick, redirect,
                    target, limit, warmup=5, throughput=False):
    """vantorix-convert against a baseline command that copies the same player config.

    The baseline is the program `yardstick` (found on the PATH) run as
    `yardstick SOURCE COPY`, or with `redirect` as `yardstick SOURCE > COPY`,
    whose time then includes opening COPY as a shell would. The pairs run in
    each place of places(build); `target` and `limit` judge the median ratio."""
    size_text = f"{size // MB} MB" if size >= MB else f"{size // KB} KB"
    tag = size_text.replace(" ", "")[:-1].lower()
    program = shutil.which(yardstick) or f"/bin/{yardstick}"
    for label, directory in places(build):
        print(f"\nvantorix-convert against {yardstick}, {size_text} player config, {label}, "
              f"{pairs} pairs")
        work = tempfile.mkdtemp(prefix="vantorix-bench-", dir=directory)
        try:
            source = os.path.join(work, f"player{tag}.cfg")
            write_config(bench_binary, size, source)
            copy = os.path.join(work, f"copy{tag}.cfg")

            def run_baseline():
                if redirect:
                    start = time.perf_counter()
                    with open(copy, "wb") as destination:
                        _, status = run_blocking([program, source], stdout=destination)
                    seconds = time.perf_counter() - start
                else:
                    seconds, status = run_blocking([program, source, copy])
                if status != 0:
                    sys.exit(f"{yardstick} failed with status {status}")
                return seconds

            measured = paired(convert_runner(convert, source,
                                             os.path.join(work, f"player{tag}_cpma.cfg")),
                              run_baseline, pairs, warmup=warmup)
            report_pairs(results, "vantorix-convert", yardstick, measured, f"{target}, {label}",
                         limit)
            if throughput:
                mb_s = size / MB / statistics.median(measured[0])
                results.figure("vantorix-convert, throughput", f"{mb_s:.0f} MB/s")
        finally:
            shutil.rmtree(work, ignore_errors=True)


def report_pairs(results, name, yardstick, measured, target, limit):
    """Prints the medians of a paired comparison and whether its ratio meets the limit."""
    times, yardstick_times, ratios = measured
    ratio = statistics.median(ratios)
    results.figure(f"{name}, median", ms(statistics.median(times)))
    results.figure(f"{yardstick}, median", ms(statistics.median(yardstick_times)))
    results.figure("median of per-pair ratios", f"{ratio:.2f}x")
    results.target(target, f"{ratio:.2f}x", ratio <= limit)


def peak_rss_kb(argv):
    """Peak resident set size of one run in KB, and its wall time.

    Measured by GNU time: the ru_maxrss of a child forked from this script
    would include the size of the Python process it was forked from."""
    with tempfile.NamedTemporaryFile("r", suffix=".rss") as report:
        start = time.perf_counter()
        status = subprocess.run([GNU_TIME, "-f", "%M", "-o", report.name] + argv,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
        seconds = time.perf_counter() - start
        return int(report.read().split()[-1]), seconds, status


def write_one_line(path, size):
    """A config that is one comment line of `size` bytes, with no line end."""
    chunk = b"x" * MB
    with open(path, "wb") as f:
        f.write(b"// ")
        written = 3
        while written < size:
            part = chunk[:min(len(chunk), size - written)]
            f.write(part)
            written += len(part)


def peak_memory(results, convert, bench_binary, work):
    print("\nPeak memory of vantorix-convert (max resident set size, GNU time)")
    name = (f"peak memory within {PEAK_MEMORY_MAX_KB // 1024} MB, flat from 1 MB to 100 MB, "
            "a 100 MB line read whole")
    if not os.access(GNU_TIME, os.X_OK):
        print(f"  skipped, {GNU_TIME} is not installed (Debian package time)")
        results.target(name, "no GNU time", None)
        return
    peaks = {}
    cases = (("1 MB player config", MB, "player"), ("100 MB player config", 100 * MB, "player"),
             ("100 MB config of one line", 100 * MB, "line"))
    for label, size, kind in cases:
        source = os.path.join(work, f"peak-{kind}-{size}.cfg")
        if kind == "line":
            write_one_line(source, size)
        else:
            write_config(bench_binary, size, source, kind)
        runs = []
        for _ in range(3):
            peak_kb, seconds, status = peak_rss_kb([convert, source])
            if status not in (0, 3):
                sys.exit(f"vantorix-convert failed with status {status} on {source}")
            runs.append((peak_kb, seconds))
        peak_kb = max(run[0] for run in runs)
        seconds = min(run[1] for run in runs)
        peaks[label] = peak_kb
        results.figure(label, f"{peak_kb / 1024:.1f} MB peak; as a process "
                       f"{seconds * 1000:.1f} ms, {size / MB / seconds:.0f} MB/s")
        os.remove(source)
        shutil.rmtree(os.path.join(work, "hud"), ignore_errors=True)
        for name_left in os.listdir(work):
            if name_left.endswith("_cpma.cfg"):
                os.remove(os.path.join(work, name_left))
    floor_kb, _, _ = peak_rss_kb(["true"])
    cp_kb, _, _ = peak_rss_kb(["cp", "--version"])
    results.figure("for scale, true / cp --version",
                   f"{floor_kb / 1024:.1f} MB / {cp_kb / 1024:.1f} MB peak")
    small = peaks["1 MB player config"]
    largest = max(peaks.values())
    growth = largest - small
    results.figure("growth from 1 MB to the 100 MB configs", f"{growth / 1024:.2f} MB")
    figure = " / ".join(f"{peak / 1024:.1f}" for peak in peaks.values()) + \
        " MB (1 MB / 100 MB / one 100 MB line)"
    results.target(name, figure,
                   largest <= PEAK_MEMORY_MAX_KB and growth <= PEAK_GROWTH_MAX_KB)


class Xvfb:
    """A private X server for the start-up runs."""

    def __init__(self):
        self.process = None
        self.display = None

    def __enter__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb") as pipe:
            while not number.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    break
                number += chunk
        if not number.strip():
            self.process.kill()
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number.decode().strip()
        return self

    def __exit__(self, *exc):
        self.process.terminate()
        self.process.wait()


def start_up(results, gui, minimal, pairs):
    print(f"\nDesktop program start-up to its first idle event, under Xvfb, {pairs} pairs")
    missing = [path for path in (gui, minimal) if not path or not os.access(path, os.X_OK)]
    if missing:
        message = f"not built: {', '.join(p or '(none)' for p in missing)}"
        print(f"  skipped, {message}")
        results.target(f"start-up within {START_UP_MAX}x of a minimal wxWidgets frame",
                       message, None)
        return
    if not shutil.which("Xvfb"):
        print("  skipped, Xvfb is not installed")
        results.target(f"start-up within {START_UP_MAX}x of a minimal wxWidgets frame",
                       "no Xvfb", None)
        return
    with Xvfb() as server:
        env = dict(os.environ, DISPLAY=server.display, VANTORIX_EXIT_AFTER_START="1",
                   NO_AT_BRIDGE="1")
        env.pop("WAYLAND_DISPLAY", None)

        def launcher(path, extra=None):
            def run():
                seconds, _, status = run_child([path], env=dict(env, **(extra or {})),
                                               timeout=20)
                if seconds is None:
                    return None
                if status != 0:
                    sys.exit(f"{path} exited with status {status}")
                return seconds
            return run

        run_gui, run_minimal = launcher(gui), launcher(minimal)
        if run_gui() is None:
            print(f"  skipped, {gui} did not quit on its own within 20 s: it lacks the "
                  "VANTORIX_EXIT_AFTER_START hook")
            results.target(f"start-up within {START_UP_MAX}x of a minimal wxWidgets frame",
                           "no start-up hook", None)
            return
        measured = paired(run_gui, run_minimal, pairs, warmup=3)
        # The desktop program leaves GTK's OpenGL unloaded; the same done for
        # the minimal frame shows what the window itself costs.
        like_for_like = paired(run_gui, launcher(minimal, {"GDK_GL": "disable"}), pairs // 2,
                               warmup=3)
        if measured is None or like_for_like is None:
            sys.exit("a start-up run did not finish within 20 s")
    report_pairs(results, "vantorix", "minimal frame", measured,
                 f"start-up within {START_UP_MAX}x of a minimal wxWidgets frame", START_UP_MAX)
    results.figure("minimal frame with OpenGL unloaded too, median",
                   ms(statistics.median(like_for_like[1])))
    results.figure("vantorix against it, median of per-pair ratios",
                   f"{statistics.median(like_for_like[2]):.2f}x")


def read_benchmarks(bench_json):
    """{case: {"wall", "cpu", "user" seconds}}: the median of the repetitions
    where there are several, else the one run."""
    with open(bench_json) as f:
        data = json.load(f)
    times, from_median = {}, set()
    for run in data["benchmarks"]:
        if run.get("error_occurred"):
            continue
        name = run.get("run_name", run["name"]).split("/real_time")[0]
        scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[run["time_unit"]]
        if run.get("run_type") == "aggregate":
            if run.get("aggregate_name") != "median":
                continue
            from_median.add(name)
        elif name in from_median:
            continue
        times[name] = {"wall": run["real_time"] * scale, "cpu": run["cpu_time"] * scale,
                       "user": run.get("user_us", 0.0) * 1e-6}
    return times


def in_process(results, bench_json):
    print("\nIn-process conversion (Google Benchmark, Parsuj; medians)")
    linear = "time linear in input size"
    if not bench_json or not os.path.exists(bench_json):
        print("  skipped, no benchmark results")
        results.target(linear, "no results", None)
        return
    times = read_benchmarks(bench_json)
    fixed = times.get("BM_ConvertEmptySource")
    if fixed is not None:
        results.figure("empty config (the fixed cost)", f"wall {fixed['wall'] * 1e3:.2f} ms, "
                       f"CPU {fixed['cpu'] * 1e3:.2f} ms, user {fixed['user'] * 1e3:.2f} ms")

    def show(case, size, label):
        t = times.get(f"{case}/{size}")
        if t is not None:
            results.figure(label, f"wall {t['wall'] * 1e3:.2f} ms = {size / MB / t['wall']:.0f} MB/s; "
                           f"CPU {t['cpu'] * 1e3:.2f} ms; user {t['user'] * 1e3:.2f} ms")
        return t

    # Time per MB above the fixed cost, for each size of the mixed configs.
    per_mb = {}
    sizes = ((KB, "1 KB"), (16 * KB, "16 KB"), (MB, "1 MB"), (10 * MB, "10 MB"),
             (20 * MB, "20 MB"), (100 * MB, "100 MB"))
    for size, label in sizes:
        t = show("BM_Convert", size, f"{label} mixed config")
        if t is not None and fixed is not None and size >= MB:
            per_mb[size] = {kind: (t[kind] - fixed[kind]) / (size / MB) for kind in t}
    for size, label in ((16 * KB, "16 KB"), (MB, "1 MB"), (20 * MB, "20 MB")):
        show("BM_ConvertPlayer", size, f"{label} player config")
    show("BM_ConvertPlayerCrLf", 20 * MB, "20 MB player config, CR LF line ends")
    for size, label in ((16 * KB, "16 KB"), (20 * MB, "20 MB")):
        plain = times.get(f"BM_ConvertPlayer/{size}")
        with_account = show("BM_ConvertWithAccount", size, f"{label} player config with the account")
        if plain is not None and with_account is not None:
            results.figure(f"{label}: the account costs",
                           f"{(with_account['cpu'] / plain['cpu'] - 1) * 100:+.0f} % CPU, "
                           f"{(with_account['wall'] / plain['wall'] - 1) * 100:+.0f} % wall")
    for size, label in sizes:
        if size in per_mb:
            p = per_mb[size]
            results.figure(f"per MB above the fixed cost, {label}",
                           f"wall {p['wall'] * 1e3:.2f} ms, CPU {p['cpu'] * 1e3:.2f} ms, "
                           f"user {p['user'] * 1e3:.2f} ms")
    # Linear: the time per byte stays the same from 10 MB to 100 MB, where the
    # fixed cost is under 2 % of the time; 1 MB against 100 MB is shown too.
    if 10 * MB in per_mb and 100 * MB in per_mb:
        ratio = {kind: per_mb[100 * MB][kind] / per_mb[10 * MB][kind] for kind in ("wall", "user")}
        figure = (f"time per MB at 100 MB over that at 10 MB: {ratio['wall']:.2f} wall, "
                  f"{ratio['user']:.2f} user")
        if MB in per_mb:
            figure += (f"; over that at 1 MB: {per_mb[100 * MB]['wall'] / per_mb[MB]['wall']:.2f}"
                       f" wall, {per_mb[100 * MB]['user'] / per_mb[MB]['user']:.2f} user")
        results.target(linear, figure, 1 / LINEARITY_MAX <= ratio["wall"] <= LINEARITY_MAX)
    else:
        results.target(linear, "not run", None)


def machine(results):
    print("Machine")
    model = "unknown"
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    model = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    memory = "unknown"
    try:
        with open("/proc/meminfo") as f:
            for line in f:
                if line.startswith("MemTotal"):
                    memory = f"{int(line.split()[1]) / 1024 / 1024:.1f} GiB"
                    break
    except OSError:
        pass
    results.figure("cores (nproc)", str(os.cpu_count()))
    results.figure("CPU", model)
    results.figure("memory", memory)
    results.figure("load average at the start", load_average())


def load_average():
    try:
        with open("/proc/loadavg") as f:
            return " ".join(f.read().split()[:3])
    except OSError:
        return "unknown"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build-dir", required=True)
    parser.add_argument("--bench-json")
    parser.add_argument("--convert", help="the vantorix-convert to measure "
                        "(default: the one in the build directory)")
    parser.add_argument("--pairs", type=int, default=200)
    parser.add_argument("--large-pairs", type=int, default=30)
    parser.add_argument("--gui-pairs", type=int, default=100)
    parser.add_argument("--skip-gui", action="store_true")
    args = parser.parse_args()

    build = os.path.abspath(args.build_dir)
    convert = os.path.abspath(args.convert or os.path.join(build, "src", "cli", "vantorix-convert"))
    bench_binary = os.path.join(build, "bench", "vantorix_bench")
    gui = os.path.join(build, "src", "gui", "vantorix")
    minimal = os.path.join(build, "bench", "minimal_frame")
    for path in (convert, bench_binary):
        if not os.access(path, os.X_OK):
            sys.exit(f"{path} is not built")

    results = Results()
    machine(results)
    results.figure("vantorix-convert", convert)
    in_process(results, args.bench_json)
    convert_against(results, convert, bench_binary, build, args.pairs, 16 * KB, "cp", False,
                    f"16 KB conversion no slower than cp ({CONVERT_VS_CP_MAX}x)",
                    CONVERT_VS_CP_MAX)
    convert_against(results, convert, bench_binary, build, args.large_pairs, 20 * MB, "cat", True,
                    f"20 MB conversion within {CONVERT_VS_CAT_MAX}x of cat SOURCE > DEST",
                    CONVERT_VS_CAT_MAX, warmup=2, throughput=True)
    work = tempfile.mkdtemp(prefix="vantorix-process-bench-", dir=build)
    try:
        peak_memory(results, convert, bench_binary, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    if args.skip_gui:
        results.target(f"start-up within {START_UP_MAX}x of a minimal wxWidgets frame",
                       "--skip-gui", None)
    else:
        start_up(results, gui, minimal, args.gui_pairs)
    print(f"\nLoad average at the end: {load_average()}")
    results.print_summary()


if __name__ == "__main__":
    main()

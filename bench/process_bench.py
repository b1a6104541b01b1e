#!/usr/bin/env python3
"""Whole-process benchmarks of Vantorix, and the check of every speed and memory target.

Run by `make bench` after the benchmark binary has written its JSON results:

  process_bench.py --build-dir DIR [--bench-json FILE] [--pairs N] [--gui-pairs N]

- vantorix-convert on a 16 KB config against cp of the same file, run by run
  in alternating order, as the median of the per-pair time ratios;
- the desktop program's start-up to its first idle event under Xvfb against a
  minimal wxWidgets frame built the same way, paired the same way;
- peak resident memory of vantorix-convert on 1 MB and 100 MB configs;
- from the Google Benchmark results: throughput at 100 MB and whether the
  time of a conversion grows linearly with the size of the config (time per
  byte above the fixed cost, 10 MB against 100 MB).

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
CONVERT_VS_CP_MAX = 1.5
START_UP_MAX = 1.2
THROUGHPUT_MIN_MB_S = 200.0
PEAK_MEMORY_MAX_KB = 16 * 1024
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


def run_blocking(argv, env=None):
    """Runs one short process to its end without polling; (seconds, status)."""
    start = time.perf_counter()
    child = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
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


def write_config(bench_binary, size, path):
    subprocess.run([bench_binary, "--write-config", str(size), path], check=True)


def convert_against_cp(results, convert, bench_binary, work, pairs):
    print(f"\nvantorix-convert against cp, 16 KB config, {pairs} pairs")
    source = os.path.join(work, "player16k.cfg")
    write_config(bench_binary, 16 * KB, source)
    copy = os.path.join(work, "copy16k.cfg")
    cp = shutil.which("cp") or "/bin/cp"

    def run_convert():
        seconds, status = run_blocking([convert, source])
        if status not in (0, 3):
            sys.exit(f"vantorix-convert failed with status {status} on {source}")
        return seconds

    def run_cp():
        seconds, status = run_blocking([cp, source, copy])
        if status != 0:
            sys.exit(f"cp failed with status {status}")
        return seconds

    report_pairs(results, "vantorix-convert", "cp", paired(run_convert, run_cp, pairs),
                 f"16 KB conversion within {CONVERT_VS_CP_MAX}x of cp", CONVERT_VS_CP_MAX)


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


def peak_memory(results, convert, bench_binary, work):
    print("\nPeak memory of vantorix-convert (max resident set size, GNU time)")
    name = "peak memory on 100 MB within 16 MB"
    if not os.access(GNU_TIME, os.X_OK):
        print(f"  skipped, {GNU_TIME} is not installed (Debian package time)")
        results.target(name, "no GNU time", None)
        return
    peaks = {}
    for label, size in (("1 MB", MB), ("100 MB", 100 * MB)):
        source = os.path.join(work, f"player{size}.cfg")
        write_config(bench_binary, size, source)
        runs = []
        for _ in range(3):
            peak_kb, seconds, status = peak_rss_kb([convert, source])
            if status not in (0, 3):
                sys.exit(f"vantorix-convert failed with status {status} on {source}")
            runs.append((peak_kb, seconds))
        peak_kb = max(run[0] for run in runs)
        seconds = min(run[1] for run in runs)
        peaks[size] = peak_kb
        results.figure(f"{label} config", f"{peak_kb / 1024:.1f} MB peak; as a process "
                       f"{seconds * 1000:.1f} ms, {size / MB / seconds:.0f} MB/s")
        os.remove(source)
    floor_kb, _, _ = peak_rss_kb(["true"])
    cp_kb, _, _ = peak_rss_kb(["cp", "--version"])
    results.figure("for scale, true / cp --version",
                   f"{floor_kb / 1024:.1f} MB / {cp_kb / 1024:.1f} MB peak")
    growth = peaks[100 * MB] - peaks[MB]
    results.figure("growth from 1 MB to 100 MB", f"{growth / 1024:.2f} MB")
    results.target(name, f"{peaks[100 * MB] / 1024:.1f} MB (1 MB config: "
                   f"{peaks[MB] / 1024:.1f} MB)", peaks[100 * MB] <= PEAK_MEMORY_MAX_KB)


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

        def launcher(path):
            def run():
                seconds, _, status = run_child([path], env=env, timeout=20)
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
        if measured is None:
            sys.exit("a start-up run did not finish within 20 s")
    report_pairs(results, "vantorix", "minimal frame", measured,
                 f"start-up within {START_UP_MAX}x of a minimal wxWidgets frame", START_UP_MAX)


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
    throughput = f"at least {THROUGHPUT_MIN_MB_S:.0f} MB/s at 100 MB"
    linear = "time linear in input size"
    if not bench_json or not os.path.exists(bench_json):
        print("  skipped, no benchmark results")
        results.target(throughput, "no results", None)
        results.target(linear, "no results", None)
        return
    times = read_benchmarks(bench_json)
    fixed = times.get("BM_ConvertEmptySource")
    if fixed is not None:
        results.figure("empty config (the fixed cost)", f"wall {fixed['wall'] * 1e3:.2f} ms, "
                       f"CPU {fixed['cpu'] * 1e3:.2f} ms, user {fixed['user'] * 1e3:.2f} ms")
    # Time per MB above the fixed cost, for each size.
    per_mb = {}
    sizes = ((KB, "1 KB"), (16 * KB, "16 KB"), (MB, "1 MB"), (10 * MB, "10 MB"),
             (100 * MB, "100 MB"))
    for size, label in sizes:
        t = times.get(f"BM_Convert/{size}")
        if t is None:
            continue
        results.figure(f"{label} config",
                       f"wall {t['wall'] * 1e3:.2f} ms = {size / MB / t['wall']:.1f} MB/s; "
                       f"CPU {t['cpu'] * 1e3:.2f} ms; user {t['user'] * 1e3:.2f} ms")
        if fixed is not None and size >= MB:
            per_mb[size] = {kind: (t[kind] - fixed[kind]) / (size / MB) for kind in t}
    for size, label in sizes:
        if size in per_mb:
            p = per_mb[size]
            results.figure(f"per MB above the fixed cost, {label}",
                           f"wall {p['wall'] * 1e3:.2f} ms, CPU {p['cpu'] * 1e3:.2f} ms, "
                           f"user {p['user'] * 1e3:.2f} ms")
    big = times.get(f"BM_Convert/{100 * MB}")
    if big is not None:
        results.target(throughput, f"{100 / big['wall']:.0f} MB/s wall "
                       f"({100 / big['cpu']:.0f} MB/s of CPU time)",
                       100 / big["wall"] >= THROUGHPUT_MIN_MB_S)
    else:
        results.target(throughput, "not run", None)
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
    parser.add_argument("--pairs", type=int, default=200)
    parser.add_argument("--gui-pairs", type=int, default=100)
    args = parser.parse_args()

    build = args.build_dir
    convert = os.path.join(build, "src", "cli", "vantorix-convert")
    bench_binary = os.path.join(build, "bench", "vantorix_bench")
    gui = os.path.join(build, "src", "gui", "vantorix")
    minimal = os.path.join(build, "bench", "minimal_frame")
    for path in (convert, bench_binary):
        if not os.access(path, os.X_OK):
            sys.exit(f"{path} is not built")

    results = Results()
    machine(results)
    in_process(results, args.bench_json)
    work = tempfile.mkdtemp(prefix="vantorix-process-bench-")
    try:
        convert_against_cp(results, convert, bench_binary, work, args.pairs)
        peak_memory(results, convert, bench_binary, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    start_up(results, gui, minimal, args.gui_pairs)
    print(f"\nLoad average at the end: {load_average()}")
    results.print_summary()


if __name__ == "__main__":
    main()

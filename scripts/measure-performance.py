#!/usr/bin/env python3
"""Measures the game against the floor program in one run, in real windows on a virtual X server.

    scripts/measure-performance.py [--build DIR] [--pairs N] [--idle SECONDS] [--session SECONDS]

Builds nothing: it runs DIR/glint and DIR/glint-floor (default build/, made by ./test.sh).
Everything runs in real SDL windows on an Xvfb server of its own, with SDL's dummy audio driver
(so the game's mixer runs as it would on a sound card) and a returning player's profile.

Figures, each as the median of interleaved runs (game and floor alternate, the order swapped in
every pair, so a load that comes and goes hits both alike), and as ratios to the floor:
  - start to first present: process start to the first frame shown, told by the programs
    themselves through GLINT_FIRST_PRESENT_FD; in a window and with the offscreen driver;
  - start to exit: the same runs, to the end of the process (--after 0 ends after one frame);
  - resident memory at the idle title, and the peak over a scripted session of play;
  - idle CPU, % of one core, over --idle seconds on each screen: the title, the level list, an
    idle board (hint pulses included), the options dialog over the board; the floor idling. Beside
    it the median of its half-second slices: the cost between a screen's animations (the title's
    pulse, the board's hint), and the resident memory on that screen.
The machine's load average is printed with the figures: compare only figures of one run.
"""
import argparse
import os
import platform
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TICKS = os.sysconf("SC_CLK_TCK")
PAGE_KB = os.sysconf("SC_PAGE_SIZE") // 1024
SLICE = 0.5  # seconds per CPU sample within an idle measurement

# Scripted input in design units (1080 x 1920, origin bottom-left), for a 540 x 960 window.
TITLE_PLAY = "540,520"
LEVEL_ONE = "255,1514"
TARGET_PLAY = "540,420"
BOARD_OPTIONS = "994,1816"
# Each screen: the game's options, and the time by which it stands still (fades, pop-ins, the
# level's goal banner over).
SCREENS = [
    ("title", [], 1.0),
    ("level list", ["--tap", TITLE_PLAY + "@0.3"], 2.0),
    ("idle board", ["--level", "1"], 4.5),
    ("dialog over the board", ["--level", "1", "--tap", BOARD_OPTIONS + "@4.0"], 5.5),
]


def start_xvfb():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1920x1080x24",
                               "-nolisten", "tcp", "-noreset"], pass_fds=[write_end],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    # The server writes its number and then a newline, perhaps in two writes: closing the pipe
    # before the newline has come would kill it ("Cannot write display number").
    line = b""
    deadline = time.monotonic() + 10.0
    while not line.endswith(b"\n"):
        ready, _, _ = select.select([read_end], [], [], max(0.0, deadline - time.monotonic()))
        chunk = os.read(read_end, 64) if ready else b""
        if not chunk:
            server.kill()
            sys.exit("measure: Xvfb did not start")
        line += chunk
    os.close(read_end)
    return server, ":" + line.decode().strip()


class Runner:
    def __init__(self, build, display):
        self.game = os.path.join(build, "glint")
        self.floor = os.path.join(build, "glint-floor")
        for exe in (self.game, self.floor):
            if not os.access(exe, os.X_OK):
                sys.exit(f"measure: {exe} is missing; build with ./test.sh first")
        self.data = tempfile.mkdtemp(prefix="glint-measure-")
        self.env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", LANG="C",
                        GLINT_DATA_DIR=os.path.join(self.data, "profile"))
        self.env.pop("SDL_VIDEODRIVER", None)
        picture = self.title_picture()
        self.floor_args = [self.floor, picture]

    def title_picture(self):
        res = os.environ.get("GLINT_RESOURCES", os.path.join(ROOT, "Resources"))
        for name in ("index.jpg", "index.png"):
            path = os.path.join(res, "ipadhd", name)
            if os.path.exists(path):
                return path
        sys.exit("measure: no title picture in " + res)

    def spawn(self, args, offscreen=False):
        env = dict(self.env)
        if offscreen:
            env["SDL_VIDEODRIVER"] = "offscreen"
        read_end, write_end = os.pipe()
        env["GLINT_FIRST_PRESENT_FD"] = str(write_end)
        start = time.monotonic()
        proc = subprocess.Popen(args, env=env, pass_fds=[write_end], stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        os.close(write_end)
        return proc, read_end, start

    def timed(self, args, offscreen=False):
        """Seconds from start to first present and to exit, and the peak resident KB."""
        proc, mark, start = self.spawn(args, offscreen)
        present = None
        while present is None:
            ready, _, _ = select.select([mark], [], [], 30.0)
            if not ready or not os.read(mark, 64):
                break
            present = time.monotonic() - start
        os.close(mark)
        _, status, usage = os.wait4(proc.pid, 0)
        ended = time.monotonic() - start
        proc.returncode = status
        if present is None or status != 0:
            sys.exit(f"measure: {' '.join(args)} did not present a frame and end well")
        return present, ended, usage.ru_maxrss

    def cpu_seconds(self, pid):
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / TICKS

    def resident_kb(self, pid):
        with open(f"/proc/{pid}/statm") as f:
            return int(f.read().split()[1]) * PAGE_KB

    def idle(self, args, settle, seconds):
        """% of one core over `seconds` once the screen stands still, the median % of its half
        seconds (what the screen costs between its animations), and the resident KB then."""
        proc, mark, _ = self.spawn(args + ["--after", str(settle + seconds + 1.0)])
        time.sleep(settle)
        cpu0, t0 = self.cpu_seconds(proc.pid), time.monotonic()
        slices = []
        last_cpu, last_t = cpu0, t0
        while last_t - t0 < seconds:
            time.sleep(SLICE)
            cpu, now = self.cpu_seconds(proc.pid), time.monotonic()
            slices.append(100.0 * (cpu - last_cpu) / (now - last_t))
            last_cpu, last_t = cpu, now
        resident = self.resident_kb(proc.pid)
        proc.wait()
        os.close(mark)  # kept open till now: a mark written into a closed pipe would end the run
        return 100.0 * (last_cpu - cpu0) / (last_t - t0), statistics.median(slices), resident


def session_script(seconds):
    """Title, level list, level 1's target dialog, then swipes over the board for `seconds`."""
    args = ["--seed", "3", "--tap", TITLE_PLAY + "@0.3", "--tap", LEVEL_ONE + "@1.5",
            "--tap", TARGET_PLAY + "@2.6"]
    t = 5.0
    while t < seconds:
        for row in range(8):
            for col in range(1, 7):
                x, y = 80 + 115 * col, 391 + 115 * row
                args += ["--drag", f"{x},{y},{x + 115},{y}@{t:.1f}"]
                t += 0.5
                if row < 7:
                    args += ["--drag", f"{x},{y},{x},{y + 115}@{t:.1f}"]
                    t += 0.5
                if t >= seconds:
                    return args, t + 3.0
    return args, t + 3.0


def pairs(n, first, second):
    """Runs first() and second() n times each, swapping their order every pair."""
    a, b = [], []
    for i in range(n):
        if i % 2 == 0:
            a.append(first())
            b.append(second())
        else:
            b.append(second())
            a.append(first())
    return a, b


def median(values, index):
    return statistics.median(v[index] for v in values)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--pairs", type=int, default=11)
    parser.add_argument("--idle", type=float, default=10.0)
    parser.add_argument("--session", type=float, default=60.0)
    opts = parser.parse_args()
    if not shutil.which("Xvfb"):
        sys.exit("measure: Xvfb is missing (Debian package xvfb; scripts/deps.sh test installs it)")

    server, display = start_xvfb()
    runner = Runner(opts.build, display)
    try:
        # A returning player: the first start copies the level lines into the profile.
        runner.timed([runner.game, "--after", "0"])
        load_before = os.getloadavg()
        rows = []

        def versus(name, game_runs, floor_runs, index, unit, scale):
            g = median(game_runs, index) * scale
            f = median(floor_runs, index) * scale
            rows.append((name, g, f, g / f if f else float("nan"), unit))

        for offscreen, where in ((False, "window"), (True, "offscreen")):
            game_runs, floor_runs = pairs(
                opts.pairs, lambda: runner.timed([runner.game, "--after", "0"], offscreen),
                lambda: runner.timed(runner.floor_args + ["--after", "0"], offscreen))
            versus(f"start to first present, {where}", game_runs, floor_runs, 0, "ms", 1000.0)
            versus(f"start to exit, {where}", game_runs, floor_runs, 1, "ms", 1000.0)

        title, floor_idle = pairs(
            3, lambda: runner.idle([runner.game], 1.0, 2.0),
            lambda: runner.idle(runner.floor_args, 1.0, 2.0))
        versus("resident memory at the idle title", title, floor_idle, 2, "MB", 1 / 1024.0)

        script, end = session_script(opts.session)
        session = runner.timed([runner.game] + script + ["--after", f"{end:.1f}"])
        floor_peak = runner.timed(runner.floor_args + ["--after", "2"])
        rows.append(("peak resident memory, scripted session", session[2] / 1024.0,
                     floor_peak[2] / 1024.0, session[2] / floor_peak[2], "MB"))

        cpu_rows = [("floor, idle",) + runner.idle(runner.floor_args, 1.0, opts.idle)]
        for name, args, settle in SCREENS:
            cpu_rows.append((name,) + runner.idle([runner.game] + args, settle, opts.idle))
        load_after = os.getloadavg()
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(runner.data, ignore_errors=True)

    print(f"machine: {platform.node()}, {os.cpu_count()} cores; load average "
          f"{load_before[0]:.1f} before, {load_after[0]:.1f} after; {opts.pairs} interleaved pairs")
    print(f"{'figure':44} {'game':>9} {'floor':>9} {'ratio':>7}")
    for name, g, f, ratio, unit in rows:
        print(f"{name:44} {g:7.1f}{unit:>2} {f:7.1f}{unit:>2} {ratio:7.2f}")
    print(f"idle, % of one core over {opts.idle:g} s; median of its {SLICE:g} s slices; resident MB:")
    for name, whole, quiet, resident in cpu_rows:
        print(f"  {name:42} {whole:6.1f} % {quiet:6.1f} % {resident / 1024.0:7.1f}")


if __name__ == "__main__":
    main()

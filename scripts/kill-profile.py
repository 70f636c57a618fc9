#!/usr/bin/env python3
"""Kills the game's profile writer again and again while it writes, with one copy or two copies on
one profile, and checks the profile after every kill: it must read whole (no broken file moved
aside), hold every result a copy reported stored, and a play count no lower than the starts
reported. By hand (not part of ./test.sh), after ./test.sh has built build/glint-cli:

    scripts/kill-profile.py --kills 10000 --copies 1
    scripts/kill-profile.py --kills 10000 --copies 2

Prints one line of figures at the end; exits 1 on the first broken promise, naming it.
"""
import argparse
import os
import random
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

HEADER = "# glint settings 1"
END = "# end"
RATINGS = "tilebloom_key_level_rating"
PLAYS = "tilebloom_key_playtimes"
# A kill comes this long after the copies start, at most: starting takes a few milliseconds, and
# a write (one file of about 100 KB, made durable) about as long.
MAX_DELAY_SECONDS = 0.100
# Each launch's scores start above every score before it, so a lost result always shows.
SCORES_PER_LAUNCH = 10000


def read_store(path):
    """The values of a whole store file, or raises ValueError naming what is wrong."""
    with open(path, "rb") as f:
        data = f.read().decode("utf-8")
    lines = data.split("\n")
    if not lines or lines[0] != HEADER:
        raise ValueError("no header line")
    if data.endswith("\n"):
        lines = lines[:-1]
    if lines[-1] != END:
        raise ValueError("no closing line")
    values = {}
    for line in lines[1:-1]:
        key, _, value = line.partition("=")
        values[key] = value
    return values


def collect(processes, deadline):
    """Reads what the copies print until the deadline; gives their output so far."""
    outputs = {p.pid: b"" for p in processes}
    streams = {p.stdout.fileno(): p for p in processes}
    while True:
        left = deadline - time.monotonic()
        if left <= 0:
            break
        ready, _, _ = select.select(list(streams), [], [], left)
        for fd in ready:
            chunk = os.read(fd, 65536)
            if chunk:
                outputs[streams[fd].pid] += chunk
    return outputs


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--kills", type=int, default=1000)
    parser.add_argument("--copies", type=int, choices=(1, 2), default=1)
    parser.add_argument("--writer", default=os.path.join(os.path.dirname(__file__), "..", "build", "glint-cli"))
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    data = tempfile.mkdtemp(prefix="glint-kill-")
    env = dict(os.environ, GLINT_DATA_DIR=data)
    store = os.path.join(data, "settings.txt")
    best = {}  # level -> (score, stars) reported stored
    plays_at_least = 0
    results_reported = 0
    killed_while_writing = 0
    try:
        for kill in range(args.kills):
            base = kill * SCORES_PER_LAUNCH
            copies = [
                subprocess.Popen([args.writer, "profile-writer", "--rounds", str(SCORES_PER_LAUNCH - 1), "--copy",
                                  str(copy), "--base", str(base)], env=env, stdout=subprocess.PIPE,
                                 stderr=subprocess.PIPE)
                for copy in range(args.copies)
            ]
            start = time.monotonic()
            kill_at = {p.pid: start + rng.uniform(0.0, MAX_DELAY_SECONDS) for p in copies}
            outputs = {p.pid: b"" for p in copies}
            for p in sorted(copies, key=lambda p: kill_at[p.pid]):
                for pid, text in collect([q for q in copies if q.returncode is None and q.poll() is None],
                                         kill_at[p.pid]).items():
                    outputs[pid] += text
                p.send_signal(signal.SIGKILL)
                p.wait()
            for p in copies:
                outputs[p.pid] += p.stdout.read()
                errors = p.stderr.read().decode("utf-8", "replace").strip()
                p.stdout.close()
                p.stderr.close()
                if errors:
                    sys.exit(f"kill {kill}: a copy logged: {errors.splitlines()[0]}")
                if p.returncode == -signal.SIGKILL:
                    killed_while_writing += 1
                for line in outputs[p.pid].decode().split("\n"):
                    words = line.split()
                    if len(words) == 2 and words[0] == "start":
                        plays_at_least += 1
                    elif len(words) == 4 and words[0] == "result":
                        level, score, stars = int(words[1]), int(words[2]), int(words[3])
                        old = best.get(level, (0, 0))
                        best[level] = (max(old[0], score), max(old[1], stars))
                        results_reported += 1
            broken = [name for name in os.listdir(data) if ".bad" in name]
            if broken:
                sys.exit(f"kill {kill}: a broken profile was moved aside: {broken}")
            if not os.path.exists(store):
                if best or plays_at_least:
                    sys.exit(f"kill {kill}: the profile is gone")
                continue
            try:
                values = read_store(store)
            except ValueError as problem:
                sys.exit(f"kill {kill}: the profile is broken: {problem}")
            numbers = [int(n) for n in values.get(RATINGS, "").split(",") if n]
            stored = {numbers[i]: (numbers[i + 1], numbers[i + 2]) for i in range(0, len(numbers) - 2, 3)}
            for level, (score, stars) in best.items():
                have = stored.get(level)
                if not have or have[0] < score or have[1] < stars:
                    sys.exit(f"kill {kill}: level {level} was reported stored with {score} points and {stars} "
                             f"stars, the profile holds {have}")
            plays = int(values.get(PLAYS, "0"))
            if plays < plays_at_least:
                sys.exit(f"kill {kill}: {plays_at_least} starts were reported stored, the profile counts {plays}")
            plays_at_least = plays
            left_over = [name for name in os.listdir(data) if name.endswith(".tmp")]
            if len(left_over) > args.copies:
                sys.exit(f"kill {kill}: temporary files pile up: {left_over}")
        print(f"kill-profile: {args.kills} kills with {args.copies} cop{'y' if args.copies == 1 else 'ies'}, "
              f"{killed_while_writing} copies killed while running, {results_reported} results reported stored, "
              f"{len(best)} levels, play count {plays_at_least}; no broken profile, no lost result")
    finally:
        shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    main()

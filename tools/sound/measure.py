#!/usr/bin/env python3
"""Records scripted sessions of the game through SDL's disk audio driver and measures them.

Usage: tools/sound/measure.py GLINT [--quick] [--keep DIR]

Without --quick, three runs of one session (title with its music, the level list, level 1's target
dialog, level 1 won with one swap, its complete dialog): everything on, the music switched off
(effects alone) and the sound switched off (music alone). Prints the peak, the samples at full scale
and above -1 dBFS, and loudness as RMS in dBFS: of the whole music-only run, and of the active
400 ms windows of the effects-only run (windows within 30 dB of the loudest).
--quick records only the everything-on run of a shorter session (straight into level 1) and exits
1 when any sample reaches full scale or the run is silent; the test suite uses it.
"""

import array
import math
import os
import subprocess
import sys
import tempfile

RATE = 44100
FULL = 32767
CEILING = FULL * 0.8913  # the mixer's limiter ceiling, -1 dBFS

# One swap on level 1 (seed 1) that wins the level through its cascades: cell row 3, column 4 to
# the right, at the board's place on a 1080 x 1920 screen.
SWAP = "540,736,655,736"
FULL_SESSION = ["--tap", "540,520@3", "--tap", "255,1514@4.5", "--tap", "540,418@6",
                "--drag", SWAP + "@11", "--after", "20"]
QUICK_SESSION = ["--level", "1", "--drag", SWAP + "@4.5", "--after", "11"]


def record(glint, args, work, name, music=True, sound=True):
    data = os.path.join(work, "data-" + name)
    os.makedirs(data, exist_ok=True)
    with open(os.path.join(data, "settings.txt"), "w") as f:
        f.write("# glint settings 1\n")
        f.write("tilebloom_key_music=%s\n" % ("true" if music else "false"))
        f.write("tilebloom_key_sound=%s\n" % ("true" if sound else "false"))
        f.write("# end\n")
    raw = os.path.join(work, name + ".raw")
    env = dict(os.environ, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=raw, GLINT_DATA_DIR=data)
    env.pop("SDL_DISKAUDIODELAY", None)
    log = subprocess.run([glint, "--headless", "--sound", "--seed", "1"] + args, env=env,
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if log.returncode != 0:
        sys.exit("the %s run failed:\n%s" % (name, log.stdout[-2000:]))
    samples = array.array("h")
    with open(raw, "rb") as f:
        samples.frombytes(f.read())
    if sys.byteorder != "little":
        samples.byteswap()
    return samples, log.stdout


def db(value):
    return 20 * math.log10(value) if value > 0 else float("-inf")


def rms(samples):
    return math.sqrt(sum(s * s for s in samples) / len(samples)) / FULL if samples else 0.0


def peaks(samples):
    top = max((abs(s) for s in samples), default=0)
    return {"peak_dbfs": db(top / FULL), "at_full_scale": sum(1 for s in samples if s >= FULL or s <= -FULL),
            "over_ceiling": sum(1 for s in samples if abs(s) > CEILING + 0.5)}


def active_loudness(samples, window=0.4, span_db=30):
    step = int(window * RATE) * 2
    levels = [rms(samples[i:i + step]) for i in range(0, len(samples) - step + 1, step)]
    loudest = max(levels, default=0.0)
    active = [v for v in levels if v > 0 and db(v) > db(loudest) - span_db] if loudest else []
    return db(math.sqrt(sum(v * v for v in active) / len(active))) if active else float("-inf")


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    glint = argv[1]
    quick = "--quick" in argv
    keep = argv[argv.index("--keep") + 1] if "--keep" in argv else None
    with tempfile.TemporaryDirectory() as tmp:
        work = keep or tmp
        os.makedirs(work, exist_ok=True)
        if quick:
            samples, log = record(glint, QUICK_SESSION, work, "session")
            p = peaks(samples)
            print("session of %.1f s: peak %.2f dBFS, %d samples at full scale, %d above -1 dBFS"
                  % (len(samples) / 2 / RATE, p["peak_dbfs"], p["at_full_scale"], p["over_ceiling"]))
            if "LEVEL COMPLETE" not in log:
                print("the scripted swap did not win level 1; the session heard less than it should")
                return 1
            if p["peak_dbfs"] < -30:
                print("the session is all but silent")
                return 1
            return 1 if p["at_full_scale"] else 0
        runs = [("everything", True, True), ("effects alone", False, True), ("music alone", True, False)]
        results = {}
        for name, music, sound in runs:
            samples, _ = record(glint, FULL_SESSION, work, name.replace(" ", "-"), music, sound)
            results[name] = (samples, peaks(samples))
        for name, (samples, p) in results.items():
            print("%-14s %5.1f s  peak %6.2f dBFS  at full scale %d  above -1 dBFS %d"
                  % (name, len(samples) / 2 / RATE, p["peak_dbfs"], p["at_full_scale"], p["over_ceiling"]))
        music_samples = results["music alone"][0]
        menu = music_samples[2 * RATE * 1:2 * RATE * 3]  # the title's music, before the first tap
        level = music_samples[2 * RATE * 8:2 * RATE * 11]  # level music before the swap
        effects = active_loudness(results["effects alone"][0])
        print("loudness (RMS): menu music %.1f dBFS, level music %.1f dBFS, effects (active windows) %.1f dBFS"
              % (db(rms(menu)), db(rms(level)), effects))
        print("music under the effects: menu %.1f dB, level %.1f dB"
              % (effects - db(rms(menu)), effects - db(rms(level))))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

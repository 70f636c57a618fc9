"""Synthesises every sound effect (plain math) and both music loops (music.py), then encodes MP3 with lame.

Usage: gen_sound.py RESOURCES_DIR   -> RESOURCES_DIR/ipadhd/sound/*.mp3, *.wav
Every effect is normalised to one loudness with a peak ceiling well below clipping; the music loops
(stereo, over a minute, seamless) to their own. WAV files carry only the format and data chunks and
lame runs with fixed options and no ID3 tags, so the bytes repeat.
"""

import array
import math
import os
import random
import struct
import subprocess
import sys
import tempfile

import music

RATE = 44100
TARGET_RMS = 10 ** (-17 / 20)   # loudness of the active part of an effect
MUSIC_RMS = 10 ** (-18 / 20)    # the loops' loudness in the file; the game plays them a little under the effects
PEAK = 10 ** (-1.5 / 20)        # ceiling, leaves room for the MP3 round trip
LAME = ["lame", "--quiet", "-m", "m", "-b", "96", "-q", "2", "--noreplaygain", "--resample", "44.1"]
# Music in joint stereo; lame's info frame carries the encoder delay and padding, so a decoder that
# reads it (SDL_mixer's mpg123) loops the track without a gap.
LAME_STEREO = ["lame", "--quiet", "-m", "j", "-b", "128", "-q", "2", "--noreplaygain", "--resample", "44.1"]


# --- building blocks -----------------------------------------------------------------------------

def silence(sec):
    return [0.0] * int(sec * RATE)


def mix_into(buf, part, at_sec, gain=1.0):
    start = int(at_sec * RATE)
    need = start + len(part)
    if need > len(buf):
        buf.extend([0.0] * (need - len(buf)))
    for i, v in enumerate(part):
        buf[start + i] += v * gain
    return buf


def env_ad(n, attack, decay_tau):
    """Attack in seconds, then exponential decay with time constant decay_tau."""
    a = max(1, int(attack * RATE))
    out = []
    for i in range(n):
        if i < a:
            out.append(i / a)
        else:
            out.append(math.exp(-(i - a) / (decay_tau * RATE)))
    return out


def fade_edges(buf, fade_in=0.002, fade_out=0.01):
    n = len(buf)
    fi, fo = int(fade_in * RATE), int(fade_out * RATE)
    for i in range(min(fi, n)):
        buf[i] *= i / fi
    for i in range(min(fo, n)):
        buf[n - 1 - i] *= i / fo
    return buf


def tone(freq, sec, shape="sine", attack=0.005, decay=0.15, vibrato=0.0, sweep_to=None, harmonics=None):
    """One note; `sweep_to` glides the pitch exponentially, `harmonics` is a list of (multiple, gain)."""
    n = int(sec * RATE)
    env = env_ad(n, attack, decay)
    out = []
    phase = 0.0
    harmonics = harmonics or [(1, 1.0)]
    for i in range(n):
        t = i / RATE
        f = freq if sweep_to is None else freq * (sweep_to / freq) ** (i / n)
        if vibrato:
            f *= 1 + vibrato * math.sin(2 * math.pi * 5.5 * t)
        phase += 2 * math.pi * f / RATE
        v = 0.0
        for mult, g in harmonics:
            p = phase * mult
            if shape == "sine":
                v += g * math.sin(p)
            elif shape == "triangle":
                v += g * (2 / math.pi) * math.asin(math.sin(p))
            elif shape == "square":
                s = math.sin(p)
                v += g * math.tanh(4 * s)
            elif shape == "saw":
                v += g * (2 * ((p / (2 * math.pi)) % 1.0) - 1)
        out.append(v * env[i])
    return out


def bell(freq, sec, decay=0.4, bright=1.0):
    """FM bell / marimba: a sine carrier with a decaying modulator."""
    n = int(sec * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        idx = bright * 2.2 * math.exp(-t / (decay * 0.35))
        mod = math.sin(2 * math.pi * freq * 3.5 * t) * idx
        a = min(1.0, t / 0.002)
        out.append(a * math.exp(-t / decay) * math.sin(2 * math.pi * freq * t + mod))
    return out


def mallet(freq, sec, decay=0.25):
    n = int(sec * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        a = min(1.0, t / 0.0015)
        v = (math.sin(2 * math.pi * freq * t) + 0.35 * math.sin(2 * math.pi * freq * 4 * t) * math.exp(-t / 0.04)
             + 0.2 * math.sin(2 * math.pi * freq * 10 * t) * math.exp(-t / 0.01))
        out.append(a * math.exp(-t / decay) * v)
    return out


class Noise:
    def __init__(self, seed):
        self.rnd = random.Random(seed)

    def burst(self, sec, decay, lowpass=1.0, highpass=0.0, attack=0.001):
        """Filtered noise; lowpass/highpass are one-pole coefficients in 0..1 (1 = open)."""
        n = int(sec * RATE)
        env = env_ad(n, attack, decay)
        out = []
        lp = hp_prev = hp = 0.0
        for i in range(n):
            x = self.rnd.uniform(-1, 1)
            lp += lowpass * (x - lp)
            if highpass:
                hp = (1 - highpass) * (hp + lp - hp_prev)
                hp_prev = lp
                y = hp
            else:
                y = lp
            out.append(y * env[i])
        return out

    def sweep(self, sec, lp_from, lp_to, decay, attack=0.02):
        n = int(sec * RATE)
        env = env_ad(n, attack, decay)
        out = []
        lp = 0.0
        for i in range(n):
            c = lp_from + (lp_to - lp_from) * i / n
            lp += c * (self.rnd.uniform(-1, 1) - lp)
            out.append(lp * env[i])
        return out


def note(name):
    """'C5' -> frequency."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    base = names[name[0]]
    i = 1
    if name[1] in "#b":
        base += 1 if name[1] == "#" else -1
        i = 2
    octave = int(name[i:])
    return 440.0 * 2 ** ((base + (octave - 4) * 12) / 12)


def seq(notes, step, voice):
    """notes: list of note names (or None for a rest), one per step."""
    buf = []
    for k, n in enumerate(notes):
        if n:
            mix_into(buf, voice(note(n)), k * step)
    return buf


def chord(names, voice):
    buf = []
    for n in names:
        mix_into(buf, voice(note(n)), 0, 1.0 / len(names))
    return buf


# --- loudness ------------------------------------------------------------------------------------

def normalise(buf, target):
    peak = max(abs(v) for v in buf) or 1.0
    active = [v for v in buf if abs(v) > peak * 0.01] or buf
    rms = math.sqrt(sum(v * v for v in active) / len(active)) or 1.0
    gain = min(target / rms, PEAK / peak)
    return [v * gain for v in buf]


# --- the effects ---------------------------------------------------------------------------------

def combo(k):
    """Combo sounds 1..9 climb the major scale; later steps add a sparkle on top."""
    scale = ["C5", "D5", "E5", "F5", "G5", "A5", "B5", "C6", "D6"]
    f = note(scale[k - 1])
    buf = mallet(f, 0.5, 0.18)
    mix_into(buf, bell(f * 2, 0.35, 0.12, 0.6), 0.0, 0.35)
    if k >= 4:
        mix_into(buf, bell(f * 3, 0.3, 0.06, 0.4), 0.02, 0.04 + 0.01 * k)
    return buf


def swap_whoosh(nz):
    """Two pieces trading places: a soft airy swish that rises and settles, with a faint rising tone
    under it. The noise is band-limited (nothing much above 5 kHz) and its envelope a smooth
    swell and fall, so it reads as movement rather than hiss."""
    sec = 0.22
    n = int(sec * RATE)
    out = []
    lp1 = lp2 = hp_in = hp = 0.0
    for i in range(n):
        x = i / n
        # cutoff sweeps up then down (one-pole coefficients): the swish "passes by"
        c = 0.04 + 0.16 * math.sin(math.pi * x) ** 2
        lp1 += c * (nz.rnd.uniform(-1, 1) - lp1)
        lp2 += c * (lp1 - lp2)                 # two poles: a gentler slope than the old sweep
        hp = 0.97 * (hp + lp2 - hp_in)         # and no rumble under it
        hp_in = lp2
        swell = math.sin(math.pi * min(1.0, x / 0.45)) if x < 0.45 else math.cos(0.5 * math.pi * (x - 0.45) / 0.55)
        out.append(hp * swell * swell)
    glide = tone(330, sec, "sine", 0.03, 0.09, sweep_to=520)
    mix_into(out, glide, 0.0, 0.12)
    return out


def effects():
    nz = Noise(1)
    fx = {}
    fx["click"] = mix_into(tone(1400, 0.06, "sine", 0.001, 0.012, sweep_to=700), nz.burst(0.02, 0.004, 0.5), 0, 0.3)
    alarm = []
    for k in range(3):
        mix_into(alarm, tone(880, 0.12, "square", 0.004, 0.08, harmonics=[(1, 0.5), (2, 0.1)]), k * 0.2)
        mix_into(alarm, tone(660, 0.08, "square", 0.004, 0.05, harmonics=[(1, 0.5)]), k * 0.2 + 0.1)
    fx["alarm"] = alarm
    fx["gameover"] = seq(["G4", "E4", "C4", None, "C3"], 0.22, lambda f: tone(f, 0.6, "triangle", 0.01, 0.3,
                                                                            vibrato=0.006))
    fx["pop"] = tone(420, 0.12, "sine", 0.002, 0.04, sweep_to=980)
    retry = nz.sweep(0.35, 0.02, 0.5, 0.2)
    mix_into(retry, bell(note("C6"), 0.5, 0.2), 0.25, 0.8)
    fx["retry"] = retry
    fx["useitem"] = seq(["C6", "E6", "G6", "C7"], 0.05, lambda f: bell(f, 0.3, 0.12))
    clock = []
    for k in range(2):
        mix_into(clock, tone(2200 if k == 0 else 1600, 0.05, "sine", 0.001, 0.01), k * 0.25)
        mix_into(clock, nz.burst(0.02, 0.004, 0.6, 0.5), k * 0.25, 0.4)
    fx["clock"] = clock
    fx["hit_1"] = mix_into(tone(180, 0.25, "sine", 0.002, 0.08, sweep_to=60), nz.burst(0.08, 0.02, 0.2), 0, 0.5)
    fx["hit_2"] = mix_into(tone(240, 0.25, "sine", 0.002, 0.07, sweep_to=80), nz.burst(0.08, 0.02, 0.3), 0, 0.5)
    fx["hit_3"] = mix_into(tone(320, 0.25, "sine", 0.002, 0.06, sweep_to=110), nz.burst(0.08, 0.02, 0.4), 0, 0.5)
    fx["hit_4"] = mix_into(tone(420, 0.25, "sine", 0.002, 0.05, sweep_to=140), nz.burst(0.08, 0.02, 0.5), 0, 0.5)
    star1 = bell(note("E6"), 0.8, 0.3)
    mix_into(star1, bell(note("B6"), 0.6, 0.2, 0.5), 0.06, 0.5)
    fx["star1"] = star1
    fx["star"] = seq(["C6", "E6", "G6", "C7", "E7"], 0.045, lambda f: bell(f, 0.6, 0.25, 0.7))
    fx["hint"] = seq(["G5", "D6"], 0.12, lambda f: bell(f, 0.5, 0.2, 0.5))
    # The swap sound has noise of its own; the draws the earlier one took from the shared noise are
    # still taken, so every effect after it keeps the very same samples.
    nz.sweep(0.18, 0.05, 0.35, 0.06, attack=0.03)
    fx["move"] = swap_whoosh(Noise(2))
    fx["movefailed"] = seq(["E5", "C5"], 0.09, lambda f: tone(f, 0.18, "triangle", 0.004, 0.07))
    line = tone(2400, 0.3, "square", 0.002, 0.12, sweep_to=300, harmonics=[(1, 0.5)])
    fx["magic_line"] = mix_into(line, nz.burst(0.25, 0.1, 0.6, 0.3), 0, 0.3)
    wc = seq(["C5", "G5", "C6", "E6", "G6", "C7", "E7", "G7"], 0.04, lambda f: bell(f, 0.6, 0.25, 0.8))
    fx["magic_wc"] = mix_into(wc, nz.sweep(0.8, 0.1, 0.6, 0.4), 0, 0.25)
    getline = tone(400, 0.3, "triangle", 0.01, 0.15, sweep_to=1600)
    fx["magic_get_line"] = mix_into(getline, bell(note("G6"), 0.4, 0.15), 0.2, 0.5)
    getcross = chord(["C5", "E5", "G5"], lambda f: tone(f, 0.5, "triangle", 0.01, 0.2, sweep_to=f * 2))
    fx["magic_get_cross"] = mix_into(getcross, bell(note("C7"), 0.4, 0.15), 0.3, 0.5)
    fx["magic_get_wc"] = seq(["C5", "E5", "G5", "B5", "D6", "F#6", "A6", "C7", "E7"], 0.035,
                             lambda f: bell(f, 0.5, 0.2, 0.9))
    laser = tone(900, 0.6, "saw", 0.01, 0.3, vibrato=0.08, harmonics=[(1, 0.4), (1.01, 0.4)])
    fx["laser"] = mix_into(laser, nz.burst(0.6, 0.3, 0.3, 0.2), 0, 0.2)
    real = tone(300, 0.8, "saw", 0.01, 0.4, vibrato=0.05, sweep_to=150, harmonics=[(1, 0.5), (2, 0.25)])
    fx["laser_real"] = mix_into(real, nz.burst(0.8, 0.4, 0.25), 0, 0.3)
    fx["gamestart"] = seq(["C5", "E5", "G5", "C6"], 0.1, lambda f: tone(f, 0.4, "triangle", 0.005, 0.18,
                                                                     harmonics=[(1, 1), (2, 0.2)]))
    win = seq(["G5", "C6", "E6", "G6", None, "E6", "G6"], 0.11, lambda f: tone(f, 0.5, "triangle", 0.005, 0.22,
                                                                                harmonics=[(1, 1), (2, 0.25)]))
    mix_into(win, chord(["C5", "E5", "G5", "C6"], lambda f: tone(f, 1.0, "triangle", 0.02, 0.5)), 0.66, 0.7)
    fx["youwin"] = win
    fx["addmagic"] = mix_into(bell(note("A6"), 0.5, 0.2), tone(600, 0.2, "sine", 0.01, 0.08, sweep_to=1800), 0,
                              0.4)
    fx["extramove"] = seq(["C6", "G5", "C6", "E6", "G6"], 0.08, lambda f: mallet(f, 0.4, 0.15))
    coin = tone(note("B5"), 0.08, "square", 0.002, 0.5, harmonics=[(1, 0.6)])
    mix_into(coin, tone(note("E6"), 0.35, "square", 0.002, 0.15, harmonics=[(1, 0.6)]), 0.07)
    fx["getcoin"] = coin
    for k in range(1, 10):
        fx[str(k)] = combo(k)
    fx["breakstone"] = mix_into(nz.burst(0.35, 0.09, 0.18), tone(90, 0.25, "sine", 0.002, 0.08, sweep_to=45), 0,
                                0.8)
    waffle = []
    for k, at in enumerate((0.0, 0.03, 0.07, 0.12)):
        mix_into(waffle, nz.burst(0.06, 0.012, 0.45, 0.2), at, 1.0 - 0.15 * k)
    fx["breakwaffle"] = waffle
    iron = []
    for ratio, g in ((1.0, 1.0), (2.76, 0.6), (5.4, 0.4), (8.93, 0.25)):
        mix_into(iron, tone(520 * ratio, 0.6, "sine", 0.001, 0.18 / ratio ** 0.4), 0, g)
    fx["breakiron"] = mix_into(iron, nz.burst(0.05, 0.01, 0.8), 0, 0.5)
    egg = nz.burst(0.08, 0.012, 0.7, 0.3)
    mix_into(egg, tone(1300, 0.08, "sine", 0.001, 0.02), 0.0, 0.4)
    mix_into(egg, nz.burst(0.05, 0.01, 0.6, 0.3), 0.05, 0.7)
    fx["breakegg"] = egg
    wood = tone(260, 0.2, "triangle", 0.001, 0.05, sweep_to=180)
    fx["breakwood"] = mix_into(wood, nz.burst(0.2, 0.05, 0.35, 0.1), 0, 0.8)
    fail = tone(note("E5"), 0.9, "triangle", 0.02, 0.5, vibrato=0.01, sweep_to=note("A4"))
    fx["gamefail"] = mix_into(fail, tone(note("C5"), 0.9, "triangle", 0.02, 0.5, sweep_to=note("F4")), 0, 0.6)
    success = seq(["C5", "E5", "G5", "C6", "E6", "G6", "C7"], 0.07, lambda f: mallet(f, 0.5, 0.2))
    mix_into(success, chord(["C6", "E6", "G6"], lambda f: bell(f, 1.0, 0.4, 0.6)), 0.5, 0.8)
    fx["success"] = success
    # the two WAV effects: landing tick and collect
    fx["chip"] = mix_into(tone(760, 0.07, "sine", 0.001, 0.015, sweep_to=520), nz.burst(0.03, 0.006, 0.5, 0.2), 0,
                          0.5)
    fx["collect"] = mix_into(nz.sweep(0.25, 0.05, 0.4, 0.1), bell(note("A6"), 0.3, 0.12, 0.5), 0.08, 1.2)
    return fx


WAV_EFFECTS = {"chip", "collect"}


# --- files ---------------------------------------------------------------------------------------

def wav_bytes(buf):
    data = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in buf)
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE * 2, 2, 16)
    return (b"RIFF" + struct.pack("<I", 4 + 8 + len(fmt) + 8 + len(data)) + b"WAVE" + b"fmt " +
            struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data)


def write_sound(folder, name, buf, as_wav):
    os.makedirs(folder, exist_ok=True)
    data = wav_bytes(buf)
    if as_wav:
        with open(os.path.join(folder, name + ".wav"), "wb") as f:
            f.write(data)
        return
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "in.wav")
        with open(src, "wb") as f:
            f.write(data)
        subprocess.run(LAME + [src, os.path.join(folder, name + ".mp3")], check=True)


def stereo_wav_bytes(left, right):
    frames = array.array("h")
    for l, r in zip(left, right):
        frames.append(max(-32767, min(32767, int(round(l * 32767)))))
        frames.append(max(-32767, min(32767, int(round(r * 32767)))))
    if sys.byteorder != "little":
        frames.byteswap()
    data = frames.tobytes()
    fmt = struct.pack("<HHIIHH", 1, 2, RATE, RATE * 4, 4, 16)
    return (b"RIFF" + struct.pack("<I", 4 + 8 + len(fmt) + 8 + len(data)) + b"WAVE" + b"fmt " +
            struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data)


def write_music(folder, name, stereo):
    os.makedirs(folder, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "in.wav")
        with open(src, "wb") as f:
            f.write(stereo_wav_bytes(stereo[0].tolist(), stereo[1].tolist()))
        subprocess.run(LAME_STEREO + [src, os.path.join(folder, name + ".mp3")], check=True)


def main(res_dir):
    folder = os.path.join(res_dir, "ipadhd", "sound")
    for name, buf in sorted(effects().items()):
        write_sound(folder, name, normalise(fade_edges(buf), TARGET_RMS), name in WAV_EFFECTS)
    write_music(folder, "bgm", music.menu_loop(MUSIC_RMS, PEAK))
    write_music(folder, "bgm_level", music.level_loop(MUSIC_RMS, PEAK))


if __name__ == "__main__":
    main(sys.argv[1])

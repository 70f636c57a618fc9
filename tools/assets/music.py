"""The two music loops, synthesised in stereo with numpy: the menu's ("bgm") and the levels' ("bgm_level").

Each loop is a whole number of bars of at least a minute. It is rendered with room for the notes
and echoes that ring past its last bar line, and that tail is folded back onto its start, so the
end runs into the beginning exactly as one more repeat would: the loop has no seam and no fade.
Everything random (drum noise, small timing and velocity variations) comes from fixed seeds.
"""

import numpy as np

RATE = 44100
TAU = 2 * np.pi
NAMES = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def note(name):
    """'C5' -> frequency; 'Bb3', 'F#4' with accidentals."""
    base = NAMES[name[0]]
    i = 1
    if name[1] in "#b":
        base += 1 if name[1] == "#" else -1
        i = 2
    return 440.0 * 2 ** ((base + (int(name[i:]) - 4) * 12) / 12)


def _t(sec):
    return np.arange(int(sec * RATE)) / RATE


def _attack_release(n, attack, release):
    env = np.ones(n)
    a = min(n, max(1, int(attack * RATE)))
    r = min(n, max(1, int(release * RATE)))
    env[:a] *= np.linspace(0.0, 1.0, a, endpoint=False)
    env[n - r:] *= np.linspace(1.0, 0.0, r)
    return env


# --- voices (each returns a mono array) ------------------------------------------------------------

def pad_voice(freq, sec, detune):
    t = _t(sec)
    f = freq * detune
    wave = np.sin(TAU * f * t) + 0.3 * np.sin(TAU * 2 * f * t + 0.3 * np.sin(TAU * f * t))
    wave += 0.12 * np.sin(TAU * 3.01 * f * t)
    return wave * _attack_release(len(t), 0.35, 0.5)


def bell(freq, sec, decay=0.4, bright=0.7):
    t = _t(sec)
    index = bright * 2.2 * np.exp(-t / (decay * 0.35))
    wave = np.sin(TAU * freq * t + index * np.sin(TAU * freq * 3.5 * t))
    return wave * np.exp(-t / decay) * np.minimum(1.0, t / 0.002)


def mallet(freq, sec, decay=0.25):
    t = _t(sec)
    wave = (np.sin(TAU * freq * t) + 0.35 * np.sin(TAU * freq * 4 * t) * np.exp(-t / 0.04)
            + 0.2 * np.sin(TAU * freq * 10 * t) * np.exp(-t / 0.01))
    return wave * np.exp(-t / decay) * np.minimum(1.0, t / 0.0015)


def pluck(freq, sec, decay=0.5):
    """A soft plucked string: a few decaying harmonics, the upper ones dying first."""
    t = _t(sec)
    wave = np.zeros_like(t)
    for k, g in ((1, 1.0), (2, 0.5), (3, 0.25), (4, 0.12), (5, 0.06)):
        wave += g * np.sin(TAU * k * freq * t) * np.exp(-t * k / decay)
    return wave * np.minimum(1.0, t / 0.003)


def bass(freq, sec):
    t = _t(sec)
    phase = (freq * t) % 1.0
    tri = 4 * np.abs(phase - 0.5) - 1
    wave = tri + 0.15 * np.sin(TAU * 2 * freq * t)
    return wave * np.exp(-t / 0.45) * _attack_release(len(t), 0.005, 0.04)


def kick():
    t = _t(0.3)
    f = 110 * (45 / 110) ** (t / 0.3)
    return np.sin(TAU * np.cumsum(f) / RATE) * np.exp(-t / 0.08)


def _lowpass(x, c):
    """One-pole low-pass with coefficient c in 0..1 (1 = open)."""
    y = np.empty_like(x)
    acc = 0.0
    for i, v in enumerate(x):  # short bursts only
        acc += c * (v - acc)
        y[i] = acc
    return y


def snare(rnd):
    t = _t(0.2)
    noise = _lowpass(rnd.uniform(-1, 1, len(t)), 0.55)
    body = np.sin(TAU * 190 * t) * np.exp(-t / 0.03)
    return (noise * np.exp(-t / 0.06) + 0.6 * body) * np.minimum(1.0, t / 0.001)


def hat(rnd):
    t = _t(0.06)
    noise = rnd.uniform(-1, 1, len(t))
    high = noise - _lowpass(noise, 0.35)  # what the low-pass leaves out: the top end
    return high * np.exp(-t / 0.014)


def shaker(rnd):
    t = _t(0.09)
    noise = rnd.uniform(-1, 1, len(t))
    band = _lowpass(noise - _lowpass(noise, 0.2), 0.6)
    return band * np.sin(np.pi * np.minimum(1.0, t / 0.09))


# --- the mix ---------------------------------------------------------------------------------------

class Loop:
    """A stereo loop of `bars` bars at `bpm`, with room for what rings past its end."""

    def __init__(self, bpm, bars, tail_sec=4.0):
        self.beat = 60.0 / bpm
        self.length = int(round(bars * 4 * self.beat * RATE))
        self.buf = np.zeros((2, self.length + int(tail_sec * RATE)))

    def add(self, mono, at_beat, gain, pan=0.0):
        """Places a sound at a beat; pan -1 left .. 1 right (constant power)."""
        start = int(round(at_beat * self.beat * RATE))
        end = min(start + len(mono), self.buf.shape[1])
        if end <= start:
            return
        angle = (pan + 1) * np.pi / 4
        self.buf[0, start:end] += mono[:end - start] * gain * np.cos(angle) * np.sqrt(2)
        self.buf[1, start:end] += mono[:end - start] * gain * np.sin(angle) * np.sqrt(2)

    def add_stereo(self, left, right, at_beat, gain):
        start = int(round(at_beat * self.beat * RATE))
        end = min(start + len(left), self.buf.shape[1])
        if end > start:
            self.buf[0, start:end] += left[:end - start] * gain
            self.buf[1, start:end] += right[:end - start] * gain

    def echo(self, part, delay_beats, feedback, gain, repeats=4):
        """Adds a ping-pong echo of `part` (a stereo buffer of the same shape) into the mix."""
        d = int(round(delay_beats * self.beat * RATE))
        level = gain
        for k in range(1, repeats + 1):
            shifted = np.zeros(self.buf.shape[1])
            shifted[d * k:] = (part[0] + part[1])[:self.buf.shape[1] - d * k] * 0.5
            self.buf[k % 2] += shifted * level
            level *= feedback

    def folded(self):
        """The loop itself: the tail past the last bar line added back onto the start."""
        out = self.buf[:, :self.length].copy()
        tail = self.buf[:, self.length:]
        pos = 0
        while pos < tail.shape[1]:
            take = min(self.length, tail.shape[1] - pos)
            out[:, :take] += tail[:, pos:pos + take]
            pos += take
        return out


def _chords(loop, progression, bar0, gain):
    """Pads, one chord a bar, spread across the stereo field by slightly detuned pairs."""
    for b, chord in enumerate(progression):
        sec = 4 * loop.beat + 0.5
        left = sum(pad_voice(note(n), sec, 0.998) for n in chord) / len(chord)
        right = sum(pad_voice(note(n), sec, 1.002) for n in chord) / len(chord)
        loop.add_stereo(left, right, (bar0 + b) * 4, gain)


def _bassline(loop, progression, bar0, pattern, gain):
    for b, chord in enumerate(progression):
        root = note(chord[0]) / 2
        fifth = root * 1.5
        for beat, which, length in pattern:
            f = root if which == 0 else (fifth if which == 1 else root * 2)
            loop.add(bass(f, length * loop.beat), (bar0 + b) * 4 + beat, 0.5, 0.0)


def _drums(loop, bars, bar0, rnd, kit):
    """kit: 'soft' (kick and shaker), 'groove' (kick, snare, hats), 'full' (with off-beat hats)."""
    for b in range(bars):
        t0 = (bar0 + b) * 4
        for k in range(4):
            loop.add(kick(), t0 + k, 0.55 if k % 2 == 0 else 0.32, 0.0)
            if kit == "soft":
                loop.add(shaker(rnd), t0 + k + 0.5, 0.22, 0.35)
                continue
            if k % 2 == 1:
                loop.add(snare(rnd), t0 + k, 0.3, -0.08)
            loop.add(hat(rnd), t0 + k, 0.1, 0.4)
            loop.add(hat(rnd), t0 + k + 0.5, 0.16 if kit == "full" else 0.12, 0.4)
            if kit == "full":
                loop.add(shaker(rnd), t0 + k + 0.75, 0.12, -0.45)


def _melody(loop, events, bar0, voice, gain, pan, rnd, echo_part=None):
    for beat, n, length in events:
        g = gain * (0.9 + 0.2 * rnd.random())  # a player's touch is never quite even
        mono = voice(note(n), length * loop.beat)
        loop.add(mono, bar0 * 4 + beat, g, pan)
        if echo_part is not None:
            start = int(round((bar0 * 4 + beat) * loop.beat * RATE))
            end = min(start + len(mono), echo_part.shape[1])
            echo_part[:, start:end] += mono[:end - start] * g


def _normalise(stereo, rms_target, peak_target):
    rms = np.sqrt(np.mean(stereo ** 2)) or 1.0
    peak = np.max(np.abs(stereo)) or 1.0
    return stereo * min(rms_target / rms, peak_target / peak)


def menu_loop(rms_target, peak_target):
    """C major, 100 bpm, 28 bars (67.2 s): A A' B A'' C B' A, calm at the title and the level list."""
    loop = Loop(100, 28)
    rnd = np.random.RandomState(21)
    lead_echo = np.zeros_like(loop.buf)
    verse = [["C4", "E4", "G4"], ["A3", "C4", "E4"], ["F3", "A3", "C4"], ["G3", "B3", "D4"]]
    bridge = [["D4", "F4", "A4"], ["G3", "B3", "D4"], ["E4", "G4", "B4"], ["A3", "C4", "E4"]]
    outro = [["F3", "A3", "C4"], ["G3", "B3", "D4"], ["E4", "G4", "C5"], ["A3", "C4", "E4"]]
    tune_a = [(0, "E5", 1), (1, "G5", 1), (2, "C6", 1.5), (3.5, "B5", 0.5), (4, "A5", 1), (5, "E5", 1),
              (6, "C5", 2), (8, "F5", 1), (9, "A5", 1), (10, "C6", 1), (11, "A5", 1), (12, "G5", 1.5),
              (13.5, "F5", 0.5), (14, "D5", 2)]
    tune_a2 = [(0, "E5", 1), (1, "G5", 1), (2, "C6", 1), (3, "E6", 1), (4, "D6", 1), (5, "C6", 1),
               (6, "A5", 2), (8, "F5", 1), (9, "A5", 1), (10, "C6", 1), (11, "D6", 0.5), (11.5, "C6", 0.5),
               (12, "B5", 1.5), (13.5, "A5", 0.5), (14, "G5", 2)]
    tune_b = [(0, "A5", 1.5), (1.5, "F5", 0.5), (2, "D5", 2), (4, "B5", 1.5), (5.5, "G5", 0.5), (6, "D5", 2),
              (8, "G5", 1), (9, "B5", 1), (10, "E6", 2), (12, "C6", 1), (13, "A5", 1), (14, "E5", 2)]
    tune_c = [(0, "C6", 0.5), (0.5, "A5", 0.5), (1, "F5", 1), (2, "A5", 1), (3, "C6", 1), (4, "D6", 0.5),
              (4.5, "B5", 0.5), (5, "G5", 1), (6, "B5", 1), (7, "D6", 1), (8, "E6", 2), (10, "G6", 1),
              (11, "E6", 1), (12, "C6", 3)]
    plan = [(verse, tune_a, "soft"), (verse, tune_a2, "soft"), (bridge, tune_b, "groove"),
            (verse, tune_a, "groove"), (outro, tune_c, "full"), (bridge, tune_b, "groove"),
            (verse, tune_a2, "soft")]
    for section, (chords, tune, kit) in enumerate(plan):
        bar0 = section * 4
        _chords(loop, chords, bar0, 0.2)
        _bassline(loop, chords, bar0, [(0, 0, 0.9), (1.5, 1, 0.5), (2, 2, 0.9), (3.5, 1, 0.5)], 1.0)
        _drums(loop, 4, bar0, rnd, kit)
        _melody(loop, tune, bar0, lambda f, d: bell(f, min(d + 0.6, 1.6), 0.4, 0.7), 0.4, 0.15, rnd,
                lead_echo)
        if kit != "soft":  # a counter line an octave down, on the other side
            counter = [(b + 0.5, n[:-1] + str(int(n[-1]) - 1), 0.5) for b, n, _ in tune[::2]]
            _melody(loop, counter, bar0, lambda f, d: pluck(f, 0.6, 0.35), 0.22, -0.5, rnd)
    loop.echo(lead_echo, 0.75, 0.45, 0.3)
    return _normalise(loop.folded(), rms_target, peak_target)


def level_loop(rms_target, peak_target):
    """F major, 120 bpm, 32 bars (64 s): a light riff that keeps moving while the player thinks."""
    loop = Loop(120, 32)
    rnd = np.random.RandomState(33)
    lead_echo = np.zeros_like(loop.buf)
    verse = [["F3", "A3", "C4"], ["D3", "F3", "A3"], ["Bb3", "D4", "F4"], ["C4", "E4", "G4"]]
    turn = [["Bb3", "D4", "F4"], ["C4", "E4", "G4"], ["A3", "C4", "E4"], ["D4", "F4", "A4"]]
    lift = [["G3", "Bb3", "D4"], ["C4", "E4", "G4"], ["F3", "A3", "C4"], ["F3", "A3", "C4"]]
    riff = ["F5", "A5", "C6", "A5", "G5", "F5", "D5", "F5", "A5", "F5", "D5", "C5", "D5", "F5", "G5", "A5",
            "Bb5", "A5", "F5", "D5", "F5", "G5", "A5", "C6", "G5", "E5", "C5", "E5", "G5", "C6", "Bb5", "G5"]
    riff_b = ["D6", "C6", "Bb5", "F5", "D5", "F5", "Bb5", "D6", "E6", "C6", "G5", "E5", "C5", "E5", "G5", "C6",
              "C6", "A5", "E5", "C5", "A4", "C5", "E5", "A5", "A5", "F5", "D5", "A4", "D5", "F5", "A5", "D6"]
    riff_c = ["D5", "G5", "Bb5", "D6", "Bb5", "G5", "D5", "G5", "E5", "G5", "C6", "E6", "C6", "G5", "E5", "G5",
              "F5", "A5", "C6", "F6", "C6", "A5", "F5", "A5", "F5", "A5", "C6", "A5", "G5", "E5", "C5", "E5"]
    long_tune = [(0, "A5", 2), (2, "C6", 2), (4, "D6", 3), (7, "C6", 1), (8, "Bb5", 2), (10, "A5", 2),
                 (12, "G5", 4)]

    def eighths(notes, thin=False):
        return [(k * 0.5, n, 0.5) for k, n in enumerate(notes) if not (thin and k % 4 == 3)]

    plan = [(verse, eighths(riff, True), "groove", None), (verse, eighths(riff), "groove", long_tune),
            (turn, eighths(riff_b), "full", None), (lift, eighths(riff_c), "full", long_tune),
            (verse, eighths(riff), "full", None), (turn, eighths(riff_b, True), "groove", long_tune),
            (lift, eighths(riff_c, True), "soft", None), (verse, eighths(riff), "groove", long_tune)]
    for section, (chords, tune, kit, above) in enumerate(plan):
        bar0 = section * 4
        _chords(loop, chords, bar0, 0.18)
        _bassline(loop, chords, bar0, [(0, 0, 0.45), (0.75, 0, 0.2), (1.5, 1, 0.45), (2, 0, 0.45),
                                       (3, 2, 0.45), (3.5, 1, 0.45)], 1.0)
        _drums(loop, 4, bar0, rnd, kit)
        _melody(loop, tune, bar0, lambda f, d: mallet(f, min(d * 1.6, 0.9), 0.22), 0.36, -0.25, rnd, lead_echo)
        if above:
            _melody(loop, above, bar0, lambda f, d: bell(f, min(d + 0.5, 2.2), 0.6, 0.5), 0.22, 0.45, rnd)
    loop.echo(lead_echo, 0.75, 0.4, 0.22)
    return _normalise(loop.folded(), rms_target, peak_target)

"""How far apart the six gem colours stay for colour-blind players.

Usage: colour_check.py [--markdown] [--min DELTA]
Each gem's base colour (art_pieces.GEMS) is seen as it is and through simulations of protanopia,
deuteranopia and tritanopia (Machado, Oliveira and Fernandes 2009, severity 1, applied in linear
RGB); for every pair of gems the colour distance is CIEDE2000 in CIELAB (D65). Prints the table
and each simulation's smallest distance; with --min, exits 1 when any is smaller than DELTA.
"""

import itertools
import math
import sys

from art_pieces import GEMS, SHADES

SIMULATIONS = {
    "normal": ((1, 0, 0), (0, 1, 0), (0, 0, 1)),
    "protanopia": ((0.152286, 1.052583, -0.204868), (0.114503, 0.786281, 0.099216),
                   (-0.003882, -0.048116, 1.051998)),
    "deuteranopia": ((0.367322, 0.860646, -0.227968), (0.280085, 0.672501, 0.047413),
                     (-0.011820, 0.042940, 0.968881)),
    "tritanopia": ((1.255528, -0.076749, -0.178779), (-0.078411, 0.930809, 0.147602),
                   (0.004733, 0.691367, 0.303900)),
}
NAMES = {1: "red", 2: "orange", 3: "yellow", 4: "green", 5: "blue", 6: "purple"}


def to_linear(c):
    c /= 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def hex_linear(h):
    return [to_linear(int(h[i:i + 2], 16)) for i in (1, 3, 5)]


def simulate(rgb, matrix):
    return [min(1.0, max(0.0, sum(m * v for m, v in zip(row, rgb)))) for row in matrix]


def lab(rgb):
    r, g, b = rgb
    x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047
    y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b
    z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883

    def f(t):
        return t ** (1 / 3) if t > 216 / 24389 else (24389 / 27 * t + 16) / 116

    fx, fy, fz = f(x), f(y), f(z)
    return 116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)


def ciede2000(lab1, lab2):
    l1, a1, b1 = lab1
    l2, a2, b2 = lab2
    c1, c2 = math.hypot(a1, b1), math.hypot(a2, b2)
    cm = (c1 + c2) / 2
    g = 0.5 * (1 - math.sqrt(cm ** 7 / (cm ** 7 + 25 ** 7)))
    a1p, a2p = (1 + g) * a1, (1 + g) * a2
    c1p, c2p = math.hypot(a1p, b1), math.hypot(a2p, b2)
    h1p = math.degrees(math.atan2(b1, a1p)) % 360 if c1p else 0.0
    h2p = math.degrees(math.atan2(b2, a2p)) % 360 if c2p else 0.0
    dl, dc = l2 - l1, c2p - c1p
    if c1p * c2p == 0:
        dh = 0.0
    elif abs(h2p - h1p) <= 180:
        dh = h2p - h1p
    else:
        dh = h2p - h1p - 360 if h2p > h1p else h2p - h1p + 360
    dH = 2 * math.sqrt(c1p * c2p) * math.sin(math.radians(dh / 2))
    lm, cmp_ = (l1 + l2) / 2, (c1p + c2p) / 2
    if c1p * c2p == 0:
        hm = h1p + h2p
    elif abs(h1p - h2p) <= 180:
        hm = (h1p + h2p) / 2
    else:
        hm = (h1p + h2p + 360) / 2 if h1p + h2p < 360 else (h1p + h2p - 360) / 2
    t = (1 - 0.17 * math.cos(math.radians(hm - 30)) + 0.24 * math.cos(math.radians(2 * hm))
         + 0.32 * math.cos(math.radians(3 * hm + 6)) - 0.20 * math.cos(math.radians(4 * hm - 63)))
    sl = 1 + 0.015 * (lm - 50) ** 2 / math.sqrt(20 + (lm - 50) ** 2)
    sc = 1 + 0.045 * cmp_
    sh = 1 + 0.015 * cmp_ * t
    rt = (-2 * math.sqrt(cmp_ ** 7 / (cmp_ ** 7 + 25 ** 7))
          * math.sin(math.radians(60 * math.exp(-(((hm - 275) / 25) ** 2)))))
    return math.sqrt((dl / sl) ** 2 + (dc / sc) ** 2 + (dH / sh) ** 2 + rt * (dc / sc) * (dH / sh))


def distances(colours):
    """{simulation: {(i, j): distance}} for a {gem: "#rrggbb"} palette."""
    out = {}
    for name, matrix in SIMULATIONS.items():
        seen = {k: lab(simulate(hex_linear(h), matrix)) for k, h in colours.items()}
        out[name] = {(i, j): ciede2000(seen[i], seen[j]) for i, j in itertools.combinations(sorted(colours), 2)}
    return out


def palette():
    return {k: base for k, (shape, base) in GEMS.items()}


def markdown(colours):
    table = distances(colours)
    lines = ["| pair | " + " | ".join(table) + " |", "|---|" + "---|" * len(table)]
    for pair in table["normal"]:
        i, j = pair
        label = "%s %s - %s %s" % (NAMES[i], GEMS[i][0], NAMES[j], GEMS[j][0])
        lines.append("| %s | " % label + " | ".join("%.1f" % table[s][pair] for s in table) + " |")
    lines.append("| **smallest** | " + " | ".join("**%.1f**" % min(table[s].values()) for s in table) + " |")
    return "\n".join(lines)


def main(argv):
    colours = palette()
    print(markdown(colours))
    if "--min" in argv:
        want = float(argv[argv.index("--min") + 1])
        worst = min(min(v.values()) for v in distances(colours).values())
        if worst < want:
            print("gem colours: the closest pair is %.1f apart, under the %.1f asked for" % (worst, want))
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""Writes the launcher icon, a vector drawable of the game's purple gem, from the gem art's own
shapes and shades (tools/assets/art_pieces.py). Run it after changing the gem art:

    /usr/bin/python3 android/make-icon.py   (needs python3-pil, as the asset tools do)
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tools", "assets"))

from art_pieces import GEMS, SHADES, _facet_shade, shape_points  # noqa: E402
from svgkit import mix, poly_path  # noqa: E402

SIZE = 108.0  # the launcher's canvas, in dp
GEM_COLOUR = 6  # the purple diamond
BACKGROUND = "#2a1450"
CORNER = 22.0
TABLE_SCALE = 0.56
OUTPUT = os.path.join(HERE, "app", "src", "main", "res", "drawable", "ic_launcher.xml")


def path(data, fill=None, stroke=None, width=None):
    attributes = ['android:pathData="%s"' % data]
    if fill:
        attributes.append('android:fillColor="%s"' % fill)
    if stroke:
        attributes += ['android:strokeColor="%s"' % stroke, 'android:strokeWidth="%.2f"' % width,
                       'android:strokeLineJoin="round"']
    return "    <path " + "\n          ".join(attributes) + " />\n"


def main():
    shape, base = GEMS[GEM_COLOUR]
    light, dark, line = SHADES[base]
    cx = cy = SIZE / 2
    r = SIZE * 0.36
    unit = shape_points(shape)
    outer = [(cx + x * r, cy + y * r) for x, y in unit]
    inner = [(cx + x * r * TABLE_SCALE - 0.03 * r, cy + y * r * TABLE_SCALE - 0.06 * r) for x, y in unit]
    s = CORNER
    body = ("M%.1f,0 L%.1f,0 Q%.1f,0 %.1f,%.1f L%.1f,%.1f Q%.1f,%.1f %.1f,%.1f L%.1f,%.1f Q0,%.1f 0,%.1f "
            "L0,%.1f Q0,0 %.1f,0 Z" % (s, SIZE - s, SIZE, SIZE, s, SIZE, SIZE - s, SIZE, SIZE, SIZE - s, SIZE,
                                         s, SIZE, SIZE, SIZE - s, s, s))
    out = ['<?xml version="1.0" encoding="utf-8"?>\n',
           "<!-- Written by android/make-icon.py from the gem art; do not edit by hand. -->\n",
           '<vector xmlns:android="http://schemas.android.com/apk/res/android"\n'
           '    android:width="108dp" android:height="108dp"\n'
           '    android:viewportWidth="108" android:viewportHeight="108">\n',
           path(body, fill=BACKGROUND),
           path(poly_path(outer), fill=dark)]
    for i in range(len(outer)):
        a, b = outer[i], outer[(i + 1) % len(outer)]
        colour = mix(dark, light, (_facet_shade(a, b, cx, cy) + 1) / 2 * 0.9)
        out.append(path(poly_path([a, b, inner[(i + 1) % len(inner)], inner[i]]), fill=colour))
    out.append(path(poly_path(inner), fill=base))
    out.append(path(poly_path(inner), stroke="#73ffffff", width=r * 0.03))
    out.append(path(poly_path(outer), stroke=line, width=r * 0.05))
    out.append("</vector>\n")
    with open(OUTPUT, "w", encoding="utf-8") as f:
        f.write("".join(out))


if __name__ == "__main__":
    main()

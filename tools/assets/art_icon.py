"""The application icon, drawn from the game's own gems: three of them tumbling down a purple tile.

Usage: art_icon.py RESOURCES_DIR  -> RESOURCES_DIR/ipadhd/icon.svg (scalable) and icon.png (256 x 256)
The window shows icon.png; an install puts both in the desktop's hicolor icon theme.
"""

import os
import sys

from art_pieces import GEMS, draw_gem, sparkle
from atlas import save_png
from svgkit import Doc, el, rasterise, rrect

SIZE = 256


def icon_svg():
    d = Doc(SIZE, SIZE)
    tile = d.linear([(0, "#9a6bff"), (0.55, "#6a3fd6"), (1, "#3b1f8f")], 0, 0, 0, 1)
    d.add(rrect(10, 10, 236, 236, 52, fill=tile, stroke="#ffcf5c", stroke_width="7"))
    glow = d.radial([(0, "#ffffff", 0.45), (1, "#ffffff", 0.0)])
    d.add(el("circle", cx=118, cy=112, r=112, fill=glow))
    # A cascade from the top left to the bottom right: drop, heart, star.
    for colour, (cx, cy, r) in ((5, (78, 82, 46)), (1, (162, 118, 48)), (3, (104, 184, 50))):
        shape, base = GEMS[colour]
        draw_gem(d, cx, cy, r, shape, base)
    d.add(sparkle(200, 56, 18))
    d.add(sparkle(190, 196, 10, 0.8))
    return d.svg()


def main(res_dir):
    folder = os.path.join(res_dir, "ipadhd")
    os.makedirs(folder, exist_ok=True)
    svg = icon_svg()
    with open(os.path.join(folder, "icon.svg"), "w", encoding="utf-8") as f:
        f.write(svg + "\n")
    save_png(rasterise(svg), os.path.join(folder, "icon.png"))


if __name__ == "__main__":
    main(sys.argv[1])

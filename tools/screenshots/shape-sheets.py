#!/usr/bin/python3
"""Makes one review sheet per window shape from the screens the shape test draws.

Usage: tools/screenshots/shape-sheets.py BUILD_DIR OUT_DIR
First: BUILD_DIR/test_scenes --gtest_also_run_disabled_tests --gtest_filter='*ShapeScreenshots*'
Writes OUT_DIR/shape-<shape>.jpg: title, level list, target dialog, board, pause, complete, each
reduced to 400 pixels high, side by side. Needs Debian's python3-pil.
"""

import os
import sys

from PIL import Image

SHAPES = ["16x9", "4x3", "1x1", "9x16", "9x21"]
SCREENS = ["title", "level-list", "target-dialog", "board", "pause", "complete"]
HEIGHT = 400
GAP = 8


def main(build, out):
    folder = os.path.join(build, "shape-screenshots")
    os.makedirs(out, exist_ok=True)
    for shape in SHAPES:
        shots = [Image.open(os.path.join(folder, "%s-%s.png" % (shape, s))).convert("RGB") for s in SCREENS]
        shots = [im.resize((round(im.width * HEIGHT / im.height), HEIGHT), Image.LANCZOS) for im in shots]
        sheet = Image.new("RGB", (sum(im.width for im in shots) + GAP * (len(shots) - 1), HEIGHT), (24, 24, 24))
        x = 0
        for im in shots:
            sheet.paste(im, (x, 0))
            x += im.width + GAP
        sheet.save(os.path.join(out, "shape-%s.jpg" % shape), quality=82, optimize=True)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])

"""Composes a review picture of a play field from the shipped atlases, placing cell frames, border
lines and corners the way the board draws them, so seams and the overall look can be judged.

Usage: mock_board.py RESOURCES_DIR OUT_DIR/mock-board.png   (also mock-dialogs.png and mock-screens.png beside it)
"""

import os
import sys

from PIL import Image

from atlas import read_atlas

W, H = 1080, 1920
CELL = 115
BOTTOM = 333.6  # space below the board on a 1920-high phone screen

# a board with holes and notches: '.' empty cell, letters are pieces
LAYOUT = [
    "..12345..",
    ".6123456.",
    "123S45612",
    "34W61B234",
    "56.123.45",
    "12345C612",
    "6I12Ow345",
    "34561234.",
    "123..T561",
]


class Frames:
    def __init__(self, res, lang="ipadhd", atlases=("ui", "jelly", "sprite", "border", "button", "burst", "panel")):
        self.frames = {}
        for atlas in atlases:
            self.frames.update(read_atlas(os.path.join(res, lang, "texture", atlas + ".plist")))

    def get(self, name):
        return self.frames[name]


def place(canvas, img, x, y_up, ax=0.5, ay=0.5, scale=1.0, opacity=1.0):
    """Draws img with its anchor (ax, ay) (y up) at (x, y_up) in screen units (y up)."""
    if scale != 1.0:
        img = img.resize((max(1, round(img.size[0] * scale)), max(1, round(img.size[1] * scale))), Image.LANCZOS)
    if opacity < 1.0:
        a = img.getchannel("A").point(lambda v: int(v * opacity))
        img = img.copy()
        img.putalpha(a)
    w, h = img.size
    left = x - ax * w
    top = (H - y_up) - (1 - ay) * h
    canvas.alpha_composite(img, (int(round(left)), int(round(top))))


def main(res, out):
    fr = Frames(res)
    canvas = Image.new("RGBA", (W, H))
    bg = Image.open(os.path.join(res, "ipadhd", "bg.jpg")).convert("RGBA")
    bg = bg.resize((round(bg.size[0] * H / bg.size[1]), H))
    canvas.alpha_composite(bg, ((W - bg.size[0]) // 2, 0))
    dim = Image.new("RGBA", (W, H), (0, 0, 0, 32))
    canvas.alpha_composite(dim)
    ox = (W - 9 * CELL) / 2

    def centre(r, c):
        return ox + c * CELL + 57, BOTTOM + r * CELL + 57

    def board(r, c):
        return 0 <= r < 9 and 0 <= c < 9 and LAYOUT[8 - r][c] != "."

    for r in range(-1, 10):
        for c in range(-1, 10):
            x, y = centre(r, c)
            if board(r, c):
                place(canvas, fr.get("grid_2.png" if (r + c) % 2 else "grid_1.png"), x, y, opacity=192 / 255)
    for r in range(-1, 10):
        for c in range(-1, 10):
            if board(r, c):
                continue
            x, y = centre(r, c)
            left, right, up, down = board(r, c - 1), board(r, c + 1), board(r + 1, c), board(r - 1, c)
            for cond, d, ax, ay, dx, dy in ((up, "line_up.png", 0.5, 1, 0, 57.5), (down, "line_down.png", 0.5, 0, 0, -57.5),
                                            (left, "line_left.png", 0, 0.5, -57.5, 0),
                                            (right, "line_right.png", 1, 0.5, 57.5, 0)):
                if cond:
                    place(canvas, fr.get(d), x + dx, y + dy, ax, ay)
            corners = []
            if up and left: corners.append("inner_corner_3.png")
            if up and right: corners.append("inner_corner_4.png")
            if down and left: corners.append("inner_corner_2.png")
            if down and right: corners.append("inner_corner_1.png")
            if not up and not left and board(r + 1, c - 1): corners.append("outer_corner_3.png")
            if not up and not right and board(r + 1, c + 1): corners.append("outer_corner_4.png")
            if not down and not left and board(r - 1, c - 1): corners.append("outer_corner_2.png")
            if not down and not right and board(r - 1, c + 1): corners.append("outer_corner_1.png")
            for name in corners:
                place(canvas, fr.get(name), x, y)
    gem_scale = CELL / fr.get("1.png").size[0]
    covers = {"B": "2004_3.png", "I": "2003_3.png", "C": "2005_2.png", "O": "2002_3.png"}
    for r in range(9):
        for c in range(9):
            ch = LAYOUT[8 - r][c]
            if ch == ".":
                continue
            x, y = centre(r, c)
            if r == 3 and c in (1, 2, 3):
                place(canvas, fr.get("4002_2.png"), x, y)
            if ch.isdigit():
                place(canvas, fr.get(ch + ".png"), x, y, scale=gem_scale)
            elif ch == "S":
                place(canvas, fr.get("1003.png"), x, y, scale=gem_scale)
            elif ch == "T":
                place(canvas, fr.get("1002.png"), x, y, scale=gem_scale)
            elif ch == "W":
                place(canvas, fr.get("3005.png"), x, y)
            elif ch == "w":
                place(canvas, fr.get("4.png"), x, y, scale=gem_scale)
                place(canvas, fr.get("3003.png"), x, y)
            elif ch in covers:
                base = {"B": "2.png", "I": "5.png", "C": "1005.png", "O": "1004.png"}[ch]
                place(canvas, fr.get(base), x, y, scale=gem_scale)
                place(canvas, fr.get(covers[ch]), x, y)
            if (r, c) == (6, 6):
                place(canvas, fr.get("3002.png"), x, y)
            if (r, c) == (1, 4):
                place(canvas, fr.get("4003_1.png"), x, y)
    # heads-up display
    place(canvas, fr.get("bg_move.png"), 125, H, 0.5, 1, scale=2)
    place(canvas, fr.get("bg_goal.png"), W / 2, H, 0.5, 1, scale=2)
    for k in (1, 2, 3):
        place(canvas, fr.get("star2.png" if k < 3 else "star2_dark.png"), 125 - 120 + 80 * k - 40, H - 250)
    for i, code in enumerate(("1.png", "1003.png", "4003.png")):
        img = fr.get(code)
        place(canvas, img, W / 2 - 140 + 140 * i, H - 150, scale=138 / img.size[0])
    place(canvas, fr.get("btn_options.png"), W - 20, H - 110, 1, 0.5)
    canvas.convert("RGB").save(out)




def dialogs(res, out):
    """Level complete and options dialogs over the board, laid out at their design positions."""
    from PIL import ImageDraw, ImageFont
    fr = Frames(res)
    base = Image.open(out.replace("mock-dialogs", "mock-board")).convert("RGBA")
    font = os.path.join(res, "ipadhd", "font", "GROBOLD.ttf")
    pics = []
    for kind in ("complete", "options", "banner"):
        canvas = base.copy()
        canvas.alpha_composite(Image.new("RGBA", (W, H), (0, 0, 0, 64)))
        draw = ImageDraw.Draw(canvas)

        def label(text, x, y_up, size, colour=(255, 255, 255)):
            f = ImageFont.truetype(font, size)
            draw.text((x, H - y_up), text, font=f, fill=colour, anchor="mm", stroke_width=max(2, size // 20),
                      stroke_fill=(0, 0, 0))

        if kind == "complete":
            panel = fr.get("panel_large_game.png")
            pw, ph = panel.size[0] * 2, panel.size[1] * 2
            px, py = W / 2 - pw / 2, H / 2 - ph / 2
            place(canvas, panel, W / 2, H / 2, scale=2)
            label("Level 12 Complete!", px + 469, py + 1305, 62)
            star, dark = fr.get("star1.png"), fr.get("star1_dark.png")
            sw = star.size[0]
            for (x, y, rot, lit) in ((469 - sw - 10, 904, 30, True), (469, 1054, 0, True),
                                     (469 + sw + 10, 904, -30, False)):
                img = (star if lit else dark).rotate(rot, expand=True, resample=Image.BICUBIC)
                place(canvas, img, px + x, py + y)
            label("Score: 8888", px + 469, py + 766, 52)
            for i, code in enumerate(("1.png", "3.png")):
                img = fr.get(code)
                place(canvas, img, px + 469 - 350 + 280 + 140 * i, py + 494 - 140 + 160, scale=138 / img.size[0])
                label("10/10", px + 469 - 350 + 280 + 140 * i, py + 494 - 140 + 70, 44)
            place(canvas, fr.get("btn_close.png"), px + 469 + 441, py + 702 + 608)
            place(canvas, fr.get("btn_continue.png"), px + 469, py + 702 - 540)
        elif kind == "options":
            panel = fr.get("panel_small.png")
            pw, ph = panel.size[0] * 2, panel.size[1] * 2
            px, py = W / 2 - pw / 2, H / 2 - ph / 2
            place(canvas, panel, W / 2, H / 2, scale=2)
            label("Options", px + pw / 2, py + 1089, 68)
            place(canvas, fr.get("content_options.png"), px + 469, py + 926, 0.5, 1, scale=2)
            place(canvas, fr.get("content_options.png"), px + 469, py + 498, 0.5, 1, scale=2)
            mx, my = px + 469, py + 594
            place(canvas, fr.get("btn_close.png"), mx + 441, my + 500)
            place(canvas, fr.get("btn_quit_game.png"), mx, my - 142, 0.5, 1)
            place(canvas, fr.get("btn_resume.png"), mx, my - 314, 0.5, 1)
            place(canvas, fr.get("btn_sound_on.png"), mx, my + 118, 0.5, 1)
            place(canvas, fr.get("btn_music_off.png"), mx, my + 288, 0.5, 1)
        else:
            panel = fr.get("panel_banner.png")
            pw, ph = panel.size[0] * 2, panel.size[1] * 2
            px, py = W / 2 - pw / 2, H / 2 - ph / 2
            place(canvas, panel, W / 2, H / 2, scale=2)
            label("Out of moves!", px + pw / 2, py + 459, 68, (255, 213, 100))
            mx, my = px + pw / 2, py + 279
            place(canvas, fr.get("btn_close.png"), mx + 441, my + 185)
            place(canvas, fr.get("btn_quit_game.png"), mx - 150, my - 79, 1, 0.5)
            place(canvas, fr.get("btn_watch.png"), mx + 200, my - 79)
        pics.append(canvas.resize((W // 2, H // 2), Image.LANCZOS))
    sheet = Image.new("RGB", (W // 2 * 3, H // 2))
    for i, p in enumerate(pics):
        sheet.paste(p.convert("RGB"), (i * W // 2, 0))
    sheet.save(out)


def screens(res, out):
    """Title screen and the first level-list page, as the game lays them out (design units)."""
    from PIL import ImageDraw, ImageFont
    fr = Frames(res)
    font = os.path.join(res, "ipadhd", "font", "GROBOLD.ttf")
    pics = []
    for lang in ("ipadhd", "ipadhd_cn"):
        canvas = Image.new("RGBA", (W, H))
        idx = Image.open(os.path.join(res, lang, "index.png")).convert("RGBA")
        canvas.alpha_composite(idx, ((W - idx.size[0]) // 2, 0))
        cn = Frames.__new__(Frames)
        cn.frames = dict(fr.frames)
        if lang == "ipadhd_cn":
            cn.frames.update(Frames(res, lang, ("ui", "button")).frames)
        place(canvas, cn.get("btn_start.png"), W / 2, 520)
        place(canvas, cn.get("btn_options.png"), 20, 100, 0, 0.5)
        pics.append(canvas)
    canvas = Image.new("RGBA", (W, H))
    bg = Image.open(os.path.join(res, "ipadhd", "bg.jpg")).convert("RGBA")
    canvas.alpha_composite(bg, ((W - bg.size[0]) // 2, 0))
    draw = ImageDraw.Draw(canvas)
    f84 = ImageFont.truetype(font, 84)
    f80 = ImageFont.truetype(font, 80)
    draw.text((W / 2, 100), "Levels", font=f84, fill="white", anchor="mm", stroke_width=4, stroke_fill="black")
    place(canvas, fr.get("btn_options.png"), W - 20, H - 100, 1, 0.5)
    gx, gy = (W - 630) / 6, (H - 884) / 7
    for i in range(12):
        col, row = i % 3, i // 3
        x = 2 * gx + 105 + col * (gx + 210)
        y = H - 2 * gy - 110 - row * (gy + 221)
        stars = [3, 2, 3, 1, 0][i] if i < 5 else -1
        place(canvas, fr.get("level_normal.png" if i <= 5 else "level_disabled.png"), x - 105 + 105, y - 110 + 110)
        ix, iy = x - 105, y - 110  # item origin (bottom-left)
        if stars >= 0:
            for k, (sx, sy, ax) in enumerate(((-5, 50, 0), (105, 30, 0.5), (215, 50, 1))):
                place(canvas, fr.get("star3.png" if stars > k else "star3_dark.png"), ix + sx, iy + sy, ax, 1)
        if i <= 5:
            draw.text((x, H - y), str(i + 1), font=f80, fill="white", anchor="mm", stroke_width=4, stroke_fill="black")
    for k in range(6):
        place(canvas, fr.get("dot_green.png" if k == 0 else "dot_gray.png"), W / 2 - 5 * 40 + k * 80, 80)
    pics.append(canvas)
    sheet = Image.new("RGB", (W // 2 * 3, H // 2))
    for i, p in enumerate(pics):
        sheet.paste(p.convert("RGB").resize((W // 2, H // 2), Image.LANCZOS), (i * W // 2, 0))
    sheet.save(out)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
    dialogs(sys.argv[1], sys.argv[2].replace("mock-board", "mock-dialogs"))
    screens(sys.argv[1], sys.argv[2].replace("mock-board", "mock-screens"))

"""Draws every picture of the game and packs the atlases.

Usage: gen_art.py RESOURCES_DIR CONTACT_SHEET_PNG
Writes RESOURCES_DIR/ipadhd/... and, for pictures that carry words, RESOURCES_DIR/ipadhd_cn/...
"""

import os
import sys
from concurrent.futures import ThreadPoolExecutor

from PIL import Image, ImageDraw, ImageFont

import art_board as B
import art_fx as F
import art_pictures as P
import art_pieces as G
import art_ui as U
from atlas import save_png, write_atlas
from svgkit import premultiply, rasterise

ADDITIVE = {"effect_col.png", "effect_row.png"}  # drawn with (one, one): stored premultiplied
# The board frame's atlas is drawn without smoothing (its pieces meet edge to edge), where a texel
# picked exactly on a boundary depends on the frame's place and shape in the texture: its frames are
# stored whole and upright, so the board looks the same whatever the packer does with the others.
WHOLE_UPRIGHT = {"border"}


def atlas_pictures(lang):
    """atlas name -> list of (frame name, svg text). Frame lists follow Classes/Common/FrameNames."""
    ui = [("down_arrow.png", B.arrow_down_svg()), ("label_win.png", U.label_svg("label_win.png", lang)),
          ("label_bonus.png", U.label_svg("label_bonus.png", lang)), ("bg_move.png", U.hud_plate_svg(125, 150)),
          ("bg_goal.png", U.hud_plate_svg(280, 140)), ("correct.png", U.correct_svg()), ("heart.png", U.heart_svg()),
          ("dot.png", U.dot_svg("head")), ("dot_gray.png", U.dot_svg("gray")), ("dot_green.png", U.dot_svg("green"))]
    for s in (1, 2, 3):
        ui += [("star%d.png" % s, U.star_svg(s, False)), ("star%d_dark.png" % s, U.star_svg(s, True))]
    button = [(name, U.button_svg(name, lang, *shape)) for name, shape in U.BUTTONS.items()]
    button += [("btn_close.png", U.round_button_svg(110, "red", "close")),
               ("btn_options.png", U.round_button_svg(130, "blue", "gear")),
               ("btn_options_disable.png", U.round_button_svg(130, "grey", "gear")),
               ("level_normal.png", U.level_button_svg(True)), ("level_disabled.png", U.level_button_svg(False))]
    pictures = {"ui": ui, "button": button}
    if lang == "cn":
        return pictures
    jelly = [("%d.png" % c, G.gem_svg(c)) for c in range(1, 7)]
    jelly += [("1002.png", G.treasure_svg()), ("1003.png", G.stone_svg()), ("1004.png", G.bird_svg()),
              ("1005.png", G.cookie_svg())]
    jelly += [("3002.png", G.stripes_svg(True)), ("3003.png", G.stripes_svg(False)), ("3004.png", G.cross_svg()),
              ("3005.png", G.wild_svg())]
    jelly += [("%d.png" % c, G.combo_icon_svg(c)) for c in range(3006, 3014)]
    jelly += [("4002.png", G.ice_icon_svg()), ("4003.png", G.bubble_svg(110))]
    sprite = [("2002_%d.png" % s, G.egg_svg(s)) for s in (1, 2, 3)]
    sprite += [("2003_%d.png" % s, G.iron_svg(s)) for s in (1, 2, 3)]
    sprite += [("2004_%d.png" % s, G.wood_svg(s)) for s in (1, 2, 3, 4, 5)]
    sprite += [("2005_%d.png" % s, G.cookie_layer_svg(s)) for s in (1, 2)]
    sprite += [("4002_%d.png" % s, G.ice_svg(s)) for s in (1, 2, 3)]
    sprite += [("4003_1.png", G.bubble_svg()), ("effect_col.png", F.beam_svg(True)),
               ("effect_row.png", F.beam_svg(False)), ("aura.png", F.aura_svg())]
    border = [("grid_1.png", B.grid_svg(False)), ("grid_2.png", B.grid_svg(True))]
    border += [(n, B.line_svg(d)) for d, n in ((1, "line_left.png"), (2, "line_right.png"), (3, "line_up.png"),
                                                (4, "line_down.png"))]
    for i in (1, 2, 3, 4):
        border += [("outer_corner_%d.png" % i, B.outer_corner_svg(i)),
                   ("inner_corner_%d.png" % i, B.inner_corner_svg(i))]
    burst = [("burst_2.png", F.burst_win_svg()), ("burst_8.png", F.burst_piece_svg()),
             ("burst_goods.png", F.burst_goods_svg())]
    panel = [("panel_large_game.png", U.panel_large_svg()), ("panel_banner.png", U.panel_banner_svg()),
             ("panel_small.png", U.panel_small_svg()), ("content_options.png", U.content_options_svg())]
    pictures.update({"jelly": jelly, "sprite": sprite, "border": border, "burst": burst, "panel": panel})
    return pictures


ORDER = ["ui", "jelly", "sprite", "border", "button", "burst", "panel"]


def render_all(named_svgs):
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        images = list(pool.map(rasterise, [s for _, s in named_svgs]))
    out = []
    for (name, _), img in zip(named_svgs, images):
        out.append((name, premultiply(img) if name in ADDITIVE else img))
    return out


def build(res_dir):
    sheets = []
    for lang, folder in (("en", "ipadhd"), ("cn", "ipadhd_cn")):
        pictures = atlas_pictures(lang)
        for atlas in ORDER:
            if atlas not in pictures:
                continue
            frames = render_all(pictures[atlas])
            whole = atlas in WHOLE_UPRIGHT
            write_atlas(os.path.join(res_dir, folder), atlas, frames, trim=not whole, rotate=not whole,
                        power_of_two=whole)
            sheets.append(("%s/%s" % (folder, atlas), frames))
        index = P.feather_edges(rasterise(P.index_svg(lang)).convert("RGB"))
        save_png(index, os.path.join(res_dir, folder, "index.png"))
    bg = rasterise(P.bg_svg()).convert("RGB")
    os.makedirs(os.path.join(res_dir, "ipadhd"), exist_ok=True)
    bg.save(os.path.join(res_dir, "ipadhd", "bg.jpg"), "JPEG", quality=86, optimize=True)
    tails = render_all([("tail1.png", F.tail_svg("#8fe3ff")), ("tail2.png", F.tail_svg("#ffd21a"))])
    for name, img in tails:
        save_png(premultiply(img), os.path.join(res_dir, "ipadhd", "motion", name))
    return sheets


def contact_sheet(sheets, path):
    """Every frame on one picture with its atlas and name, for review (not shipped)."""
    font = ImageFont.truetype(U.LATIN_FILE, 13)
    head = ImageFont.truetype(U.LATIN_FILE, 22)
    cell_w, cols = 230, 8
    blocks = []
    for title, frames in sheets:
        rows = []
        row, row_h = [], 0
        for name, img in frames:
            scale = min(1.0, (cell_w - 10) / img.size[0], 260 / img.size[1])
            thumb = img.resize((max(1, int(img.size[0] * scale)), max(1, int(img.size[1] * scale))), Image.LANCZOS)
            row.append((name, thumb))
            row_h = max(row_h, thumb.size[1])
            if len(row) == cols:
                rows.append((row, row_h))
                row, row_h = [], 0
        if row:
            rows.append((row, row_h))
        blocks.append((title, rows))
    height = sum(40 + sum(h + 30 for _, h in rows) for _, rows in blocks) + 20
    sheet = Image.new("RGBA", (cell_w * cols + 20, height), (54, 40, 110, 255))
    draw = ImageDraw.Draw(sheet)
    y = 10
    for title, rows in blocks:
        draw.text((10, y), title, font=head, fill=(255, 230, 140, 255))
        y += 40
        for row, row_h in rows:
            for i, (name, thumb) in enumerate(row):
                x = 10 + i * cell_w
                checker = Image.new("RGBA", (cell_w - 6, row_h + 4), (70, 56, 140, 255))
                sheet.alpha_composite(checker, (x, y))
                sheet.alpha_composite(thumb, (x + (cell_w - 6 - thumb.size[0]) // 2, y + 2 + row_h - thumb.size[1]))
                draw.text((x + 2, y + row_h + 8), name, font=font, fill=(255, 255, 255, 255))
            y += row_h + 30
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    sheet.convert("RGB").save(path, "PNG", optimize=True)


if __name__ == "__main__":
    res, sheet_path = sys.argv[1], sys.argv[2]
    built = build(res)
    contact_sheet(built, sheet_path)

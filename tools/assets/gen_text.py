"""Language files and the game font.

Usage: gen_text.py RESOURCES_DIR
  ipadhd/language/en.json, cn.json   checked copies of language/*.json (every key, one %d where asked)
  ipadhd/font/GROBOLD.ttf            Comfortaa Bold, unmodified, with its licence beside it
  ipadhd_cn/font/GROBOLD.ttf         Comfortaa Bold's Latin letters merged with the Noto Sans CJK SC
                                     Bold glyphs that the Chinese texts use, renamed as the licence asks
"""

import gzip
import json
import os
import re
import shutil
import sys

from fontTools import subset
from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

HERE = os.path.dirname(os.path.abspath(__file__))
LATIN = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"
LATIN_LICENCE = "/usr/share/doc/fonts-comfortaa/OFL.txt.gz"
CJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
CJK_INDEX = 2  # Noto Sans CJK SC
MERGED_FAMILY = "Glint Cascade Rounded CN"

FORMAT_KEYS = ["LEVEL", "LEVEL_DONE", "LEVEL_FAILED", "SCORE", "GOAL_COLLECT", "GOAL_BUBBLE", "GOAL_RESCUE",
               "GOAL_BRING", "GOAL_STONE", "GOAL_ICE", "VIDEO_FOR_MOVES"]
PLAIN_KEYS = ["COLLECT_FAILED", "OUT_OF_MOVE", "OPTIONS", "LEVELS", "MOVES", "COLLECT", "GOAL",
              "VIDEO_FOR_MORE_MOVES", "VIDEO_KEEP_WATCHING", "AD_TITLE", "AD_CLOSE_ANY_TIME"]
CONVERSION = re.compile(r"%(?:%|[-+ #0]*\d*(?:\.\d+)?[hlLqjzt]*[a-zA-Z])")
# punctuation the interface may show in Chinese besides the texts themselves
CJK_EXTRA = "，。！？：；、（）《》“”‘’…—·"


def check_language(path):
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    for key in FORMAT_KEYS + PLAIN_KEYS:
        if not isinstance(data.get(key), str):
            raise SystemExit("%s: key %s missing or not text" % (path, key))
        conv = [c for c in CONVERSION.findall(data[key]) if c != "%%"]
        want = ["%d"] if key in FORMAT_KEYS else []
        if conv != want:
            raise SystemExit("%s: %s must hold %s, holds %s" % (path, key, want or "no conversion", conv))
    return data


def write_language(res_dir):
    texts = {}
    folder = os.path.join(res_dir, "ipadhd", "language")
    os.makedirs(folder, exist_ok=True)
    for lang in ("en", "cn"):
        src = os.path.join(HERE, "language", lang + ".json")
        texts[lang] = check_language(src)
        shutil.copyfile(src, os.path.join(folder, lang + ".json"))
    return texts


def _save(font, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    font.save(path)


def _subset(font, text=None, unicodes=None):
    opts = subset.Options()
    opts.layout_features = ["kern", "liga"]
    opts.name_IDs = ["*"]
    opts.notdef_outline = True
    opts.glyph_names = False
    opts.hinting = True
    s = subset.Subsetter(options=opts)
    s.populate(text=text or "", unicodes=unicodes or [])
    s.subset(font)


def merged_font(chars):
    """Comfortaa's glyphs for Latin text, Noto Sans CJK SC Bold's (turned into TrueType outlines) for
    the Chinese characters the game shows."""
    base = TTFont(LATIN, recalcTimestamp=False)
    if "DSIG" in base:
        del base["DSIG"]
    _subset(base, unicodes=list(range(0x20, 0x7F)) + list(range(0xA0, 0x100)))
    base_cmap = base.getBestCmap()
    wanted = sorted(c for c in set(chars) if ord(c) not in base_cmap and ord(c) > 0x20)
    cjk = TTFont(CJK, fontNumber=CJK_INDEX, recalcTimestamp=False)
    _subset(cjk, text="".join(wanted))
    cjk_cmap = cjk.getBestCmap()
    glyphs = cjk.getGlyphSet()
    missing = [c for c in wanted if ord(c) not in cjk_cmap]
    if missing:
        raise SystemExit("fonts: no glyph for %r in either font" % "".join(missing))
    order = list(base.getGlyphOrder())
    glyf, hmtx = base["glyf"], base["hmtx"]
    for c in wanted:
        src = cjk_cmap[ord(c)]
        name = "uni%04X" % ord(c)
        pen = TTGlyphPen(None)
        glyphs[src].draw(Cu2QuPen(pen, max_err=1.0, reverse_direction=True))
        glyf[name] = pen.glyph()
        advance, _ = cjk["hmtx"][src]
        glyf[name].recalcBounds(glyf)
        hmtx[name] = (advance, getattr(glyf[name], "xMin", 0))
        order.append(name)
        for table in base["cmap"].tables:
            if table.isUnicode():
                table.cmap[ord(c)] = name
    base.setGlyphOrder(order)
    glyf.glyphOrder = order
    base["maxp"].numGlyphs = len(order)
    base["post"].formatType = 3.0
    for rec in base["name"].names:
        if rec.nameID in (1, 16):
            rec.string = MERGED_FAMILY
        elif rec.nameID == 4:
            rec.string = MERGED_FAMILY + " Bold"
        elif rec.nameID == 6:
            rec.string = MERGED_FAMILY.replace(" ", "") + "-Bold"
        elif rec.nameID == 3:
            rec.string = MERGED_FAMILY + " Bold; merged for Glint Cascade"
        elif rec.nameID == 0:
            rec.string = ("Copyright 2011 The Comfortaa Project Authors (aajohan@gmail.com). "
                          "CJK glyphs: Copyright 2014-2021 Adobe (http://www.adobe.com/), Noto Sans CJK. "
                          "Merged and subset for Glint Cascade; SIL Open Font License 1.1.")
    base["head"].modified = base["head"].created
    return base


def licence_text():
    with gzip.open(LATIN_LICENCE, "rt", encoding="utf-8") as f:
        return f.read()


def write_fonts(res_dir, texts):
    en_dir = os.path.join(res_dir, "ipadhd", "font")
    os.makedirs(en_dir, exist_ok=True)
    shutil.copyfile(LATIN, os.path.join(en_dir, "GROBOLD.ttf"))
    ofl = licence_text()
    with open(os.path.join(en_dir, "GROBOLD-LICENSE.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.write("GROBOLD.ttf is Comfortaa Bold, unmodified, from Debian's fonts-comfortaa package.\n\n" + ofl)
    latin = TTFont(LATIN).getBestCmap()
    lacking = sorted({c for v in texts["en"].values() for c in v if ord(c) not in latin})
    if lacking:
        raise SystemExit("fonts: English texts use characters the font lacks: %r" % lacking)
    chars = set(CJK_EXTRA)
    for lang in texts:
        for v in texts[lang].values():
            chars.update(v)
    font = merged_font(chars)
    cn_dir = os.path.join(res_dir, "ipadhd_cn", "font")
    _save(font, os.path.join(cn_dir, "GROBOLD.ttf"))
    with open(os.path.join(cn_dir, "GROBOLD-LICENSE.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.write("GROBOLD.ttf here is \"%s\", a modified version made by tools/assets/gen_text.py:\n"
                "the Latin glyphs of Comfortaa Bold (Copyright 2011 The Comfortaa Project Authors,\n"
                "aajohan@gmail.com, with Reserved Font Name \"Comfortaa\"; Debian package fonts-comfortaa)\n"
                "merged with the glyphs of Noto Sans CJK SC Bold (Copyright 2014-2021 Adobe,\n"
                "http://www.adobe.com/, with Reserved Font Name \"Source\"; Debian package fonts-noto-cjk)\n"
                "that the game's Chinese texts use. Both are licensed under the SIL Open Font License 1.1,\n"
                "and so is this merged font. It uses neither Reserved Font Name.\n\n" % MERGED_FAMILY + ofl)


if __name__ == "__main__":
    out = sys.argv[1]
    write_fonts(out, write_language(out))

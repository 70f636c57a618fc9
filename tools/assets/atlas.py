"""Our atlas packer: frames -> one texture PNG and a property list in the common texture-packer
format (the "frame" scheme, format 2; see docs/formats.md).

Frames are trimmed to their visible pixels (keeping one fully transparent pixel around them, so a
smoothed edge blends with the same transparency as before trimming), may be stored turned a quarter
clockwise, and are placed with MaxRects (bottom-left rule) at the texture width that gives the
smallest texture. Everything is integer arithmetic in a fixed order: the same frames give the same
bytes on every run.
"""

import os
import xml.etree.ElementTree as ET

from PIL import Image

PADDING = 2  # pixels around each frame, filled by repeating its edge so filtering never bleeds
TRIM_MARGIN = 1  # fully transparent pixels kept around a trimmed frame
MAX_SIDE = 2048  # neither side of a texture grows past this
WIDTH_STEP = 4  # texture widths tried, in steps of this many pixels
PLIST_HEAD = ['<?xml version="1.0" encoding="UTF-8"?>',
              '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
              '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
              '<plist version="1.0">']


def save_png(img, path):
    """PNG without time or text chunks, so the same picture always gives the same bytes."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img = img.copy()
    img.info = {}
    img.save(path, "PNG", optimize=True)


def trim_box(img):
    """(left, top, right, bottom) of the part worth storing: every pixel that is not (0, 0, 0, 0),
    widened by TRIM_MARGIN where the picture has room. A wholly empty picture keeps one pixel."""
    bands = img.split()
    box = None
    for band in bands:
        b = band.getbbox()
        if b:
            box = b if box is None else (min(box[0], b[0]), min(box[1], b[1]), max(box[2], b[2]),
                                         max(box[3], b[3]))
    if box is None:
        return (0, 0, 1, 1)
    w, h = img.size
    return (max(0, box[0] - TRIM_MARGIN), max(0, box[1] - TRIM_MARGIN), min(w, box[2] + TRIM_MARGIN),
            min(h, box[3] + TRIM_MARGIN))


def _extrude(sheet, img, x, y):
    w, h = img.size
    sheet.paste(img, (x, y))
    for i in range(1, PADDING + 1):
        sheet.paste(img.crop((0, 0, w, 1)), (x, y - i))
        sheet.paste(img.crop((0, h - 1, w, h)), (x, y + h - 1 + i))
    band = sheet.crop((x, y - PADDING, x + 1, y + h + PADDING))
    band_r = sheet.crop((x + w - 1, y - PADDING, x + w, y + h + PADDING))
    for i in range(1, PADDING + 1):
        sheet.paste(band, (x - i, y - PADDING))
        sheet.paste(band_r, (x + w - 1 + i, y - PADDING))


def _maxrects(sizes, width, order, rotate):
    """Places every (w, h) (padding included) in a texture `width` wide, in `order`, each at the
    lowest top edge, then leftmost, upright before turned. Returns ({index: (x, y, turned)}, height)
    or None when a size does not fit the width."""
    free = [(0, 0, width, MAX_SIDE)]
    placed = {}
    height = 0
    for i in order:
        w0, h0 = sizes[i]
        best = None
        for turned, (w, h) in ((False, (w0, h0)), (True, (h0, w0))):
            if turned and (w0 == h0 or not rotate):
                continue
            for fx, fy, fw, fh in free:
                if w <= fw and h <= fh:
                    key = (fy + h, fx, turned)
                    if best is None or key < best[0]:
                        best = (key, fx, fy, w, h, turned)
        if best is None:
            return None
        _, x, y, w, h, turned = best
        placed[i] = (x, y, turned)
        height = max(height, y + h)
        split = []
        for f in free:
            fx, fy, fw, fh = f
            if x >= fx + fw or x + w <= fx or y >= fy + fh or y + h <= fy:
                split.append(f)
                continue
            if x > fx:
                split.append((fx, fy, x - fx, fh))
            if x + w < fx + fw:
                split.append((x + w, fy, fx + fw - x - w, fh))
            if y > fy:
                split.append((fx, fy, fw, y - fy))
            if y + h < fy + fh:
                split.append((fx, y + h, fw, fy + fh - y - h))
        split = sorted(set(split))
        free = [a for a in split
                if not any(b != a and b[0] <= a[0] and b[1] <= a[1] and a[0] + a[2] <= b[0] + b[2]
                           and a[1] + a[3] <= b[1] + b[3] for b in split)]
    return placed, height


def _orders(sizes):
    """Frame orders tried: longest side first, then largest area first (ties by index)."""
    n = range(len(sizes))
    return [sorted(n, key=lambda i: (-max(sizes[i]), -min(sizes[i]), i)),
            sorted(n, key=lambda i: (-sizes[i][0] * sizes[i][1], -max(sizes[i]), i))]


def _power_of_two(n):
    p = 1
    while p < n:
        p *= 2
    return p


def best_layout(sizes, rotate=True, power_of_two=False):
    """The layout with the smallest texture area over the widths and orders tried; ties go to the
    squarer texture, then the narrower one. With power_of_two both sides are powers of two (the
    texture coordinates of every texel edge are then exact in floating point). Returns (width,
    height, {index: (x, y, turned)})."""
    narrowest = max(min(w, h) if rotate else w for w, h in sizes)
    widest = min(MAX_SIDE, sum(max(w, h) for w, h in sizes))
    best = None
    width = _power_of_two(narrowest) if power_of_two else narrowest
    while width <= max(widest, width if power_of_two else 0) and width <= MAX_SIDE:
        for order in _orders(sizes):
            result = _maxrects(sizes, width, order, rotate)
            if result is None:
                continue
            placed, height = result
            used = max(x + (sizes[i][1] if t else sizes[i][0]) for i, (x, _, t) in placed.items())
            if power_of_two:
                used, height = width, _power_of_two(height)
            if height > MAX_SIDE:
                continue
            key = (used * height, max(used, height), used)
            if best is None or key < best[0]:
                best = (key, used, height, placed)
        width = width * 2 if power_of_two else width + WIDTH_STEP
    if best is None:
        raise ValueError("frames do not fit a %d x %d texture" % (MAX_SIDE, MAX_SIDE))
    return best[1], best[2], best[3]


def pack(frames, trim=True, rotate=True, power_of_two=False):
    """frames: list of (name, image). Returns the sheet and {name: placement} where a placement is
    a dict with the stored rectangle (x, y, w, h upright), rotated, the kept box and the source size."""
    boxes = [trim_box(img) if trim else (0, 0) + img.size for _, img in frames]
    kept = [(b[2] - b[0], b[3] - b[1]) for b in boxes]
    sizes = [(w + 2 * PADDING, h + 2 * PADDING) for w, h in kept]
    width, height, placed = best_layout(sizes, rotate, power_of_two)
    sheet = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    out = {}
    for i, (name, img) in enumerate(frames):
        x, y, turned = placed[i]
        part = img.crop(boxes[i])
        if turned:
            part = part.transpose(Image.Transpose.ROTATE_270)  # a quarter clockwise
        _extrude(sheet, part, x + PADDING, y + PADDING)
        out[name] = {"x": x + PADDING, "y": y + PADDING, "w": kept[i][0], "h": kept[i][1], "rotated": turned,
                     "box": boxes[i], "source": img.size}
    return sheet, out


def _num(v):
    """Whole numbers without a point, halves with one (offsets of odd trims)."""
    return "%d" % v if v == int(v) else "%.1f" % v


def plist_text(texture_name, placements, order, size):
    out = PLIST_HEAD + ['<dict>', '  <key>frames</key>', '  <dict>']
    for name in order:
        p = placements[name]
        left, top, right, bottom = p["box"]
        sw, sh = p["source"]
        # Centre of the kept box minus the centre of the source picture, y up.
        ox = (left + right - sw) / 2
        oy = (sh - top - bottom) / 2
        out += ['    <key>%s</key>' % name, '    <dict>',
                '      <key>frame</key><string>{{%d,%d},{%d,%d}}</string>' % (p["x"], p["y"], p["w"], p["h"]),
                '      <key>offset</key><string>{%s,%s}</string>' % (_num(ox), _num(oy)),
                '      <key>rotated</key><%s/>' % ("true" if p["rotated"] else "false"),
                '      <key>sourceColorRect</key><string>{{%d,%d},{%d,%d}}</string>' % (left, top, right - left,
                                                                                       bottom - top),
                '      <key>sourceSize</key><string>{%d,%d}</string>' % (sw, sh),
                '    </dict>']
    out += ['  </dict>', '  <key>metadata</key>', '  <dict>',
            '    <key>format</key><integer>2</integer>',
            '    <key>realTextureFileName</key><string>%s</string>' % texture_name,
            '    <key>size</key><string>{%d,%d}</string>' % size,
            '    <key>textureFileName</key><string>%s</string>' % texture_name,
            '  </dict>', '</dict>', '</plist>', '']
    return "\n".join(out)


def write_atlas(folder, name, frames, trim=True, rotate=True, power_of_two=False):
    """Writes folder/texture/NAME.png and NAME.plist. frames: list of (frame name, image)."""
    sheet, placements = pack(frames, trim, rotate, power_of_two)
    tex_dir = os.path.join(folder, "texture")
    save_png(sheet, os.path.join(tex_dir, name + ".png"))
    plist = os.path.join(tex_dir, name + ".plist")
    with open(plist, "w", encoding="utf-8", newline="\n") as f:
        f.write(plist_text(name + ".png", placements, [n for n, _ in frames], sheet.size))
    # Every frame read back, untrimmed and upright, must be the picture that went in, pixel for pixel.
    back = read_atlas(plist)
    for frame_name, img in frames:
        if back[frame_name].tobytes() != img.convert("RGBA").tobytes():
            raise ValueError("%s: frame %s does not read back as drawn" % (plist, frame_name))
    return sheet


def _braces(text):
    return [float(v) for v in text.replace("{", " ").replace("}", " ").replace(",", " ").split()]


def read_atlas(plist_path):
    """{frame name: upright picture at its source size} of an atlas this packer wrote."""
    root = ET.parse(plist_path).getroot().find("dict")
    top = dict(zip([k.text for k in root[0::2]], root[1::2]))
    meta = dict(zip([k.text for k in top["metadata"][0::2]], top["metadata"][1::2]))
    sheet = Image.open(os.path.join(os.path.dirname(plist_path), meta["textureFileName"].text)).convert("RGBA")
    frames = {}
    entries = top["frames"]
    for key, body in zip(entries[0::2], entries[1::2]):
        f = dict(zip([k.text for k in body[0::2]], body[1::2]))
        x, y, w, h = (int(v) for v in _braces(f["frame"].text))
        left, top_, _, _ = (int(v) for v in _braces(f["sourceColorRect"].text))
        sw, sh = (int(v) for v in _braces(f["sourceSize"].text))
        rotated = f["rotated"].tag == "true"
        part = sheet.crop((x, y, x + (h if rotated else w), y + (w if rotated else h)))
        if rotated:
            part = part.transpose(Image.Transpose.ROTATE_90)
        picture = Image.new("RGBA", (sw, sh), (0, 0, 0, 0))
        picture.paste(part, (left, top_))
        frames[key.text] = picture
    return frames


def report(res_dir):
    """Lines of: atlas, texture size, fill (source pixels and stored pixels over the texture's), memory."""
    lines = []
    total = 0
    for folder in ("ipadhd", "ipadhd_cn"):
        tex_dir = os.path.join(res_dir, folder, "texture")
        if not os.path.isdir(tex_dir):
            continue
        for plist in sorted(f for f in os.listdir(tex_dir) if f.endswith(".plist")):
            root = ET.parse(os.path.join(tex_dir, plist)).getroot().find("dict")
            top = dict(zip([k.text for k in root[0::2]], root[1::2]))
            meta = dict(zip([k.text for k in top["metadata"][0::2]], top["metadata"][1::2]))
            w, h = Image.open(os.path.join(tex_dir, meta["textureFileName"].text)).size
            source = stored = 0
            for body in top["frames"][1::2]:
                f = dict(zip([k.text for k in body[0::2]], body[1::2]))
                fw, fh = _braces(f["frame"].text)[2:]
                sw, sh = _braces(f["sourceSize"].text)
                source += sw * sh
                stored += fw * fh
            total += w * h * 4
            lines.append("%s/%s  %d x %d  fill %.0f %% (stored %.0f %%)  %.2f MB" % (
                folder, plist[:-6], w, h, 100.0 * source / (w * h), 100.0 * stored / (w * h), w * h * 4 / 1e6))
    lines.append("total %.2f MB" % (total / 1e6))
    return lines


if __name__ == "__main__":
    import sys
    if len(sys.argv) != 3 or sys.argv[1] != "report":
        sys.exit("usage: atlas.py report RESOURCES_DIR   (fill and texture memory of every atlas)")
    print("\n".join(report(sys.argv[2])))

"""Our atlas packer: frames -> one texture PNG and a property list (format in docs/formats.md)."""

import os

from PIL import Image

PADDING = 2  # pixels around each frame, filled by repeating its edge so filtering never bleeds
MAX_WIDTH = 2048


def save_png(img, path):
    """PNG without time or text chunks, so the same picture always gives the same bytes."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img = img.copy()
    img.info = {}
    img.save(path, "PNG", optimize=True)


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


def _shelf_pack(sizes, width):
    """Tallest first, left to right in shelves. Returns positions by index and the used height."""
    order = sorted(range(len(sizes)), key=lambda i: (-sizes[i][1], -sizes[i][0], i))
    pos = {}
    x = y = shelf_h = 0
    for i in order:
        w, h = sizes[i][0] + 2 * PADDING, sizes[i][1] + 2 * PADDING
        if x + w > width:
            y += shelf_h
            x = shelf_h = 0
        pos[i] = (x + PADDING, y + PADDING)
        x += w
        shelf_h = max(shelf_h, h)
    return pos, y + shelf_h


def pack(frames):
    """frames: list of (name, image). Chooses the narrowest power-of-two width that keeps the sheet
    no taller than it is wide (or MAX_WIDTH)."""
    sizes = [img.size for _, img in frames]
    widest = max(w for w, _ in sizes) + 2 * PADDING
    width = 64
    while width < widest:
        width *= 2
    while True:
        pos, height = _shelf_pack(sizes, width)
        if height <= width or width >= MAX_WIDTH:
            break
        width *= 2
    sheet = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    rects = {}
    for i, (name, img) in enumerate(frames):
        x, y = pos[i]
        _extrude(sheet, img, x, y)
        rects[name] = (x, y, img.size[0], img.size[1])
    return sheet, rects


def plist_text(texture_name, rects, order):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', '<dict>',
           '  <key>texture</key>', '  <string>%s</string>' % texture_name,
           '  <key>frames</key>', '  <dict>']
    for name in order:
        x, y, w, h = rects[name]
        out.append('    <key>%s</key>' % name)
        out.append('    <dict>')
        for key, val in (("x", x), ("y", y), ("w", w), ("h", h), ("offsetX", 0), ("offsetY", 0),
                         ("sourceW", w), ("sourceH", h)):
            out.append('      <key>%s</key><integer>%d</integer>' % (key, val))
        out.append('    </dict>')
    out += ['  </dict>', '</dict>', '</plist>', '']
    return "\n".join(out)


def write_atlas(folder, name, frames):
    """Writes folder/texture/NAME.png and NAME.plist. frames: list of (frame name, image)."""
    sheet, rects = pack(frames)
    tex_dir = os.path.join(folder, "texture")
    save_png(sheet, os.path.join(tex_dir, name + ".png"))
    with open(os.path.join(tex_dir, name + ".plist"), "w", encoding="utf-8", newline="\n") as f:
        f.write(plist_text(name + ".png", rects, [n for n, _ in frames]))
    return sheet

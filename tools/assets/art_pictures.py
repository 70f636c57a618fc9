"""Whole pictures: the shared background "bg.jpg" and the title picture "index.png"."""

import math
import random

from svgkit import Doc, el, poly_path, CJK_FONT, LATIN_FONT
from art_pieces import GEMS, draw_gem, draw_wild, sparkle

W, H = 1440, 1920  # wide enough for tablets; the game scales it to 1920 high


def _sky(d, seed):
    rnd = random.Random(seed)
    sky = d.linear([(0, "#4ec3ff"), (0.45, "#8f8cff"), (0.8, "#d98cff"), (1, "#ff9ad5")])
    d.add(el("rect", x=0, y=0, width=W, height=H, fill=sky))
    # soft rays from the top
    rays = d.linear([(0, "#ffffff", 0.35), (1, "#ffffff", 0.0)])
    for i in range(9):
        a = math.radians(-70 + i * 17.5)
        x0 = W / 2
        spread = math.radians(4)
        p = [(x0, -200), (x0 + 2600 * math.sin(a - spread), 2400 * math.cos(a - spread) - 200),
             (x0 + 2600 * math.sin(a + spread), 2400 * math.cos(a + spread) - 200)]
        d.add(el("path", d=poly_path(p), fill=rays, opacity="0.5"))
    # bokeh
    bokeh = d.radial([(0, "#ffffff", 0.35), (0.8, "#ffffff", 0.18), (1, "#ffffff", 0.0)])
    blur = d.blur(3)
    for _ in range(38):
        x, y, r = rnd.uniform(0, W), rnd.uniform(0, H * 0.85), rnd.uniform(14, 70)
        d.add(el("circle", cx="%.1f" % x, cy="%.1f" % y, r="%.1f" % r, fill=bokeh, filter=blur))
    # clouds
    for cx, cy, s in ((220, 300, 1.0), (1180, 210, 0.8), (1000, 760, 0.7), (330, 1050, 0.6)):
        puff = d.radial([(0, "#ffffff", 0.85), (0.7, "#ffffff", 0.55), (1, "#ffffff", 0.0)])
        for dx, dy, r in ((-90, 10, 70), (-20, -30, 95), (70, 0, 80), (140, 20, 55), (20, 30, 80)):
            d.add(el("circle", cx="%.1f" % (cx + dx * s), cy="%.1f" % (cy + dy * s), r="%.1f" % (r * s), fill=puff))
    # hills
    for y0, col, amp, ph in ((1540, "#b48cff", 70, 0.3), (1640, "#ff9ad5", 60, 1.4), (1760, "#ffb3e0", 50, 2.2)):
        p = [(0, H)]
        for i in range(0, 49):
            x = W * i / 48
            p.append((x, y0 + amp * math.sin(x / W * 2 * math.pi * 1.3 + ph)))
        p.append((W, H))
        d.add(el("path", d=poly_path(p), fill=col, opacity="0.85"))
    for _ in range(40):
        d.add(sparkle(rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(5, 14), opacity=rnd.uniform(0.4, 0.9)))


FEATHER = 110  # the title picture fades out over its outer edge into the background behind it


def feather_edges(img):
    """The picture with an alpha channel that falls smoothly to nothing over its outer FEATHER pixels."""
    from PIL import Image

    w, h = img.size

    def ramp(n, i):
        t = min(1.0, min(i, n - 1 - i) / FEATHER)
        return t * t * (3 - 2 * t)

    column = [ramp(w, x) for x in range(w)]
    row = [ramp(h, y) for y in range(h)]
    alpha = Image.new("L", (w, h))
    alpha.putdata([round(255 * cx * ry) for ry in row for cx in column])
    out = img.convert("RGBA")
    out.putalpha(alpha)
    return out


def bg_svg():
    d = Doc(W, H)
    _sky(d, 7)
    return d.svg()


def index_svg(lang):
    d = Doc(W, H)
    _sky(d, 11)
    rnd = random.Random(5)
    # a cascade of gems falling round the title
    path = [(300, 220), (1140, 300), (260, 900), (1180, 920), (420, 1130), (1030, 1160)]
    colours = [1, 5, 3, 6, 4, 2]
    for (x, y), c in zip(path, colours):
        shape, base = GEMS[c]
        draw_gem(d, x, y, rnd.uniform(62, 84), shape, base)
    draw_wild(d, 720, 1180, 88)
    glow = d.radial([(0, "#ffffff", 0.75), (0.6, "#ffffff", 0.25), (1, "#ffffff", 0.0)])
    d.add(el("ellipse", cx=720, cy=640, rx=640, ry=330, fill=glow))
    grad = d.linear([(0, "#fffbd0"), (0.45, "#ffd21a"), (1, "#ff7a00")])
    pink = d.linear([(0, "#ffe0f2"), (0.5, "#ff7ac4"), (1, "#e0307e")])

    def title(x, y, s, size, fill, font):
        out = [d.text(x + 8, y + 16, s, size, fill="#1a0b33", stroke="#1a0b33", stroke_w=size * 0.3, font=font,
                      extra='opacity="0.35"'),
               d.text(x, y, s, size, fill=fill, stroke="#3a1d5c", stroke_w=size * 0.24, font=font),
               d.text(x, y, s, size, fill="none", stroke="#ffffff", stroke_w=size * 0.04, font=font,
                      extra='opacity="0.8"')]
        d.add(*out)

    if lang == "cn":
        title(720, 600, "璀璨消消乐", 176, grad, CJK_FONT)
        title(720, 800, "Glint Cascade", 110, pink, LATIN_FONT)
    else:
        title(720, 560, "Glint", 290, grad, LATIN_FONT)
        title(720, 800, "Cascade", 210, pink, LATIN_FONT)
    for x, y, s in ((300, 420, 34), (1150, 470, 26), (960, 330, 20), (520, 860, 22), (1120, 820, 30)):
        d.add(sparkle(x, y, s))
    return d.svg()

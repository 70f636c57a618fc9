"""Effect pictures: bursts, aura, line beams, trail textures and particle pictures."""

import math

from svgkit import Doc, el, poly_path, star_points
from art_pieces import sparkle


def rays_svg(size, rays, colour, inner_alpha, width_frac):
    d = Doc(size, size)
    c = size / 2
    g = d.radial([(0, "#ffffff", inner_alpha), (0.25, colour, inner_alpha * 0.9), (1, colour, 0.0)])
    shapes = []
    for i in range(rays):
        a = 2 * math.pi * i / rays
        half = math.pi / rays * width_frac
        shapes.append(poly_path([(c, c), (c + c * math.cos(a - half), c + c * math.sin(a - half)),
                                 (c + c * math.cos(a + half), c + c * math.sin(a + half))]))
    d.add(el("path", d=" ".join(shapes), fill=g))
    glow = d.radial([(0, "#ffffff", 0.8), (0.3, colour, 0.35), (1, colour, 0.0)])
    d.add(el("circle", cx=c, cy=c, r=c * 0.45, fill=glow))
    return d.svg()


def burst_win_svg():
    return rays_svg(512, 16, "#ffe066", 0.9, 0.55)


def burst_piece_svg():
    return rays_svg(256, 8, "#fff2a8", 0.95, 0.7)


def burst_goods_svg():
    return rays_svg(80, 12, "#ffd21a", 0.9, 0.6)


def aura_svg():
    d = Doc(100, 100)
    g = d.radial([(0, "#ffffff", 0.0), (0.5, "#fff6c8", 0.12), (0.76, "#fff8e0", 0.7), (0.86, "#ffe066", 0.35),
                  (1, "#ffe066", 0.0)])
    d.add(el("circle", cx=50, cy=50, r=50, fill=g))
    return d.svg()


def beam_svg(vertical):
    """Glow of a row or column sweep; drawn with additive blending, so it is stored premultiplied."""
    long_, short = 420, 100
    w, h = (short, long_) if vertical else (long_, short)
    d = Doc(w, h)
    if vertical:
        across = d.linear([(0, "#5ad1ff", 0.0), (0.3, "#8fe3ff", 0.6), (0.45, "#ffffff", 1.0), (0.55, "#ffffff", 1.0),
                           (0.7, "#8fe3ff", 0.6), (1, "#5ad1ff", 0.0)], 0, 0, 1, 0)
        along = d.linear([(0, "#000000", 1.0), (0.15, "#000000", 0.0), (0.85, "#000000", 0.0),
                          (1, "#000000", 1.0)])
    else:
        across = d.linear([(0, "#5ad1ff", 0.0), (0.3, "#8fe3ff", 0.6), (0.45, "#ffffff", 1.0), (0.55, "#ffffff", 1.0),
                           (0.7, "#8fe3ff", 0.6), (1, "#5ad1ff", 0.0)])
        along = d.linear([(0, "#000000", 1.0), (0.15, "#000000", 0.0), (0.85, "#000000", 0.0),
                          (1, "#000000", 1.0)], 0, 0, 1, 0)
    mask_id = "fade"
    d.defs.append('<mask id="%s"><rect width="%d" height="%d" fill="#ffffff"/><rect width="%d" height="%d" '
                  'fill="%s"/></mask>' % (mask_id, w, h, w, h, along))
    d.add(el("rect", x=0, y=0, width=w, height=h, fill=across, mask="url(#%s)" % mask_id))
    return d.svg()


def tail_svg(colour):
    """Cross-section of a trail: bright in the middle, fading to both edges (stored premultiplied).
    A streak maps the picture's x across its width and y along its length, so the profile runs in x."""
    d = Doc(64, 64)
    g = d.linear([(0, colour, 0.0), (0.3, colour, 0.55), (0.5, "#ffffff", 1.0), (0.7, colour, 0.55),
                  (1, colour, 0.0)], 0, 0, 1, 0)
    d.add(el("rect", x=0, y=0, width=64, height=64, fill=g))
    return d.svg()


# --- particle pictures ---------------------------------------------------------------------------

def spark_svg(size=40):
    d = Doc(size, size)
    c = size / 2
    g = d.radial([(0, "#ffffff", 1.0), (0.4, "#ffffff", 0.5), (1, "#ffffff", 0.0)])
    d.add(el("circle", cx=c, cy=c, r=c, fill=g))
    d.add(sparkle(c, c, c * 0.95))
    return d.svg()


def glow_star_svg(size=48):
    d = Doc(size, size)
    c = size / 2
    g = d.radial([(0, "#ffffff", 0.9), (0.5, "#ffffff", 0.25), (1, "#ffffff", 0.0)])
    d.add(el("circle", cx=c, cy=c, r=c, fill=g))
    d.add(el("path", d=poly_path(star_points(c, c, c * 0.8, c * 0.36, 5, -90)), fill="#ffffff"))
    return d.svg()


def shard_svg(fill, stroke, size=32, seed=0):
    d = Doc(size, size)
    s = size
    shapes = [
        [(0.2, 0.15), (0.85, 0.3), (0.7, 0.85), (0.25, 0.7)],
        [(0.1, 0.4), (0.55, 0.1), (0.9, 0.5), (0.45, 0.9)],
        [(0.3, 0.1), (0.9, 0.2), (0.6, 0.9), (0.1, 0.6)],
    ][seed % 3]
    d.add(el("path", d=poly_path([(x * s, y * s) for x, y in shapes]), fill=fill, stroke=stroke,
             stroke_width="%.1f" % (s * 0.07), stroke_linejoin="round"))
    return d.svg()


def crumb_svg(fill, stroke, size=28):
    d = Doc(size, size)
    c = size / 2
    p = [(c + c * 0.8 * math.cos(math.radians(a)) * (0.85 + 0.15 * math.sin(a * 3)),
          c + c * 0.8 * math.sin(math.radians(a)) * (0.85 + 0.15 * math.cos(a * 2))) for a in range(0, 360, 45)]
    d.add(el("path", d=poly_path(p), fill=fill, stroke=stroke, stroke_width="%.1f" % (size * 0.08),
             stroke_linejoin="round"))
    return d.svg()


def splinter_svg(size=40):
    d = Doc(size, size)
    d.add(el("path", d=poly_path([(4, 30), (30, 6), (36, 10), (12, 36)]), fill="#d99247", stroke="#5e3210",
             stroke_width="2.5", stroke_linejoin="round"))
    d.add(el("path", d="M10,30 L30,11", stroke="#a8652a", stroke_width="1.5"))
    return d.svg()

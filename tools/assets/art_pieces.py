"""Board pieces: gems, kinds, special marks, covers, ground tiles and goal icons."""

import math

from svgkit import Doc, darken, lighten, mix, poly_path, pts, rounded_star_path, star_points, el

GEM_FRAME = 120  # piece pictures are scaled to 115 wide; the gem body is about 108 of the 120
GEM_R = 52.0
OVERLAY_FRAME = 104
COVER_FRAME = 115

# colour -> (shape, base colour). Every colour has its own silhouette, and the hues and lightnesses
# are chosen so that every pair stays apart for colour-blind players too: under simulations of
# protanopia, deuteranopia and tritanopia no two base colours come closer than 18 CIEDE2000
# (colour_check.py prints the table; the asset build refuses a palette that falls under 15).
GEMS = {
    1: ("heart", "#ca1622"),
    2: ("triangle", "#e9830c"),
    3: ("star", "#fff566"),
    4: ("hexagon", "#2beec6"),
    5: ("drop", "#2885f6"),
    6: ("diamond", "#6623a9"),
}

# base colour -> (light, dark, outline): shades picked by hand so yellow and orange stay warm
SHADES = {
    "#ca1622": ("#ff8f98", "#8a0612", "#4a0309"),
    "#e9830c": ("#ffd49a", "#b85300", "#652b00"),
    "#fff566": ("#fffde0", "#e0b000", "#7a5200"),
    "#2beec6": ("#c2fff2", "#0d9c80", "#054a3c"),
    "#2885f6": ("#abd3ff", "#0c4cb4", "#062a66"),
    "#6623a9": ("#d2a8ff", "#3e0d78", "#210540"),
    "#b9c6e0": ("#ffffff", "#6f7d9c", "#343d52"),
}


def _norm(points, fit=1.0):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    cx, cy = (max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2
    s = fit / max(max(xs) - cx, max(ys) - cy)
    return [((x - cx) * s, (y - cy) * s) for x, y in points]


def shape_points(shape):
    """Outline polygon of a gem shape in unit coordinates (y down)."""
    if shape == "heart":
        p = []
        n = 18
        for i in range(n):
            t = 2 * math.pi * i / n
            x = 16 * math.sin(t) ** 3
            y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
            p.append((x, y))
        return _norm(p, 0.98)
    if shape == "cushion":
        a, b = 0.9, 0.56
        return [(-b, -a), (b, -a), (a, -b), (a, b), (b, a), (-b, a), (-a, b), (-a, -b)]
    if shape == "triangle":
        # pointing up, its corners cut a little so it reads as a cut stone, not a warning sign
        corners = [(0.0, -1.0), (1.0, 0.78), (-1.0, 0.78)]
        p = []
        for i, (x, y) in enumerate(corners):
            for nx, ny in (corners[i - 1], corners[(i + 1) % 3]):
                p.append((x + (nx - x) * 0.12, y + (ny - y) * 0.12))
        return _norm(p, 0.98)
    if shape == "star":
        return _norm(star_points(0, 0, 1.0, 0.55, 5, -90), 1.0)
    if shape == "hexagon":
        return [(0.93 * math.cos(math.radians(-90 + 60 * i)), 0.98 * math.sin(math.radians(-90 + 60 * i)))
                for i in range(6)]
    if shape == "drop":
        p = [(0.0, -1.0)]
        cx, cy, r = 0.0, 0.3, 0.68
        for i in range(11):
            a = math.radians(-30 + i * 240 / 10)
            p.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        return _norm(p, 0.98)
    if shape == "diamond":
        return [(-0.52, -0.72), (0.52, -0.72), (0.98, -0.22), (0.0, 0.95), (-0.98, -0.22)]
    if shape == "round":
        return [(math.cos(2 * math.pi * i / 14 - math.pi / 2), math.sin(2 * math.pi * i / 14 - math.pi / 2))
                for i in range(14)]
    raise ValueError(shape)


LIGHT = (-0.45, -0.89)  # light from above, a little to the left


def _facet_shade(a, b, cx, cy):
    ex, ey = b[0] - a[0], b[1] - a[1]
    nx, ny = ey, -ex
    mx, my = (a[0] + b[0]) / 2 - cx, (a[1] + b[1]) / 2 - cy
    if nx * mx + ny * my < 0:
        nx, ny = -nx, -ny
    ln = math.hypot(nx, ny) or 1.0
    return (nx * LIGHT[0] + ny * LIGHT[1]) / ln


def draw_gem(d, cx, cy, r, shape, base, facet_colours=None, shadow=True):
    """A faceted, glossy gem: crown facets shaded by the light, a bright table and sparkles."""
    unit = shape_points(shape)
    outer = [(cx + x * r, cy + y * r) for x, y in unit]
    k = 0.56
    ox, oy = -0.03 * r, -0.06 * r
    inner = [(cx + x * r * k + ox, cy + y * r * k + oy) for x, y in unit]
    if shape == "star":
        inner = [(cx + x * r * 0.5 + ox, cy + y * r * 0.5 + oy) for x, y in unit]
    parts = []
    if shadow:
        parts.append(el("path", d=poly_path([(x + 0.03 * r, y + 0.07 * r) for x, y in outer]), fill="#1a0b33",
                        opacity="0.35", filter=d.blur(r * 0.05)))
    light, dark, line = SHADES.get(base, (lighten(base, 0.55), darken(base, 0.4), darken(base, 0.6)))
    parts.append(el("path", d=poly_path(outer), fill=dark))
    n = len(outer)
    for i in range(n):
        a, b = outer[i], outer[(i + 1) % n]
        s = _facet_shade(a, b, cx, cy)
        if facet_colours:
            fc = facet_colours[i % len(facet_colours)]
            col = mix(darken(fc, 0.25), lighten(fc, 0.35), (s + 1) / 2)
        else:
            col = mix(dark, light, (s + 1) / 2 * 0.9)
        quad = [a, b, inner[(i + 1) % n], inner[i]]
        parts.append(el("path", d=poly_path(quad), fill=col, stroke=col, stroke_width="0.6",
                        stroke_linejoin="round"))
    table_fill = d.linear([(0, light), (0.55, base), (1, mix(base, dark, 0.35))], 0.2, 0, 0.8, 1)
    if facet_colours:
        table_fill = d.radial([(0, "#ffffff"), (0.45, "#fff4c2"), (1, "#ffb8f0")], 0.4, 0.35, 0.75)
    parts.append(el("path", d=poly_path(inner), fill=table_fill))
    parts.append(el("path", d=poly_path(inner), fill="none", stroke="#ffffff", stroke_opacity="0.45",
                    stroke_width="%.2f" % (r * 0.03), stroke_linejoin="round"))
    # gloss on the upper half of the table
    clip = d.clip(el("path", d=poly_path(inner)))
    gx, gy = cx - r * 0.12, cy - r * 0.42
    parts.append('<g clip-path="%s">' % clip + el("ellipse", cx="%.2f" % gx, cy="%.2f" % gy,
                                                  rx="%.2f" % (r * 0.55), ry="%.2f" % (r * 0.3), fill="#ffffff",
                                                  opacity="0.45") + "</g>")
    parts.append(el("path", d=poly_path(outer), fill="none", stroke=line,
                    stroke_width="%.2f" % (r * 0.05), stroke_linejoin="round"))
    parts.append(sparkle(cx - r * 0.34, cy - r * 0.38, r * 0.2))
    parts.append(sparkle(cx + r * 0.36, cy + r * 0.22, r * 0.09, opacity=0.7))
    d.add(*parts)


def sparkle(x, y, s, opacity=1.0, colour="#ffffff"):
    p = []
    for i in range(8):
        rr = s if i % 2 == 0 else s * 0.22
        a = math.radians(-90 + i * 45)
        p.append((x + rr * math.cos(a), y + rr * math.sin(a)))
    return el("path", d=poly_path(p), fill=colour, opacity="%.2f" % opacity)


def gem_svg(colour):
    shape, base = GEMS[colour]
    d = Doc(GEM_FRAME, GEM_FRAME)
    draw_gem(d, 60, 60, GEM_R, shape, base)
    return d.svg()


RAINBOW = ["#ff3355", "#ff8a1a", "#ffd01a", "#2ecc52", "#2fd4ff", "#2f8cff", "#a646ff"]


def draw_wild(d, cx, cy, r):
    """The wild card: a round rainbow brilliant with a white star core."""
    d.add(el("circle", cx=cx + r * 0.04, cy=cy + r * 0.08, r=r * 0.98, fill="#1a0b33", opacity="0.35",
             filter=d.blur(r * 0.06)))
    glow = d.radial([(0, "#ffffff", 0.9), (0.6, "#fff2a8", 0.5), (1, "#ff66cc", 0.0)])
    d.add(el("circle", cx=cx, cy=cy, r=r * 1.08, fill=glow))
    draw_gem(d, cx, cy, r * 0.94, "round", "#ffffff", facet_colours=RAINBOW, shadow=False)
    d.add(el("path", d=rounded_star_path(cx, cy - r * 0.04, r * 0.36, r * 0.16, 5, -90, 0.15), fill="#ffffff",
             stroke="#ffb300", stroke_width="%.2f" % (r * 0.04), stroke_linejoin="round"))
    d.add(sparkle(cx + r * 0.5, cy - r * 0.55, r * 0.2))


def wild_svg():
    d = Doc(112, 112)
    draw_wild(d, 56, 56, 52)
    return d.svg()


# --- special marks over a gem -------------------------------------------------------------------

def _arrow_bar(d, x1, y1, x2, y2, width, head):
    """A glowing white bar with arrow heads at both ends, from (x1, y1) to (x2, y2)."""
    ang = math.atan2(y2 - y1, x2 - x1)
    ux, uy = math.cos(ang), math.sin(ang)
    px, py = -uy, ux
    hw = width / 2
    a = (x1 + ux * head, y1 + uy * head)
    b = (x2 - ux * head, y2 - uy * head)
    shape = [
        (x1, y1), (a[0] + px * head * 0.8, a[1] + py * head * 0.8), (a[0] + px * hw, a[1] + py * hw),
        (b[0] + px * hw, b[1] + py * hw), (b[0] + px * head * 0.8, b[1] + py * head * 0.8), (x2, y2),
        (b[0] - px * head * 0.8, b[1] - py * head * 0.8), (b[0] - px * hw, b[1] - py * hw),
        (a[0] - px * hw, a[1] - py * hw), (a[0] - px * head * 0.8, a[1] - py * head * 0.8),
    ]
    path = poly_path(shape)
    return [el("path", d=path, fill="#ffd21a", stroke="#ffd21a", stroke_width="5", opacity="0.85",
               filter=d.blur(3.5)),
            el("path", d=path, fill="#ffffff", stroke="#3a1d5c", stroke_width="2.4", stroke_linejoin="round"),
            el("path", d=path, fill="#fff6c8", opacity="0.6")]


def stripes_svg(vertical, size=OVERLAY_FRAME):
    d = Doc(size, size)
    c = size / 2
    parts = []
    for off in (-24, 0, 24):
        half = 46 if off == 0 else 38
        if vertical:
            parts += _arrow_bar(d, c + off, c - half, c + off, c + half, 8 if off else 10, 11 if off else 13)
        else:
            parts += _arrow_bar(d, c - half, c + off, c + half, c + off, 8 if off else 10, 11 if off else 13)
    d.add(*parts)
    return d.svg()


def cross_svg(size=OVERLAY_FRAME):
    d = Doc(size, size)
    c = size / 2
    d.add(el("circle", cx=c, cy=c, r=30, fill="none", stroke="#ffd21a", stroke_width="15", opacity="0.85",
             filter=d.blur(3.5)))
    d.add(el("circle", cx=c, cy=c, r=30, fill="none", stroke="#3a1d5c", stroke_width="9"))
    d.add(el("circle", cx=c, cy=c, r=30, fill="none", stroke="#fff6c8", stroke_width="5"))
    d.add(*_arrow_bar(d, c - 48, c, c + 48, c, 10, 13))
    d.add(*_arrow_bar(d, c, c - 48, c, c + 48, 10, 13))
    d.add(el("circle", cx=c, cy=c, r=9, fill="#ffffff", stroke="#3a1d5c", stroke_width="2.4"))
    return d.svg()


# --- kinds ---------------------------------------------------------------------------------------

def treasure_svg():
    d = Doc(GEM_FRAME, GEM_FRAME)
    d.add(el("ellipse", cx=60, cy=104, rx=44, ry=8, fill="#1a0b33", opacity="0.35", filter=d.blur(3)))
    wood = d.linear([(0, "#c9782f"), (1, "#7a3d14")])
    lid = d.linear([(0, "#e08e3e"), (1, "#9a4e1a")])
    gold = d.linear([(0, "#fff3a0"), (0.5, "#ffc629"), (1, "#c27a00")])
    d.add(el("path", d="M14,58 L106,58 L102,100 Q102,104 98,104 L22,104 Q18,104 18,100 Z", fill=wood,
             stroke="#4a220a", stroke_width="3.5", stroke_linejoin="round"))
    d.add(el("path", d="M12,58 Q12,22 60,20 Q108,22 108,58 Z", fill=lid, stroke="#4a220a", stroke_width="3.5",
             stroke_linejoin="round"))
    for x in (30, 84):
        d.add(rr(x - 7, 23, 14, 80, 3, fill=gold, stroke="#4a220a", stroke_width="2.5"))
    d.add(rr(11, 54, 98, 9, 3, fill=gold, stroke="#4a220a", stroke_width="2.5"))
    d.add(el("path", d="M24,36 Q60,22 96,36", stroke="#ffffff", stroke_width="4", fill="none", opacity="0.35",
             stroke_linecap="round"))
    d.add(rr(49, 48, 22, 26, 5, fill=gold, stroke="#4a220a", stroke_width="3"))
    d.add(el("circle", cx=60, cy=58, r=4, fill="#4a220a"))
    d.add(el("path", d="M60,60 L60,68", stroke="#4a220a", stroke_width="3.5", stroke_linecap="round"))
    for sx, sy, s in ((96, 16, 11), (20, 24, 7), (104, 44, 6)):
        d.add(sparkle(sx, sy, s, colour="#fff7c0"))
    return d.svg()


def rr(x, y, w, h, r, **a):
    from svgkit import rrect
    return rrect(x, y, w, h, r, **a)


def stone_svg():
    d = Doc(GEM_FRAME, GEM_FRAME)
    d.add(el("ellipse", cx=60, cy=102, rx=46, ry=9, fill="#1a0b33", opacity="0.35", filter=d.blur(3)))
    outline = "M18,82 Q8,60 20,40 Q30,18 56,14 Q86,12 100,32 Q114,52 106,78 Q98,102 62,104 Q28,104 18,82 Z"
    body = d.radial([(0, "#d9dde6"), (0.6, "#a2a9b8"), (1, "#6b7283")], 0.38, 0.3, 0.8)
    d.add(el("path", d=outline, fill=body, stroke="#3d4250", stroke_width="4", stroke_linejoin="round"))
    d.add(el("path", d="M30,46 Q40,28 60,24", stroke="#ffffff", stroke_width="6", fill="none", opacity="0.55",
             stroke_linecap="round"))
    for path in ("M58,60 L70,72 L66,86", "M70,72 L84,70", "M34,70 L44,78"):
        d.add(el("path", d=path, stroke="#4c5262", stroke_width="3.5", fill="none", stroke_linecap="round",
                 stroke_linejoin="round"))
    for cx, cy, r in ((84, 44, 5), (40, 90, 4), (90, 86, 3.5)):
        d.add(el("circle", cx=cx, cy=cy, r=r, fill="#7c8394"))
    return d.svg()


def bird_svg():
    d = Doc(GEM_FRAME, GEM_FRAME)
    d.add(el("ellipse", cx=60, cy=104, rx=38, ry=7, fill="#1a0b33", opacity="0.35", filter=d.blur(3)))
    body = d.radial([(0, "#fff6a6"), (0.65, "#ffd21f"), (1, "#f29a00")], 0.4, 0.35, 0.7)
    d.add(el("path", d="M56,20 Q50,8 58,6 Q60,14 64,12 Q70,8 70,18", fill="#ffb300", stroke="#8a4b00",
             stroke_width="2.5", stroke_linejoin="round"))
    d.add(el("ellipse", cx=60, cy=62, rx=42, ry=42, fill=body, stroke="#8a4b00", stroke_width="3.5"))
    d.add(el("path", d="M22,66 Q10,58 16,80 Q26,86 32,76 Z", fill="#ffc21a", stroke="#8a4b00", stroke_width="3",
             stroke_linejoin="round"))
    d.add(el("path", d="M98,66 Q110,58 104,80 Q94,86 88,76 Z", fill="#ffc21a", stroke="#8a4b00",
             stroke_width="3", stroke_linejoin="round"))
    for x in (45, 75):
        d.add(el("ellipse", cx=x, cy=54, rx=8, ry=10, fill="#2b1540"))
        d.add(el("circle", cx=x + 2.5, cy=50, r=3.2, fill="#ffffff"))
    d.add(el("path", d="M52,66 L68,66 L60,78 Z", fill="#ff7a1a", stroke="#8a3b00", stroke_width="2.5",
             stroke_linejoin="round"))
    for x in (34, 86):
        d.add(el("ellipse", cx=x, cy=70, rx=7, ry=4.5, fill="#ff7a9a", opacity="0.7"))
    d.add(el("path", d="M34,36 Q44,26 58,24", stroke="#ffffff", stroke_width="5", fill="none", opacity="0.6",
             stroke_linecap="round"))
    return d.svg()


def cookie_svg():
    d = Doc(GEM_FRAME, GEM_FRAME)
    d.add(el("ellipse", cx=60, cy=104, rx=44, ry=8, fill="#1a0b33", opacity="0.35", filter=d.blur(3)))
    body = d.radial([(0, "#f2c27a"), (0.7, "#d99445"), (1, "#a8621f")], 0.4, 0.35, 0.75)
    d.add(rr(10, 10, 100, 96, 26, fill=body, stroke="#5e3210", stroke_width="4"))
    d.add(rr(20, 20, 80, 76, 18, fill="none", stroke="#f7d79c", stroke_width="3", opacity="0.7"))
    for cx, cy, r in ((38, 40, 7), (70, 34, 6), (84, 62, 7.5), (50, 72, 8), (30, 84, 5), (76, 88, 5.5),
                      (58, 52, 4)):
        d.add(el("path", d=_chip(cx, cy, r), fill="#4a2410"))
        d.add(el("circle", cx=cx - r * 0.3, cy=cy - r * 0.3, r=r * 0.3, fill="#8a5a38"))
    d.add(el("path", d="M24,30 Q34,18 52,16", stroke="#ffffff", stroke_width="4", fill="none", opacity="0.45",
             stroke_linecap="round"))
    return d.svg()


def _chip(cx, cy, r):
    p = [(cx + r * math.cos(math.radians(a)) * (1 + 0.15 * math.sin(a)), cy + r * math.sin(math.radians(a)))
         for a in range(0, 360, 40)]
    return poly_path(p)


# --- covers ---------------------------------------------------------------------------------------

def egg_svg(strength):
    """Egg shell round a bird: intact at 3, cracked at 2, the top broken away at 1."""
    d = Doc(COVER_FRAME, COVER_FRAME)
    shell = d.radial([(0, "#ffffff"), (0.6, "#fbf1dc"), (1, "#e0c89a")], 0.4, 0.3, 0.8)
    egg = "M57.5,4 Q96,6 105,60 Q108,107 57.5,111 Q7,107 10,60 Q19,6 57.5,4 Z"
    if strength >= 2:
        d.add(el("path", d=egg, fill=shell, stroke="#8a6a3a", stroke_width="3.5"))
        for cx, cy, r in ((40, 40, 6), (74, 30, 4.5), (80, 74, 7), (38, 84, 5), (60, 60, 4)):
            d.add(el("circle", cx=cx, cy=cy, r=r, fill="#9fd0ff", opacity="0.75"))
        d.add(el("path", d="M32,34 Q40,16 56,14", stroke="#ffffff", stroke_width="6", fill="none",
                 stroke_linecap="round"))
        if strength == 2:
            for path in ("M24,58 L36,52 L44,62 L56,50 L66,62 L78,52 L92,58", "M56,50 L54,38", "M66,62 L70,74"):
                d.add(el("path", d=path, stroke="#6a4a20", stroke_width="3", fill="none",
                         stroke_linejoin="round", stroke_linecap="round"))
    else:
        clip = d.clip(el("path", d="M0,115 L0,62 L14,54 L26,66 L40,52 L54,66 L66,50 L80,64 L92,52 L104,62 "
                                   "L115,56 L115,115 Z"))
        d.add('<g clip-path="%s">' % clip + el("path", d=egg, fill=shell, stroke="#8a6a3a", stroke_width="3.5") +
              el("circle", cx=80, cy=80, r=7, fill="#9fd0ff", opacity="0.75") +
              el("circle", cx=38, cy=88, r=5, fill="#9fd0ff", opacity="0.75") + "</g>")
        d.add(el("path", d="M15,55 L26,66 L40,52 L54,66 L66,50 L80,64 L92,52 L101,60", stroke="#8a6a3a",
                 stroke_width="3", fill="none", stroke_linejoin="round"))
        for path in ("M40,52 L44,70", "M80,64 L76,80"):
            d.add(el("path", d=path, stroke="#6a4a20", stroke_width="2.5", fill="none", stroke_linecap="round"))
    return d.svg()


def iron_svg(strength):
    """Iron lock over a gem: a full cage at 3, crossed bars at 2, one rusty cracked bar at 1."""
    d = Doc(COVER_FRAME, COVER_FRAME)
    steel = steel_h = d.linear([(0, "#eef2f8"), (0.5, "#a9b3c4"), (1, "#6c7688")])
    rust = d.linear([(0, "#e8a878"), (0.5, "#b0683a"), (1, "#6a3a1a")])

    def bar(x1, y1, x2, y2, fill, w=12):
        length = math.hypot(x2 - x1, y2 - y1)
        ang = math.degrees(math.atan2(y2 - y1, x2 - x1))
        return ['<g transform="translate(%.1f,%.1f) rotate(%.1f)">' % (x1, y1, ang) +
                rr(-w / 2 - 2.5, -w / 2 - 2.5, length + w + 5, w + 5, (w + 5) / 2, fill="#2a2f3a") +
                rr(-w / 2, -w / 2, length + w, w, w / 2, fill=fill) +
                rr(-w / 2 + 2, -w / 2 + 2, length + w - 4, w * 0.3, w * 0.15, fill="#ffffff", opacity="0.55") +
                "</g>"]

    if strength == 3:
        for x in (24, 57.5, 91):
            d.add(*bar(x, 8, x, 107, steel))
        for y in (30, 85):
            d.add(*bar(8, y, 107, y, steel_h))
        for x in (24, 57.5, 91):
            for y in (30, 85):
                d.add(el("circle", cx=x, cy=y, r=5, fill="#dfe5ee", stroke="#2a2f3a", stroke_width="2"))
    elif strength == 2:
        d.add(*bar(12, 12, 103, 103, steel))
        d.add(*bar(103, 12, 12, 103, steel))
    else:
        d.add(*bar(14, 96, 101, 19, rust, 15))
        d.add(el("path", d="M52,58 L60,52 L58,64 L66,58", stroke="#2a2f3a", stroke_width="3", fill="none",
                 stroke_linejoin="round"))
        for cx, cy in ((32, 78), (80, 38)):
            d.add(el("circle", cx=cx, cy=cy, r=3, fill="#5a2a10"))
    if strength >= 2:
        # padlock in the middle
        body = d.linear([(0, "#ffe680"), (0.5, "#ffbf1a"), (1, "#c27a00")])
        d.add(el("path", d="M47,58 L47,50 Q47,39 57.5,39 Q68,39 68,50 L68,58", stroke="#2a2f3a",
                 stroke_width="8", fill="none"))
        d.add(el("path", d="M47,58 L47,50 Q47,39 57.5,39 Q68,39 68,50 L68,58", stroke="#c9d1de",
                 stroke_width="4", fill="none"))
        d.add(rr(41, 55, 33, 27, 6, fill=body, stroke="#2a2f3a", stroke_width="3"))
        d.add(el("circle", cx=57.5, cy=66, r=3.5, fill="#2a2f3a"))
        d.add(el("path", d="M57.5,68 L57.5,75", stroke="#2a2f3a", stroke_width="3", stroke_linecap="round"))
    return d.svg()


def wood_svg(strength):
    """Wooden box hiding the gem; loses brackets, then cracks, then planks as it weakens."""
    d = Doc(COVER_FRAME, COVER_FRAME)
    wood = d.linear([(0, "#e6a55c"), (0.5, "#c8803a"), (1, "#9a5a22")])
    plank_dark = "#5e3210"
    d.add(rr(4, 4, 107, 107, 12, fill=wood, stroke=plank_dark, stroke_width="4"))
    for y in (39, 75):
        d.add(el("path", d="M6,%d L109,%d" % (y, y), stroke=plank_dark, stroke_width="3"))
    # grain
    for y in (20, 56, 92):
        d.add(el("path", d="M16,%d Q40,%d 62,%d T100,%d" % (y, y - 4, y, y - 2), stroke="#a8652a",
                 stroke_width="2", fill="none", opacity="0.7"))
    # diagonal brace
    d.add(el("path", d="M14,101 L101,14", stroke=plank_dark, stroke_width="18", stroke_linecap="round"))
    d.add(el("path", d="M14,101 L101,14", stroke="#d99247", stroke_width="12", stroke_linecap="round"))
    d.add(el("path", d="M22,18 Q50,10 92,14", stroke="#ffffff", stroke_width="4", fill="none", opacity="0.35",
             stroke_linecap="round"))
    if strength >= 5:
        for cx, cy, rot in ((4, 4, 0), (111, 4, 90), (111, 111, 180), (4, 111, 270)):
            d.add('<g transform="translate(%d,%d) rotate(%d)">' % (cx, cy, rot) +
                  el("path", d="M-2,-2 L30,-2 L30,8 L8,8 L8,30 L-2,30 Z", fill="#b8c2d2", stroke="#2a2f3a",
                     stroke_width="2.5", stroke_linejoin="round") +
                  el("circle", cx=15, cy=3, r=2.5, fill="#2a2f3a") + el("circle", cx=3, cy=15, r=2.5,
                                                                      fill="#2a2f3a") + "</g>")
    if strength >= 4:
        for cx, cy in ((20, 22), (95, 22), (20, 93), (95, 93), (57, 57)):
            d.add(el("circle", cx=cx, cy=cy, r=3.2, fill="#4a2410"))
    cracks = []
    if strength <= 3:
        cracks += ["M30,39 L36,50 L30,58 L38,66 L34,75", "M80,75 L74,86 L82,94 L78,108"]
    if strength <= 2:
        cracks += ["M60,4 L64,16 L56,24 L62,39", "M108,50 L96,56 L100,64 L88,70"]
    for c in cracks:
        d.add(el("path", d=c, stroke="#3a1a06", stroke_width="3.5", fill="none", stroke_linejoin="round",
                 stroke_linecap="round"))
    if strength <= 2:
        # splintered hole in the top plank
        d.add(el("path", d="M70,8 L78,18 L88,12 L92,26 L100,30 L90,36 L76,34 L72,24 Z", fill="#3a1a06"))
    if strength <= 1:
        d.add(el("path", d="M8,80 L20,78 L28,88 L40,84 L44,98 L34,106 L18,108 L8,100 Z", fill="#3a1a06"))
        d.add(el("path", d="M46,42 L58,48 L70,44 L66,58 L52,62 L44,54 Z", fill="#3a1a06"))
    return d.svg()


def cookie_layer_svg(strength):
    """Icing on a cookie block: full pink frosting at 2, a bitten chocolate coat at 1."""
    d = Doc(COVER_FRAME, COVER_FRAME)
    if strength >= 2:
        icing = d.radial([(0, "#ffd6ec"), (0.7, "#ff8fc6"), (1, "#e0559a")], 0.4, 0.3, 0.8)
        blob = ("M10,30 Q8,8 32,8 L84,8 Q108,8 106,30 L106,84 Q108,92 100,96 Q96,110 84,104 Q76,112 66,104 "
                "Q56,112 48,104 Q38,112 30,104 Q16,110 14,96 Q6,92 9,84 Z")
        d.add(el("path", d=blob, fill=icing, stroke="#9a2a62", stroke_width="3.5", stroke_linejoin="round"))
        cols = ["#ffffff", "#ffe14d", "#5ad1ff", "#7be36b", "#b57bff"]
        k = 0
        for cx, cy, a in ((30, 30, 20), (56, 24, -30), (84, 34, 60), (40, 58, -60), (70, 60, 10),
                          (28, 82, 45), (58, 86, -15), (88, 80, 75), (86, 56, -45)):
            rad = math.radians(a)
            dx, dy = 6 * math.cos(rad), 6 * math.sin(rad)
            d.add(el("path", d="M%.1f,%.1f L%.1f,%.1f" % (cx - dx, cy - dy, cx + dx, cy + dy), stroke=cols[k % 5],
                     stroke_width="5", stroke_linecap="round"))
            k += 1
        d.add(el("path", d="M22,20 Q40,12 60,13", stroke="#ffffff", stroke_width="5", fill="none",
                 opacity="0.6", stroke_linecap="round"))
    else:
        choc = d.radial([(0, "#a66a44"), (0.7, "#6e3a1c"), (1, "#4a2410")], 0.4, 0.3, 0.8)
        blob = ("M10,28 Q8,8 30,8 L70,8 Q76,20 88,16 Q96,26 106,24 L106,84 Q108,106 86,107 L60,107 "
                "Q54,96 42,100 Q36,90 24,94 Q16,104 10,96 Z")
        d.add(el("path", d=blob, fill=choc, stroke="#2e1406", stroke_width="3.5", stroke_linejoin="round"))
        d.add(el("path", d="M20,22 Q34,14 52,14", stroke="#ffffff", stroke_width="4", fill="none",
                 opacity="0.4", stroke_linecap="round"))
        for path in ("M30,50 L44,58 L40,70", "M74,40 L84,52", "M70,80 L82,86"):
            d.add(el("path", d=path, stroke="#2e1406", stroke_width="3", fill="none", stroke_linecap="round"))
    return d.svg()


# --- ground tiles ---------------------------------------------------------------------------------

def ice_svg(level):
    """Ground ice under a cell: thicker and frostier with more strength."""
    d = Doc(COVER_FRAME, COVER_FRAME)
    alpha = {1: 0.45, 2: 0.65, 3: 0.85}[level]
    fill = d.linear([(0, "#e8fbff", alpha), (0.5, "#9fe3ff", alpha), (1, "#5cbcf0", alpha)], 0, 0, 1, 1)
    d.add(rr(3, 3, 109, 109, 14, fill=fill, stroke="#ffffff", stroke_width="3", stroke_opacity="0.9"))
    d.add(rr(9, 9, 97, 97, 10, fill="none", stroke="#bff0ff", stroke_width="2", opacity="0.8"))
    d.add(el("path", d="M16,40 L40,16 M16,62 L62,16", stroke="#ffffff", stroke_width="5", opacity="0.7",
             stroke_linecap="round"))
    if level >= 2:
        d.add(el("path", d="M70,100 L84,86 L80,76 L96,64", stroke="#ffffff", stroke_width="2.5", fill="none",
                 opacity="0.9", stroke_linecap="round", stroke_linejoin="round"))
    if level >= 3:
        for cx, cy in ((88, 24), (28, 88)):
            for a in (0, 60, 120):
                r = math.radians(a)
                d.add(el("path", d="M%.1f,%.1f L%.1f,%.1f" % (cx - 9 * math.cos(r), cy - 9 * math.sin(r),
                                                             cx + 9 * math.cos(r), cy + 9 * math.sin(r)),
                         stroke="#ffffff", stroke_width="2.5", stroke_linecap="round"))
    return d.svg()


def bubble_svg(size=COVER_FRAME):
    """A soap bubble over a cell; the piece shows through."""
    d = Doc(size, size)
    c = size / 2
    r = size * 0.46
    body = d.radial([(0, "#ffffff", 0.0), (0.72, "#c9f2ff", 0.12), (0.92, "#8fd8ff", 0.55), (1, "#ffffff", 0.9)])
    d.add(el("circle", cx=c, cy=c, r=r, fill=body))
    rim = d.linear([(0, "#ff9be0"), (0.35, "#9be7ff"), (0.7, "#b6ff9b"), (1, "#ffe59b")], 0, 0, 1, 1)
    d.add(el("circle", cx=c, cy=c, r=r - 1.5, fill="none", stroke=rim, stroke_width="3", opacity="0.85"))
    d.add(el("path", d="M%.1f,%.1f A%.1f,%.1f 0 0 1 %.1f,%.1f" % (c - r * 0.62, c - r * 0.2, r * 0.7, r * 0.7,
                                                               c - r * 0.1, c - r * 0.68),
             stroke="#ffffff", stroke_width="%.1f" % (size * 0.06), fill="none", stroke_linecap="round",
             opacity="0.9"))
    d.add(el("circle", cx=c + r * 0.5, cy=c + r * 0.45, r=size * 0.035, fill="#ffffff", opacity="0.85"))
    return d.svg()


# --- goal icons -----------------------------------------------------------------------------------

def ice_icon_svg():
    d = Doc(110, 110)
    d.add(el("ellipse", cx=58, cy=100, rx=40, ry=7, fill="#1a0b33", opacity="0.3", filter=d.blur(3)))
    top = d.linear([(0, "#ffffff"), (1, "#bff0ff")])
    left = d.linear([(0, "#9fe3ff"), (1, "#4aaee8")])
    right = d.linear([(0, "#7dd4ff"), (1, "#2f8cd8")])
    d.add(el("path", d="M55,8 L100,30 L55,52 L10,30 Z", fill=top, stroke="#1f5a8a", stroke_width="3",
             stroke_linejoin="round"))
    d.add(el("path", d="M10,30 L55,52 L55,102 L10,80 Z", fill=left, stroke="#1f5a8a", stroke_width="3",
             stroke_linejoin="round"))
    d.add(el("path", d="M100,30 L55,52 L55,102 L100,80 Z", fill=right, stroke="#1f5a8a", stroke_width="3",
             stroke_linejoin="round"))
    d.add(el("path", d="M20,44 L20,66 M30,50 L30,60", stroke="#ffffff", stroke_width="4", opacity="0.8",
             stroke_linecap="round"))
    d.add(sparkle(78, 22, 8))
    return d.svg()


def combo_icon_svg(code):
    """Goal icons of the combination codes: the pieces that make them, drawn together."""
    d = Doc(120, 120)

    def overlay(kind, scale=1.0, cx=60, cy=60):
        inner = {"row": stripes_svg(False), "col": stripes_svg(True), "cross": cross_svg()}[kind]
        body = inner[inner.index("<defs>"):inner.rindex("</svg>")]
        return ('<g transform="translate(%.1f,%.1f) scale(%.3f) translate(-52,-52)">' % (cx, cy, scale) +
                _retag(body, kind + str(code) + str(cx)) + "</g>")

    silver = "#b9c6e0"
    if code == 3006:
        draw_gem(d, 60, 62, 50, "round", silver)
        d.add(overlay("row"), overlay("col"))
    elif code == 3007:
        draw_gem(d, 60, 62, 50, "round", silver)
        d.add(overlay("row", 0.95), overlay("cross", 0.8))
    elif code == 3008:
        draw_gem(d, 44, 66, 38, "round", silver)
        draw_gem(d, 78, 54, 38, "round", silver)
        d.add(overlay("cross", 0.7, 44, 66), overlay("cross", 0.7, 78, 54))
    elif code in (3009, 3010, 3011, 3012):
        draw_wild(d, 60, 60, 50)
        kind = {3009: "row", 3010: "row", 3011: "col", 3012: "cross"}[code]
        d.add(overlay(kind, 0.9))
        if code == 3009:
            d.add(overlay("col", 0.9))
    elif code == 3013:
        draw_wild(d, 42, 66, 36)
        draw_wild(d, 78, 52, 36)
    return d.svg()


def _retag(body, suffix):
    """Keeps gradient/filter ids unique when one picture embeds another."""
    import re
    return re.sub(r'(id="|url\(#)([a-z]+\d+)', lambda m: m.group(1) + m.group(2) + "x" + suffix, body)

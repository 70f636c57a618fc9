"""The cell frame: chequered cells, border lines and the corner pieces that join them.

Every border picture shares one band profile, a function of the distance from the board's edge, so
lines, outer corners (the same profile by radius) and inner corners (by the nearer edge) meet without
a seam whatever the board's shape."""

from svgkit import Doc, el, poly_path, rrect

CELL = 115
BAND = 14  # width of the border band, outside the board

# (distance from the board edge, colour): hard steps with a soft golden middle
PROFILE = [(0.0, "#1b0f45"), (2.5, "#1b0f45"), (2.5, "#fffbe8"), (6.5, "#fff1c4"), (10.5, "#ffcf6e"),
           (10.5, "#6a3aa8"), (14.0, "#4a2380")]


def _stops(reverse=False):
    out = []
    for dist, col in PROFILE:
        off = dist / BAND
        out.append((1 - off if reverse else off, col))
    if reverse:
        out.reverse()
    return out


def grid_svg(odd):
    d = Doc(CELL, CELL)
    base = "#3b2f93" if odd else "#2a2174"
    glow = d.radial([(0, "#ffffff", 0.10 if odd else 0.06), (1, "#ffffff", 0.0)], 0.5, 0.5, 0.7)
    d.add(el("rect", x=0, y=0, width=CELL, height=CELL, fill=base))
    d.add(el("rect", x=0, y=0, width=CELL, height=CELL, fill=glow))
    return d.svg()


def line_svg(direction):
    """1 left, 2 right, 3 up, 4 down: the side of the outside cell that touches the board."""
    if direction in (1, 2):
        d = Doc(BAND, CELL)
        g = d.linear(_stops(direction == 2), 0, 0, BAND, 0, units="userSpaceOnUse")
        d.add(el("rect", x=0, y=0, width=BAND, height=CELL, fill=g))
    else:
        d = Doc(CELL, BAND)
        g = d.linear(_stops(direction == 4), 0, 0, 0, BAND, units="userSpaceOnUse")
        d.add(el("rect", x=0, y=0, width=CELL, height=BAND, fill=g))
    return d.svg()


# corner index -> the frame corner that faces the board, in picture coordinates (y down)
CORNER_POINT = {1: (CELL, CELL), 2: (0, CELL), 3: (0, 0), 4: (CELL, 0)}


def outer_corner_svg(index):
    """The board touches this outside cell only at one corner point: a quarter disc by radius."""
    d = Doc(CELL, CELL)
    cx, cy = CORNER_POINT[index]
    g = d.radial(_stops(), cx, cy, BAND, units="userSpaceOnUse")
    sx = 1 if cx == 0 else -1
    sy = 1 if cy == 0 else -1
    path = "M%d,%d L%d,%d A%d,%d 0 0 %d %d,%d Z" % (cx, cy, cx + sx * BAND, cy, BAND, BAND,
                                                   1 if sx * sy > 0 else 0, cx, cy + sy * BAND)
    d.add(el("path", d=path, fill=g))
    return d.svg()


def inner_corner_svg(index):
    """The board lies on two sides: the corner square takes the profile of the nearer edge."""
    d = Doc(CELL, CELL)
    cx, cy = CORNER_POINT[index]
    sx = 1 if cx == 0 else -1
    sy = 1 if cy == 0 else -1
    ex, ey = cx + sx * BAND, cy + sy * BAND
    # nearer to the horizontal edge (distance along y)
    gy = d.linear(_stops(), 0, cy, 0, ey, units="userSpaceOnUse")
    gx = d.linear(_stops(), cx, 0, ex, 0, units="userSpaceOnUse")
    d.add(el("path", d=poly_path([(cx, cy), (ex, cy), (ex, ey)]), fill=gy))
    d.add(el("path", d=poly_path([(cx, cy), (ex, ey), (cx, ey)]), fill=gx))
    return d.svg()


def arrow_down_svg():
    d = Doc(84, 76)
    body = d.linear([(0, "#b6ff7a"), (0.6, "#3fd13a"), (1, "#1c9a2a")])
    path = "M28,6 Q28,2 32,2 L52,2 Q56,2 56,6 L56,30 L74,30 Q80,30 76,35 L46,70 Q42,74 38,70 L8,35 Q4,30 10,30 " \
           "L28,30 Z"
    d.add(el("path", d=path, fill="#0d3a10", opacity="0.35", transform="translate(2,3)"))
    d.add(el("path", d=path, fill=body, stroke="#0d5a18", stroke_width="3.5", stroke_linejoin="round"))
    d.add(el("path", d="M34,10 L34,32", stroke="#ffffff", stroke_width="4", stroke_linecap="round",
             opacity="0.7"))
    return d.svg()

"""Small helpers to write SVG pictures by hand and rasterise them with rsvg-convert."""

import io
import math
import subprocess

from PIL import Image

LATIN_FONT = "Comfortaa"
CJK_FONT = "Noto Sans CJK SC"


def hex_rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def rgb_hex(rgb):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in rgb)


def mix(a, b, t):
    """Blend colour a towards b by t (0..1)."""
    ra, rb = hex_rgb(a), hex_rgb(b)
    return rgb_hex(tuple(x + (y - x) * t for x, y in zip(ra, rb)))


def lighten(c, t):
    return mix(c, "#ffffff", t)


def darken(c, t):
    return mix(c, "#000000", t)


def pts(points):
    return " ".join("%.2f,%.2f" % p for p in points)


def poly_path(points):
    return "M" + " L".join("%.2f,%.2f" % p for p in points) + " Z"


def star_points(cx, cy, r_out, r_in, n=5, rot=-90.0):
    out = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def rounded_star_path(cx, cy, r_out, r_in, n=5, rot=-90.0, round_frac=0.22):
    """Star whose tips and notches are softened with quadratic curves."""
    p = star_points(cx, cy, r_out, r_in, n, rot)
    m = len(p)
    d = []
    for i in range(m):
        a, b, c = p[i - 1], p[i], p[(i + 1) % m]
        t = round_frac
        s = (b[0] + (a[0] - b[0]) * t, b[1] + (a[1] - b[1]) * t)
        e = (b[0] + (c[0] - b[0]) * t, b[1] + (c[1] - b[1]) * t)
        d.append(("M" if i == 0 else "L") + "%.2f,%.2f Q%.2f,%.2f %.2f,%.2f" % (s + b + e))
    return " ".join(d) + " Z"


def rrect(x, y, w, h, r, **attrs):
    return '<rect x="%.2f" y="%.2f" width="%.2f" height="%.2f" rx="%.2f" ry="%.2f" %s/>' % (
        x, y, w, h, r, r, attr_text(attrs))


def attr_text(attrs):
    out = []
    for k, v in attrs.items():
        out.append('%s="%s"' % (k.rstrip("_").replace("_", "-"), v))
    return " ".join(out)


def el(tag, **attrs):
    return "<%s %s/>" % (tag, attr_text(attrs))


class Doc:
    """One SVG picture: a body and the gradient/filter definitions it uses."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._n = 0

    def _id(self, kind):
        self._n += 1
        return "%s%d" % (kind, self._n)

    def _stops(self, stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = s[2] if len(s) > 2 else 1.0
            out.append('<stop offset="%.3f" stop-color="%s" stop-opacity="%.3f"/>' % (off, col, op))
        return "".join(out)

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, units="objectBoundingBox"):
        gid = self._id("lg")
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s" gradientUnits="%s">%s'
                         '</linearGradient>' % (gid, x1, y1, x2, y2, units, self._stops(stops)))
        return "url(#%s)" % gid

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, units="objectBoundingBox"):
        gid = self._id("rg")
        fx = cx if fx is None else fx
        fy = cy if fy is None else fy
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s" fx="%s" fy="%s" gradientUnits="%s">'
                         '%s</radialGradient>' % (gid, cx, cy, r, fx, fy, units, self._stops(stops)))
        return "url(#%s)" % gid

    def blur(self, std):
        fid = self._id("bl")
        self.defs.append('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
                         '<feGaussianBlur stdDeviation="%s"/></filter>' % (fid, std))
        return "url(#%s)" % fid

    def clip(self, inner):
        cid = self._id("cp")
        self.defs.append('<clipPath id="%s">%s</clipPath>' % (cid, inner))
        return "url(#%s)" % cid

    def add(self, *parts):
        self.body.extend(parts)

    def group(self, inner, **attrs):
        return "<g %s>%s</g>" % (attr_text(attrs), "".join(inner) if isinstance(inner, list) else inner)

    def text(self, x, y, s, size, fill="#ffffff", stroke="#3a1d5c", stroke_w=0.0, font=None, anchor="middle",
             weight="bold", extra="", embolden=0.0):
        """A text line; an outline is drawn as a separate copy underneath so it never eats the fill."""
        font = font or LATIN_FONT
        common = ('x="%.2f" y="%.2f" font-family="%s" font-weight="%s" font-size="%.2f" text-anchor="%s" %s'
                  % (x, y, font, weight, size, anchor, extra))
        out = ""
        if stroke_w > 0:
            out += ('<text %s fill="%s" stroke="%s" stroke-width="%.2f" stroke-linejoin="round">%s</text>'
                    % (common, stroke if fill != "none" else "none", stroke, stroke_w, escape(s)))
        if fill != "none" or stroke_w <= 0:
            grow = ""
            if embolden > 0 and not fill.startswith("url("):
                grow = ' stroke="%s" stroke-width="%.2f" stroke-linejoin="round"' % (fill, embolden)
            out += '<text %s fill="%s"%s>%s</text>' % (common, fill, grow, escape(s))
        return out

    def svg(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
                '<defs>%s</defs>%s</svg>' % (self.w, self.h, self.w, self.h, "".join(self.defs),
                                             "".join(self.body)))


def escape(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def rasterise(svg_text):
    """SVG text -> RGBA PIL image (fully transparent pixels carry black)."""
    png = subprocess.run(["rsvg-convert", "--format=png"], input=svg_text.encode("utf-8"),
                         stdout=subprocess.PIPE, check=True).stdout
    img = Image.open(io.BytesIO(png)).convert("RGBA")
    img.load()
    return clean_alpha(img)


def clean_alpha(img):
    r, g, b, a = img.split()
    zero = a.point(lambda v: 255 if v == 0 else 0)
    black = Image.new("L", img.size, 0)
    r.paste(black, mask=zero)
    g.paste(black, mask=zero)
    b.paste(black, mask=zero)
    return Image.merge("RGBA", (r, g, b, a))


def premultiply(img):
    """For pictures drawn with additive (one, one) blending: colour scaled by coverage."""
    r, g, b, a = img.split()
    from PIL import ImageChops
    r = ImageChops.multiply(r, a)
    g = ImageChops.multiply(g, a)
    b = ImageChops.multiply(b, a)
    return Image.merge("RGBA", (r, g, b, a))

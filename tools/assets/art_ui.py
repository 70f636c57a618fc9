"""Interface art: buttons, panels, stars, labels, dots and the heads-up plates."""

import math

from PIL import ImageFont

from svgkit import CJK_FONT, LATIN_FONT, Doc, darken, el, lighten, mix, poly_path, rounded_star_path, rrect

LATIN_FILE = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"
CJK_FILE = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
CJK_INDEX = 2  # the simplified-Chinese face in the collection

OUTLINE = "#3a1d5c"

# words on pictures, by language
WORDS = {
    "en": {
        "btn_start.png": "PLAY", "btn_play.png": "PLAY", "btn_continue.png": "NEXT", "btn_retry.png": "RETRY",
        "btn_quit.png": "QUIT", "btn_quit_game.png": "QUIT", "btn_resume.png": "RESUME",
        "btn_like.png": "RATE US", "btn_more.png": "MORE GAMES", "btn_sound_on.png": "SOUND ON",
        "btn_sound_off.png": "SOUND OFF", "btn_music_on.png": "MUSIC ON", "btn_music_off.png": "MUSIC OFF",
        "btn_watch.png": "WATCH", "label_win.png": "LEVEL CLEAR!", "label_bonus.png": "BONUS TIME!",
    },
    "cn": {
        "btn_start.png": "开始游戏", "btn_play.png": "开始", "btn_continue.png": "继续", "btn_retry.png": "重试",
        "btn_quit.png": "退出", "btn_quit_game.png": "退出", "btn_resume.png": "继续游戏",
        "btn_like.png": "给好评", "btn_more.png": "更多游戏", "btn_sound_on.png": "音效 开",
        "btn_sound_off.png": "音效 关", "btn_music_on.png": "音乐 开", "btn_music_off.png": "音乐 关",
        "btn_watch.png": "看视频", "label_win.png": "过关啦！", "label_bonus.png": "奖励时间！",
    },
}

_fonts = {}


def text_width(s, size, lang):
    key = (lang, size)
    if key not in _fonts:
        _fonts[key] = (ImageFont.truetype(CJK_FILE, size, index=CJK_INDEX) if lang == "cn"
                       else ImageFont.truetype(LATIN_FILE, size))
    return _fonts[key].getlength(s)


def fit_size(s, max_w, size, lang):
    while size > 12 and text_width(s, size, lang) > max_w:
        size -= 1
    return size


def font_of(lang):
    return CJK_FONT if lang == "cn" else LATIN_FONT


def baseline(cy, size, lang):
    """Baseline that centres capital letters (or CJK glyphs) on cy."""
    return cy + size * (0.35 if lang == "cn" else 0.36)


# --- icons (drawn white with a dark outline, centred on cx, cy, about s across) --------------------

def icon(name, cx, cy, s, fill="#ffffff"):
    o = dict(fill=fill, stroke=OUTLINE, stroke_width="%.1f" % (s * 0.07), stroke_linejoin="round")
    h = s / 2
    if name == "play":
        return el("path", d=poly_path([(cx - h * 0.6, cy - h * 0.8), (cx + h * 0.85, cy), (cx - h * 0.6, cy + h * 0.8)]),
                  **o)
    if name == "next":
        return el("path", d=poly_path([(cx - h * 0.8, cy - h * 0.3), (cx, cy - h * 0.3), (cx, cy - h * 0.8),
                                       (cx + h * 0.85, cy), (cx, cy + h * 0.8), (cx, cy + h * 0.3),
                                       (cx - h * 0.8, cy + h * 0.3)]), **o)
    if name == "retry":
        r = h * 0.62
        w = s * 0.2
        arc = "M%.1f,%.1f A%.1f,%.1f 0 1 1 %.1f,%.1f" % (cx + r * math.cos(math.radians(-60)),
                                                       cy + r * math.sin(math.radians(-60)), r, r,
                                                       cx + r * math.cos(math.radians(-120)),
                                                       cy + r * math.sin(math.radians(-120)))
        tip = (cx + r * math.cos(math.radians(-60)), cy + r * math.sin(math.radians(-60)))
        head = poly_path([(tip[0] - h * 0.05, tip[1] - h * 0.5), (tip[0] + h * 0.45, tip[1] + h * 0.1),
                          (tip[0] - h * 0.25, tip[1] + h * 0.3)])
        return (el("path", d=arc, fill="none", stroke=OUTLINE, stroke_width="%.1f" % (w + s * 0.14),
                   stroke_linecap="round") +
                el("path", d=head, **o) +
                el("path", d=arc, fill="none", stroke=fill, stroke_width="%.1f" % w, stroke_linecap="round"))
    if name == "door":
        return (rrect(cx - h * 0.55, cy - h * 0.85, h * 1.1, h * 1.7, h * 0.15, **o) +
                el("path", d=poly_path([(cx - h * 0.1, cy - h * 0.7), (cx + h * 0.45, cy - h * 0.85),
                                        (cx + h * 0.45, cy + h * 0.85), (cx - h * 0.1, cy + h * 0.7)]),
                   fill="#ffcf6e", stroke=OUTLINE, stroke_width="%.1f" % (s * 0.06), stroke_linejoin="round") +
                el("circle", cx="%.1f" % (cx + h * 0.05), cy="%.1f" % cy, r="%.1f" % (h * 0.1), fill=OUTLINE))
    if name == "list":
        out = ""
        for i in range(3):
            for j in range(3):
                out += rrect(cx - h * 0.85 + j * h * 0.6, cy - h * 0.85 + i * h * 0.6, h * 0.5, h * 0.5, h * 0.1, **o)
        return out
    if name == "heart":
        p = []
        for i in range(40):
            t = 2 * math.pi * i / 40
            x = 16 * math.sin(t) ** 3
            y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
            p.append((cx + x * h / 17, cy + y * h / 17 + h * 0.05))
        return el("path", d=poly_path(p), **o)
    if name == "games":
        out = ""
        cols = ["#ff5a7a", "#ffd21a", "#2ed152", "#2f8cff"]
        for k, (i, j) in enumerate(((0, 0), (0, 1), (1, 0), (1, 1))):
            out += rrect(cx - h * 0.85 + j * h * 0.9, cy - h * 0.85 + i * h * 0.9, h * 0.8, h * 0.8, h * 0.2,
                         fill=cols[k], stroke=OUTLINE, stroke_width="%.1f" % (s * 0.06))
        return out
    if name in ("sound", "sound_off"):
        body = poly_path([(cx - h * 0.85, cy - h * 0.3), (cx - h * 0.45, cy - h * 0.3), (cx + h * 0.05, cy - h * 0.8),
                          (cx + h * 0.05, cy + h * 0.8), (cx - h * 0.45, cy + h * 0.3), (cx - h * 0.85, cy + h * 0.3)])
        out = el("path", d=body, **o)
        if name == "sound":
            for r in (h * 0.45, h * 0.8):
                arc = "M%.1f,%.1f A%.1f,%.1f 0 0 1 %.1f,%.1f" % (cx + h * 0.1 + r * 0.6, cy - r * 0.8, r, r,
                                                               cx + h * 0.1 + r * 0.6, cy + r * 0.8)
                out += el("path", d=arc, fill="none", stroke=OUTLINE, stroke_width="%.1f" % (s * 0.2),
                          stroke_linecap="round")
                out += el("path", d=arc, fill="none", stroke=fill, stroke_width="%.1f" % (s * 0.09),
                          stroke_linecap="round")
        else:
            out += _cross_mark(cx + h * 0.55, cy, h * 0.35, s)
        return out
    if name in ("music", "music_off"):
        out = (el("path", d="M%.1f,%.1f L%.1f,%.1f L%.1f,%.1f L%.1f,%.1f Z" % (
            cx - h * 0.35, cy - h * 0.55, cx + h * 0.75, cy - h * 0.85, cx + h * 0.75, cy - h * 0.6,
            cx - h * 0.35, cy - h * 0.3), **o) +
            rrect(cx - h * 0.43, cy - h * 0.55, h * 0.16, h * 1.15, h * 0.05, **o) +
            rrect(cx + h * 0.6, cy - h * 0.85, h * 0.16, h * 1.1, h * 0.05, **o) +
            el("ellipse", cx="%.1f" % (cx - h * 0.6), cy="%.1f" % (cy + h * 0.6), rx="%.1f" % (h * 0.3),
               ry="%.1f" % (h * 0.24), **o) +
            el("ellipse", cx="%.1f" % (cx + h * 0.45), cy="%.1f" % (cy + h * 0.3), rx="%.1f" % (h * 0.3),
               ry="%.1f" % (h * 0.24), **o))
        if name == "music_off":
            out += _cross_mark(cx + h * 0.55, cy + h * 0.55, h * 0.3, s)
        return out
    if name == "video":
        return (rrect(cx - h * 0.9, cy - h * 0.55, h * 1.3, h * 1.1, h * 0.2, **o) +
                el("path", d=poly_path([(cx + h * 0.4, cy - h * 0.15), (cx + h * 0.9, cy - h * 0.5),
                                        (cx + h * 0.9, cy + h * 0.5), (cx + h * 0.4, cy + h * 0.15)]), **o) +
                el("path", d=poly_path([(cx - h * 0.45, cy - h * 0.3), (cx + h * 0.05, cy),
                                        (cx - h * 0.45, cy + h * 0.3)]), fill="#ff5a7a"))
    if name == "gear":
        p = []
        teeth = 8
        for i in range(teeth * 4):
            a = 2 * math.pi * i / (teeth * 4)
            r = h * (0.95 if (i % 4) in (1, 2) else 0.72)
            p.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        return (el("path", d=poly_path(p), **o) +
                el("circle", cx="%.1f" % cx, cy="%.1f" % cy, r="%.1f" % (h * 0.3), fill="#4a8cff", stroke=OUTLINE,
                   stroke_width="%.1f" % (s * 0.06)))
    if name == "close":
        return _cross_mark(cx, cy, h * 0.6, s * 1.6, fill)
    if name == "lock":
        return (el("path", d="M%.1f,%.1f L%.1f,%.1f A%.1f,%.1f 0 0 1 %.1f,%.1f L%.1f,%.1f" % (
            cx - h * 0.45, cy, cx - h * 0.45, cy - h * 0.35, h * 0.45, h * 0.45, cx + h * 0.45, cy - h * 0.35,
            cx + h * 0.45, cy), fill="none", stroke=OUTLINE, stroke_width="%.1f" % (s * 0.22)) +
            el("path", d="M%.1f,%.1f L%.1f,%.1f A%.1f,%.1f 0 0 1 %.1f,%.1f L%.1f,%.1f" % (
                cx - h * 0.45, cy, cx - h * 0.45, cy - h * 0.35, h * 0.45, h * 0.45, cx + h * 0.45, cy - h * 0.35,
                cx + h * 0.45, cy), fill="none", stroke="#d8dce6", stroke_width="%.1f" % (s * 0.1)) +
            rrect(cx - h * 0.75, cy - h * 0.1, h * 1.5, h * 1.0, h * 0.18, fill="#ffc629", stroke=OUTLINE,
                  stroke_width="%.1f" % (s * 0.06)) +
            el("circle", cx="%.1f" % cx, cy="%.1f" % (cy + h * 0.3), r="%.1f" % (h * 0.14), fill=OUTLINE))
    raise ValueError(name)


def _cross_mark(cx, cy, r, s, fill="#ff5a5a"):
    out = ""
    for w, col in ((s * 0.24, OUTLINE), (s * 0.12, fill)):
        out += el("path", d="M%.1f,%.1f L%.1f,%.1f M%.1f,%.1f L%.1f,%.1f" % (cx - r, cy - r, cx + r, cy + r, cx + r,
                                                                       cy - r, cx - r, cy + r),
                  stroke=col, stroke_width="%.1f" % w, stroke_linecap="round")
    return out


# --- buttons --------------------------------------------------------------------------------------

COLOURS = {"green": "#3fcf3a", "orange": "#ff9a1f", "red": "#ff4d5e", "blue": "#3a9bff", "purple": "#a05cff",
           "pink": "#ff5ca8", "grey": "#9aa3b5", "teal": "#1fc8b8"}

LIP = 9


def pill(d, w, h, colour, r=None):
    """Candy button body: a darker lip below, a glossy face on top, one outline round both."""
    r = (h - LIP) / 2 if r is None else r
    base = COLOURS.get(colour, colour)
    face = d.linear([(0, lighten(base, 0.45)), (0.5, base), (1, darken(base, 0.12))])
    d.add(rrect(2, LIP + 2, w - 4, h - LIP - 4, r, fill=darken(base, 0.45), stroke=OUTLINE, stroke_width="4"))
    d.add(rrect(2, 2, w - 4, h - LIP - 4, r, fill=face, stroke=OUTLINE, stroke_width="4"))
    clip = d.clip(rrect(6, 6, w - 12, h - LIP - 12, max(1, r - 4)))
    d.add('<g clip-path="%s">' % clip + rrect(6, 6, w - 12, (h - LIP) * 0.4, min(r, (h - LIP) * 0.2), fill="#ffffff",
                                              opacity="0.38") + "</g>")


def button_svg(name, lang, w, h, colour, icon_name, size):
    d = Doc(w, h)
    pill(d, w, h, colour)
    face_h = h - LIP - 4
    cy = 2 + face_h / 2
    text = WORDS[lang][name]
    isz = face_h * 0.56
    ix = 16 + isz / 2 + 6
    d.add(icon(icon_name, ix, cy, isz))
    left = ix + isz / 2 + 8
    avail = w - left - 22
    fs = fit_size(text, avail, size, lang)
    tw = text_width(text, fs, lang)
    tx = left + (avail - tw) / 2 + tw / 2
    by = baseline(cy, fs, lang)
    d.add(d.text(tx, by + fs * 0.06, text, fs, fill=OUTLINE, stroke=OUTLINE, stroke_w=fs * 0.16, font=font_of(lang),
                 extra='opacity="0.45"'))
    d.add(d.text(tx, by, text, fs, stroke=OUTLINE, stroke_w=fs * 0.16, font=font_of(lang),
                 embolden=fs * (0.035 if lang == "en" else 0.0)))
    return d.svg()


# frame -> (width, height, colour, icon, font size)
BUTTONS = {
    "btn_start.png": (460, 170, "green", "play", 76),
    "btn_play.png": (380, 140, "green", "play", 60),
    "btn_continue.png": (380, 140, "green", "next", 60),
    "btn_retry.png": (340, 130, "orange", "retry", 52),
    "btn_quit.png": (340, 130, "red", "list", 52),
    "btn_quit_game.png": (340, 124, "red", "door", 48),
    "btn_resume.png": (340, 124, "green", "play", 46),
    "btn_like.png": (440, 124, "pink", "heart", 48),
    "btn_more.png": (440, 124, "purple", "games", 46),
    "btn_sound_on.png": (440, 124, "blue", "sound", 46),
    "btn_sound_off.png": (440, 124, "grey", "sound_off", 46),
    "btn_music_on.png": (440, 124, "blue", "music", 46),
    "btn_music_off.png": (440, 124, "grey", "music_off", 46),
    "btn_watch.png": (400, 140, "teal", "video", 56),
}


def round_button_svg(size, colour, icon_name):
    d = Doc(size, size + LIP)
    base = COLOURS[colour]
    r = size / 2 - 2
    face = d.radial([(0, lighten(base, 0.5)), (0.7, base), (1, darken(base, 0.1))], 0.45, 0.35, 0.7)
    d.add(el("circle", cx=size / 2, cy=size / 2 + LIP, r=r, fill=darken(base, 0.45), stroke=OUTLINE,
             stroke_width="4"))
    d.add(el("circle", cx=size / 2, cy=size / 2, r=r, fill=face, stroke=OUTLINE, stroke_width="4"))
    d.add(el("ellipse", cx=size / 2, cy=size * 0.3, rx=r * 0.62, ry=r * 0.32, fill="#ffffff", opacity="0.35"))
    d.add(icon(icon_name, size / 2, size / 2, size * 0.55))
    return d.svg()


def level_button_svg(enabled):
    s = 190
    d = Doc(s, s)
    c = s / 2
    if enabled:
        rim = d.linear([(0, "#fff3a0"), (0.5, "#ffc629"), (1, "#d07a00")])
        face = d.radial([(0, "#b58cff"), (0.7, "#7a3dff"), (1, "#4a1fb8")], 0.45, 0.35, 0.7)
    else:
        rim = d.linear([(0, "#e6e9f0"), (1, "#8c93a3")])
        face = d.radial([(0, "#a9afbd"), (0.7, "#7c8394"), (1, "#5c6272")], 0.45, 0.35, 0.7)
    d.add(el("circle", cx=c, cy=c + 6, r=c - 6, fill="#1a0b33", opacity="0.35", filter=d.blur(4)))
    d.add(el("circle", cx=c, cy=c, r=c - 8, fill=rim, stroke=OUTLINE, stroke_width="4"))
    d.add(el("circle", cx=c, cy=c, r=c - 24, fill=face, stroke=OUTLINE, stroke_width="3"))
    d.add(el("ellipse", cx=c, cy=c - 36, rx=50, ry=24, fill="#ffffff", opacity="0.28"))
    if not enabled:
        d.add(icon("lock", c, c + 4, 80))
    return d.svg()


# --- stars ---------------------------------------------------------------------------------------

STARS = {1: (200, 190), 2: (66, 63), 3: (72, 69)}


def star_svg(set_no, dark):
    w, h = STARS[set_no]
    d = Doc(w, h)
    cx, cy = w / 2, h * 0.54
    r = min(w, h / 0.95) * 0.5 - 2
    path = rounded_star_path(cx, cy, r, r * 0.5, 5, -90, 0.18)
    sw = max(2.5, r * 0.07)
    if dark:
        fill = d.linear([(0, "#4a3a7a"), (1, "#2a1f55")])
        d.add(el("path", d=path, fill=fill, stroke="#1a0f3a", stroke_width="%.1f" % sw, stroke_linejoin="round"))
        d.add(el("path", d=rounded_star_path(cx, cy, r - sw * 0.9, (r - sw * 0.9) * 0.5, 5, -90, 0.18), fill="none",
                 stroke="#9c8ae0", stroke_width="%.1f" % max(1.2, sw * 0.35), stroke_linejoin="round", opacity="0.8"))
        d.add(el("path", d=rounded_star_path(cx, cy + r * 0.05, r * 0.7, r * 0.35, 5, -90, 0.18), fill="#1f1645",
                 opacity="0.6"))
    else:
        fill = d.linear([(0, "#fff7b0"), (0.45, "#ffd21a"), (1, "#ff9a00")])
        d.add(el("path", d=path, fill=fill, stroke="#8a4a00", stroke_width="%.1f" % sw, stroke_linejoin="round"))
        d.add(el("path", d=rounded_star_path(cx - r * 0.06, cy - r * 0.1, r * 0.55, r * 0.27, 5, -90, 0.2),
                 fill="#ffffff", opacity="0.35"))
        from art_pieces import sparkle
        d.add(sparkle(cx - r * 0.3, cy - r * 0.3, r * 0.16))
    return d.svg()


# --- labels, panels, small pieces ---------------------------------------------------------------

def label_svg(name, lang):
    w, h = 860, 240
    d = Doc(w, h)
    text = WORDS[lang][name]
    fs = fit_size(text, w - 80, 150 if lang == "en" else 160, lang)
    y = baseline(h / 2, fs, lang)
    fill = d.linear([(0, "#fffbd0"), (0.45, "#ffd21a"), (1, "#ff7a00")])
    f = font_of(lang)
    d.add(d.text(w / 2 + 4, y + 10, text, fs, fill="#1a0b33", stroke="#1a0b33", stroke_w=fs * 0.3, font=f,
                 extra='opacity="0.4"'))
    d.add(d.text(w / 2, y, text, fs, fill=fill, stroke=OUTLINE, stroke_w=fs * 0.26, font=f))
    d.add(d.text(w / 2, y, text, fs, fill="none", stroke="#ffffff", stroke_w=fs * 0.05, font=f,
                 extra='opacity="0.7"'))
    return d.svg()


PANEL_FRAME = "#4a2380"


def panel(d, x, y, w, h, r, header_y=None, header_w=None):
    outer = d.linear([(0, "#ffd36e"), (0.5, "#ffb13b"), (1, "#f08a1c")])
    inner = d.linear([(0, "#9d7bf0"), (0.6, "#7d58dc"), (1, "#6a45c8")])
    d.add(rrect(x + 2, y + 6, w - 4, h - 6, r, fill="#1a0b33", opacity="0.3"))
    d.add(rrect(x + 2, y + 2, w - 4, h - 6, r, fill=outer, stroke=PANEL_FRAME, stroke_width="3"))
    d.add(rrect(x + 11, y + 11, w - 22, h - 24, r - 8, fill=inner, stroke=PANEL_FRAME, stroke_width="2"))
    clip = d.clip(rrect(x + 12, y + 12, w - 24, h - 26, r - 9))
    dots = []
    for row in range(int(h / 26) + 1):
        for col in range(int(w / 26) + 1):
            cx = x + 6 + col * 26 + (13 if row % 2 else 0)
            dots.append(el("circle", cx="%.1f" % cx, cy="%.1f" % (y + 8 + row * 26), r="4.5"))
    d.add('<g clip-path="%s" fill="#b9a0ff" opacity="0.35">%s</g>' % (clip, "".join(dots)))
    glow = d.radial([(0, "#d8c8ff", 0.55), (1, "#d8c8ff", 0.0)], 0.5, 0.35, 0.6)
    d.add(rrect(x + 12, y + 12, w - 24, h - 26, r - 9, fill=glow))
    d.add(rrect(x + 16, y + 14, w - 32, 14, 7, fill="#ffffff", opacity="0.5"))
    if header_y is not None:
        hw = header_w or w * 0.72
        hh = 52
        hx = x + (w - hw) / 2
        band = d.linear([(0, "#ff9ad1"), (0.5, "#ff5ca8"), (1, "#d8307e")])
        # ribbon tails
        for sgn in (-1, 1):
            ex = hx - 18 if sgn < 0 else hx + hw + 18
            bx = hx + 10 if sgn < 0 else hx + hw - 10
            d.add(el("path", d=poly_path([(bx, header_y - hh / 2 + 8), (ex, header_y - hh / 2 + 8),
                                           (ex + sgn * -10, header_y + 4), (ex, header_y + hh / 2 + 8),
                                           (bx, header_y + hh / 2 + 8)]), fill="#b8246a", stroke=PANEL_FRAME,
                     stroke_width="2.5", stroke_linejoin="round"))
        d.add(rrect(hx, header_y - hh / 2, hw, hh, 14, fill=band, stroke=PANEL_FRAME, stroke_width="2.5"))
        d.add(rrect(hx + 8, header_y - hh / 2 + 5, hw - 16, 12, 6, fill="#ffffff", opacity="0.45"))


def panel_large_svg():
    d = Doc(469, 710)
    panel(d, 0, 0, 469, 710, 36, header_y=58)
    return d.svg()


def panel_small_svg():
    d = Doc(469, 600)
    panel(d, 0, 0, 469, 600, 36, header_y=56)
    return d.svg()


def panel_banner_svg():
    d = Doc(540, 279)
    panel(d, 0, 0, 540, 279, 30, header_y=50, header_w=300)
    return d.svg()


def content_options_svg():
    d = Doc(400, 200)
    fill = d.linear([(0, "#4a2aa0"), (1, "#5d3bbd")])
    d.add(rrect(2, 2, 396, 196, 22, fill=fill, stroke="#3a1d80", stroke_width="2.5"))
    d.add(rrect(6, 5, 388, 10, 5, fill="#2a1260", opacity="0.45"))
    d.add(rrect(8, 186, 384, 6, 3, fill="#ffffff", opacity="0.18"))
    return d.svg()


def hud_plate_svg(w, h):
    d = Doc(w, h)
    fill = d.linear([(0, "#5a2fb0", 0.92), (1, "#3a1d80", 0.92)])
    path = "M2,0 L%d,0 L%d,%d Q%d,%d %d,%d L%d,%d Q2,%d 2,%d Z" % (w - 2, w - 2, h - 26, w - 2, h - 2, w - 26,
                                                              h - 2, 26, h - 2, h - 2, h - 26)
    d.add(el("path", d=path, fill=fill, stroke="#ffcf6e", stroke_width="3"))
    inner = "M10,0 L%d,0 L%d,%d Q%d,%d %d,%d L%d,%d Q10,%d 10,%d Z" % (w - 10, w - 10, h - 30, w - 10, h - 10,
                                                                  w - 30, h - 10, 30, h - 10, h - 10, h - 30)
    d.add(el("path", d=inner, fill="none", stroke="#ffffff", stroke_width="1.5", opacity="0.35"))
    return d.svg()


def heart_svg():
    d = Doc(160, 150)
    p = []
    for i in range(60):
        t = 2 * math.pi * i / 60
        x = 16 * math.sin(t) ** 3
        y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
        p.append((80 + x * 4.3, 72 + y * 4.3))
    crack = [(80, 26), (70, 52), (88, 72), (72, 96), (84, 118), (80, 140)]
    fill = d.radial([(0, "#ff9ab0"), (0.6, "#ff3355"), (1, "#b3002b")], 0.4, 0.35, 0.75)
    left = d.clip(el("path", d=poly_path([(0, 0)] + crack + [(0, 150)])))
    right = d.clip(el("path", d=poly_path([(160, 0)] + crack + [(160, 150)])))
    heart = el("path", d=poly_path(p), fill=fill, stroke="#6b0019", stroke_width="4", stroke_linejoin="round")
    d.add('<g transform="translate(-5,3) rotate(-6 60 80)"><g clip-path="%s">%s</g></g>' % (left, heart))
    d.add('<g transform="translate(5,3) rotate(6 100 80)"><g clip-path="%s">%s</g></g>' % (right, heart))
    d.add(el("ellipse", cx=52, cy=46, rx=16, ry=10, fill="#ffffff", opacity="0.5", transform="rotate(-30 52 46)"))
    return d.svg()


def correct_svg():
    d = Doc(64, 64)
    fill = d.radial([(0, "#b6ff7a"), (0.7, "#3fcf3a"), (1, "#1c9a2a")], 0.4, 0.35, 0.7)
    d.add(el("circle", cx=32, cy=32, r=29, fill=fill, stroke="#0d5a18", stroke_width="3.5"))
    for w, col in ((13, "#0d5a18"), (7, "#ffffff")):
        d.add(el("path", d="M18,33 L28,43 L47,22", fill="none", stroke=col, stroke_width=w, stroke_linecap="round",
                 stroke_linejoin="round"))
    return d.svg()


def dot_svg(kind):
    if kind == "head":
        d = Doc(48, 48)
        g = d.radial([(0, "#ffffff"), (0.35, "#fff6c8"), (0.7, "#ffd21a", 0.5), (1, "#ffd21a", 0.0)])
        d.add(el("circle", cx=24, cy=24, r=24, fill=g))
        return d.svg()
    d = Doc(36, 36)
    base = "#3fcf3a" if kind == "green" else "#b8b0d0"
    fill = d.radial([(0, lighten(base, 0.6)), (0.7, base), (1, darken(base, 0.2))], 0.4, 0.35, 0.7)
    d.add(el("circle", cx=18, cy=18, r=15, fill=fill, stroke=OUTLINE, stroke_width="3"))
    d.add(el("ellipse", cx=15, cy=12, rx=6, ry=3.5, fill="#ffffff", opacity="0.6"))
    return d.svg()

#!/usr/bin/env python3
"""Writes the small pictures, atlas, particle file and click sound of the engine demo scene
into Resources/demo/. Standard library only; the output is committed, so this only needs to run
again when the demo's looks change."""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Resources", "demo")


def write_png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(bytes(max(0, min(255, int(round(c)))) for c in pixel(x, y)))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def coverage(distance):
    """Anti-aliased edge: 1 inside (distance < 0), 0 outside."""
    return max(0.0, min(1.0, 0.5 - distance))


CELL = 96
GEMS = [  # name, colour, shape
    ("gem_red.png", (230, 60, 60), "circle"),
    ("gem_blue.png", (60, 120, 240), "diamond"),
    ("gem_green.png", (60, 200, 90), "square"),
    ("gem_yellow.png", (245, 210, 50), "hexagon"),
]


def gem_distance(shape, dx, dy, r):
    if shape == "circle":
        return math.hypot(dx, dy) - r
    if shape == "diamond":
        return (abs(dx) + abs(dy) - r * 1.2) / math.sqrt(2)
    if shape == "square":
        q = max(abs(dx), abs(dy)) - r * 0.8
        return q
    angle = math.atan2(dy, dx)
    sector = math.pi / 3
    a = (angle % sector) - sector / 2
    return math.hypot(dx, dy) * math.cos(a) - r * 0.9


def atlas_pixel(x, y):
    index = x // CELL
    name, colour, shape = GEMS[index]
    cx = index * CELL + CELL / 2 - 0.5
    cy = CELL / 2 - 0.5
    dx, dy = x - cx, y - cy
    d = gem_distance(shape, dx, dy, CELL * 0.4)
    a = coverage(d)
    shade = 1.0 + 0.35 * max(0.0, 1 - math.hypot(dx + 14, dy + 14) / 30)  # highlight at top-left
    rim = 0.7 if d > -4 else 1.0
    return [c * shade * rim for c in colour] + [255 * a]


def spark_pixel(x, y):
    d = math.hypot(x - 15.5, y - 15.5) / 16
    return (255, 255, 255, 255 * max(0.0, 1 - d) ** 2)


def button_pixel(pressed):
    w, h, r = 300, 110, 40

    def pixel(x, y):
        qx = max(abs(x - (w - 1) / 2) - (w / 2 - r), 0)
        qy = max(abs(y - (h - 1) / 2) - (h / 2 - r), 0)
        d = math.hypot(qx, qy) - r + 1
        top = (250, 150, 40) if not pressed else (200, 100, 20)
        t = y / h
        colour = [c * (1.1 - 0.3 * t) for c in top]
        if d > -6:
            colour = [c * 0.6 for c in colour]
        return colour + [255 * coverage(d)]

    return pixel


def plist(body):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n' + body + "</plist>\n")


def write_atlas():
    write_png(os.path.join(OUT, "demo_atlas.png"), CELL * len(GEMS), CELL, atlas_pixel)
    frames = ""
    for i, (name, _, _) in enumerate(GEMS):
        frames += (f"      <key>{name}</key>\n      <dict>\n"
                   f"        <key>x</key><integer>{i * CELL}</integer>\n"
                   f"        <key>y</key><integer>0</integer>\n"
                   f"        <key>w</key><integer>{CELL}</integer>\n"
                   f"        <key>h</key><integer>{CELL}</integer>\n      </dict>\n")
    body = ("  <dict>\n    <key>texture</key><string>demo_atlas.png</string>\n"
            "    <key>frames</key>\n    <dict>\n" + frames + "    </dict>\n  </dict>\n")
    with open(os.path.join(OUT, "demo_atlas.plist"), "w") as f:
        f.write(plist(body))


def write_particle():
    write_png(os.path.join(OUT, "spark.png"), 32, 32, spark_pixel)
    keys = [
        ("textureFileName", "string", "spark.png"), ("maxParticles", "integer", 120),
        ("duration", "real", -1), ("emitterType", "integer", 0),
        ("particleLifespan", "real", 1.2), ("particleLifespanVariance", "real", 0.4),
        ("angle", "real", 90), ("angleVariance", "real", 40),
        ("speed", "real", 260), ("speedVariance", "real", 80),
        ("sourcePositionVariancex", "real", 20), ("sourcePositionVariancey", "real", 4),
        ("gravityx", "real", 0), ("gravityy", "real", -300),
        ("startParticleSize", "real", 36), ("startParticleSizeVariance", "real", 10),
        ("finishParticleSize", "real", 8), ("finishParticleSizeVariance", "real", 4),
        ("startColorRed", "real", 1.0), ("startColorGreen", "real", 0.8),
        ("startColorBlue", "real", 0.3), ("startColorAlpha", "real", 1.0),
        ("startColorVarianceRed", "real", 0.0), ("startColorVarianceGreen", "real", 0.2),
        ("startColorVarianceBlue", "real", 0.2), ("startColorVarianceAlpha", "real", 0.0),
        ("finishColorRed", "real", 1.0), ("finishColorGreen", "real", 0.3),
        ("finishColorBlue", "real", 0.1), ("finishColorAlpha", "real", 0.0),
        ("blendFuncSource", "integer", 770), ("blendFuncDestination", "integer", 1),
    ]
    body = "  <dict>\n" + "".join(
        f"    <key>{k}</key><{t}>{v}</{t}>\n" for k, t, v in keys) + "  </dict>\n"
    with open(os.path.join(OUT, "sparkle.plist"), "w") as f:
        f.write(plist(body))


def write_click():
    rate, frames = 44100, 2205  # 50 ms
    data = bytearray()
    for i in range(frames):
        t = i / rate
        v = int(12000 * math.sin(2 * math.pi * 880 * t) * math.exp(-t * 60))
        data += struct.pack("<hh", v, v)
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVEfmt " + struct.pack(
        "<IHHIIHH", 16, 1, 2, rate, rate * 4, 4, 16) + b"data" + struct.pack("<I", len(data))
    with open(os.path.join(OUT, "click.wav"), "wb") as f:
        f.write(header + data)


def main():
    os.makedirs(OUT, exist_ok=True)
    write_atlas()
    write_particle()
    write_png(os.path.join(OUT, "button.png"), 300, 110, button_pixel(False))
    write_png(os.path.join(OUT, "button_pressed.png"), 300, 110, button_pixel(True))
    write_click()


if __name__ == "__main__":
    main()

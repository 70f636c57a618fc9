#!/usr/bin/env python3
"""Makes a small copy of a game screenshot for the docs: the same picture with 256 colours.

    python3 tools/png-palette.py IN.png OUT.png

Reads an 8-bit RGB or RGBA PNG as the game writes it and stores it as an indexed PNG with a fixed
palette (6 levels of red, 7 of green, 6 of blue), which is a fraction of the size and good enough
to review a screen by eye. Standard library only.
"""
import struct
import sys
import zlib

LEVELS = (6, 7, 6)


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is not a PNG")
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(f"{path}: only 8-bit RGB or RGBA without interlacing is read")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + ((left + up) >> 1)) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(line)
        previous = line
    return width, height, channels, rows


def write_indexed(path, width, height, channels, rows):
    r_levels, g_levels, b_levels = LEVELS
    palette = bytearray()
    for r in range(r_levels):
        for g in range(g_levels):
            for b in range(b_levels):
                palette += bytes((r * 255 // (r_levels - 1), g * 255 // (g_levels - 1), b * 255 // (b_levels - 1)))
    scale = [[(v * (n - 1) + 127) // 255 for v in range(256)] for n in LEVELS]
    raw = bytearray()
    for line in rows:
        raw.append(0)
        for x in range(width):
            i = x * channels
            raw.append((scale[0][line[i]] * g_levels + scale[1][line[i + 1]]) * b_levels + scale[2][line[i + 2]])

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0)))
        f.write(chunk(b"PLTE", bytes(palette)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        f.write(chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    try:
        write_indexed(sys.argv[2], *read_png(sys.argv[1]))
    except (OSError, ValueError, zlib.error) as e:
        print(f"png-palette: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Draws the agent's icon, agent.ico: a teal tray box with a white letter "D"
and a yellow signal dot.

The icon holds, in this order:
- 16x16 and 32x32 images in the 16 standard colours, drawn pixel by pixel;
- 16x16, 20x20, 24x24, 32x32, 48x48 and 256x256 images in 32 bits with
  alpha, each stored as PNG (which Windows reads in icons of any size since
  Vista), a fifth of the bytes of a bitmap. These are drawn from shapes with
  smoothed edges; the box has a dark outline and, outside it, a light rim, so
  that it stands out on a light and on a dark taskbar alike.

Run: python3 make_agent_icon.py OUTPUT; the result is committed as
src/program/agent.ico, so the build does not draw it.
"""
import math
import struct
import sys
import zlib

# The 16 standard colours (R, G, B), by palette index.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
    (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
    (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
CLEAR, BLACK, NAVY, TEAL, AQUA, YELLOW, OLIVE, WHITE = None, 0, 4, 6, 14, 11, 3, 15

# The letter on a 5 x 7 grid.
LETTER_D = ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."]

# The images: (size, bits per pixel); 4 bits are the 16-colour images.
PALETTE_SIZES = [16, 32]
ALPHA_SIZES = [16, 20, 24, 32, 48, 256]
PNG_SIZES = set(ALPHA_SIZES)


# ---------------------------------------------------------------- 16 colours

def draw(size):
    """Palette indices per pixel, top row first; CLEAR is transparent."""
    u = size // 16  # pixels per unit of the 16 x 16 design
    grid = [[CLEAR] * size for _ in range(size)]

    def fill(x0, y0, x1, y1, colour):  # units, inclusive
        for y in range(y0 * u, (y1 + 1) * u):
            for x in range(x0 * u, (x1 + 1) * u):
                grid[y][x] = colour

    fill(1, 2, 14, 14, NAVY)     # the box's outline
    fill(2, 3, 13, 13, TEAL)     # its face
    fill(2, 3, 13, 3, AQUA)      # lit top edge
    fill(2, 3, 2, 13, AQUA)      # lit left edge
    for dx, colour in ((1, BLACK), (0, WHITE)):  # the shadow, then the letter over it
        for row, text in enumerate(LETTER_D):
            for col, mark in enumerate(text):
                if mark == "#":
                    fill(5 + col + dx, 5 + row + dx, 5 + col + dx, 5 + row + dx, colour)
    fill(12, 0, 14, 2, OLIVE)    # the signal dot's rim
    fill(12, 0, 13, 1, YELLOW)
    # Round the box's corners.
    for x, y in ((1, 2), (14, 14), (1, 14)):
        fill(x, y, x, y, CLEAR)
    return grid


def row_bytes(bits):
    """A bitmap row padded to a multiple of 32 bits."""
    return (bits + 31) // 32 * 4


def and_mask(transparent_rows, size):
    """The 1-bit mask, bottom row first: set where the pixel is transparent."""
    out = b""
    for row in reversed(transparent_rows):
        mask = bytearray(row_bytes(size))
        for x, clear in enumerate(row):
            if clear:
                mask[x // 8] |= 0x80 >> (x % 8)
        out += bytes(mask)
    return out


def palette_bitmap(size):
    """BITMAPINFOHEADER, colour table, 4-bit colour rows and 1-bit mask rows, bottom row first."""
    pixels = draw(size)
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 4, 0, 0, 0, 0, 16, 0)
    colour_rows = b""
    for row in reversed(pixels):
        nibbles = [0 if p is CLEAR else p for p in row]
        line = bytes((nibbles[i] << 4) | nibbles[i + 1] for i in range(0, size, 2))
        colour_rows += line.ljust(row_bytes(4 * size), b"\0")
    mask = and_mask([[p is CLEAR for p in row] for row in pixels], size)
    return header + colours + colour_rows + mask


# ---------------------------------------------------------------- 32 bits with alpha

def rounded_rect(x0, y0, x1, y1, radii):
    """Inside test of a rectangle whose corners (top left, top right, bottom
    right, bottom left) are rounded with the radii given."""
    tl, tr, br, bl = radii

    def inside(x, y):
        if not (x0 <= x < x1 and y0 <= y < y1):
            return False
        for r, cx, cy, left, top in ((tl, x0 + tl, y0 + tl, True, True), (tr, x1 - tr, y0 + tr, False, True),
                                     (br, x1 - br, y1 - br, False, False), (bl, x0 + bl, y1 - bl, True, False)):
            if r > 0 and (x < cx if left else x > cx) and (y < cy if top else y > cy):
                return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
        return True
    return inside, (x0, y0, x1, y1)


def circle(cx, cy, r):
    return (lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r), (cx - r, cy - r, cx + r, cy + r)


def ring(outer, inner):
    """Inside `outer` and not inside `inner`."""
    return (lambda x, y: outer[0](x, y) and not inner[0](x, y)), outer[1]


def union(*shapes):
    boxes = [s[1] for s in shapes]
    box = (min(b[0] for b in boxes), min(b[1] for b in boxes), max(b[2] for b in boxes), max(b[3] for b in boxes))
    return (lambda x, y: any(s[0](x, y) for s in shapes)), box


def snap(value):
    """Pixel edges on whole pixels keep the small images sharp."""
    return math.floor(value + 0.5)


def layers(size):
    """The drawing, bottom layer first: (shape, colour function of (x, y), opacity)."""
    u = size / 16.0
    outline = max(1, snap(size / 22.0))
    rim = max(1, snap(size / 40.0))
    radius = max(1.5, size * 0.1)

    left, top, right, bottom = snap(1 * u), snap(2 * u), snap(15 * u), snap(15 * u)
    box = rounded_rect(left, top, right, bottom, (radius,) * 4)
    face = rounded_rect(left + outline, top + outline, right - outline, bottom - outline,
                        (max(0.0, radius - outline),) * 4)
    halo_box = rounded_rect(left - rim, top - rim, right + rim, bottom + rim, (radius + rim,) * 4)

    dot_r = 1.9 * u
    dot_cx, dot_cy = 15 * u - dot_r, dot_r + 0.05 * u
    dot = circle(dot_cx, dot_cy, dot_r)
    dot_rim = max(1.0, size / 24.0)
    dot_core = circle(dot_cx, dot_cy, dot_r - dot_rim)
    halo_dot = circle(dot_cx, dot_cy, dot_r + rim)

    # The letter: a rectangle with its right corners rounded, less its counter.
    stroke = max(1, snap(size / 14.0))
    lx0, ly0, lx1, ly1 = snap(4.75 * u), snap(5 * u), snap(10.5 * u), snap(12 * u)
    bowl = (lx1 - lx0) * 0.55
    letter = ring(rounded_rect(lx0, ly0, lx1, ly1, (0, bowl, bowl, 0)),
                  rounded_rect(lx0 + stroke, ly0 + stroke, lx1 - stroke, ly1 - stroke,
                               (0, max(0.0, bowl - stroke), max(0.0, bowl - stroke), 0)))
    shadow_offset = max(1, snap(size / 24.0))
    shadow = ((lambda x, y: letter[0](x - shadow_offset, y - shadow_offset)),
              (lx0, ly0, lx1 + shadow_offset, ly1 + shadow_offset))

    def face_colour(x, y):
        # Lit from the top left: aqua at the lit corner, deep teal at the far one.
        t = max(0.0, min(1.0, ((x - left) + (y - top)) / float((right - left) + (bottom - top))))
        return (0, int(176 - 72 * t), int(180 - 60 * t))

    def dot_colour(x, y):
        t = max(0.0, min(1.0, math.hypot(x - (dot_cx - dot_r / 3), y - (dot_cy - dot_r / 3)) / dot_r))
        return (255, int(255 - 40 * t), int(120 - 120 * t))

    flat = lambda colour: (lambda x, y: colour)
    return [
        (union(halo_box, halo_dot), flat((250, 250, 250)), 0.9),  # the light rim, seen on a dark taskbar
        (box, flat((8, 24, 88)), 1.0),                            # the dark outline, seen on a light one
        (face, face_colour, 1.0),
        (shadow, flat((0, 24, 40)), 0.75),
        (letter, flat((255, 255, 255)), 1.0),
        (dot, flat((96, 80, 0)), 1.0),
        (dot_core, dot_colour, 1.0),
    ]


def draw_rgba(size):
    """(r, g, b, a) per pixel, top row first: each layer's coverage of a pixel
    from a grid of samples, laid over the layers below it."""
    samples = 4 if size <= 64 else 3
    offsets = [(i + 0.5) / samples for i in range(samples)]
    pixels = [[(0.0, 0.0, 0.0, 0.0)] * size for _ in range(size)]  # premultiplied
    for (inside, box), colour, opacity in layers(size):
        x_range = range(max(0, int(box[0]) - 1), min(size, int(math.ceil(box[2])) + 1))
        for y in range(max(0, int(box[1]) - 1), min(size, int(math.ceil(box[3])) + 1)):
            row = pixels[y]
            for x in x_range:
                hits = sum(1 for sy in offsets for sx in offsets if inside(x + sx, y + sy))
                if not hits:
                    continue
                a = opacity * hits / (samples * samples)
                r, g, b = colour(x + 0.5, y + 0.5)
                pr, pg, pb, pa = row[x]
                row[x] = (r * a + pr * (1 - a), g * a + pg * (1 - a), b * a + pb * (1 - a), a + pa * (1 - a))
    out = []
    for row in pixels:
        line = []
        for pr, pg, pb, pa in row:
            alpha = int(round(pa * 255))
            if alpha == 0:
                line.append((0, 0, 0, 0))
            else:
                line.append(tuple(min(255, int(round(c / pa))) for c in (pr, pg, pb)) + (alpha,))
        out.append(line)
    return out


def alpha_bitmap(size):
    """BITMAPINFOHEADER, 32-bit BGRA rows and 1-bit mask rows, bottom row first."""
    pixels = draw_rgba(size)
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, 0, 0, 0, 0, 0)
    colour_rows = b"".join(struct.pack("<BBBB", b, g, r, a) for row in reversed(pixels) for r, g, b, a in row)
    mask = and_mask([[p[3] == 0 for p in row] for row in pixels], size)
    return header + colour_rows + mask


def png(size):
    """The image as a PNG file, 8-bit RGBA, each row with the filter that packs it best."""
    pixels = draw_rgba(size)
    raw = [bytes(v for p in row for v in p) for row in pixels]
    previous = bytes(4 * size)
    filtered = b""
    for line in raw:
        candidates = [bytes([f]) + png_filter(f, line, previous) for f in range(5)]
        filtered += min(candidates, key=lambda c: sum(v if v < 128 else 256 - v for v in c[1:]))
        previous = line

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(filtered, 9))
            + chunk(b"IEND", b""))


def png_filter(kind, line, previous):
    out = bytearray(len(line))
    for i, value in enumerate(line):
        a = line[i - 4] if i >= 4 else 0
        b = previous[i]
        c = previous[i - 4] if i >= 4 else 0
        if kind == 0:
            predictor = 0
        elif kind == 1:
            predictor = a
        elif kind == 2:
            predictor = b
        elif kind == 3:
            predictor = (a + b) // 2
        else:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            predictor = a if pa <= pb and pa <= pc else b if pb <= pc else c
        out[i] = (value - predictor) & 0xFF
    return bytes(out)


# ---------------------------------------------------------------- the file

def images():
    """(size, colour count, bits per pixel, data) per image, in the icon's order."""
    out = [(size, 16, 4, palette_bitmap(size)) for size in PALETTE_SIZES]
    for size in ALPHA_SIZES:
        out.append((size, 0, 32, png(size) if size in PNG_SIZES else alpha_bitmap(size)))
    return out


def icon():
    entries = images()
    out = struct.pack("<HHH", 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    for size, colours, bits, data in entries:
        # A width or height of 256 is written as 0.
        out += struct.pack("<BBBBHHII", size % 256, size % 256, colours, 0, 1, bits, len(data), offset)
        offset += len(data)
    return out + b"".join(data for _, _, _, data in entries)


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as target:
        target.write(icon())

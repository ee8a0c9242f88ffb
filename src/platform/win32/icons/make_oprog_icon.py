#!/usr/bin/env python3
"""Draws the About window's own icon, oprog.ico: a blue disc with a white
letter "i", as 16x16 and 32x32 images in 16 colours and in 256 colours (of
which each 256-colour image stores only the colours it uses).

Run: python3 make_oprog_icon.py [output path]; the result is committed, so
the build does not need Python.
"""
import math
import struct
import sys

# The 16 colours of the standard Windows palette (RGB).
VGA16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
    (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
    (255, 0, 255), (0, 255, 255), (255, 255, 255),
]


def shape(size):
    """Per pixel, top row first: None (transparent) or (r, g, b)."""
    centre = (size - 1) / 2.0
    radius = size / 2.0 - 0.5
    unit = size / 32.0
    pixels = []
    for y in range(size):
        row = []
        for x in range(size):
            dx, dy = x - centre, y - centre
            distance = math.hypot(dx, dy)
            if distance > radius:
                row.append(None)
                continue
            # The letter: a dot and a stem, centred.
            in_dot = math.hypot(dx, y - 8.5 * unit) <= 2.6 * unit
            in_stem = abs(dx) <= 2.0 * unit and 12.5 * unit <= y <= 25.5 * unit
            if in_dot or in_stem:
                row.append(WHITE)
            elif distance > radius - 1.2 * max(unit, 1):
                row.append((0, 0, 96))  # outline
            else:
                # Lit from the top left.
                light = max(0.0, min(1.0, 1.0 - math.hypot(dx + radius / 2, dy + radius / 2) / (1.4 * radius)))
                row.append((int(20 + 60 * light), int(60 + 110 * light), int(170 + 85 * light)))
        pixels.append(row)
    return pixels


def nearest(palette, colour, candidates=None):
    candidates = range(len(palette)) if candidates is None else candidates
    return min(candidates, key=lambda i: sum((a - b) ** 2 for a, b in zip(palette[i], colour)))


# In 16 colours the disc keeps to navy and blue, the letter is white.
BLUES16 = [4, 12]
WHITE = (255, 255, 255)


def palette256():
    """The 16 standard colours, then a 6x6x6 colour cube, then greys."""
    colours = list(VGA16)
    for r in range(6):
        for g in range(6):
            for b in range(6):
                colours.append((r * 51, g * 51, b * 51))
    while len(colours) < 256:
        level = (len(colours) - 232) * 10 + 8
        colours.append((level, level, level))
    return colours[:256]


def row_bytes(bits):
    """Pads a row of bits to a multiple of 32 bits."""
    return ((bits + 31) // 32) * 4


def image(size, depth):
    palette = VGA16 if depth == 4 else palette256()
    pixels = shape(size)
    candidates = BLUES16 if depth == 4 else None
    rows = [[0 if p is None else 15 if p == WHITE else nearest(palette, p, candidates) for p in row]
            for row in reversed(pixels)]  # bottom row first
    if depth == 8:
        # Of the 256 colours only those the image uses are stored (biClrUsed),
        # in the palette's order: the same picture in a quarter of the bytes.
        used = sorted({i for row in rows for i in row})
        rows = [[used.index(i) for i in row] for row in rows]
        palette = [palette[i] for i in used]
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, depth, 0, 0, 0, 0, len(palette), 0)
    colour_table = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)
    xor = bytearray()
    and_mask = bytearray()
    for row, indices in zip(reversed(pixels), rows):
        line = bytearray()
        if depth == 4:
            for i in range(0, size, 2):
                line.append((indices[i] << 4) | indices[i + 1])
        else:
            line.extend(indices)
        line.extend(b"\0" * (row_bytes(size * depth) - len(line)))
        xor.extend(line)
        mask = bytearray(row_bytes(size))
        for x, p in enumerate(row):
            if p is None:
                mask[x // 8] |= 0x80 >> (x % 8)
        and_mask.extend(mask)
    return header + colour_table + bytes(xor) + bytes(and_mask)


def icon(images):
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b""
    data = b""
    for size, depth in images:
        bitmap = image(size, depth)
        # The colour count of the entry: 16, or 0 for 256 colours.
        entries += struct.pack("<BBBBHHII", size, size, 16 if depth == 4 else 0, 0, 1, depth, len(bitmap),
                               offset + len(data))
        data += bitmap
    return directory + entries + data


if __name__ == "__main__":
    target = sys.argv[1] if len(sys.argv) > 1 else "oprog.ico"
    with open(target, "wb") as out:
        out.write(icon([(16, 4), (32, 4), (16, 8), (32, 8)]))

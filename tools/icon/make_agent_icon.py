#!/usr/bin/env python3
"""Draws the agent's icon, agent.ico: a teal tray box with a white letter "D"
and a yellow signal dot, as 16x16 and 32x32 images in the 16 standard colours.

Run: python3 make_agent_icon.py OUTPUT; the result is committed as
src/program/agent.ico, so the build does not draw it.
"""
import struct
import sys

# The 16 standard colours (R, G, B), by palette index.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
    (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
    (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
CLEAR, BLACK, NAVY, TEAL, AQUA, YELLOW, OLIVE, WHITE = None, 0, 4, 6, 14, 11, 3, 15

# The letter on a 5 x 7 grid.
LETTER_D = ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."]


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


def bitmap(size):
    """BITMAPINFOHEADER, colour table, 4-bit colour rows and 1-bit mask rows, bottom row first."""
    pixels = draw(size)
    stride = lambda bits: (bits + 31) // 32 * 4
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 4, 0, 0, 0, 0, 16, 0)
    colour_rows, mask_rows = b"", b""
    for row in reversed(pixels):
        nibbles = [0 if p is CLEAR else p for p in row]
        line = bytes((nibbles[i] << 4) | nibbles[i + 1] for i in range(0, size, 2))
        colour_rows += line.ljust(stride(4 * size), b"\0")
        mask = bytearray(stride(size))
        for x, p in enumerate(row):
            if p is CLEAR:
                mask[x // 8] |= 0x80 >> (x % 8)
        mask_rows += bytes(mask)
    return header + colours + colour_rows + mask_rows


def icon(sizes):
    images = [bitmap(size) for size in sizes]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(data), offset)
        offset += len(data)
    return out + b"".join(images)


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as target:
        target.write(icon([16, 32]))

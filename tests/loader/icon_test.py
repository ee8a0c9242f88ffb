"""The icons of a Windows program, read back from its resource section.

Checks that each icon group of the program holds exactly the images listed,
in that order, and that each image is what its group entry says: a bitmap of
that size and depth, or a PNG of that size in 8-bit RGBA; images in 32 bits
must carry an alpha channel that makes some pixels clear and others solid.

Usage: icon_test.py PROGRAM
"""

import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from imports_test import Pe, PeError  # noqa: E402

RESOURCE_DIRECTORY = 2
RT_ICON = 3
RT_GROUP_ICON = 14
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"

# Group id -> (size, bits per pixel) of each image, in order.
EXPECTED = {
    # The agent's icon: the 16-colour pair first, for every Windows, then the
    # images in 32 bits with alpha that the shell asks for at 100 % to 200 %
    # (16, 20, 24, 32) and that Explorer shows (48, 256), these as PNG.
    1: [(16, 4), (32, 4), (16, 32), (20, 32), (24, 32), (32, 32), (48, 32), (256, 32)],
    # The About window's own title-bar icon: 16 and 256 colours.
    201: [(16, 4), (32, 4), (16, 8), (32, 8)],
}
PNG_DEPTHS = {1: 32}  # group -> the images of this depth are stored as PNG


class Resources:
    """The resource tree of a PE file: type -> id -> the first language's bytes."""

    def __init__(self, pe):
        self.pe = pe
        rva, size = pe.directory(RESOURCE_DIRECTORY)
        if not rva or not size:
            raise PeError("no resource section")
        self.root = pe.offset(rva)

    def entries(self, at):
        """(id, offset, is_directory) of a directory's entries with numeric ids."""
        named, numbered = struct.unpack_from("<HH", self.pe.data, at + 12)
        for i in range(named, named + numbered):
            ident, target = struct.unpack_from("<II", self.pe.data, at + 16 + 8 * i)
            yield ident, self.root + (target & 0x7FFFFFFF), bool(target & 0x80000000)

    def of_type(self, kind):
        """{id: bytes} of every resource of that type."""
        found = {}
        for type_id, names, is_dir in self.entries(self.root):
            if type_id != kind or not is_dir:
                continue
            for ident, languages, is_dir in self.entries(names):
                if not is_dir:
                    continue
                for _, leaf, is_dir in self.entries(languages):
                    rva, size = struct.unpack_from("<II", self.pe.data, leaf)
                    at = self.pe.offset(rva)
                    found[ident] = self.pe.data[at:at + size]
                    break
        return found


def group_entries(data):
    """(width, height, colours, bits, bytes, image id) per entry of a GRPICONDIR."""
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if reserved != 0 or kind != 1 or len(data) != 6 + 14 * count:
        raise PeError("not an icon group: %r" % data[:6])
    out = []
    for i in range(count):
        width, height, colours, _, _, bits, size, ident = struct.unpack_from("<BBBBHHIH", data, 6 + 14 * i)
        out.append((width or 256, height or 256, colours, bits, size, ident))
    return out


def image_problems(image, size, bits, as_png):
    """What is wrong with one icon image; empty when nothing."""
    if as_png:
        if not image.startswith(PNG_SIGNATURE):
            return ["not stored as PNG"]
        width, height, depth, colour_type = struct.unpack_from(">IIBB", image, 16)
        if (width, height, depth, colour_type) != (size, size, 8, 6):
            return ["PNG of %dx%d, depth %d, colour type %d" % (width, height, depth, colour_type)]
        alphas = png_alphas(image, size)
    else:
        if image.startswith(PNG_SIGNATURE):
            return ["stored as PNG"]
        header, width, height, _, depth = struct.unpack_from("<IiiHH", image, 0)
        if (header, width, height, depth) != (40, size, 2 * size, bits):
            return ["bitmap of %dx%d (half height), %d bits" % (width, height // 2, depth)]
        if bits != 32:
            return []
        alphas = image[40 + 3:40 + 4 * size * size:4]
    problems = []
    if 0 not in alphas or 255 not in alphas:
        problems.append("its alpha channel is not used: no clear or no solid pixel")
    return problems


def png_alphas(image, size):
    """The alpha bytes of an 8-bit RGBA PNG, rows unfiltered."""
    at, data = 8, b""
    while at < len(image):
        length, kind = struct.unpack_from(">I4s", image, at)
        if kind == b"IDAT":
            data += image[at + 8:at + 8 + length]
        at += 12 + length
    raw = zlib.decompress(data)
    stride = 4 * size
    previous, alphas = bytearray(stride), bytearray()
    for y in range(size):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b, c = previous[i], previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        alphas += line[3::4]
        previous = line
    return bytes(alphas)


def check(path):
    with open(path, "rb") as f:
        resources = Resources(Pe(f.read()))
    groups, images = resources.of_type(RT_GROUP_ICON), resources.of_type(RT_ICON)
    failures = []
    for group_id, expected in EXPECTED.items():
        if group_id not in groups:
            failures.append("no icon group %d" % group_id)
            continue
        entries = group_entries(groups[group_id])
        found = [(width, bits) for width, _, _, bits, _, _ in entries]
        print("icon group %d: %s" % (group_id, ", ".join("%dx%d %d bits" % (w, w, b) for w, b in found)))
        if found != expected:
            failures.append("icon group %d holds %s, expected %s" % (group_id, found, expected))
            continue
        for width, height, colours, bits, size, ident in entries:
            name = "icon group %d, %dx%d %d bits" % (group_id, width, height, bits)
            image = images.get(ident)
            if image is None or len(image) != size:
                failures.append("%s: image %d missing or not %d bytes" % (name, ident, size))
                continue
            if width != height or colours != (16 if bits == 4 else 0):
                failures.append("%s: %dx%d, %d colours in the group entry" % (name, width, height, colours))
            failures += ["%s: %s" % (name, p)
                         for p in image_problems(image, width, bits, PNG_DEPTHS.get(group_id) == bits)]
    return failures


def main(argv):
    if len(argv) != 1:
        print(__doc__)
        return 2
    failures = check(argv[0])
    for failure in failures:
        print("FAIL: " + failure)
    print("%d failure(s)" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

"""The DLLs a Windows program imports, checked against an allow-list.

DURAgent.exe may import only DLLs that every Windows it supports keeps among
its known DLLs, which the loader takes from the system folder whatever lies in
the program folder. A DLL outside that list would be loaded from the program
folder first, before any of the agent's code runs.

Usage: imports_test.py --allowed PROGRAM... --refused PROGRAM=DLL...
Each --allowed program must import only allowed DLLs (imports and delayed
imports); each --refused program must be refused for the DLL named, which
shows that the check finds an import outside the list.
"""

import argparse
import struct
import sys

# The oldest Windows the agent supports is Windows 7. Of its known DLLs
# (HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\KnownDLLs) these are
# the ones the agent needs; common controls come through the manifest.
OLDEST_WINDOWS = "Windows 7"
ALLOWED = {"kernel32.dll", "user32.dll", "gdi32.dll", "advapi32.dll", "shell32.dll", "msvcrt.dll"}

IMPORT_DIRECTORY = 1
DELAY_IMPORT_DIRECTORY = 13


class PeError(Exception):
    pass


class Pe:
    """Just enough of a 32-bit PE file to read its import tables."""

    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise PeError("no MZ header")
        pe = self.u32(0x3C)
        if data[pe:pe + 4] != b"PE\0\0":
            raise PeError("no PE signature")
        sections, optional_size = self.u16(pe + 6), self.u16(pe + 20)
        optional = pe + 24
        if self.u16(optional) != 0x10B:
            raise PeError("not a 32-bit program")
        directory_count = self.u32(optional + 92)
        self.directories = [(self.u32(optional + 96 + 8 * i), self.u32(optional + 100 + 8 * i))
                            for i in range(directory_count)]
        self.image_base = self.u32(optional + 28)
        self.sections = []
        table = optional + optional_size
        for i in range(sections):
            at = table + 40 * i
            virtual_size, rva, raw_size, raw_offset = struct.unpack_from("<IIII", data, at + 8)
            self.sections.append((rva, max(virtual_size, raw_size), raw_offset))

    def u16(self, at):
        return struct.unpack_from("<H", self.data, at)[0]

    def u32(self, at):
        return struct.unpack_from("<I", self.data, at)[0]

    def offset(self, rva):
        for start, size, raw in self.sections:
            if start <= rva < start + size:
                return raw + rva - start
        raise PeError("address 0x%x lies in no section" % rva)

    def text(self, rva):
        at = self.offset(rva)
        return self.data[at:self.data.index(b"\0", at)].decode("ascii")

    def directory(self, index):
        return self.directories[index] if index < len(self.directories) else (0, 0)

    def imported_dlls(self):
        """Names of the DLLs in the import table and the delayed-import table."""
        names = []
        rva, size = self.directory(IMPORT_DIRECTORY)
        if rva and size:
            at = self.offset(rva)
            while True:  # IMAGE_IMPORT_DESCRIPTOR, 20 bytes, a zero one ends the table
                entry = struct.unpack_from("<IIIII", self.data, at)
                if not any(entry):
                    break
                names.append(self.text(entry[3]))
                at += 20
        rva, size = self.directory(DELAY_IMPORT_DIRECTORY)
        if rva and size:
            at = self.offset(rva)
            while True:  # ImgDelayDescr, 32 bytes; the name is an address unless attribute bit 0
                attributes, name = struct.unpack_from("<II", self.data, at)
                if not name:
                    break
                names.append(self.text(name if attributes & 1 else name - self.image_base))
                at += 32
        return names


def disallowed(path):
    with open(path, "rb") as f:
        pe = Pe(f.read())
    dlls = pe.imported_dlls()
    if not dlls:
        raise PeError("%s imports nothing, so its table was not read" % path)
    return dlls, sorted({d for d in dlls if d.lower() not in ALLOWED}, key=str.lower)


def main(argv=None):
    parser = argparse.ArgumentParser()
    parser.add_argument("--allowed", nargs="*", default=[])
    parser.add_argument("--refused", nargs="*", default=[], metavar="PROGRAM=DLL")
    args = parser.parse_args(argv)
    failures = 0
    for path in args.allowed:
        dlls, bad = disallowed(path)
        print("%s imports %s" % (path, ", ".join(dlls)))
        if bad:
            print("FAIL: %s imports %s, which %s does not keep among its known DLLs: a copy in the "
                  "program folder would be loaded instead" % (path, ", ".join(bad), OLDEST_WINDOWS))
            failures += 1
    for item in args.refused:
        path, _, dll = item.partition("=")
        dlls, bad = disallowed(path)
        print("%s imports %s" % (path, ", ".join(dlls)))
        if [d.lower() for d in bad] != [dll.lower()]:
            print("FAIL: the check should refuse %s for %s alone, it refuses %s" % (path, dll, bad))
            failures += 1
    print("%d failure(s)" % failures)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

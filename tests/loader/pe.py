"""Just enough of a 32-bit PE file for the tests that read a built program:
its header fields, its import tables and its resources."""

import struct

IMPORT_DIRECTORY = 1
RESOURCE_DIRECTORY = 2
DELAY_IMPORT_DIRECTORY = 13

# Resource types (RT_*).
RT_ICON = 3
RT_GROUP_ICON = 14
RT_VERSION = 16
RT_MANIFEST = 24

# IMAGE_DLLCHARACTERISTICS_TERMINAL_SERVER_AWARE, in the optional header.
TERMINAL_SERVER_AWARE = 0x8000


class PeError(Exception):
    pass


class Pe:
    """A 32-bit PE file read from its bytes."""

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
        self.dll_characteristics = self.u16(optional + 70)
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

    def resources(self):
        """Every resource as {(type, name, language): bytes}; a type or name
        is a number, or a text for a named one."""
        rva, size = self.directory(RESOURCE_DIRECTORY)
        if not (rva and size):
            return {}
        root = self.offset(rva)
        found = {}

        def entries(directory):
            named, numbered = struct.unpack_from("<HH", self.data, directory + 12)
            for i in range(named + numbered):
                name, target = struct.unpack_from("<II", self.data, directory + 16 + 8 * i)
                if name & 0x80000000:  # a counted UTF-16 text, from the section's start
                    at = root + (name & 0x7FFFFFFF)
                    length = self.u16(at)
                    name = self.data[at + 2:at + 2 + 2 * length].decode("utf-16-le")
                yield name, target

        def walk(directory, path):
            for name, target in entries(directory):
                if target & 0x80000000:
                    if len(path) == 2:
                        raise PeError("resource tree deeper than type, name and language")
                    walk(root + (target & 0x7FFFFFFF), path + (name,))
                elif len(path) != 2:
                    raise PeError("resource data above the language level")
                else:
                    data_rva, data_size = struct.unpack_from("<II", self.data, root + target)
                    at = self.offset(data_rva)
                    found[path + (name,)] = self.data[at:at + data_size]

        walk(root, ())
        return found

    def resource(self, kind, name):
        """The bytes of the resource of that type and name, in whichever
        language; None when there is none, PeError when there are several."""
        matches = [data for (k, n, _), data in self.resources().items() if (k, n) == (kind, name)]
        if len(matches) > 1:
            raise PeError("%d resources of type %s named %s" % (len(matches), kind, name))
        return matches[0] if matches else None

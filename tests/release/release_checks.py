"""Checks of the release's files, used by release_test.sh.

  release_checks.py same A B            the two files have the same bytes
  release_checks.py exe EXE TEXT...     no link time in the PE header, none of the texts inside
  release_checks.py zip ZIP EXE EPOCH   the zip's entries, their dates, modes and contents
  release_checks.py sums ZIP            SHA256SUMS inside and ZIP.sha256 beside it match
"""

import datetime
import hashlib
import struct
import sys
import zipfile

ENTRIES = ["DURAgent.exe", "README.txt", "SHA256SUMS"]
# What the Windows user's text must tell, each as the line it stands on.
README_MUST_SAY = [
    "wexdur.ini", "16 lines", '"MP3Player = ..." line', '"StartUp = 0"', "by their names", "MP3PlayerPath",
    "wexdur.bak", "VirtualStore", "Launch on Startup",
    r'reg delete "HKCU\Software\Microsoft\Windows\CurrentVersion\Run" /v DURAgent /f',
    r'reg delete "HKLM\Software\Microsoft\Windows\CurrentVersion\Run" /v DURAgent /f /reg:32',
    "Run as", "osslsigncode remove-signature",
    '"Unblock"', "SmartScreen", "Other system tray", "Settings", "Startup apps", "virtualisation",
    "under Program Files", "no longer exists",
]


def fail(message):
    print("release check: " + message)
    sys.exit(1)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def first_difference(a, b):
    """Offset of the first byte that differs, or None when both are equal."""
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return i
    return None if len(a) == len(b) else min(len(a), len(b))


def same(a_path, b_path):
    a, b = read(a_path), read(b_path)
    offset = first_difference(a, b)
    if offset is not None:
        fail("%s and %s differ from offset %d (0x%x): %s against %s (sizes %d and %d)"
             % (a_path, b_path, offset, offset, a[offset:offset + 8].hex(),
                b[offset:offset + 8].hex(), len(a), len(b)))
    print("release check: %s = %s (%d bytes)" % (a_path, b_path, len(a)))


def exe(path, *texts):
    data = read(path)
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        fail("%s is not a PE file" % path)
    stamp = struct.unpack_from("<I", data, pe + 8)[0]
    if stamp != 0:
        fail("%s has the link time %d in its PE header" % (path, stamp))
    for text in texts:
        for encoded in (text.encode(), text.encode("utf-16-le")):
            if encoded in data:
                fail("%s holds %r at offset %d" % (path, text, data.index(encoded)))


def check_zip(zip_path, exe_path, epoch):
    with zipfile.ZipFile(zip_path) as z:
        infos = z.infolist()
        names = [i.filename for i in infos]
        if names != ENTRIES:
            fail("%s holds %s, expected %s in this order" % (zip_path, names, ENTRIES))
        # Zip dates have two seconds' steps and no time zone: the release's in UTC.
        when = datetime.datetime.fromtimestamp(int(epoch), datetime.timezone.utc)
        expected_date = (when.year, when.month, when.day, when.hour, when.minute,
                         when.second - when.second % 2)
        for i in infos:
            if i.date_time != expected_date:
                fail("%s is dated %s, expected %s" % (i.filename, i.date_time, expected_date))
            if (i.external_attr >> 16) != 0o100644:
                fail("%s has mode %o, expected 100644" % (i.filename, i.external_attr >> 16))
            if i.extra:
                fail("%s carries extra fields %r" % (i.filename, i.extra))
        if z.read("DURAgent.exe") != read(exe_path):
            fail("the zip's DURAgent.exe is not %s" % exe_path)
        text = z.read("README.txt")
    if b"\n" not in text or text.replace(b"\r\n", b"").count(b"\n") or text.replace(b"\r\n", b"").count(b"\r"):
        fail("README.txt has line ends other than CR LF")
    text = text.decode("ascii")
    lines = text.split("\r\n")
    for phrase in README_MUST_SAY:
        if not any(phrase in line for line in lines):
            fail("README.txt does not say %r" % phrase)
    print("release check: %s holds %s" % (zip_path, ", ".join(names)))


def sums(zip_path):
    with zipfile.ZipFile(zip_path) as z:
        listed = {}
        for line in z.read("SHA256SUMS").decode("ascii").splitlines():
            digest, name = line.split("  ", 1)
            listed[name] = digest
        actual = {name: hashlib.sha256(z.read(name)).hexdigest() for name in ENTRIES[:2]}
    if listed != actual:
        fail("SHA256SUMS lists %s, the files hash to %s" % (listed, actual))
    beside = read(zip_path + ".sha256").decode("ascii").split()
    zip_name = zip_path.rsplit("/", 1)[-1]
    if beside != [hashlib.sha256(read(zip_path)).hexdigest(), zip_name]:
        fail("%s.sha256 reads %s" % (zip_path, beside))
    print("release check: sums of %s match: DURAgent.exe %s" % (zip_name, listed["DURAgent.exe"]))


COMMANDS = {"same": same, "exe": exe, "zip": check_zip, "sums": sums}

if __name__ == "__main__":
    if len(sys.argv) < 2 or sys.argv[1] not in COMMANDS:
        sys.exit(__doc__)
    COMMANDS[sys.argv[1]](*sys.argv[2:])

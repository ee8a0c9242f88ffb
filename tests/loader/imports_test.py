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
import sys

from pe import Pe, PeError

# The oldest Windows the agent supports is Windows 7. Of its known DLLs
# (HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\KnownDLLs) these are
# the ones the agent needs; common controls come through the manifest.
OLDEST_WINDOWS = "Windows 7"
ALLOWED = {"kernel32.dll", "user32.dll", "gdi32.dll", "advapi32.dll", "shell32.dll", "msvcrt.dll"}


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

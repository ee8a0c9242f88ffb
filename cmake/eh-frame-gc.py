#!/usr/bin/env python3
"""Links a Windows program so that --gc-sections also drops the unwind entries
of the functions it drops, and with them the functions nothing calls.

The linker script of mingw-w64's ld keeps every input section named .eh_frame*
(KEEP), and each unwind entry (FDE) refers to its function, so no function that
has one is ever collected. A static libstdc++ then brings whole explicit
instantiations along (among them the copy-on-write std::string of its exception
classes, some 60 KB) of which the program calls a few functions. GCC puts the
entry of each inline or template function (a COMDAT) in a section of its own,
.eh_frame$NAME; the entries of the other functions share the object's .eh_frame.

Set as a target's CXX_LINKER_LAUNCHER, this runs the link command it is given
with the toolchain's own default script, changed in one statement: each
object's .eh_frame is kept as before, an .eh_frame$NAME only when the previous
link kept the function NAME. It links again until that set stops growing, then
checks in the link map that every function kept has its entry kept, all of
them before the unwinder's end mark (crtend.o's .eh_frame), and fails the link
otherwise. The map of the last link is written beside the program (OUT.map),
the script as OUT.eh.ld.
"""

import os
import re
import subprocess
import sys

KEEP_ALL = "KEEP(*(.eh_frame*))"
MAX_LINKS = 8


def fail(message):
    sys.exit("eh-frame-gc: " + message)


def output_of(command):
    for i, arg in enumerate(command):
        if arg == "-o" and i + 1 < len(command):
            return command[i + 1]
    return None


def default_script(compiler):
    ld = subprocess.run([compiler, "-print-prog-name=ld"], capture_output=True, text=True,
                        check=True).stdout.strip()
    text = subprocess.run([ld, "--verbose"], capture_output=True, text=True, check=True).stdout
    match = re.search(r"^={20,}\n(.*?)^={20,}$", text, re.S | re.M)
    if not match or match.group(1).count(KEEP_ALL) != 1:
        fail("the default linker script of %s has no single %s" % (ld, KEEP_ALL))
    return match.group(1)


def pattern(name):
    # ld reads its script as ASCII: a letter outside it (Základní) matches as '?'.
    return ".eh_frame$" + re.sub(r"[^\x21-\x7e]", "?", name)


def write_script(path, script, kept_patterns):
    statement = "KEEP(*(.eh_frame %s)) *(.eh_frame$*)" % " ".join(sorted(kept_patterns))
    with open(path, "w", encoding="latin-1") as f:
        f.write(script.replace(KEEP_ALL, statement))


INPUT = re.compile(r"^ (\.\S+?)(?:\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S.*))?\s*$")
CONTINUED = re.compile(r"^\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S.*)$")


def input_sections(lines):
    """(section, file) of each input section line of a part of the map."""
    pending = None
    for line in lines:
        match = INPUT.match(line)
        if match and match.group(2) is None:
            pending = match.group(1)
            continue
        if match:
            yield match.group(1), match.group(4)
        elif pending and CONTINUED.match(line):
            yield pending, CONTINUED.match(line).group(3)
        pending = None


def read_map(path):
    with open(path, encoding="latin-1") as f:
        lines = f.read().split("\n")
    start = next(i for i, line in enumerate(lines) if line.startswith("Discarded input sections"))
    layout = next(i for i, line in enumerate(lines) if line.startswith("Linker script and memory map"))
    discarded = list(input_sections(lines[start:layout]))
    kept = list(input_sections(lines[layout:]))

    def named(sections, kind):
        return {s.split("$", 1)[1] for s, _ in sections if s.startswith(kind + "$")}

    frames = [f for s, f in kept if s == ".eh_frame" or s.startswith(".eh_frame$")]
    return {
        "functions": named(kept, ".text"),
        "entries": named(kept, ".eh_frame"),
        "with_entry": named(kept + discarded, ".eh_frame"),
        "end_last": bool(frames) and frames[-1].endswith("crtend.o"),
    }


def link(command, script_path, map_path):
    return subprocess.run(command + ["-Wl,-T," + script_path, "-Wl,-Map," + map_path],
                          capture_output=True, text=True)


def main():
    command = sys.argv[1:]
    out = output_of(command)
    if not command or out is None:
        fail("usage: eh-frame-gc.py COMPILER ARGS... -o OUTPUT ...")
    script = default_script(command[0])
    script_path, map_path = out + ".eh.ld", out + ".map"
    kept_patterns = set()
    for _ in range(MAX_LINKS):
        write_script(script_path, script, kept_patterns)
        result = link(command, script_path, map_path)
        if result.returncode != 0:
            sys.stdout.write(result.stdout)
            sys.stderr.write(result.stderr)
            return result.returncode
        found = read_map(map_path)
        needed = found["functions"] & found["with_entry"]
        wanted = {pattern(name) for name in needed}
        if wanted <= kept_patterns:
            missing = sorted(needed - found["entries"])
            if missing:
                fail("%s: functions kept without their unwind entry: %s" % (out, ", ".join(missing[:5])))
            if not found["end_last"]:
                fail("%s: an unwind entry lies after crtend.o's end mark" % out)
            sys.stdout.write(result.stdout)
            sys.stderr.write(result.stderr)
            return 0
        kept_patterns |= wanted
    fail("%s: the kept functions still grew after %d links" % (out, MAX_LINKS))
    return 1


if __name__ == "__main__":
    sys.exit(main())

"""End-to-end test of a signed copy of DURAgent.exe: the release's signing must
leave a program that Windows still runs as before.

Run by the release test (tests/release/release_test.sh) with --agent naming the
signed copy and --unsigned the build it was signed from.
"""

import os
import shutil
import sys

from agent_test import AGENT, FOLDER, ProgramFolder
from harness import check, log, main

UNSIGNED = FOLDER + r"\Unsigned.exe"


def icon_of(world, folder, program):
    """Starts one program of the folder, returns the screenshot that shows its
    tray icon, and closes it through its menu."""
    agent = world.prefix.start([program])
    image = world.desktop.wait_tray_icon(name="icon")
    check(agent.poll() is None, "%s ended after showing its icon" % program)
    folder.close_agent(agent)
    return image


def signed(world):
    """The signed copy has the unsigned build's version resource, starts, and
    shows the same tray icon."""
    folder = ProgramFolder(world)
    shutil.copy(world.config.unsigned, world.prefix.unix_path(UNSIGNED))
    check(open(world.config.agent, "rb").read() != open(world.config.unsigned, "rb").read(),
          "the signed copy has the unsigned bytes")

    signed_records = world.probe("version", AGENT, check_rc=False)
    unsigned_records = world.probe("version", UNSIGNED, check_rc=False)
    log("version records: %s" % signed_records)
    fixed = [r for r in signed_records if r["kind"] == "fixed"]
    check(fixed and fixed[0]["file"] == "0.7.0.8", "signed copy's fixed version: %s" % fixed)
    check(signed_records == unsigned_records,
          "the version resource changed:\n  unsigned %s\n  signed   %s"
          % (unsigned_records, signed_records))

    before = icon_of(world, folder, UNSIGNED)
    after = icon_of(world, folder, AGENT)
    box = world.desktop.tray_icon_box()
    check(before.same_region(after, box),
          "the signed copy's tray icon differs from the unsigned build's in %s"
          % (after.diff_box(before, box),))


CASES = {"signed": signed}

if __name__ == "__main__":
    sys.exit(main("release", CASES))

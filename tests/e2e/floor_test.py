"""End-to-end test of the benchmark's floor program, the harness's first target."""

import os
import shutil
import sys

from harness import check, main, open_tray_menu, wait_for

FOLDER = r"C:\Program Files\DUR Floor"


def tray(world):
    """Icon appears; a right-click opens a one-item menu; "Exit" ends the program."""
    exe = FOLDER + r"\DURFloor.exe"
    os.makedirs(world.prefix.unix_path(FOLDER), exist_ok=True)
    shutil.copy(world.config.floor, world.prefix.unix_path(exe))
    desktop = world.desktop

    floor = world.prefix.start([exe])
    desktop.wait_tray_icon()
    menu = open_tray_menu(desktop)
    check(len(menu.items) == 1, "the floor's menu has one item, found %d" % len(menu.items))

    desktop.click(*menu.item_centre(0))
    wait_for(lambda: floor.poll() is not None, 10, "the floor program to end")
    wait_for(lambda: not desktop.tray_icon_shown(desktop.screenshot("after-exit")), 10,
             "the tray icon to go")


if __name__ == "__main__":
    sys.exit(main("floor", {"tray": tray}))

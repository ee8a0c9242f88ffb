"""Shows the agent under Wine: the run command's second half (scripts/run.sh).

demo.py FOLDER PREFIX ARTIFACTS -- FOLDER holds DURAgent.exe (and WEXdur.exe).
On a display of one's own the agent's menu is opened once and the rest is left to
the user until "Close"; without one an Xvfb is started, the icon and the menu are
photographed, "Close" is chosen, and everything that was started is ended.
"""

import os
import signal
import sys

from harness import Desktop, Display, Prefix, TestFailure, ensure_template, open_tray_menu, wait_for


def windows_path(unix_path):
    return "Z:" + os.path.abspath(unix_path).replace("/", "\\")


def main(folder, prefix_path, artifacts):
    prefix_path = os.path.abspath(prefix_path)  # Wine wants an absolute WINEPREFIX.
    headless = not os.environ.get("DISPLAY")
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    display = Display(os.environ.get("DISPLAY"))
    prefix = None
    try:
        ensure_template(prefix_path, display.name)
        prefix = Prefix(prefix_path, display.name)
        desktop = Desktop(display.name, artifacts)
        agent = prefix.start([windows_path(os.path.join(folder, "DURAgent.exe"))])
        desktop.find(prefix_path)
        image = desktop.wait_tray_icon(name="agent-icon")
        x, y = desktop.tray_icon_centre()
        print("run: the agent's icon is at %d,%d of the window \"Default - Wine desktop\" "
              "(right end of its taskbar); screenshot %s" % (x, y, image.path))
        menu = open_tray_menu(desktop, "agent-menu")
        print("run: right-clicked the icon; the menu is open at %s; screenshot %s"
              % (menu.box, menu.image.path))
        if headless:
            desktop.click(*menu.item_centre(len(menu.items) - 1))  # "Close", the last item
            wait_for(lambda: agent.poll() is not None, 10, "the agent to end after Close")
            print("run: chose Close; the agent has ended")
        else:
            print("run: choose an item with the mouse; \"Close\" ends the agent (or press Ctrl+C)")
            agent.wait()
        return 0
    except TestFailure as failure:
        print("run: %s" % failure, file=sys.stderr)
        return 1
    except KeyboardInterrupt:
        return 130
    finally:
        if prefix:
            prefix.close(remove=False)
        display.close()


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))

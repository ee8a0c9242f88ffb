"""End-to-end tests of DURAgent.exe under Wine, one ctest test per case.

The agent runs from a program folder whose path holds a blank; it is driven with
real mouse clicks on its tray icon and menu, and checked through its settings file,
the registry, screenshots and the probe.
"""

import os
import select
import shutil
import signal
import subprocess
import sys

from harness import (Menu, check, find_new_box, log, main, open_submenu, open_tray_menu, processes_with,
                     wait_for, wait_menu_closed)

FOLDER = r"C:\Program Files\DUR Agent"
AGENT = FOLDER + r"\DURAgent.exe"
RUN_KEY = r"HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Run"
USER_RUN_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Run"
RUN_VALUE = '"%s" -startup' % AGENT

# The popup's items as they are seen (separators are not items).
MENU_ITEMS = ["Functions", "About", "Settings", "Run WEXdur", "Close"]
SETTINGS = MENU_ITEMS.index("Settings")
RUN_WEXDUR = MENU_ITEMS.index("Run WEXdur")
CLOSE = MENU_ITEMS.index("Close")
STARTUP_LINE = 16


def default_settings(startup="0", language_pack="Main"):
    """The 16 lines the agent writes into a missing wexdur.ini of FOLDER."""
    return [
        "[WEXdur]", "Printhead = 1", "Sizehead = 1", "Paper = 2", "Tabs = 1", "Extrahead = 1",
        "Path = " + FOLDER + "\\modules\\", "SortName = 0", "IconUse = 0", "LastChange = 0",
        "GraphicMenu = 1", "LanguagePack = " + language_pack, "MP3Player = -[0]-", "",
        "[DURAgent]", "StartUp = " + startup,
    ]


def text_file(lines):
    return "".join(line + "\r\n" for line in lines).encode("cp1252")


class ProgramFolder:
    """The agent's program folder inside the test's prefix."""

    def __init__(self, world, main_program="WEXdur.exe", folder=FOLDER):
        self.world = world
        self.prefix = world.prefix
        self.windows_path = folder
        self.agent = folder + r"\DURAgent.exe"
        self.path = self.prefix.unix_path(folder)
        self.ini = os.path.join(self.path, "wexdur.ini")
        self.reset(main_program)

    def reset(self, main_program="WEXdur.exe"):
        """A folder with the agent alone, or with the stand-in main program under the
        given file name; no settings file; no start-up value in the registry."""
        shutil.rmtree(self.path, ignore_errors=True)
        os.makedirs(self.path)
        shutil.copy(self.world.config.agent, os.path.join(self.path, "DURAgent.exe"))
        if main_program:
            shutil.copy(self.world.config.standin, os.path.join(self.path, main_program))
        self.prefix.reg_delete(RUN_KEY, "DURAgent")

    def settings(self):
        """The settings file's bytes, or None when there is none."""
        try:
            with open(self.ini, "rb") as f:
                return f.read()
        except FileNotFoundError:
            return None

    def write(self, name, content):
        with open(os.path.join(self.path, name), "wb") as f:
            f.write(content)

    def start(self, *args):
        return self.prefix.start([self.agent] + list(args))

    def start_and_wait_icon(self, *args):
        agent = self.start(*args)
        self.world.desktop.wait_tray_icon(name="agent-icon")
        check(agent.poll() is None, "the agent ended after showing its icon")
        return agent

    def close_agent(self, agent):
        """Ends the agent through its menu's "Close", as a user does."""
        menu = open_tray_menu(self.world.desktop)
        check(len(menu.items) == len(MENU_ITEMS),
              "the menu shows %d items, expected %d" % (len(menu.items), len(MENU_ITEMS)))
        self.world.desktop.click(*menu.item_centre(CLOSE))
        wait_for(lambda: agent.poll() is not None, 15, "the agent to end after Close")
        self.wait_icon_gone()

    def wait_icon_gone(self):
        # The next agent's icon takes the same place: it must not be mistaken for this one.
        desktop = self.world.desktop
        wait_for(lambda: not desktop.tray_icon_shown(desktop.screenshot("after-close")), 10,
                 "the tray icon to go")


def check_settings(folder, expected_lines, what):
    actual = folder.settings()
    expected = text_file(expected_lines)
    if actual != expected:
        raise_diff(actual, expected, what)


def raise_diff(actual, expected, what):
    check(False, "%s:\n  expected %r\n  actual   %r" % (what, expected, actual))


def settings_line_is(folder, number, text):
    content = folder.settings() or b""
    lines = content.split(b"\r\n")
    return len(lines) > number and lines[number - 1] == text.encode("cp1252")


def visible_tooltips(world):
    return world.probe.find_windows(**{"class": "tooltips_class32", "visible": "1"})


# ---------------------------------------------------------------- cases

def first_start(world):
    """The first start writes the default settings file and the start-up value;
    the icon's tooltip reads "WEXdur Agent". The value is the machine-wide one:
    Wine gives the folder and the program to the current user, with full
    control for SYSTEM and that user and read for Everyone, so no other account
    may change them."""
    folder = ProgramFolder(world)
    check(folder.settings() is None, "the folder starts without wexdur.ini")
    agent = folder.start_and_wait_icon()
    check_settings(folder, default_settings(), "wexdur.ini after the first start")
    value = world.prefix.reg_query(RUN_KEY, "DURAgent")
    check(value == RUN_VALUE, "Run value DURAgent: expected %r, got %r" % (RUN_VALUE, value))

    # Resting on the icon shows its tooltip, a window of the notification area.
    desktop = world.desktop
    desktop.move_away()
    desktop.move(*desktop.tray_icon_centre())
    tips = wait_for(lambda: visible_tooltips(world), 10, "the icon's tooltip")
    desktop.screenshot("tooltip")
    check([t["title"] for t in tips] == ["WEXdur Agent"],
          "the tooltip reads %s" % [t["title"] for t in tips])
    desktop.move_away()
    wait_for(lambda: not visible_tooltips(world), 15, "the tooltip to go")
    folder.close_agent(agent)


def run_value(world):
    """A start-up value already there stays as it is when its program exists (here
    another agent), unless its text is "Error"; a value whose program is gone (a
    moved install) is replaced in its key."""
    cases = [
        # value before the start, programs present, value after it
        (r"C:\Elsewhere\DURAgent.exe -startup", [r"C:\Elsewhere\DURAgent.exe"],
         r"C:\Elsewhere\DURAgent.exe -startup"),
        (r"C:\other\DURAgent.exe -startup", [r"C:\other\DURAgent.exe"], r"C:\other\DURAgent.exe -startup"),
        (r"C:\gone\DURAgent.exe -startup", [], RUN_VALUE),
        ("Error", [], RUN_VALUE),
    ]
    folder = ProgramFolder(world)
    for before, programs, after in cases:
        log("case: Run value %r" % before)
        folder.reset()
        placed = []
        for program in programs:
            path = world.prefix.unix_path(program)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            shutil.copy(world.config.agent, path)
            placed.append(os.path.dirname(path))
        check(not os.path.exists(world.prefix.unix_path(r"C:\gone")), "C:\\gone exists in the prefix")
        world.prefix.reg_add(RUN_KEY, "DURAgent", before)
        agent = folder.start_and_wait_icon()
        value = world.prefix.reg_query(RUN_KEY, "DURAgent")
        check(value == after, "Run value %r: expected %r after the start, got %r" % (before, after, value))
        check(world.prefix.reg_query(USER_RUN_KEY, "DURAgent") is None,
              "Run value %r: a per-user value was written as well" % before)
        folder.close_agent(agent)
        for path in placed:
            shutil.rmtree(path)


def long_folder(world):
    """In a folder whose name is 228 characters long, the agent's own quoted value is
    255 characters, one more than the registry reader's buffer holds with its NUL.
    With that value already in the user's Run key, a start writes no machine-wide
    value: the agent knows its own value and is not registered twice."""
    name = "DUR Agent " + "l" * 218
    check(len(name) == 228, "the folder name is %d characters" % len(name))
    windows_folder = "C:\\" + name
    own = '"%s\\DURAgent.exe" -startup' % windows_folder
    check(len(own) == 255, "the agent's value is %d characters" % len(own))
    folder = ProgramFolder(world, folder=windows_folder)
    world.prefix.reg_delete(USER_RUN_KEY, "DURAgent")
    world.prefix.reg_add(USER_RUN_KEY, "DURAgent", own)
    check(world.prefix.reg_query(USER_RUN_KEY, "DURAgent") == own,
          "the per-user value reads %r" % world.prefix.reg_query(USER_RUN_KEY, "DURAgent"))
    try:
        agent = folder.start_and_wait_icon()
        check(folder.settings() is not None, "the agent wrote no settings file in its long folder")
        value = world.prefix.reg_query(RUN_KEY, "DURAgent")
        check(value is None, "a machine-wide value was written: %r" % value)
        check(world.prefix.reg_query(USER_RUN_KEY, "DURAgent") == own, "the per-user value changed")
        folder.close_agent(agent)
    finally:
        world.prefix.reg_delete(USER_RUN_KEY, "DURAgent")


def menu(world):
    """A right-click opens the menu; a click elsewhere closes it; the agent runs on."""
    folder = ProgramFolder(world)
    agent = folder.start_and_wait_icon()
    desktop = world.desktop
    popup = open_tray_menu(desktop)
    popup.crop(os.path.join(desktop.artifacts, "menu-crop.png"))
    check(len(popup.items) == len(MENU_ITEMS),
          "the menu shows %d items, expected %d" % (len(popup.items), len(MENU_ITEMS)))
    desktop.click(desktop.size[0] // 4, desktop.size[1] // 3)
    wait_menu_closed(desktop, popup)
    check(agent.poll() is None, "the agent ended when its menu was dismissed")
    folder.close_agent(agent)


def relative_difference(a, b):
    """Where two pictures of one menu differ, relative to the menu's top-left corner."""
    check((a.width, a.box[3] - a.box[1]) == (b.width, b.box[3] - b.box[1]),
          "the menu changed its size: %s and %s" % (a.box, b.box))
    box = None
    for dy in range(a.box[3] - a.box[1]):
        for dx in range(a.width):
            if a.image.at(a.box[0] + dx, a.box[1] + dy) != b.image.at(b.box[0] + dx, b.box[1] + dy):
                box = [dx, dy, dx + 1, dy + 1] if box is None else [
                    min(box[0], dx), min(box[1], dy), max(box[2], dx + 1), max(box[3], dy + 1)]
    return tuple(box) if box else None


def keyboard_popup(world):
    """The icon's right-button message while the pointer is away from the icon,
    as a keyboard user's Shift+F10 on the selected icon gives it: the menu opens
    at the icon when the shell tells where the icon stands, else at the pointer.
    A click elsewhere closes it and the agent runs on."""
    folder = ProgramFolder(world)
    agent = folder.start_and_wait_icon()
    desktop = world.desktop
    main_windows = world.probe.find_windows(**{"class": "DURAgent.Main"})
    check(len(main_windows) == 1, "the agent has %d main windows" % len(main_windows))
    hwnd = main_windows[0]["hwnd"]
    place = world.probe("tray-rect", hwnd, "0")[0]
    log("the shell tells the icon's place: %s" % place)
    pointer = (400, 100)  # where a menu at the pointer is clear of the click that closes it
    desktop.move(*pointer)
    before = desktop.steady_screenshot("before-keyboard-menu")
    world.probe("post", hwnd, "2025", "0x205")
    image, box = find_new_box(desktop, before, "keyboard-menu")
    menu = Menu(image, box)
    menu.before = before
    log("menu at %s" % (box,))
    check(len(menu.items) == len(MENU_ITEMS), "the menu shows %d items" % len(menu.items))
    if place["kind"] == "rect":
        left, top, right, bottom = (int(v) for v in place["rect"].split(","))
        check(box[2] <= left or box[0] >= right or box[3] <= top or box[1] >= bottom,
              "the menu at %s covers the icon at %s" % (box, place["rect"]))
        check(abs(box[3] - top) <= 2 and box[0] <= (left + right) // 2 < box[2] + 2,
              "the menu at %s does not open at the icon at %s" % (box, place["rect"]))
    else:
        check(abs(box[0] - pointer[0]) <= 2 and abs(box[1] - pointer[1]) <= 2,
              "the menu at %s does not open at the pointer %s" % (box, pointer))
    desktop.click(desktop.size[0] // 4, desktop.size[1] // 3)
    wait_menu_closed(desktop, menu)
    check(agent.poll() is None, "the agent ended after the menu closed")
    folder.close_agent(agent)


def launch_on_startup(world):
    """Settings > Launch on Startup writes line 16 and flips the check mark."""
    folder = ProgramFolder(world)
    agent = folder.start_and_wait_icon()
    desktop = world.desktop
    pictures = []
    for number, expected in enumerate(["StartUp = 1", "StartUp = 0"]):
        submenu = open_submenu(desktop, open_tray_menu(desktop), SETTINGS, "settings-%d" % number)
        check(len(submenu.items) == 1, "the Settings sub-menu shows %d items" % len(submenu.items))
        submenu.crop(os.path.join(desktop.artifacts, "settings-crop-%d.png" % number))
        pictures.append(submenu)
        desktop.click(*submenu.item_centre(0))
        wait_for(lambda: settings_line_is(folder, STARTUP_LINE, expected), 10,
                 "line 16 to read %r" % expected)
        check_settings(folder, default_settings(startup=expected[-1]), "wexdur.ini after the toggle")
    submenu = open_submenu(desktop, open_tray_menu(desktop), SETTINGS, "settings-2")
    pictures.append(submenu)
    desktop.click(desktop.size[0] // 4, desktop.size[1] // 3)
    wait_menu_closed(desktop, submenu)

    # The mark is drawn left of the caption: checked differs there only, and the
    # second toggle gives back the unchecked picture.
    unchecked, checked, unchecked_again = pictures
    changed = relative_difference(unchecked, checked)
    log("check mark drawn at %s of the sub-menu" % (changed,))
    check(changed is not None, "the check mark did not change the sub-menu's picture")
    item_top, item_bottom = unchecked.items[0]
    caption_left = min(x for x in range(unchecked.box[0] + 4, unchecked.box[2])
                       if unchecked.image.count_unlike((x, item_top, x + 1, item_bottom),
                                                       unchecked.background, 48))
    check(changed[2] <= caption_left - unchecked.box[0] + 2,
          "the checked picture differs beyond the mark's column: %s" % (changed,))
    check(relative_difference(unchecked, unchecked_again) is None,
          "the check mark did not go away after the second toggle")
    folder.close_agent(agent)


def stand_in_running(world):
    return world.probe.find_windows(title="WEXdur", visible="1")


def left_click(world):
    """A left-click starts the main program when WEXdur.exe is there under that name."""
    cases = [("WEXdur.exe", True), (None, False), ("wexdur.exe", False)]
    desktop = world.desktop
    folder = ProgramFolder(world)
    for main_program, starts in cases:
        log("case: main program %s" % main_program)
        folder.reset(main_program)
        agent = folder.start_and_wait_icon()
        desktop.left_click_tray_icon()
        if starts:
            wait_for(lambda: stand_in_running(world), 20, "the stand-in's window \"WEXdur\"")
            for pid in processes_with(world.prefix.path, "wexdur.exe"):
                os.kill(pid, signal.SIGTERM)
            wait_for(lambda: not processes_with(world.prefix.path, "wexdur.exe"), 10,
                     "the stand-in to end")
        # The menu opening proves that the agent has handled the left-click before
        # it; a start would have created the process by then.
        popup = open_tray_menu(desktop, "menu-after-left-click")
        darkest = popup.item_darkest(RUN_WEXDUR), popup.item_darkest(CLOSE)
        log("darkest pixels of \"Run WEXdur\" and \"Close\": %d, %d" % darkest)
        greyed = darkest[0] > darkest[1] + 60
        check(greyed != starts, "\"Run WEXdur\" is %s with the main program %s"
              % ("greyed" if greyed else "enabled", main_program or "absent"))
        desktop.click(desktop.size[0] // 4, desktop.size[1] // 3)
        wait_menu_closed(desktop, popup)
        if not starts:
            check(not processes_with(world.prefix.path, "wexdur.exe") and not stand_in_running(world),
                  "a left-click started the main program although it is %s" % (main_program or "absent"))
        folder.close_agent(agent)


def close(world):
    """"Close" removes the icon and ends the process."""
    folder = ProgramFolder(world)
    agent = folder.start_and_wait_icon()
    folder.close_agent(agent)


def unquoted_run_value(world):
    """The earlier agent's Run value, without quotes, started as Windows starts it at
    logon (exactly that line, System32 as the working folder) with "StartUp = 0": the
    agent ends at once, and the value then reads with quotes."""
    folder = ProgramFolder(world)
    settings = text_file(default_settings())
    folder.write("wexdur.ini", settings)
    unquoted = AGENT + " -startup"
    world.prefix.reg_add(RUN_KEY, "DURAgent", unquoted)
    results = world.probe("start-line", r"C:\windows\system32", "20", unquoted)
    check(results and results[0]["kind"] == "ended",
          "the agent did not end at once: %s" % results)
    check(results[0]["code"] == "0", "the agent ended with code %s" % results[0]["code"])
    value = world.prefix.reg_query(RUN_KEY, "DURAgent")
    check(value == RUN_VALUE, "Run value DURAgent: expected %r, got %r" % (RUN_VALUE, value))
    actual = folder.settings()
    if actual != settings:
        raise_diff(actual, settings, "the settings file")
    check(not world.desktop.tray_icon_shown(world.desktop.screenshot("after-logon-start")),
          "the agent's icon is shown")


def startup_switch(world):
    """With exactly "-startup" the agent stays only when the settings file says
    "StartUp = 1"; any other argument is a normal start."""
    default_file = text_file(default_settings())
    cases = [
        # name, arguments, settings file before, stays, settings file after
        ("no settings file", ["-startup"], None, False, None),
        ("an empty settings file", ["-startup"], b"", False, b""),
        ("StartUp = 0", ["-startup"], default_file, False, default_file),
        ("no StartUp line", ["-startup"], text_file(default_settings()[:14]), False,
         text_file(default_settings()[:14])),
        ("StartUp = 1", ["-startup"], text_file(default_settings(startup="1")), True,
         text_file(default_settings(startup="1"))),
        ("-Startup", ["-Startup"], None, True, default_file),
        ("/startup", ["/startup"], None, True, default_file),
        ("-startup and more", ["-startup", "now"], None, True, default_file),
    ]
    folder = ProgramFolder(world)
    for name, args, before, stays, after in cases:
        log("case: %s" % name)
        folder.reset()
        if before is not None:
            folder.write("wexdur.ini", before)
        agent = folder.start(*args)
        if stays:
            world.desktop.wait_tray_icon(name="agent-icon")
            check(agent.poll() is None, "%s: the agent did not stay" % name)
            check(world.prefix.reg_query(RUN_KEY, "DURAgent") == RUN_VALUE,
                  "%s: the start-up value was not written" % name)
            folder.close_agent(agent)
        else:
            wait_for(lambda: agent.poll() is not None, 20, "%s: the agent to end at once" % name)
            check(agent.returncode == 0, "%s: the agent ended with code %d" % (name, agent.returncode))
            check(world.prefix.reg_query(RUN_KEY, "DURAgent") is None,
                  "%s: the start-up value was written" % name)
        actual = folder.settings()
        if actual != after:
            raise_diff(actual, after, "%s: the settings file" % name)


LANGUAGE_PACK = "Jazyk agenta.lng"
LANGUAGE_LINES = [
    "[Agent.Program]",
    "Menu11.Caption = Spustit WEX&dur",
    "Menu12.Caption = &Zavrit agenta a odebrat jeho ikonu",
    "Menu131.Caption = Spoustet pri startu",
    "Menu15.Caption = Funkce",
    "",
    "[Main.Window]",
    "Menu11.Caption = Nastaveni",
    "Menu3.Caption = O programu",
]


def language_pack(world):
    """A language pack renames the menu items: the menu looks different and is wider."""
    folder = ProgramFolder(world)
    agent = folder.start_and_wait_icon()
    desktop = world.desktop
    built_in = open_tray_menu(desktop, "menu-built-in")
    built_in.crop(os.path.join(desktop.artifacts, "menu-built-in-crop.png"))
    desktop.click(*built_in.item_centre(CLOSE))
    wait_for(lambda: agent.poll() is not None, 15, "the agent to end after Close")
    folder.wait_icon_gone()

    folder.write("wexdur.ini", text_file(default_settings(language_pack=LANGUAGE_PACK)))
    folder.write(LANGUAGE_PACK, text_file(LANGUAGE_LINES))
    agent = folder.start_and_wait_icon()
    translated = open_tray_menu(desktop, "menu-language-pack")
    translated.crop(os.path.join(desktop.artifacts, "menu-language-pack-crop.png"))
    log("menu width %d built in, %d with the language pack" % (built_in.width, translated.width))
    check(len(translated.items) == len(MENU_ITEMS), "the translated menu shows %d items"
          % len(translated.items))
    check(translated.width > built_in.width, "the language pack's longer captions left the menu "
          "%d pixels wide (built-in %d)" % (translated.width, built_in.width))
    desktop.click(*translated.item_centre(CLOSE))
    wait_for(lambda: agent.poll() is not None, 15, "the agent to end after its translated Close")
    folder.wait_icon_gone()

    # Saved by an editor as UTF-8: a byte-order mark in front hides nothing.
    folder.write(LANGUAGE_PACK, b"\xef\xbb\xbf" + text_file(LANGUAGE_LINES))
    agent = folder.start_and_wait_icon()
    marked = open_tray_menu(desktop, "menu-language-pack-utf8")
    log("menu width %d with the byte-order mark" % marked.width)
    check(marked.width == translated.width and len(marked.items) == len(translated.items),
          "with a byte-order mark the menu is %d pixels wide with %d items, without it %d with %d"
          % (marked.width, len(marked.items), translated.width, len(translated.items)))
    desktop.click(*marked.item_centre(CLOSE))
    wait_for(lambda: agent.poll() is not None, 15, "the agent to end after Close")


def taskbar_created(world):
    """A "TaskbarCreated" broadcast leaves exactly one working icon."""
    folder = ProgramFolder(world)
    agent = folder.start_and_wait_icon()
    desktop = world.desktop
    desktop.move_away()
    before = desktop.steady_screenshot("tray-before-broadcast")
    reply = world.probe("broadcast", "TaskbarCreated")
    check(reply and reply[0]["kind"] == "broadcast", "the broadcast failed: %s" % reply)
    w, h = desktop.size
    tray = (w // 2, h - 20, w, h)
    wait_for(lambda: desktop.screenshot("tray-after-broadcast").same_region(before, tray), 10,
             "the notification area to look as before the broadcast (one icon)")
    check(agent.poll() is None, "the agent ended on the broadcast")
    folder.close_agent(agent)


class Locker:
    """The probe holding a file open with share mode 0."""

    def __init__(self, world, windows_path):
        self.prefix = world.prefix
        self.process = self.prefix.start([world.probe.path, "lock", windows_path],
                                         stdout=subprocess.PIPE)
        ready, _, _ = select.select([self.process.stdout], [], [], 20)
        line = self.process.stdout.readline().decode("latin-1") if ready else ""
        check(line.startswith("locked"), "the probe could not lock %s: %r" % (windows_path, line))

    def release(self):
        self.prefix.end(self.process)


def locked_settings(world):
    """A locked wexdur.ini: "Launch on Startup" reports it and the agent runs on."""
    folder = ProgramFolder(world)
    agent = folder.start_and_wait_icon()
    desktop = world.desktop
    original = folder.settings()
    locker = Locker(world, FOLDER + r"\wexdur.ini")
    submenu = open_submenu(desktop, open_tray_menu(desktop), SETTINGS)
    desktop.click(*submenu.item_centre(0))
    box = wait_for(lambda: world.probe.message_boxes(), 15, "an error message box")[0]
    desktop.screenshot("error-message")
    log("message box %r: %r" % (box["title"], box["text"]))
    check("wexdur.ini" in box["text"], "the message does not name wexdur.ini: %r" % box["text"])
    buttons = [c for c in world.probe.children(box["hwnd"]) if c["class"] == "Button"]
    check(len(buttons) == 1 and buttons[0]["title"] == "OK",
          "the message box has the buttons %s" % [b["title"] for b in buttons])
    left, top, right, bottom = map(int, buttons[0]["rect"].split(","))
    desktop.click((left + right) // 2, (top + bottom) // 2)
    wait_for(lambda: not world.probe.message_boxes(), 10, "the message box to close")
    check(agent.poll() is None, "the agent ended after the failed write")
    locker.release()
    check(folder.settings() == original, "the locked settings file changed")
    check(not os.path.exists(os.path.join(folder.path, "wexdur.bak")), "wexdur.bak was left behind")

    # The check mark did not move on the failure: the next choice still writes 1.
    submenu = open_submenu(desktop, open_tray_menu(desktop), SETTINGS)
    desktop.click(*submenu.item_centre(0))
    wait_for(lambda: settings_line_is(folder, STARTUP_LINE, "StartUp = 1"), 10,
             "line 16 to read 'StartUp = 1' once the file is free")
    folder.close_agent(agent)


def attributes(world, windows_path):
    """The attribute letters (A, H, R, S) that "attrib" prints for a file."""
    output = world.prefix.wine(["attrib", windows_path]).stdout.decode("latin-1")
    line = output.strip().splitlines()[0] if output.strip() else ""
    return set(line[:line.find(":\\") - 1].replace(" ", "")) if ":\\" in line else set()


def shared_settings(world):
    """The main program's own wexdur.ini, with one more [WEXdur] key and hidden, and a
    stale hidden read-only wexdur.bak: "Launch on Startup" writes the StartUp line where
    the reader reads it (line 17), keeps the [DURAgent] header and the file hidden, and
    leaves no wexdur.bak."""
    folder = ProgramFolder(world)
    lines = default_settings()
    lines.insert(2, "Toolbar = 1")
    folder.write("wexdur.ini", text_file(lines))
    folder.write("wexdur.bak", b"a stale file of another user\r\n")
    ini, bak = FOLDER + r"\wexdur.ini", FOLDER + r"\wexdur.bak"
    world.prefix.wine(["attrib", "+h", ini])
    world.prefix.wine(["attrib", "+h", bak])
    world.prefix.wine(["attrib", "+r", bak])
    check({"H", "R"} <= attributes(world, bak), "wexdur.bak is %s" % attributes(world, bak))
    agent = folder.start_and_wait_icon()
    desktop = world.desktop
    submenu = open_submenu(desktop, open_tray_menu(desktop), SETTINGS)
    desktop.click(*submenu.item_centre(0))
    wait_for(lambda: settings_line_is(folder, STARTUP_LINE + 1, "StartUp = 1"), 10,
             "line 17 to read 'StartUp = 1'")
    expected = list(lines)
    expected[STARTUP_LINE] = "StartUp = 1"
    check_settings(folder, expected, "wexdur.ini after the toggle")
    check(not world.probe.message_boxes(), "a message box came up")
    check(not os.path.exists(os.path.join(folder.path, "wexdur.bak")), "wexdur.bak is still there")
    check("H" in attributes(world, ini), "wexdur.ini lost its hidden attribute: %s" % attributes(world, ini))
    folder.close_agent(agent)


def version(world):
    """The version resource of the built program."""
    ProgramFolder(world)
    records = world.probe("version", AGENT, check_rc=False)
    fixed = [r for r in records if r["kind"] == "fixed"]
    check(fixed and fixed[0]["file"] == "0.7.0.8" and fixed[0]["product"] == "0.7.0.8",
          "fixed versions %s; the probe said %s" % (fixed, records))
    strings = {r["name"]: r["value"] for r in records if r["kind"] == "string"}
    expected = {"FileVersion": "0.07.0008", "ProductVersion": "0.07.0008",
                "ProductName": "DOZuziRevod", "InternalName": "DurAgent",
                "OriginalFilename": "DurAgent.exe"}
    for name, value in expected.items():
        check(strings.get(name) == value, "%s: expected %r, got %r" % (name, value, strings.get(name)))
    for name in ("CompanyName", "LegalCopyright"):
        check(strings.get(name), "%s is missing or empty" % name)


CASES = {
    "first_start": first_start,
    "run_value": run_value,
    "long_folder": long_folder,
    "menu": menu,
    "keyboard_popup": keyboard_popup,
    "launch_on_startup": launch_on_startup,
    "left_click": left_click,
    "close": close,
    "startup_switch": startup_switch,
    "unquoted_run_value": unquoted_run_value,
    "language_pack": language_pack,
    "taskbar_created": taskbar_created,
    "locked_settings": locked_settings,
    "shared_settings": shared_settings,
    "version": version,
}

if __name__ == "__main__":
    sys.exit(main("agent", CASES))

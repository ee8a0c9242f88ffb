"""End-to-end tests of the agent's three secondary windows under Wine: the MP3
player finder, the About window and the Credits window, each opened from the
real tray menu with real clicks and read back through the probe.
"""

import os
import sys

from agent_test import (FOLDER, MENU_ITEMS, Locker, ProgramFolder, default_settings, settings_line_is,
                        text_file)
from harness import check, log, main, open_submenu, open_tray_menu, run, wait_for, wait_menu_closed

DIALOG_CLASS = "DURAgentDialog"
WS_EX_TOOLWINDOW = 0x80
WS_EX_APPWINDOW = 0x40000
NO_OWNER = "0x00000000"
PLAYER_LINE = 13
EMPTY_DESKTOP = (60, 60)

# Menu paths: (item of the popup, item of its sub-menu).
FIND_MP3_PLAYER = (MENU_ITEMS.index("Functions"), 0)
CREDITS = (MENU_ITEMS.index("About"), 0)
INFORMATIONS = (MENU_ITEMS.index("About"), 1)

FINDER = "DURAgent - Find MP3 player"
ABOUT = "DURAgent - About program"
CREDITS_CAPTION = "DURAgent - Credits"
WARNING_TEXT = "It is recomend to have wexdur unload, before run this function!"
NOTICE_TEXT = " has been saved as pre-setted player to your INI file."

# Client sizes in pixels: twips / 15 at 96 dpi, twips / 10 at 144 dpi (rounded).
SIZES = {
    96: {FINDER: (281, 129), ABOUT: (236, 77), CREDITS_CAPTION: (167, 167)},
    144: {FINDER: (422, 194), ABOUT: (354, 116), CREDITS_CAPTION: (251, 251)},
}

# Button caption, the name it saves, the sub-key of HKEY_CLASSES_ROOT it needs.
PLAYERS = [
    ("WinAmp", "WinAmp", r"Winamp.PlayList\shell\Play\command"),
    ("Sonique", "Sonique", r"Sonique.PlayList\shell\Play\command"),
    ("FreeAmp", "FreeAmp", r"M3UPlaylistFile\shell\open\command"),
    ("K-J\u00f6fol", "K-J\u00f6fol", r"Kjofol.M3UFile\shell\Play\command"),
    ("Liquid Player", "Liquid Player", r"LAplayer.mp3.Document\Shell\open\command"),
    ("Media Player", "Media Player", r"m3uFile\shell\open\command"),
    ("MusicMatch", "MusicMatch Jukebox", r"MMJB.M3U\Shell\Play\Command"),
    ("RealJukebox", "RealJukebox", r"m3uFile\shell\open\command"),
    ("SoriTong", "SoriTong", r"SORITONG.FILE\Shell\Open\Command"),
]
CREDITS_TEXT = ("--==[ {0} ]==--\r\nA. N. Author\r\n\r\n--==[ {1} ]==--\r\nA. N. Author\r\n\r\n\r\n"
                "--==[ {2} ]==--\r\n")


# ---------------------------------------------------------------- helpers

def add_class_key(world, sub_key, value):
    """A key under HKEY_CLASSES_ROOT with a string default value."""
    world.prefix.wine(["reg", "add", "HKCR\\" + sub_key, "/ve", "/d", value, "/f"])


def deactivate(world, name):
    """A click on the empty desktop takes the activation from the agent's windows;
    waits until two screenshots agree, so that nothing is still being redrawn."""
    desktop = world.desktop
    desktop.click(*EMPTY_DESKTOP)
    desktop.move_away()
    previous = [desktop.screenshot(name)]

    def settled():
        image = desktop.screenshot(name)
        same = image.same_region(previous[0], (0, 0, image.width, image.height))
        previous[0] = image
        return same
    wait_for(settled, 10, "the screen to settle")


def close_box_centre(window):
    """The centre of the close button at the right end of a window's title bar."""
    left, top, right, bottom = rect(window)
    client_w, client_h = (int(v) for v in window["client"].split("x"))
    border = (right - left - client_w) // 2
    caption = bottom - top - client_h - 2 * border
    return (right - border - caption // 2, top + border + caption // 2)


def close_agent(world, folder, agent):
    """"Close" from the menu. An open secondary window stays open without the
    icon, and the agent ends when the user closes that window."""
    desktop = world.desktop
    deactivate(world, "settle-close")
    left_open = dialogs(world)
    if not left_open:
        folder.close_agent(agent)
        return
    menu = open_tray_menu(desktop, "menu-close")
    check(len(menu.items) == len(MENU_ITEMS), "the menu shows %d items" % len(menu.items))
    desktop.click(*menu.item_centre(MENU_ITEMS.index("Close")))
    wait_for(lambda: not desktop.tray_icon_shown(desktop.screenshot("closed-icon-gone")), 10,
             "the tray icon to go")
    check(agent.poll() is None, "the agent ended while %r was open" % left_open[0]["title"])
    check([w["hwnd"] for w in dialogs(world)] == [left_open[0]["hwnd"]],
          "Close closed the open window %r" % left_open[0]["title"])
    desktop.click(*close_box_centre(left_open[0]))
    wait_for(lambda: agent.poll() is not None, 15, "the agent to end with its last window")


def choose(world, path, name):
    """Right-click on the icon, open the sub-menu, click its item. Any window of
    the agent is made inactive first: the menu's taking the activation would
    otherwise redraw that window's title bar and spoil the search for the menu."""
    desktop = world.desktop
    deactivate(world, "settle-" + name)
    menu = open_tray_menu(desktop, "menu-" + name)
    submenu = open_submenu(desktop, menu, path[0], "submenu-" + name)
    desktop.click(*submenu.item_centre(path[1]))


def dialogs(world, visible_only=True):
    return [w for w in world.probe.windows()
            if w["class"] == DIALOG_CLASS and (w["visible"] == "1" or not visible_only)]


def wait_dialog(world, caption, timeout=20):
    return wait_for(lambda: next((w for w in dialogs(world) if w["title"] == caption), None), timeout,
                    "the window %r" % caption)


def wait_closed(world, window, timeout=15):
    wait_for(lambda: all(w["hwnd"] != window["hwnd"] for w in dialogs(world, visible_only=False)), timeout,
             "the window %r to close" % window["title"])


def wait_box(world, title, timeout=20):
    return wait_for(lambda: next((b for b in world.probe.message_boxes() if b["title"] == title), None),
                    timeout, "a message box titled %r" % title)


def rect(record):
    return tuple(int(v) for v in record["rect"].split(","))


def centre(record):
    left, top, right, bottom = rect(record)
    return ((left + right) // 2, (top + bottom) // 2)


def children(world, window, kind=None):
    return [c for c in world.probe.children(window["hwnd"]) if kind is None or c["class"].lower() == kind]


def buttons(world, window):
    return {c["title"]: c for c in children(world, window, "button")}


def click_ok(world, box):
    """A real click on a message box's OK button; waits until the box is gone."""
    found = buttons(world, box)
    check(list(found) == ["OK"], "the message box %r has the buttons %s" % (box["title"], list(found)))
    world.desktop.click(*centre(found["OK"]))
    wait_for(lambda: all(b["hwnd"] != box["hwnd"] for b in world.probe.message_boxes()), 10,
             "the message box %r to close" % box["title"])


def check_window(window, caption, size, taskbar_button):
    check(window["title"] == caption, "caption %r, expected %r" % (window["title"], caption))
    check(window["client"] == "%dx%d" % size,
          "%s: client area %s, expected %dx%d" % (caption, window["client"], size[0], size[1]))
    exstyle = int(window["exstyle"], 16)
    has_button = not exstyle & WS_EX_TOOLWINDOW and bool(exstyle & WS_EX_APPWINDOW or window["owner"] == NO_OWNER)
    check(has_button == taskbar_button, "%s: taskbar button %s, expected %s (exstyle %s, owner %s)"
          % (caption, has_button, taskbar_button, window["exstyle"], window["owner"]))
    # Fixed single border: a caption with a system menu, no sizing frame, no minimize or maximize box.
    style = int(window["style"], 16)
    check(style & 0x00C00000 == 0x00C00000 and style & 0x00080000, "%s: no caption or system menu" % caption)
    check(not style & (0x00040000 | 0x00020000 | 0x00010000), "%s: style %s can size, minimize or maximize"
          % (caption, window["style"]))
    screen_w, screen_h = 800, 600
    left, top, right, bottom = rect(window)
    check(abs((left + right) - screen_w) <= 1 and abs((top + bottom) - screen_h) <= 1,
          "%s: not centred on the screen: %s" % (caption, window["rect"]))


def keep_picture(world, window, name):
    """A screenshot of the desktop and a crop of the window, kept in the artifacts."""
    image = world.desktop.screenshot(name)
    left, top, right, bottom = rect(window)
    path = os.path.join(world.desktop.artifacts, name + "-crop.png")
    run(["convert", image.path, "-crop", "%dx%d+%d+%d" % (right - left, bottom - top, left, top), "+repage", path])
    log("kept %s" % path)
    return image


def title_icon(image, window):
    """The pixels of the small icon at the left end of an active window's title bar."""
    left, top, right, bottom = rect(window)
    client_w, client_h = (int(v) for v in window["client"].split("x"))
    border = (right - left - client_w) // 2
    caption = bottom - top - client_h - 2 * border
    x0, y0 = left + border + 1, top + border + (caption - 16) // 2
    return [image.at(x, y) for y in range(y0, y0 + 16) for x in range(x0, x0 + 16)]


def caption_colour(image, window):
    """The colour of the title bar just right of the middle of the caption text area."""
    left, top, right, _ = rect(window)
    return image.at(right - 40, top + 6)


def shown_again(world, window, active, path, name):
    """Chooses the menu item of an open window, which choose() has made inactive:
    showing the window again gives it the activation back; no new window, no
    message."""
    deactivate(world, name + "-inactive")
    check(caption_colour(world.desktop.screenshot(name + "-inactive"), window) != active,
          "%r did not lose the activation" % window["title"])
    choose(world, path, name)
    wait_for(lambda: caption_colour(world.desktop.screenshot(name), window) == active, 15,
             "%r to be activated again" % window["title"])
    check(not world.probe.message_boxes(), "choosing the open window again showed a message box")
    check([w["hwnd"] for w in dialogs(world, visible_only=False)] == [window["hwnd"]],
          "choosing the open window again made another window")


def check_tab_order(world, finder, active):
    """The controls stand in tab order, and the Tab key moves the focus from
    WinAmp to the next enabled button in that order, RealJukebox."""
    order = [c["title"] for c in children(world, finder)]
    expected = ["Pre-setted players", "WinAmp", "FreeAmp", "RealJukebox", "MusicMatch", "Liquid Player",
                "K-J\u00f6fol", "Sonique", "Media Player", "SoriTong"]
    check(order == expected, "the finder's controls in the order %s" % order)
    desktop = world.desktop
    before = desktop.screenshot("focus-winamp")
    check(caption_colour(before, finder) == active, "the finder is not active before Tab")
    found = buttons(world, finder)
    run(["xdotool", "key", "Tab"], env=desktop.env)
    after = wait_for(lambda: (lambda image: image if before.diff_box(image) else None)(
        desktop.screenshot("focus-after-tab")), 10, "the focus to move")
    changed = sorted(title for title, child in found.items()
                     if title != "Pre-setted players" and not before.same_region(after, rect(child)))
    check(changed == ["RealJukebox", "WinAmp"], "Tab changed the look of %s" % changed)


def open_finder(world, name="finder"):
    """Chooses "Find MP3 player", checks the warning comes first, closes it; the finder."""
    choose(world, FIND_MP3_PLAYER, name)
    warning = wait_box(world, "Warning")
    check(warning["text"] == WARNING_TEXT, "warning text %r" % warning["text"])
    check(not dialogs(world), "a secondary window is visible while the warning is up: %s"
          % [w["title"] for w in dialogs(world)])
    world.desktop.screenshot(name + "-warning")
    click_ok(world, warning)
    return wait_dialog(world, FINDER)


def enabled_buttons(world, finder):
    found = buttons(world, finder)
    return {title for title, child in found.items() if child["enabled"] == "1" and title in
            {p[0] for p in PLAYERS}}


def save_player(world, folder, finder, caption, name):
    """Clicks a player's button; the notice, line 13 and the finder closing."""
    world.desktop.click(*centre(buttons(world, finder)[caption]))
    notice = wait_box(world, "Notice")
    check(notice["text"] == name + NOTICE_TEXT, "notice text %r" % notice["text"])
    expected = text_file(default_settings()[:PLAYER_LINE - 1] + ["MP3Player = " + name]
                         + default_settings()[PLAYER_LINE:])
    check(folder.settings() == expected, "wexdur.ini after saving %s: %r" % (name, folder.settings()))
    click_ok(world, notice)
    wait_closed(world, finder)


# ---------------------------------------------------------------- cases

def finder(world):
    """Warning first, the right buttons enabled, no second warning, WinAmp saved."""
    add_class_key(world, PLAYERS[0][2], r'"C:\Program Files\Winamp\winamp.exe" "%1"')
    add_class_key(world, PLAYERS[5][2], "wmplayer.exe /play %1")
    add_class_key(world, PLAYERS[8][2], "")  # an empty default value still counts
    folder = ProgramFolder(world)
    agent = folder.start_and_wait_icon()

    window = open_finder(world)
    check_window(window, FINDER, SIZES[96][FINDER], taskbar_button=True)
    active = caption_colour(keep_picture(world, window, "finder"), window)
    enabled = enabled_buttons(world, window)
    check(enabled == {"WinAmp", "Media Player", "RealJukebox", "SoriTong"}, "enabled buttons: %s" % sorted(enabled))
    frame = [c for c in children(world, window, "button") if c["title"] == "Pre-setted players"]
    check(len(frame) == 1, "the frame \"Pre-setted players\" is missing")

    # Chosen again: the same window comes to the front, without a warning.
    shown_again(world, window, active, FIND_MP3_PLAYER, "finder-again")

    check_tab_order(world, window, active)

    save_player(world, folder, window, "WinAmp", "WinAmp")
    check(agent.poll() is None, "the agent ended after the save")
    close_agent(world, folder, agent)


def finder_while_warning(world):
    """With the opening warning up, "Find MP3 player" chosen again only brings the
    warning forward: the finder is not shown before its players were checked. The
    warning's owner is the finder, which takes no clicks while it waits."""
    add_class_key(world, PLAYERS[0][2], "winamp.exe %1")
    folder = ProgramFolder(world)
    agent = folder.start_and_wait_icon()
    choose(world, FIND_MP3_PLAYER, "finder")
    warning = wait_box(world, "Warning")
    hidden = [w for w in dialogs(world, visible_only=False) if w["title"] == FINDER]
    check(len(hidden) == 1, "%d finder windows while the warning waits" % len(hidden))
    owner = [w["owner"] for w in world.probe.windows() if w["hwnd"] == warning["hwnd"]]
    check(owner == [hidden[0]["hwnd"]], "the warning's owner is %s, not the finder %s" % (owner, hidden[0]["hwnd"]))
    check(hidden[0]["enabled"] == "0", "the finder is enabled while its warning waits")

    # The menu still opens; its command only brings the warning forward.
    desktop = world.desktop
    deactivate(world, "settle-again")
    menu = open_tray_menu(desktop, "menu-again")
    submenu = open_submenu(desktop, menu, FIND_MP3_PLAYER[0], "submenu-again")
    desktop.click(*submenu.item_centre(FIND_MP3_PLAYER[1]))
    wait_menu_closed(desktop, menu)
    check(not dialogs(world), "the finder was shown while its warning waited")
    boxes = [b["hwnd"] for b in world.probe.message_boxes()]
    check(boxes == [warning["hwnd"]], "message boxes after choosing the finder again: %s" % boxes)
    desktop.screenshot("warning-still-up")

    click_ok(world, warning)
    window = wait_dialog(world, FINDER)
    check(window["hwnd"] == hidden[0]["hwnd"], "a second finder window was made")
    enabled = enabled_buttons(world, window)
    check(enabled == {"WinAmp"}, "enabled buttons: %s" % sorted(enabled))
    save_player(world, folder, window, "WinAmp", "WinAmp")
    close_agent(world, folder, agent)


def finder_keys(world):
    """The keys work as in a dialog box: the arrows move the focus over the
    enabled buttons, down and up, and Enter saves the player whose button has
    the focus."""
    add_class_key(world, PLAYERS[0][2], "winamp.exe %1")
    add_class_key(world, PLAYERS[7][2], "player.exe %1")  # RealJukebox and Media Player
    folder = ProgramFolder(world)
    agent = folder.start_and_wait_icon()
    window = open_finder(world, "finder-keys")
    check(enabled_buttons(world, window) == {"WinAmp", "RealJukebox", "Media Player"},
          "enabled buttons: %s" % sorted(enabled_buttons(world, window)))
    wait_foreground(world, window)
    # The focus starts on WinAmp: down to RealJukebox, down to Media Player, up again.
    run(["xdotool", "key", "Down", "Down", "Up", "Return"], env=world.desktop.env)
    notice = wait_box(world, "Notice")
    check(notice["text"] == "RealJukebox" + NOTICE_TEXT, "notice text %r" % notice["text"])
    check(b"MP3Player = RealJukebox\r\n" in folder.settings(), "RealJukebox is not in wexdur.ini")
    click_ok(world, notice)
    wait_closed(world, window)
    close_agent(world, folder, agent)


def wait_foreground(world, window):
    wait_for(lambda: any(w["hwnd"] == window["hwnd"] and w["foreground"] == "1" for w in world.probe.windows()),
             10, "%r to be the foreground window" % window["title"])


def escape_closes(world):
    """Esc closes each window as its close button does: the finder with the
    focus on a player's button saves nothing, and the agent goes on running."""
    add_class_key(world, PLAYERS[0][2], "winamp.exe %1")
    folder = ProgramFolder(world)
    agent = folder.start_and_wait_icon()
    original = folder.settings()
    for path, caption, name in ((FIND_MP3_PLAYER, FINDER, "finder-esc"), (INFORMATIONS, ABOUT, "about-esc"),
                                (CREDITS, CREDITS_CAPTION, "credits-esc")):
        if caption == FINDER:
            window = open_finder(world, name)  # the focus on WinAmp, the one enabled button
        else:
            choose(world, path, name)
            window = wait_dialog(world, caption)
        wait_foreground(world, window)
        world.desktop.screenshot(name)
        run(["xdotool", "key", "Escape"], env=world.desktop.env)
        wait_closed(world, window)
        check(not world.probe.message_boxes(), "Esc in %r showed a message box" % caption)
        check(agent.poll() is None, "the agent ended with Esc in %r" % caption)
    check(folder.settings() == original, "wexdur.ini changed: %r" % folder.settings())
    check(not os.path.exists(os.path.join(folder.path, "wexdur.bak")), "wexdur.bak was left behind")
    close_agent(world, folder, agent)


def finder_names(world):
    """MusicMatch saves its full name, K-J\u00f6fol its o with diaeresis as byte 0xF6."""
    for _, _, key in PLAYERS:
        add_class_key(world, key, "player.exe %1")
    folder = ProgramFolder(world)
    agent = folder.start_and_wait_icon()

    window = open_finder(world, "finder-musicmatch")
    check(enabled_buttons(world, window) == {p[0] for p in PLAYERS}, "not every button is enabled")
    save_player(world, folder, window, "MusicMatch", "MusicMatch Jukebox")

    window = open_finder(world, "finder-kjofol")
    save_player(world, folder, window, "K-J\u00f6fol", "K-J\u00f6fol")
    check(b"MP3Player = K-J\xf6fol\r\n" in folder.settings(), "K-J\u00f6fol is not written with byte 0xF6")
    close_agent(world, folder, agent)


def about_and_credits(world):
    """About and Credits look as they should; each window closes the one before."""
    folder = ProgramFolder(world)
    agent = folder.start_and_wait_icon()

    choose(world, INFORMATIONS, "about")
    about = wait_dialog(world, ABOUT)
    check_window(about, ABOUT, SIZES[96][ABOUT], taskbar_button=False)
    labels = [c["title"] for c in children(world, about, "static")]
    for text in ("WEX DURAgent", "ver.: 0.78", "by the DURAgent team", "www.example.org/duragent"):
        check(text in labels, "the About window lacks the label %r: %s" % (text, labels))
    about_icon = title_icon(keep_picture(world, about, "about"), about)

    choose(world, CREDITS, "credits")
    credits = wait_dialog(world, CREDITS_CAPTION)
    wait_closed(world, about)
    check_window(credits, CREDITS_CAPTION, SIZES[96][CREDITS_CAPTION], taskbar_button=True)
    labels = [c["title"] for c in children(world, credits, "static")]
    expected = CREDITS_TEXT.format("Programmer", "Designer", "BetaTesters")
    check(labels == [expected], "the Credits label reads %r" % labels)
    credits_image = keep_picture(world, credits, "credits")
    active = caption_colour(credits_image, credits)
    check(title_icon(credits_image, credits) != about_icon,
          "the About window shows the agent's icon in its title bar, not its own")

    # The open window is shown again, not loaded again.
    shown_again(world, credits, active, CREDITS, "credits-again")

    # The finder's load closes Credits before its warning shows.
    choose(world, FIND_MP3_PLAYER, "finder")
    warning = wait_box(world, "Warning")
    check(all(w["hwnd"] != credits["hwnd"] for w in dialogs(world, visible_only=False)),
          "the Credits window is still open under the finder's warning")
    click_ok(world, warning)
    finder = wait_dialog(world, FINDER)
    check(not enabled_buttons(world, finder), "buttons enabled without any player's key")
    check(title_icon(keep_picture(world, finder, "finder"), finder) == title_icon(credits_image, credits),
          "the finder and Credits show different title-bar icons")

    choose(world, INFORMATIONS, "about-after-finder")
    wait_dialog(world, ABOUT)
    wait_closed(world, finder)
    check(agent.poll() is None, "the agent ended")
    close_agent(world, folder, agent)


def keep_tray_picture(world, name):
    """The right end of the taskbar with the tray icon, as shown and four times
    as large, kept in the artifacts."""
    desktop = world.desktop
    image = desktop.wait_tray_icon(name=name)
    width, height = desktop.size
    crop = "%dx%d+%d+%d" % (96, 48, width - 96, height - 48)
    for suffix, scale in (("", []), ("-x4", ["-filter", "point", "-resize", "400%"])):
        path = os.path.join(desktop.artifacts, name + suffix + ".png")
        run(["convert", image.path, "-crop", crop, "+repage"] + scale + [path])
        log("kept %s" % path)


def high_dpi(world):
    """At 144 dpi every size is 1.5 times the size at 96 dpi."""
    world.prefix.wine(["reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t", "REG_DWORD",
                       "/d", "144", "/f"])
    folder = ProgramFolder(world)
    agent = folder.start_and_wait_icon()
    keep_tray_picture(world, "tray-icon-144")
    window = open_finder(world, "finder-144")
    check_window(window, FINDER, SIZES[144][FINDER], taskbar_button=True)
    keep_picture(world, window, "finder-144")
    for path, caption, name in ((INFORMATIONS, ABOUT, "about-144"), (CREDITS, CREDITS_CAPTION, "credits-144")):
        choose(world, path, name)
        window = wait_dialog(world, caption)
        check_window(window, caption, SIZES[144][caption], taskbar_button=caption != ABOUT)
        keep_picture(world, window, name)
    close_agent(world, folder, agent)


LANGUAGE_PACK = "cestina.lng"
LANGUAGE_LINES = [
    "[Agent.Program]",
    "RunFunc.Text = Nejdrive ukoncete WEXdur!",
    "",
    "[MsgBox.Titles]",
    "Warning.Title = Varovani",
    "Notice.Title = Oznameni",
    "",
    "[Agent.M3Player.Window]",
    "Window.Caption = Hledat prehravac",
    "Frame.Caption = Prehravace",
    "SaveOK.Text = byl ulozen.",
    "",
    "[InfoAboutProg.Window]",
    "Window.Caption = O programu",
    "",
    "[Credits.Window]",
    "Window.Caption = Autori",
    "Program.Text = Programator",
    "Design.Text = Navrh",
    "BetaTest.Text = Testeri",
]


def language(world):
    """A language pack changes the captions, the frame, the messages and the headings."""
    add_class_key(world, PLAYERS[1][2], "sonique.exe %1")
    folder = ProgramFolder(world)
    folder.write("wexdur.ini", text_file(default_settings(language_pack=LANGUAGE_PACK)))
    folder.write(LANGUAGE_PACK, text_file(LANGUAGE_LINES))
    agent = folder.start_and_wait_icon()

    choose(world, FIND_MP3_PLAYER, "finder-language")
    warning = wait_box(world, "Varovani")
    check(warning["text"] == "Nejdrive ukoncete WEXdur!", "warning text %r" % warning["text"])
    click_ok(world, warning)
    finder = wait_dialog(world, "DURAgent - Hledat prehravac")
    check("Prehravace" in buttons(world, finder), "the frame is not renamed")
    keep_picture(world, finder, "finder-language")
    world.desktop.click(*centre(buttons(world, finder)["Sonique"]))
    notice = wait_box(world, "Oznameni")
    check(notice["text"] == "Sonique byl ulozen.", "notice text %r" % notice["text"])
    check(settings_line_is(folder, PLAYER_LINE, "MP3Player = Sonique"), "Sonique was not saved")
    click_ok(world, notice)
    wait_closed(world, finder)

    choose(world, INFORMATIONS, "about-language")
    wait_dialog(world, "DURAgent - O programu")
    choose(world, CREDITS, "credits-language")
    credits = wait_dialog(world, "DURAgent - Autori")
    labels = [c["title"] for c in children(world, credits, "static")]
    check(labels == [CREDITS_TEXT.format("Programator", "Navrh", "Testeri")], "Credits label %r" % labels)
    keep_picture(world, credits, "credits-language")
    close_agent(world, folder, agent)


def locked_save(world):
    """A locked settings file: the save reports the failure, finder and agent stay."""
    add_class_key(world, PLAYERS[0][2], "winamp.exe %1")
    folder = ProgramFolder(world)
    agent = folder.start_and_wait_icon()
    window = open_finder(world)
    original = folder.settings()
    locker = Locker(world, FOLDER + r"\wexdur.ini")
    world.desktop.click(*centre(buttons(world, window)["WinAmp"]))
    error = wait_box(world, "DURAgent")
    world.desktop.screenshot("locked-save-error")
    log("error message: %r" % error["text"])
    check(error["text"].startswith("Error 32: "), "the message lacks the failure's number: %r" % error["text"])
    check("wexdur.ini" in error["text"], "the message does not name wexdur.ini: %r" % error["text"])
    click_ok(world, error)
    check(agent.poll() is None, "the agent ended after the failed save")
    check([w["hwnd"] for w in dialogs(world)] == [window["hwnd"]], "the finder did not stay open")
    locker.release()
    check(folder.settings() == original, "the locked settings file changed")
    check(not os.path.exists(os.path.join(folder.path, "wexdur.bak")), "wexdur.bak was left behind")

    # Once the file is free the same finder saves.
    save_player(world, folder, window, "WinAmp", "WinAmp")
    close_agent(world, folder, agent)
def finder_beside_player_path(world):
    """The main program's "MP3PlayerPath" line below "MP3Player" is another key:
    saving WinAmp changes the "MP3Player" line and leaves it as it is."""
    add_class_key(world, PLAYERS[0][2], "winamp.exe %1")
    folder = ProgramFolder(world)
    lines = default_settings()
    lines.insert(PLAYER_LINE, r"MP3PlayerPath = C:\Players\x.exe")
    folder.write("wexdur.ini", text_file(lines))
    agent = folder.start_and_wait_icon()
    window = open_finder(world, "finder-player-path")
    world.desktop.click(*centre(buttons(world, window)["WinAmp"]))
    notice = wait_box(world, "Notice")
    check(notice["text"] == "WinAmp" + NOTICE_TEXT, "notice text %r" % notice["text"])
    lines[PLAYER_LINE - 1] = "MP3Player = WinAmp"
    check(folder.settings() == text_file(lines), "wexdur.ini after saving WinAmp: %r" % folder.settings())
    click_ok(world, notice)
    wait_closed(world, window)
    close_agent(world, folder, agent)


def quit_message(world):
    """A WM_QUIT that another program posts to the agent's thread ends the agent
    cleanly: the open Credits window and the icon go, and the exit code is 0."""
    folder = ProgramFolder(world)
    agent = folder.start_and_wait_icon()
    choose(world, CREDITS, "credits")
    wait_dialog(world, CREDITS_CAPTION)
    main_windows = world.probe.find_windows(**{"class": "DURAgent.Main"})
    check(len(main_windows) == 1, "the agent has %d main windows" % len(main_windows))
    reply = world.probe("quit", main_windows[0]["hwnd"])
    check(reply and reply[0]["kind"] == "quit", "WM_QUIT was not posted: %s" % reply)
    wait_for(lambda: agent.poll() is not None, 15, "the agent to end after WM_QUIT")
    check(agent.returncode == 0, "the agent ended with exit code %s" % agent.returncode)
    folder.wait_icon_gone()
    check(not dialogs(world, visible_only=False), "a window of the agent outlived it")

CASES = {
    "finder": finder,
    "finder_while_warning": finder_while_warning,
    "finder_keys": finder_keys,
    "escape_closes": escape_closes,
    "finder_names": finder_names,
    "finder_beside_player_path": finder_beside_player_path,
    "about_and_credits": about_and_credits,
    "high_dpi": high_dpi,
    "language": language,
    "locked_save": locked_save,
    "quit_message": quit_message,
}

if __name__ == "__main__":
    sys.exit(main("windows", CASES))

"""End-to-end tests of the agent and its program folder: no DLL of its own
comes from there, however the folder was filled, and the main program starts
there, whatever folder the agent was started in; from a folder whose name the
ANSI code page cannot spell the agent refuses to start; under code page 932 it
keeps its files in a folder whose last letter's second byte is a backslash.
"""

import os
import shutil
import signal
import sys

from agent_test import (AGENT, CLOSE, FOLDER, RUN_KEY, SETTINGS, STARTUP_LINE, ProgramFolder, default_settings,
                        stand_in_running)
from harness import check, log, main, open_submenu, open_tray_menu, processes_with, run, wait_for
from windows_test import ABOUT, INFORMATIONS, children, choose, click_ok, close_agent, wait_dialog

MARKER = "version-dll-loaded.txt"
# Native first for VERSION.dll: Windows' search order, where the program
# folder comes before the system folder for a DLL that is not a known DLL.
NATIVE_VERSION_FIRST = "version=n,b"


def marker_lines(folder):
    """The planted DLL's notes: "load PROGRAM" and "call FUNCTION MODULE" lines."""
    try:
        with open(os.path.join(folder.path, MARKER), "rb") as f:
            return f.read().decode("latin-1").splitlines()
    except FileNotFoundError:
        return []


def calls_from(lines, module):
    return [line for line in lines if line.startswith("call ") and line.lower().endswith("\\" + module.lower())]


def planted_dll(world):
    """Nothing of the agent calls a VERSION.dll planted beside it; the same file
    beside a program that imports VERSION.dll is called, so the test can fail.

    Under Windows the agent does not even load the planted file. Under Wine it
    does: Wine's own user32.dll imports VERSION.dll and, native first, takes it
    from the program folder before any of the agent's code runs. So the test
    tells the calls apart by the module that makes them."""
    folder = ProgramFolder(world)
    shutil.copy(world.config.planted_version, os.path.join(folder.path, "VERSION.dll"))
    shutil.copy(world.config.version_user, os.path.join(folder.path, "version_user.exe"))
    env = dict(world.prefix.env)
    env["WINEDLLOVERRIDES"] += ";" + NATIVE_VERSION_FIRST

    # The control: a program that imports VERSION.dll calls the planted one.
    run(["wine", os.path.join(folder.path, "version_user.exe")], env=env, cwd=world.prefix.path)
    lines = marker_lines(folder)
    log("the planted VERSION.dll noted for version_user.exe: %s" % lines)
    check(calls_from(lines, "version_user.exe"), "version_user.exe made no call into the planted "
          "VERSION.dll, so this test could not see the agent make one")
    os.remove(os.path.join(folder.path, MARKER))

    agent = world.prefix.start([AGENT], env=env)
    world.desktop.wait_tray_icon(name="agent-icon")
    # The About window shows the version that the agent read itself.
    choose(world, INFORMATIONS, "about")
    about = wait_dialog(world, ABOUT)
    labels = [c["title"] for c in children(world, about, "static")]
    check("ver.: 0.78" in labels, "the About window shows no version 0.78: %s" % labels)
    close_agent(world, folder, agent)
    lines = marker_lines(folder)
    log("the planted VERSION.dll noted for the agent: %s" % lines)
    check(not calls_from(lines, "DURAgent.exe"), "the agent called the planted VERSION.dll: %s" % lines)


SYSTEM32 = r"C:\windows\system32"
WORKING_FOLDER_LABEL = "Working folder: "


def stand_in_working_folder(world):
    """The working folder that the running stand-in main program shows, or None."""
    for window in stand_in_running(world):
        for child in world.probe.children(window["hwnd"]):
            if child["title"].startswith(WORKING_FOLDER_LABEL):
                return child["title"][len(WORKING_FOLDER_LABEL):]
    return None


def end_stand_in(world):
    for pid in processes_with(world.prefix.path, "wexdur.exe"):
        os.kill(pid, signal.SIGTERM)
    wait_for(lambda: not processes_with(world.prefix.path, "wexdur.exe"), 10, "the stand-in to end")


def main_program_folder(world):
    """An agent started in System32, as at logon, starts the main program in the
    program folder."""
    folder = ProgramFolder(world)
    system32 = world.prefix.unix_path(SYSTEM32)

    # The control: a program started like this works in System32.
    world.prefix.start([FOLDER + r"\WEXdur.exe"], cwd=system32)
    shown = wait_for(lambda: stand_in_working_folder(world), 20, "the stand-in's working folder")
    check(shown.lower() == SYSTEM32.lower(), "the stand-in started in System32 shows %r" % shown)
    end_stand_in(world)

    agent = world.prefix.start([AGENT], cwd=system32)
    world.desktop.wait_tray_icon(name="agent-icon")
    world.desktop.left_click_tray_icon()
    shown = wait_for(lambda: stand_in_working_folder(world), 20, "the stand-in's working folder")
    check(shown == FOLDER, "the agent started the main program in %r, not in %r" % (shown, FOLDER))
    end_stand_in(world)
    folder.close_agent(agent)


# Japanese letters, which code page 1252 (Wine's) lacks.
UNSPELLABLE_FOLDER = "C:\\Program Files\\DUR \u65e5\u672c"


def unspellable_folder(world):
    """From a folder with Japanese letters the agent shows one message that names
    the folder as it is, writes nothing, and ends when the message is closed."""
    ProgramFolder(world)  # the prefix without a Run value
    path = os.path.join(world.prefix.path, "drive_c", *UNSPELLABLE_FOLDER[3:].split("\\"))
    os.makedirs(path)
    shutil.copy(world.config.agent, os.path.join(path, "DURAgent.exe"))
    shutil.copy(world.config.standin, os.path.join(path, "WEXdur.exe"))
    before = sorted(os.listdir(path))
    # Started by its name in its folder: Wine's command line need not carry the letters.
    agent = world.prefix.start(["DURAgent.exe"], cwd=path)

    box = wait_for(lambda: next((b for b in world.probe.message_boxes() if b["title"] == "DURAgent"), None), 20,
                   "the agent's message")
    world.desktop.screenshot("unspellable-folder")
    text = box["utf8"].encode("latin-1").decode("utf-8")
    log("the message reads %r" % text)
    check("\n\n%s\n\n" % UNSPELLABLE_FOLDER in text, "the message does not name the folder as it is: %r" % text)
    check("Move DURAgent" in text, "the message does not say to move the agent: %r" % text)
    check(len(world.probe.message_boxes()) == 1, "more than one message box")
    click_ok(world, box)
    wait_for(lambda: agent.poll() is not None, 15, "the agent to end after its message")
    check(agent.returncode != 0, "the agent ended with code 0")
    check(sorted(os.listdir(path)) == before, "the agent wrote into its folder: %s" % sorted(os.listdir(path)))
    check(world.prefix.reg_query(RUN_KEY, "DURAgent") is None, "the agent wrote its Run value")
    check(not world.desktop.tray_icon_shown(world.desktop.screenshot("no-icon")), "a tray icon is shown")


# "C:\機能": its last letter, "能", is 94 5C in code page 932, whose second byte is "\".
JAPANESE_FOLDER = "C:\\\u6a5f\u80fd"
# Wine's ANSI code page follows the Unix locale: 932 under ja_JP.UTF-8.
JAPANESE_LOCALE = {"LANG": "ja_JP.UTF-8", "LC_ALL": "ja_JP.UTF-8"}


def japanese_folder(world):
    """Under code page 932, the agent started from C:\機能 writes its settings file
    there, with that folder in the Path line and in its Run value, finds and
    starts the main program there, and rewrites line 16 of that file."""
    pages = [r.get("acp") for r in world.probe("codepage") if r["kind"] == "codepage"]
    check(pages == ["932"], "the prefix's ANSI code page is %s, not 932: is the locale ja_JP.UTF-8 generated "
          "(scripts/install-deps.sh)?" % pages)
    path = world.prefix.unix_path(JAPANESE_FOLDER)
    os.makedirs(path)
    shutil.copy(world.config.agent, os.path.join(path, "DURAgent.exe"))
    shutil.copy(world.config.standin, os.path.join(path, "WEXdur.exe"))
    drive = sorted(os.listdir(os.path.dirname(path)))
    agent = world.prefix.start([JAPANESE_FOLDER + "\\DURAgent.exe"], cwd=path)
    world.desktop.wait_tray_icon(name="agent-icon")
    check(agent.poll() is None, "the agent ended after showing its icon")

    def settings_file(startup):
        lines = default_settings(startup=startup)
        lines[6] = "Path = " + JAPANESE_FOLDER + "\\modules\\"
        return "".join(line + "\r\n" for line in lines).encode("cp932")

    ini = os.path.join(path, "wexdur.ini")

    def settings():
        with open(ini, "rb") as f:
            return f.read()

    check(os.path.exists(ini), "no wexdur.ini in %s: %s" % (JAPANESE_FOLDER, sorted(os.listdir(path))))
    check(settings() == settings_file("0"), "wexdur.ini after the first start: %r" % settings())
    # reg.exe writes in the ANSI code page; the harness reads its bytes as Latin-1.
    run_value = (JAPANESE_FOLDER + "\\DURAgent.exe -startup").encode("cp932").decode("latin-1")
    value = world.prefix.reg_query(RUN_KEY, "DURAgent")
    check(value == run_value, "Run value DURAgent: expected %r, got %r" % (run_value, value))

    world.desktop.left_click_tray_icon()
    wait_for(lambda: stand_in_running(world), 20, "the main program started from %s" % JAPANESE_FOLDER)
    end_stand_in(world)

    desktop = world.desktop
    submenu = open_submenu(desktop, open_tray_menu(desktop), SETTINGS, "settings")
    desktop.click(*submenu.item_centre(0))
    wait_for(lambda: settings().split(b"\r\n")[STARTUP_LINE - 1] == b"StartUp = 1", 10,
             "line 16 to read StartUp = 1")
    check(settings() == settings_file("1"), "wexdur.ini after Launch on Startup: %r" % settings())

    desktop.click(*open_tray_menu(desktop).item_centre(CLOSE))
    wait_for(lambda: agent.poll() is not None, 15, "the agent to end after Close")
    check(sorted(os.listdir(os.path.dirname(path))) == drive,
          "the agent wrote beside its folder: %s" % sorted(os.listdir(os.path.dirname(path))))
    check(sorted(os.listdir(path)) == ["DURAgent.exe", "WEXdur.exe", "wexdur.ini"],
          "the folder holds %s" % sorted(os.listdir(path)))


CASES = {
    "japanese_folder": japanese_folder,
    "unspellable_folder": unspellable_folder,
    "planted_dll": planted_dll,
    "main_program_folder": main_program_folder,
}

if __name__ == "__main__":
    sys.exit(main("folder", CASES, environments={"japanese_folder": JAPANESE_LOCALE}))

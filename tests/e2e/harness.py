"""End-to-end harness: Windows programs under Wine in a virtual desktop on X.

Each test gets a Wine prefix of its own (a copy of a template prefix that is booted
once per build directory), an 800x600 virtual desktop kept alive by a holder process,
real mouse clicks through xdotool, screenshots and image differences through
ImageMagick, and the probe program to read other processes' windows.

Every wait is a poll of a condition with a timeout; processes that a test starts are
ended by their PID, and the prefix's wineserver is killed at the end.
"""

import contextlib
import ctypes
import fcntl
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

DESKTOP_SIZE = (800, 600)
TASKBAR_HEIGHT = 20
WINE_ENV = {
    "WINEARCH": "win32",
    "WINEDEBUG": "-all",
    # No Mono/Gecko install dialogs, no menu entries written into the host's home.
    "WINEDLLOVERRIDES": "mscoree,mshtml,winemenubuilder.exe=d",
}
DESKTOP_KEYS = [
    (r"HKCU\Software\Wine\Explorer", "Desktop", "Default"),
    (r"HKCU\Software\Wine\Explorer\Desktops", "Default", "%dx%d" % DESKTOP_SIZE),
]

_T0 = time.monotonic()


def log(message):
    print("[%7.2f] %s" % (time.monotonic() - _T0, message), flush=True)


class TestFailure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise TestFailure(message)


def wait_for(condition, timeout, what, interval=0.1):
    """Polls condition() until it gives a true value, which is returned."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise TestFailure("timed out after %.0f s waiting for %s" % (timeout, what))
        time.sleep(interval)


def run(args, env=None, check_rc=True, timeout=120, **kwargs):
    result = subprocess.run(args, env=env, capture_output=True, timeout=timeout, **kwargs)
    if check_rc and result.returncode != 0:
        raise TestFailure("%s failed (%d): %s" % (" ".join(map(str, args)), result.returncode,
                                                  result.stderr.decode(errors="replace")))
    return result


def _die_with_parent():
    """Runs in a child before exec: it gets SIGTERM when the test's process dies,
    even by SIGKILL (ctest's timeout), so no Xvfb or program outlives a test."""
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


# ---------------------------------------------------------------- X display

class Display:
    """An X display: the one named, otherwise an Xvfb of our own."""

    def __init__(self, existing=None):
        self.process = None
        self.name = existing
        if not self.name:
            self._start_xvfb()

    def _start_xvfb(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            preexec_fn=_die_with_parent)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        check(number, "Xvfb did not start")
        self.name = ":" + number
        log("started Xvfb on %s (pid %d)" % (self.name, self.process.pid))

    def close(self):
        if self.process:
            self.process.terminate()
            self.process.wait(timeout=10)
            self.process = None


# ---------------------------------------------------------------- images

class Image:
    """An RGB screenshot read through ImageMagick into memory."""

    def __init__(self, path):
        self.path = path
        data = run(["convert", path, "-depth", "8", "ppm:-"]).stdout
        match = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data)
        check(match, "cannot read %s" % path)
        self.width, self.height = int(match.group(1)), int(match.group(2))
        self.pixels = data[match.end():]

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.pixels[i:i + 3])

    def diff_box(self, other, region=None, exclude=None):
        """Bounding box (left, top, right, bottom; right/bottom exclusive) of the
        pixels that differ between two images of one size, or None. Pixels inside
        exclude (a box) are not looked at."""
        check((self.width, self.height) == (other.width, other.height), "image sizes differ")
        left, top, right, bottom = region or (0, 0, self.width, self.height)
        box = None
        row_bytes = self.width * 3
        for y in range(top, bottom):
            a = self.pixels[y * row_bytes + left * 3:y * row_bytes + right * 3]
            b = other.pixels[y * row_bytes + left * 3:y * row_bytes + right * 3]
            if a == b:
                continue
            xs = [left + i // 3 for i in range(0, len(a), 3) if a[i:i + 3] != b[i:i + 3]]
            if exclude and exclude[1] <= y < exclude[3]:
                xs = [x for x in xs if not exclude[0] <= x < exclude[2]]
                if not xs:
                    continue
            x0, x1 = xs[0], xs[-1] + 1
            if box is None:
                box = [x0, y, x1, y + 1]
            else:
                box = [min(box[0], x0), box[1], max(box[2], x1), y + 1]
        return tuple(box) if box else None

    def count_unlike(self, region, colour, tolerance=24):
        """Number of pixels in region whose colour is farther than tolerance from colour."""
        left, top, right, bottom = region
        count = 0
        for y in range(top, bottom):
            for x in range(left, right):
                if max(abs(c - k) for c, k in zip(self.at(x, y), colour)) > tolerance:
                    count += 1
        return count

    def same_region(self, other, region):
        return self.diff_box(other, region) is None


def row_bands(image, box, background, tolerance=48, merge_gap=2):
    """Horizontal bands of rows inside box that hold pixels unlike background:
    [(top, bottom_exclusive)], top to bottom. Bands closer than merge_gap rows
    are one band (an underlined access key belongs to its text)."""
    left, top, right, bottom = box
    bands = []
    for y in range(top, bottom):
        if image.count_unlike((left, y, right, y + 1), background, tolerance) == 0:
            continue
        if bands and y - bands[-1][1] <= merge_gap:
            bands[-1][1] = y + 1
        else:
            bands.append([y, y + 1])
    return [tuple(b) for b in bands]


def most_common_colour(image, box):
    left, top, right, bottom = box
    counts = {}
    for y in range(top, bottom):
        for x in range(left, right):
            p = image.at(x, y)
            counts[p] = counts.get(p, 0) + 1
    return max(counts, key=counts.get)


# ---------------------------------------------------------------- Wine prefix

def _wine_env(prefix, display):
    env = dict(os.environ)
    env.update(WINE_ENV)
    env["WINEPREFIX"] = prefix
    env["DISPLAY"] = display
    return env


def ensure_template(template, display):
    """Boots the template prefix once (about 15 s); later calls find it ready."""
    stamp = os.path.join(template, ".e2e-ready")
    os.makedirs(os.path.dirname(template), exist_ok=True)
    with open(template + ".lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if os.path.exists(stamp):
            return
        log("booting template prefix %s" % template)
        shutil.rmtree(template, ignore_errors=True)
        env = _wine_env(template, display)
        run(["wineboot", "-i"], env=env, timeout=300)
        for key, name, value in DESKTOP_KEYS:
            run(["wine", "reg", "add", key, "/v", name, "/d", value, "/f"], env=env)
        # The registry reaches the disk when the wineserver ends.
        run(["wineserver", "-w"], env=env, timeout=300)
        open(stamp, "w").close()
        log("template prefix ready")


class Prefix:
    """A Wine prefix: a fresh copy of the template when one is given, else used as it is."""

    def __init__(self, path, display, template=None):
        self.path = path
        self.display = display
        self.env = _wine_env(path, display)
        self.processes = []
        if template:
            if os.path.isdir(path):
                # Left over by a run that was killed: its wineserver may still be up.
                self.stop_processes()
            shutil.rmtree(path, ignore_errors=True)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            run(["cp", "-a", template, path])

    def unix_path(self, windows_path):
        check(re.match(r"^[Cc]:\\", windows_path), "not a C: path: %s" % windows_path)
        return os.path.join(self.path, "drive_c", *windows_path[3:].split("\\"))

    def start(self, args, cwd=None, stdout=subprocess.DEVNULL, env=None):
        """Starts a Windows program; the Popen's pid is the program's own process.
        A Unix cwd inside the prefix's drive becomes the program's working folder."""
        process = subprocess.Popen(["wine"] + list(args), env=env or self.env, cwd=cwd or self.path,
                                   stdin=subprocess.DEVNULL, stdout=stdout,
                                   stderr=subprocess.DEVNULL, preexec_fn=_die_with_parent)
        self.processes.append(process)
        log("started %s (pid %d)" % (" ".join(args), process.pid))
        return process

    def wine(self, args, check_rc=True, timeout=60):
        return run(["wine"] + list(args), env=self.env, check_rc=check_rc, timeout=timeout,
                   cwd=self.path)

    # Registry, through reg.exe of the prefix.
    def reg_query(self, key, name):
        """The value's data as text, or None when the key or the value is missing."""
        result = self.wine(["reg", "query", key, "/v", name], check_rc=False)
        for line in result.stdout.decode("latin-1").splitlines():
            match = re.match(r"^\s+(.+?)\s{4}(REG_\w+)\s{4}(.*)$", line.rstrip("\r\n"))
            if match and match.group(1) == name:
                return match.group(3)
        return None

    def reg_add(self, key, name, value):
        self.wine(["reg", "add", key, "/v", name, "/d", value, "/f"])

    def reg_delete(self, key, name):
        self.wine(["reg", "delete", key, "/v", name, "/f"], check_rc=False)

    def end(self, process, timeout=10):
        """Ends one process that the test started, by its PID."""
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(timeout=timeout)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait(timeout=timeout)

    def stop_processes(self):
        """Ends the processes that the test started, then every other one of the prefix."""
        for process in reversed(self.processes):
            self.end(process)
        self.processes = []
        run(["wineserver", "-k"], env=self.env, check_rc=False)
        with contextlib.suppress(subprocess.TimeoutExpired):
            run(["wineserver", "-w"], env=self.env, check_rc=False, timeout=30)

    def close(self, remove=True):
        self.stop_processes()
        if remove:
            shutil.rmtree(self.path, ignore_errors=True)


# ---------------------------------------------------------------- probe

def parse_probe_lines(text):
    """Probe output: one record a line, "kind" then tab-separated key=value fields."""
    records = []
    for line in text.splitlines():
        line = line.rstrip("\r")
        if not line:
            continue
        fields = line.split("\t")
        record = {"kind": fields[0]}
        for field in fields[1:]:
            key, _, value = field.partition("=")
            record[key] = _unescape(value)
        records.append(record)
    return records


def _unescape(text):
    return re.sub(r"\\(.)", lambda m: {"t": "\t", "r": "\r", "n": "\n"}.get(m.group(1), m.group(1)),
                  text)


class Probe:
    def __init__(self, prefix, windows_path):
        self.prefix = prefix
        self.path = windows_path

    def __call__(self, *args, check_rc=True):
        result = self.prefix.wine([self.path] + list(args), check_rc=check_rc)
        return parse_probe_lines(result.stdout.decode("latin-1"))

    def windows(self):
        return [r for r in self("windows") if r["kind"] == "window"]

    def find_windows(self, **fields):
        return [w for w in self.windows() if all(w.get(k) == v for k, v in fields.items())]

    def message_boxes(self):
        return [r for r in self("msgbox") if r["kind"] == "msgbox"]

    def children(self, hwnd):
        return [r for r in self("children", hwnd) if r["kind"] == "child"]


# ---------------------------------------------------------------- desktop and mouse

class Desktop:
    """The Wine virtual desktop as an X window; coordinates are relative to it."""

    def __init__(self, display, artifacts):
        self.display = display
        self.artifacts = artifacts
        os.makedirs(artifacts, exist_ok=True)
        for old in os.listdir(artifacts):  # the shots of an earlier run
            if old.endswith(".png"):
                os.remove(os.path.join(artifacts, old))
        self.env = dict(os.environ, DISPLAY=display)
        self.window = None
        self.origin = (0, 0)
        self.size = DESKTOP_SIZE
        self.shots = 0
        self.last_name = None

    def _xdotool(self, *args, check_rc=True):
        return run(["xdotool"] + [str(a) for a in args], env=self.env, check_rc=check_rc)

    def find(self, prefix_path, timeout=30):
        """Finds the desktop window; when the display has several, the one of the
        prefix's explorer.exe (other prefixes may show desktops of the same name)."""
        def desktops(*conditions):
            result = self._xdotool("search", "--all", *conditions, "--name",
                                   "^Default - Wine desktop$", check_rc=False)
            return [i.decode() for i in result.stdout.split()]

        def located():
            found = desktops()
            if len(found) <= 1:
                return found[0] if found else None
            for pid in processes_with(prefix_path, "explorer.exe"):
                mine = desktops("--pid", pid)
                if mine:
                    return mine[-1]
            return None
        try:
            self.window = wait_for(located, timeout, "the Wine desktop window")
        except TestFailure:
            log("desktop windows on %s: %s; explorer.exe of the prefix: %s" % (
                self.display, desktops(), processes_with(prefix_path, "explorer.exe")))
            raise
        geometry = self._xdotool("getwindowgeometry", "--shell", self.window).stdout.decode()
        values = dict(line.split("=", 1) for line in geometry.split())
        self.origin = (int(values["X"]), int(values["Y"]))
        self.size = (int(values["WIDTH"]), int(values["HEIGHT"]))
        log("desktop window %s at %s size %s" % (self.window, self.origin, self.size))

    def screenshot(self, name="shot"):
        # Polls that shoot again under one name overwrite their last picture.
        if name != self.last_name:
            self.shots += 1
            self.last_name = name
        path = os.path.join(self.artifacts, "%02d-%s.png" % (self.shots, name))
        run(["import", "-window", self.window, path], env=self.env)
        return Image(path)

    def steady_screenshot(self, name, timeout=10):
        """A screenshot once two shots in a row agree: nothing is being drawn."""
        last = [self.screenshot(name)]

        def steady():
            image = self.screenshot(name)
            same = image.pixels == last[0].pixels
            last[0] = image
            return image if same else None
        return wait_for(steady, timeout, "the screen to settle", interval=0.1)

    def move(self, x, y):
        self._xdotool("mousemove", self.origin[0] + x, self.origin[1] + y)

    def move_away(self):
        # A corner of the desktop where no window of the tests lives.
        self.move(self.size[0] // 2, 8)

    def click(self, x, y, button=1):
        """A real click: away, onto the target, a short pause, then the button."""
        self.move_away()
        time.sleep(0.05)
        self.move(x, y)
        time.sleep(0.15)
        self._xdotool("click", button)

    def left_click_tray_icon(self, index=0):
        """A real left-click on a tray icon; then the pointer leaves at once, before
        the icon's tooltip shows (it would stay for seconds and cover a menu's place).
        Not so for a right-click: the program reads the pointer's position to place
        its menu, maybe only after the pointer has moved on."""
        self.click(*self.tray_icon_centre(index), button=1)
        self.move_away()

    # The taskbar: the bottom 20 pixels; tray icons at its right end.
    def taskbar_box(self):
        w, h = self.size
        return (0, h - TASKBAR_HEIGHT, w, h)

    def tray_icon_centre(self, index=0):
        w, h = self.size
        return (w - 11 - 20 * index, h - TASKBAR_HEIGHT // 2)

    def tray_icon_box(self, index=0):
        x, y = self.tray_icon_centre(index)
        return (x - 8, y - 8, x + 8, y + 8)

    def tray_icon_shown(self, image, index=0):
        """True when the taskbar is up and something unlike it is drawn at the icon's place."""
        w, h = self.size
        taskbar = image.at(w // 2, h - TASKBAR_HEIGHT // 2)
        desktop = image.at(w // 2, h // 2)
        if taskbar == desktop:
            return False  # Wine hides the taskbar while it has nothing to show.
        return image.count_unlike(self.tray_icon_box(index), taskbar) >= 20

    def wait_tray_icon(self, timeout=30, name="tray-icon", index=0):
        def shown():
            image = self.screenshot(name)
            return image if self.tray_icon_shown(image, index) else None
        return wait_for(shown, timeout, "the tray icon", interval=0.3)


class Menu:
    """A popup menu found on the screen as the difference between two screenshots;
    its items are the bands of rows with text, separators the thin bands."""

    MIN_WIDTH = 40
    MIN_HEIGHT = 15
    BORDER = 3
    SEPARATOR_HEIGHT = 3

    def __init__(self, image, box):
        self.image = image
        self.box = box
        left, top, right, bottom = box
        inner = (left + self.BORDER, top + self.BORDER, right - self.BORDER, bottom - self.BORDER)
        self.background = most_common_colour(image, inner)
        self.bands = row_bands(image, inner, self.background)
        self.items = [b for b in self.bands if b[1] - b[0] > self.SEPARATOR_HEIGHT]

    @property
    def width(self):
        return self.box[2] - self.box[0]

    def item_centre(self, index):
        top, bottom = self.item_rows(index)
        return ((self.box[0] + self.box[2]) // 2, (top + bottom) // 2)

    def item_rows(self, index):
        check(index < len(self.items), "the menu at %s shows %d items, item %d was wanted"
              % (self.box, len(self.items), index))
        return self.items[index]

    def item_box(self, index):
        top, bottom = self.item_rows(index)
        return (self.box[0] + self.BORDER, top, self.box[2] - self.BORDER, bottom)

    def item_darkest(self, index):
        """The darkest pixel's brightness (0 to 765) of an item: a greyed item has no black text."""
        left, top, right, bottom = self.item_box(index)
        return min(sum(self.image.at(x, y)) for y in range(top, bottom) for x in range(left, right))

    def crop(self, path):
        left, top, right, bottom = self.box
        run(["convert", self.image.path, "-crop", "%dx%d+%d+%d" % (right - left, bottom - top, left, top),
             "+repage", path])
        return path


def find_new_box(desktop, before, name, timeout=10, min_size=(Menu.MIN_WIDTH, Menu.MIN_HEIGHT),
                 exclude=None):
    """Waits until a box at least min_size appears that was not in before (pixels
    inside exclude not counted); the screenshot and the box."""
    def appeared():
        image = desktop.screenshot(name)
        box = before.diff_box(image, exclude=exclude)
        if box and box[2] - box[0] >= min_size[0] and box[3] - box[1] >= min_size[1]:
            # A menu may still be drawing; take it when two shots agree.
            again = desktop.screenshot(name)
            if before.diff_box(again, exclude=exclude) == box:
                return again, box
        return None
    return wait_for(appeared, timeout, name, interval=0.2)


def open_tray_menu(desktop, name="menu", index=0):
    """A real right-click on the tray icon; the popup menu found on the screen."""
    desktop.move_away()
    before = desktop.steady_screenshot("before-" + name)
    desktop.click(*desktop.tray_icon_centre(index), button=3)
    image, box = find_new_box(desktop, before, name)
    menu = Menu(image, box)
    menu.before = before
    log("%s at %s, %d items" % (name, box, len(menu.items)))
    return menu


def open_submenu(desktop, menu, index, name="submenu"):
    """Clicks a menu's item that opens a sub-menu; the sub-menu found beside it."""
    desktop.click(*menu.item_centre(index))
    image, box = find_new_box(desktop, menu.image, name, exclude=menu.box)
    submenu = Menu(image, box)
    submenu.before = menu.before
    log("%s at %s, %d items" % (name, box, len(submenu.items)))
    return submenu


def wait_menu_closed(desktop, menu, timeout=10):
    """Waits until the screen where the menu was looks as before it opened."""
    wait_for(lambda: desktop.screenshot("menu-closed").same_region(menu.before, menu.box), timeout,
             "the menu to close")


def processes_with(prefix_path, text):
    """PIDs of the processes of a Wine prefix whose command line contains text (any case)."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/cmdline" % entry, "rb") as f:
                cmdline = f.read().decode("latin-1").replace("\0", " ")
            with open("/proc/%s/environ" % entry, "rb") as f:
                environ = f.read().decode("latin-1").split("\0")
        except OSError:
            continue
        if "WINEPREFIX=" + prefix_path in environ and text.lower() in cmdline.lower():
            found.append(int(entry))
    return found


# ---------------------------------------------------------------- a test's world

class World:
    """Everything one test uses: display, prefix, holder, desktop, probe."""

    def __init__(self, config, name):
        self.config = config
        self.name = name
        self.display = None
        self.prefix = None
        try:
            self._set_up()
        except BaseException:
            self.close()
            raise

    def _set_up(self):
        config = self.config
        # An Xvfb of the test's own: the windows of other tests that share a display
        # would cover the desktop in screenshots and take clicks. E2E_DISPLAY names
        # a display to watch the tests on instead (then run them one at a time).
        self.display = Display(os.environ.get("E2E_DISPLAY"))
        ensure_template(config.template, self.display.name)
        self.prefix = Prefix(os.path.join(config.work, "prefixes", self.name), self.display.name,
                             template=config.template)
        self.desktop = Desktop(self.display.name, os.path.join(config.artifacts, self.name))
        tools = r"C:\e2e"
        os.makedirs(self.prefix.unix_path(tools), exist_ok=True)
        shutil.copy(config.probe, self.prefix.unix_path(tools + r"\probe.exe"))
        self.probe = Probe(self.prefix, tools + r"\probe.exe")
        self._start_desktop()

    def _start_desktop(self):
        """Starts the holder and finds the desktop that Wine's explorer.exe opens for it.
        The first program of a prefix waits 10 s for explorer.exe; on a loaded machine
        explorer can be later, and then the program goes on with a desktop window that
        has no X window, and explorer.exe stays up with none. Then the prefix's Wine
        is started once more."""
        self.holder = self.prefix.start([self.probe.path, "hold"])
        try:
            self.desktop.find(self.prefix.path, timeout=20)
            return
        except TestFailure as failure:
            log("%s; the prefix's Wine starts again" % failure)
        self.prefix.stop_processes()
        self.holder = self.prefix.start([self.probe.path, "hold"])
        self.desktop.find(self.prefix.path, timeout=40)

    def close(self, failed=False):
        if self.prefix:
            self.prefix.close(remove=not (failed and os.environ.get("E2E_KEEP_PREFIX")))
        if self.display:
            self.display.close()


class Config:
    def __init__(self, **paths):
        self.__dict__.update(paths)


def main(suite, cases, argv=None, environments=None):
    """Runs one named case: CASE --work DIR --artifacts DIR --probe EXE [--NAME PATH ...].
    `environments` maps a case to variables that every process of its prefix gets
    from the start (a locale: the wineserver keeps the one it started with)."""
    import argparse
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=sorted(cases))
    parser.add_argument("--work", required=True)
    parser.add_argument("--artifacts", required=True)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--agent")
    parser.add_argument("--standin")
    parser.add_argument("--floor")
    parser.add_argument("--planted-version")
    parser.add_argument("--version-user")
    parser.add_argument("--unsigned")
    parser.add_argument("--captions")
    args = parser.parse_args(argv)
    config = Config(work=args.work, artifacts=args.artifacts, probe=args.probe, agent=args.agent,
                    standin=args.standin, floor=args.floor, planted_version=args.planted_version,
                    version_user=args.version_user, unsigned=args.unsigned, captions=args.captions,
                    template=os.path.join(args.work, "prefix-template"))
    # A test killed by ctest's timeout still ends what it started.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    os.environ.update((environments or {}).get(args.case, {}))
    try:
        world = World(config, "%s-%s" % (suite, args.case))
    except TestFailure as failure:
        log("FAIL %s: setting up: %s" % (args.case, failure))
        return 1
    failed = True
    try:
        cases[args.case](world)
        failed = False
        log("PASS %s" % args.case)
    except TestFailure as failure:
        log("FAIL %s: %s" % (args.case, failure))
    finally:
        world.close(failed)
    return 1 if failed else 0


if __name__ == "__main__":
    # harness.py template WORKDIR: boots the template prefix (the tests' fixture).
    if len(sys.argv) == 3 and sys.argv[1] == "template":
        display = Display(os.environ.get("E2E_DISPLAY"))
        try:
            ensure_template(os.path.join(sys.argv[2], "prefix-template"), display.name)
        finally:
            display.close()
        sys.exit(0)
    sys.exit("usage: harness.py template WORKDIR")

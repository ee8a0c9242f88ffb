#!/usr/bin/env python3
"""A rewrite of a large settings file under Wine, killed with SIGKILL from
Linux at random moments: afterwards wexdur.ini is byte for byte the old or the
new content, and the next rewrite overwrites a wexdur.bak the killed one left.

    kill_rewrite_sigkill.py --wine-run WINE_RUN --prefix PREFIX --child rewrite_child.exe

The process that `wine prog.exe` starts keeps its PID, so the kill hits the
program itself. Each child tells it has begun by creating a flag file; the
test waits for that file (with a timeout), waits a random delay, kills.
"""
import argparse
import hashlib
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

KILLS = 40
EXTRA_LINES = 300000  # about 31 MB after the 16 default lines
TIMEOUT_S = 60.0


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


def settings(folder, start_up):
    lines = ["[WEXdur]", "Printhead = 1", "Sizehead = 1", "Paper = 2", "Tabs = 1", "Extrahead = 1",
             "Path = " + windows_path(folder) + "\\modules\\", "SortName = 0", "IconUse = 0", "LastChange = 0",
             "GraphicMenu = 1", "LanguagePack = Main", "MP3Player = -[0]-", "", "[DURAgent]",
             "StartUp = " + start_up]
    parts = [line + "\r\n" for line in lines]
    parts += ["Entry%06u = %060u the main program's own line\r\n" % (i, (i * 2654435761) & 0xFFFFFFFF)
              for i in range(EXTRA_LINES)]
    return "".join(parts).encode("ascii")


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def wait_for(condition, what):
    deadline = time.monotonic() + TIMEOUT_S
    while not condition():
        if time.monotonic() > deadline:
            raise TimeoutError(what)
        time.sleep(0.005)


class Child:
    """rewrite_child.exe on the folder; killed by its PID if left running."""

    def __init__(self, args, folder, count, first):
        self.flag = os.path.join(folder, "started.flag")
        if os.path.exists(self.flag):
            os.remove(self.flag)
        command = [args.wine_run, args.prefix, args.child, windows_path(folder), str(count), first,
                   "file:" + windows_path(self.flag)]
        self.process = subprocess.Popen(command, stdout=subprocess.DEVNULL)

    def wait_started(self):
        wait_for(lambda: os.path.exists(self.flag) or self.process.poll() is not None, "the child to start")
        if not os.path.exists(self.flag):
            raise RuntimeError("the child ended before it started: exit code %s" % self.process.returncode)

    def kill(self):
        os.kill(self.process.pid, signal.SIGKILL)
        self.process.wait(timeout=TIMEOUT_S)

    def end(self):
        if self.process.poll() is None:
            self.kill()


def run(args, folder):
    ini = os.path.join(folder, "wexdur.ini")
    bak = os.path.join(folder, "wexdur.bak")
    old, new = settings(folder, "0"), settings(folder, "1")
    hashes = {"0": hashlib.sha256(old).hexdigest(), "1": hashlib.sha256(new).hexdigest()}
    with open(ini, "wb") as f:
        f.write(old)

    # How long one rewrite takes, to spread the kills over it.
    measured = 4
    child = Child(args, folder, measured, "1")
    try:
        child.wait_started()
        begin = time.monotonic()
        if child.process.wait(timeout=TIMEOUT_S) != 0:
            raise AssertionError("the measuring child failed")
        per_rewrite = (time.monotonic() - begin) / measured
    finally:
        child.end()
    assert digest(ini) == hashes["0"], "four rewrites did not give the file back"
    assert not os.path.exists(bak), "a complete rewrite left wexdur.bak"
    print("one rewrite of %d bytes takes about %.0f ms" % (len(old), per_rewrite * 1000))

    rng = random.Random(20261212)
    state = "0"
    mid_rewrite = found_old = found_new = 0
    for kill in range(KILLS):
        first = "1" if state == "0" else "0"  # the child's first rewrite changes the file
        child = Child(args, folder, 0, first)
        try:
            child.wait_started()
            time.sleep(rng.uniform(0, per_rewrite * 1.5))  # the random moment of the kill
            child.kill()
        finally:
            child.end()
        mid_rewrite += os.path.exists(bak)
        now = digest(ini)
        if now not in hashes.values():
            raise AssertionError("kill %d: wexdur.ini is neither the old nor the new content" % kill)
        now_state = "0" if now == hashes["0"] else "1"
        found_old += now_state == state
        found_new += now_state != state
        state = now_state
    print("%d SIGKILLs, %d of them in the middle of a rewrite (wexdur.bak present); afterwards wexdur.ini held "
          "the content from before the child %d times, a content that the child wrote %d times"
          % (KILLS, mid_rewrite, found_old, found_new))
    if mid_rewrite == 0:
        raise AssertionError("no kill landed inside a rewrite: the test proved nothing")

    # A stale, longer wexdur.bak is overwritten, not appended to or left.
    with open(ini, "rb") as f:
        before = f.read()
    with open(bak, "wb") as f:
        f.write(before + before[:4096])
    first = "1" if state == "0" else "0"
    child = Child(args, folder, 1, first)
    try:
        if child.process.wait(timeout=TIMEOUT_S) != 0:
            raise AssertionError("the last child failed")
    finally:
        child.end()
    assert not os.path.exists(bak), "wexdur.bak was left after a complete rewrite"
    assert digest(ini) == hashes[first], "the last rewrite did not give the expected content"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--wine-run", required=True)
    parser.add_argument("--prefix", required=True)
    parser.add_argument("--child", required=True)
    args = parser.parse_args()
    # The prefix must exist before the first timing.
    subprocess.run([args.wine_run, args.prefix], check=True)
    folder = tempfile.mkdtemp(prefix="dur-kill-")
    began = time.monotonic()
    try:
        run(args, folder)
    except (AssertionError, TimeoutError, RuntimeError) as failure:
        print("FAILED: %s" % failure)
        return 1
    finally:
        shutil.rmtree(folder, ignore_errors=True)
        print("whole test took %.1f s" % (time.monotonic() - began))
    return 0


if __name__ == "__main__":
    sys.exit(main())

"""The benchmark under Wine: DURAgent.exe's start-up and idle cost against the
floor tray program, then the scaling of the file work (bench/filework).

Both programs run in one Wine prefix with a virtual desktop (the end-to-end
harness's), one at a time, alternating agent and floor after a warm-up pair.
Figures are Linux-side, read from /proc of the program's own process: they
include Wine's loader and its own DLLs' start-up, which is the same for both
programs, so the ratio is what the program adds.

  CPU to icon   user+system CPU time (sum of the threads' scheduler run time, ns
                precision) from the exec of `wine` until the taskbar appears,
                which Wine does inside the program's Shell_NotifyIcon call
  CPU to idle   the same, once it has not grown for IDLE_QUIET seconds
  peak WS       VmHWM: the highest resident set
  private       RssAnon at idle: resident anonymous (private) memory
  disk read     read_bytes from the disk, start to idle, of the process and of
                the wineserver (which reads the image's headers for it), with
                the executable dropped from the page cache before the start
                (Wine's own files stay cached, as after any earlier Wine
                program); rchar: bytes of the process's read calls
  idle          CPU time and context switches (all threads) over IDLE seconds
"""

import argparse
import os
import select
import shutil
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))

from harness import Config, TestFailure, World, check, log, processes_with, wait_for  # noqa: E402
from agent_test import FOLDER as AGENT_FOLDER, default_settings, text_file  # noqa: E402

FLOOR_FOLDER = r"C:\Program Files\DUR Floor"
TOOLS = r"C:\bench"
IDLE_QUIET = 1.0   # seconds without CPU growth that count as idle
SAMPLE = 0.002     # seconds between CPU samples while starting


class Program:
    def __init__(self, name, folder, exe_name, source, args):
        self.name = name
        self.exe_name = exe_name
        self.windows_path = folder + "\\" + exe_name
        self.source = source
        self.args = args


# ---------------------------------------------------------------- /proc

def _tasks(pid):
    return os.listdir("/proc/%d/task" % pid)


def cpu_ns(pid):
    """User+system CPU time of all live threads, from the scheduler (ns)."""
    total = 0
    for tid in _tasks(pid):
        try:
            with open("/proc/%d/task/%s/schedstat" % (pid, tid)) as f:
                total += int(f.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass
    return total


def stat_cpu_ms(pid):
    """utime+stime of the whole process, dead threads included (10 ms ticks)."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) * 1000 // os.sysconf("SC_CLK_TCK")


def context_switches(pid):
    total = 0
    for tid in _tasks(pid):
        try:
            with open("/proc/%d/task/%s/status" % (pid, tid)) as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        total += int(line.split()[1])
        except (FileNotFoundError, ProcessLookupError):
            pass
    return total


def status_kb(pid, *names):
    values = {}
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            key, _, rest = line.partition(":")
            if key in names:
                values[key] = int(rest.split()[0])
    return [values[n] for n in names]


def io_counters(pid):
    with open("/proc/%d/io" % pid) as f:
        values = dict(line.split(": ") for line in f.read().splitlines())
    return int(values["read_bytes"]), int(values["rchar"])


def drop_from_page_cache(path):
    fd = os.open(path, os.O_RDONLY)
    try:
        os.fsync(fd)
        os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)
    finally:
        os.close(fd)


# ---------------------------------------------------------------- the watcher

class Watcher:
    """bench/watch/watch.exe in the prefix: taskbar state and polite closing."""

    def __init__(self, world, exe):
        path = TOOLS + r"\watch.exe"
        os.makedirs(world.prefix.unix_path(TOOLS), exist_ok=True)
        shutil.copy(exe, world.prefix.unix_path(path))
        self.process = subprocess.Popen(["wine", path], env=world.prefix.env, cwd=world.prefix.path,
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, bufsize=0)
        world.prefix.processes.append(self.process)

    def send(self, command):
        self.process.stdin.write((command + "\n").encode())

    def answer(self, timeout=90):
        ready, _, _ = select.select([self.process.stdout], [], [], timeout)
        check(ready, "the watcher did not answer")
        return self.process.stdout.readline().decode().strip()

    def ask(self, command, timeout=90):
        self.send(command)
        return self.answer(timeout)


# ---------------------------------------------------------------- one run

def run_once(world, watcher, program, idle_seconds):
    exe = world.prefix.unix_path(program.windows_path)
    check(watcher.ask("hidden") == "hidden", "the taskbar is still shown before the start")
    drop_from_page_cache(exe)
    servers = processes_with(world.prefix.path, "wineserver")
    check(len(servers) == 1, "one wineserver expected for the prefix, found %s" % servers)
    server_read0 = io_counters(servers[0])[0]
    watcher.send("shown")
    process = world.prefix.start([program.windows_path] + program.args)
    pid = process.pid
    while True:
        ready, _, _ = select.select([watcher.process.stdout], [], [], SAMPLE)
        if ready:
            break
        check(process.poll() is None, "%s ended before its icon was shown" % program.name)
    to_icon = cpu_ns(pid)
    check(watcher.answer() == "shown", "%s: the taskbar did not appear" % program.name)

    # Idle: the CPU time has stopped growing.
    last, since = cpu_ns(pid), time.monotonic()
    while time.monotonic() - since < IDLE_QUIET:
        time.sleep(0.05)
        now = cpu_ns(pid)
        if now != last:
            last, since = now, time.monotonic()
    result = {
        "cpu_icon": to_icon / 1e6,
        "cpu_idle": last / 1e6,
        "stat_cpu_idle": stat_cpu_ms(pid),
    }
    result["peak_ws"], result["private"] = status_kb(pid, "VmHWM", "RssAnon")
    result["read_bytes"], result["rchar"] = io_counters(pid)
    result["read_bytes"] += io_counters(servers[0])[0] - server_read0

    if idle_seconds:
        cpu0, switches0 = cpu_ns(pid), context_switches(pid)
        time.sleep(idle_seconds)  # the measurement itself: nothing should happen
        result["idle_cpu"] = (cpu_ns(pid) - cpu0) / 1e6
        result["idle_switches"] = context_switches(pid) - switches0

    check(watcher.ask("close " + program.exe_name) != "closed 0", "%s has no window to close" % program.name)
    try:
        wait_for(lambda: process.poll() is not None, 15, "%s to end" % program.name)
    finally:
        world.prefix.end(process)
    world.prefix.processes.remove(process)
    return result


def run_filework(world, exe):
    path = TOOLS + r"\filework.exe"
    shutil.copy(exe, world.prefix.unix_path(path))
    result = world.prefix.wine([path, TOOLS + r"\files"], timeout=1200)
    print(result.stdout.decode("latin-1").replace("\r\n", "\n"), end="", flush=True)


# ---------------------------------------------------------------- table

ROWS = [
    # key, label, unit, format, target (ratio or absolute), note
    ("cpu_icon", "CPU time, start to icon", "ms", "%.1f", "<= 1.05 x floor"),
    ("cpu_idle", "CPU time, start to idle", "ms", "%.1f", "<= 1.05 x floor"),
    ("stat_cpu_idle", "  same from /proc/PID/stat", "ms", "%.0f", ""),
    ("peak_ws", "peak working set (VmHWM)", "KB", "%.0f", "<= 1.1 x floor"),
    ("private", "private memory (RssAnon)", "KB", "%.0f", "<= 1.1 x floor"),
    ("read_bytes", "disk read at start-up", "KB", "%.1f", ""),
    ("rchar", "bytes of read calls", "KB", "%.1f", ""),
    ("exe_size", "executable size", "KB", "%.1f", "agent <= 200 KB"),
    ("idle_cpu", "idle CPU time over %(idle)d s", "ms", "%.2f", "no more than floor"),
    ("idle_switches", "idle context switches over %(idle)d s", "", "%.0f", "no more than floor"),
]


def median(runs, key):
    values = [r[key] for r in runs if key in r]
    return statistics.median(values) if values else None


def lowest(runs, key):
    return min((r[key] for r in runs if key in r), default=None)


def ratio(a, f):
    return "%.2f" % (a / f) if f else ("-" if a == 0 else "inf")


def print_table(agent_runs, floor_runs, sizes, idle_seconds, pairs):
    for runs in (agent_runs, floor_runs):
        for r in runs:
            r["read_bytes"] /= 1024.0
            r["rchar"] /= 1024.0
    print()
    print("Start-up and idle under Wine (%s), %d pairs agent/floor alternating after a warm-up pair;"
          % (subprocess.run(["wine", "--version"], capture_output=True).stdout.decode().strip(), pairs))
    print("medians; Linux-side figures of the program's process, Wine's loader included for both.")
    print("The last ratio is that of each program's lowest figure, which other load on the machine")
    print("can only raise.")
    print("%-38s %12s %12s %8s %8s  %s" % ("", "DURAgent", "floor", "ratio", "lowest", "target"))
    for key, label, unit, fmt, target in ROWS:
        if key == "exe_size":
            (a, f), (low_a, low_f) = sizes, sizes
        else:
            a, f = median(agent_runs, key), median(floor_runs, key)
            low_a, low_f = lowest(agent_runs, key), lowest(floor_runs, key)
        if a is None:
            continue
        name = (label % {"idle": idle_seconds}) + (" [%s]" % unit if unit else "")
        print("%-38s %12s %12s %8s %8s  %s" % (name, fmt % a, fmt % f, ratio(a, f), ratio(low_a, low_f), target))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--work", required=True)
    parser.add_argument("--agent", required=True)
    parser.add_argument("--floor", required=True)
    parser.add_argument("--watch", required=True)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--filework", help="filework.exe; run after the start-up part")
    parser.add_argument("--pairs", type=int, default=10)
    parser.add_argument("--idle", type=int, default=30, help="seconds of the idle phase (0: none)")
    args = parser.parse_args()
    args.work = os.path.abspath(args.work)

    config = Config(work=args.work, artifacts=os.path.join(args.work, "artifacts"), probe=args.probe,
                    template=os.path.join(args.work, "prefix-template"))
    try:
        world = World(config, "startup")
    except TestFailure as failure:
        log("FAILED: setting up: %s" % failure)
        return 1
    try:
        agent = Program("DURAgent", AGENT_FOLDER, "DURAgent.exe", args.agent, ["-startup"])
        floor = Program("floor", FLOOR_FOLDER, "DURFloor.exe", args.floor, [])
        for program in (agent, floor):
            folder = world.prefix.unix_path(program.windows_path.rsplit("\\", 1)[0])
            os.makedirs(folder, exist_ok=True)
            shutil.copy(program.source, world.prefix.unix_path(program.windows_path))
        # A logon start: "-startup" with the settings flag on, the Run value
        # already written by the warm-up start.
        with open(os.path.join(world.prefix.unix_path(AGENT_FOLDER), "wexdur.ini"), "wb") as f:
            f.write(text_file(default_settings(startup="1")))
        watcher = Watcher(world, args.watch)

        log("warm-up pair")
        for program in (agent, floor):
            run_once(world, watcher, program, 0)
        runs = {agent.name: [], floor.name: []}
        for pair in range(args.pairs):
            for program in (agent, floor):
                result = run_once(world, watcher, program, args.idle)
                runs[program.name].append(result)
                log("pair %d %s: %s" % (pair + 1, program.name,
                                        ", ".join("%s=%s" % (k, round(v, 2)) for k, v in result.items())))
        watcher.send("quit")
        sizes = (os.path.getsize(args.agent) / 1024.0, os.path.getsize(args.floor) / 1024.0)
        print_table(runs[agent.name], runs[floor.name], sizes, args.idle, args.pairs)
        if args.filework:
            print(flush=True)
            run_filework(world, args.filework)
    except TestFailure as failure:
        log("FAILED: %s" % failure)
        return 1
    finally:
        world.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())

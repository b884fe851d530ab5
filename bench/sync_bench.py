"""Figures of `olvero-widgets sync`: one JSON object on stdout, and on stderr a row per goal
with its figure and whether it is met.

usage: sync_bench.py BUILD [IDLE_SECONDS] [EDITS]

- onceSeconds / floorSeconds: `sync --once` over a folder of 1 000 .ics files (one VTODO each, as
  vdirsyncer keeps them) against ics_floor reading the same files with libical alone (medians
  of hyperfine runs; onceProcessorSeconds / floorProcessorSeconds, their mean user + system
  time, which a loaded machine moves less); onceInstructions / floorInstructions: the same two processes' instruction
  counts under valgrind's callgrind, which the machine's load does not move. The tasks are due
  around the real day, so that sync runs as a user runs it, without --now;
- editMedianSeconds: a running sync, one file renamed over (as sync tools write) until the new
  document is in the store, median of 50;
- edsEditMedianSeconds: the same for a task edited through libecal in Evolution Data Server's
  own daemons on a private bus, median of 30 (absent when they are not installed);
  edsAfterViewMedianSeconds: of that, the time from when a view of the bench's own hears of the
  edit (the daemon gathers changes for up to 333 ms before it tells any view) to the store;
- idleWakeups: context switches of the running sync over IDLE_SECONDS with nothing changing,
  from a second after the last edit;
- rssBytes, rssAfterFirstBytes: its resident memory after EDITS edits of a todo.txt, and after
  the first tenth of them (flat memory: the two are close)."""
import datetime
import json
import os
import re
import shutil
import signal
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import time
import zoneinfo

build = sys.argv[1]
idle_seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 60
edits = int(sys.argv[3]) if len(sys.argv) > 3 else 10000
tool = os.path.join(build, "src", "extension", "olvero-widgets")
floor = os.path.join(build, "bench", "ics_floor")
ZONE = ["--time-zone", "Europe/Paris"]
# The user's day: a quarter of the tasks are due on it, a quarter at a time of it (UTC), a
# quarter the day before in New York (overdue), a quarter three days later (not shown).
TODAY = datetime.datetime.now(zoneinfo.ZoneInfo(ZONE[1])).date()


def day(offset):
    return (TODAY + datetime.timedelta(days=offset)).strftime("%Y%m%d")


def vtodo(i, summary=None):
    due = ["DUE;VALUE=DATE:" + day(0), "DUE:%sT%02d0000Z" % (day(0), i % 23),
           "DUE;TZID=America/New_York:%sT%02d3000" % (day(-1), i % 24), "DUE;VALUE=DATE:" + day(3)][i % 4]
    return ("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//EN\r\nBEGIN:VTODO\r\nUID:task-%04d\r\n"
            "DTSTAMP:20261201T000000Z\r\nSUMMARY:%s\r\n%s\r\nPRIORITY:%d\r\nEND:VTODO\r\nEND:VCALENDAR\r\n"
            % (i, summary or "Task %04d" % i, due, i % 10))


def stored(store):
    try:
        with sqlite3.connect(f"file:{store}?mode=ro", uri=True, timeout=1) as db:
            row = db.execute("SELECT value FROM user_defaults WHERE key = 'widget_reminders_data'").fetchone()
            return bytes(row[0]) if row else None
    except sqlite3.Error:
        return None


def instructions(command, env):
    """Instructions of the whole process (start-up, loading and exit included), from callgrind."""
    out = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", *command], env=env,
                         capture_output=True, text=True, check=True)
    return int(re.search(r"Collected : (\d+)", out.stderr).group(1))


def wait_stored(store, marker, timeout=30):
    deadline = time.monotonic() + timeout
    while marker not in (stored(store) or b""):
        if time.monotonic() > deadline:
            raise RuntimeError(f"{marker!r} never reached the store")
        time.sleep(0.0005)


def eds_edit_latencies(tool, root, edits=30):
    """A running sync of Evolution's task lists: a task edited through libecal until the new
    document is in the store. None when the daemons or libecal's introspection are missing."""
    daemon = shutil.which("dbus-daemon")
    if daemon is None or not os.path.exists("/usr/share/dbus-1/services/org.gnome.evolution.dataserver.Sources5.service"):
        return None
    home = os.path.join(root, "eds")
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
               XDG_DATA_HOME=os.path.join(home, "data"), XDG_CACHE_HOME=os.path.join(home, "cache"),
               XDG_RUNTIME_DIR=home, GSETTINGS_BACKEND="memory", LANGUAGE="", LC_ALL="C")
    for name in ("config", "data", "cache"):
        os.makedirs(os.path.join(home, name), mode=0o700)
    bus = subprocess.Popen([daemon, "--session", "--nofork", "--print-address=1"], env=env, stdout=subprocess.PIPE,
                           stderr=subprocess.DEVNULL, text=True, start_new_session=True)
    process = None
    try:
        env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()
        os.environ.update({k: env[k] for k in ("DBUS_SESSION_BUS_ADDRESS", "GSETTINGS_BACKEND", "HOME",
                                               "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                               "XDG_RUNTIME_DIR")})
        try:
            import gi
            gi.require_version("ECal", "2.0")
            gi.require_version("EDataServer", "1.2")
            gi.require_version("ICalGLib", "3.0")
            from gi.repository import ECal, EDataServer, Gio, GLib, ICalGLib
        except (ImportError, ValueError):
            return None
        Gio.bus_get_sync(Gio.BusType.SESSION, None).set_exit_on_close(False)
        registry = EDataServer.SourceRegistry.new_sync(None)
        client = ECal.Client.connect_sync(registry.ref_builtin_task_list(), ECal.ClientSourceType.TASKS, 1, None)

        def component(summary):
            return ICalGLib.Component.new_from_string("BEGIN:VTODO\r\nUID:bench\r\nSUMMARY:" + summary +
                                                      "\r\nDUE;VALUE=DATE:" + day(0) + "\r\nEND:VTODO\r\n")

        client.create_object_sync(component("Edited -1"), ECal.OperationFlags.NONE, None)
        store = os.path.join(home, "store.sqlite")
        process = subprocess.Popen([tool, "--store", store, "sync", *ZONE], env=env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        wait_stored(store, b"Edited -1")
        # A view of the bench's own, as any client of the daemons has: when it hears of an edit
        # is when sync can first hear of it (the daemon gathers a list's changes for up to a
        # third of a second before it tells its views).
        _, view = client.get_view_sync("#t", None)
        heard = {}

        def on_modified(_view, components):
            for component in components:
                heard.setdefault(component.get_summary(), time.perf_counter())

        view.connect("objects-modified", on_modified)
        view.start()
        context = GLib.MainContext.default()
        latencies, after_view = [], []
        for n in range(edits):
            summary = "Edited %d" % n
            start = time.perf_counter()
            client.modify_object_sync(component(summary), ECal.ObjModType.ALL, ECal.OperationFlags.NONE, None)
            deadline = time.monotonic() + 30
            while summary not in heard and time.monotonic() < deadline:
                context.iteration(False) or time.sleep(0.0005)
            wait_stored(store, summary.encode())
            stored_at = time.perf_counter()
            latencies.append(stored_at - start)
            if summary in heard:
                after_view.append(stored_at - heard[summary])
        view.stop()
        return latencies, after_view
    finally:
        if process is not None:
            process.terminate()
            process.wait(10)
        # The daemons share the bus's process group; the libraries loaded here raise SIGTERM in
        # it when their bus closes, which is ignored.
        signal.signal(signal.SIGTERM, signal.SIG_IGN)
        os.killpg(bus.pid, signal.SIGTERM)
        bus.wait(10)


def status(pid, field):
    with open(f"/proc/{pid}/status") as lines:
        for line in lines:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return 0


def main():
    root = tempfile.mkdtemp(prefix="olvero-sync-bench-")
    try:
        env = dict(os.environ, HOME=root, XDG_CONFIG_HOME=os.path.join(root, "config"),
                   XDG_RUNTIME_DIR=root, DBUS_SESSION_BUS_ADDRESS="unix:path=" + os.path.join(root, "no-bus"),
                   LANGUAGE="", LC_ALL="C")
        os.makedirs(os.path.join(root, "config", "olvero-widgets"))
        vdir = os.path.join(root, "tasks")
        os.makedirs(vdir)
        for i in range(1000):
            with open(os.path.join(vdir, "task-%04d.ics" % i), "w") as out:
                out.write(vtodo(i))
        with open(os.path.join(root, "todo.txt"), "w") as out:
            out.write("Call mum due:2026-12-17\n")
        with open(os.path.join(root, "config", "olvero-widgets", "sources.ini"), "w") as out:
            out.write(f"[Tasks]\ntype=ics\npath={vdir}\n\n[Home]\ntype=todotxt\npath={root}/todo.txt\n")
        store = os.path.join(root, "store.sqlite")
        once = " ".join([tool, "--store", store, "sync", "--once", *ZONE])
        subprocess.run(once, shell=True, env=env, check=True)
        with tempfile.NamedTemporaryFile(suffix=".json") as report:
            subprocess.run(["hyperfine", "-N", "--warmup", "3", "--runs", "30", "--export-json", report.name,
                            once, f"{floor} {vdir}"], env=env, check=True, capture_output=True)
            results = json.load(open(report.name))["results"]
        figures = {"onceSeconds": statistics.median(results[0]["times"]),
                   "floorSeconds": statistics.median(results[1]["times"]),
                   "onceProcessorSeconds": results[0]["user"] + results[0]["system"],
                   "floorProcessorSeconds": results[1]["user"] + results[1]["system"]}
        if shutil.which("valgrind"):
            figures["onceInstructions"] = instructions(once.split(), env)
            figures["floorInstructions"] = instructions([floor, vdir], env)

        process = subprocess.Popen([tool, "--store", store, "sync", *ZONE], env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            deadline = time.monotonic() + 30
            while stored(store) is None and time.monotonic() < deadline:
                time.sleep(0.01)
            latencies = []
            for n in range(50):
                temporary = os.path.join(vdir, ".task-0001.ics.tmp")
                with open(temporary, "w") as out:
                    out.write(vtodo(0, "Edited %d" % n))
                start = time.perf_counter()
                os.rename(temporary, os.path.join(vdir, "task-0000.ics"))
                marker = ("Edited %d" % n).encode()
                while marker not in (stored(store) or b""):
                    time.sleep(0.0005)
                latencies.append(time.perf_counter() - start)
            figures["editMedianSeconds"] = statistics.median(latencies)

            # The last edit's own events (the temporary file's, the rename's) are read first.
            time.sleep(1)
            before = status(process.pid, "voluntary_ctxt_switches") + status(process.pid, "nonvoluntary_ctxt_switches")
            time.sleep(idle_seconds)
            after = status(process.pid, "voluntary_ctxt_switches") + status(process.pid, "nonvoluntary_ctxt_switches")
            figures["idleWakeups"] = after - before
            figures["idleSeconds"] = idle_seconds

            # Memory: many edits of a small source (the folder is left alone meanwhile).
            todo = os.path.join(root, "todo.txt")
            for n in range(edits):
                with open(todo, "w") as out:
                    out.write("Call mum %d due:2026-12-17\n" % n)
                if n % 100 == 99 or n == edits - 1:
                    marker = ("Call mum %d" % n).encode()
                    while marker not in (stored(store) or b""):
                        time.sleep(0.0005)
                if n == edits // 10:
                    figures["rssAfterFirstBytes"] = status(process.pid, "VmRSS") * 1024
            figures["rssBytes"] = status(process.pid, "VmRSS") * 1024
            figures["edits"] = edits
            figures["fileDescriptors"] = len(os.listdir(f"/proc/{process.pid}/fd"))
        finally:
            process.terminate()
            process.wait(10)
        eds = eds_edit_latencies(tool, root)
        if eds is not None:
            figures["edsEditMedianSeconds"] = statistics.median(eds[0])
            if eds[1]:
                figures["edsAfterViewMedianSeconds"] = statistics.median(eds[1])
        print(json.dumps(figures))
        print_goals(figures)
    finally:
        shutil.rmtree(root, ignore_errors=True)


def print_goals(figures):
    """Each goal as a row, with its figure and whether it is met, on stderr."""
    rows = []
    once, floor = figures["onceSeconds"], figures["floorSeconds"]
    rows.append(("sync --once over 1 000 .ics tasks", f"{once * 1e3:.0f} ms", "<= 50 ms", once <= 0.05))
    rows.append(("  the same vs libical reading the files alone", f"{once / floor:.2f}x ({floor * 1e3:.0f} ms)",
                 "<= 1.2x", once / floor <= 1.2))
    cpu, floor_cpu = figures["onceProcessorSeconds"], figures["floorProcessorSeconds"]
    rows.append(("  the same in processor time (user + system, means)",
                 f"{cpu / floor_cpu:.2f}x ({cpu * 1e3:.0f} vs {floor_cpu * 1e3:.0f} ms)", "<= 1.2x", cpu / floor_cpu <= 1.2))
    if "onceInstructions" in figures:
        ratio = figures["onceInstructions"] / figures["floorInstructions"]
        rows.append(("  the same in instructions (callgrind)",
                     f"{ratio:.2f}x ({figures['onceInstructions'] / 1e6:.1f}M vs {figures['floorInstructions'] / 1e6:.1f}M)",
                     "<= 1.2x", ratio <= 1.2))
    rows.append(("a task file renamed over -> document stored, median", f"{figures['editMedianSeconds'] * 1e3:.0f} ms",
                 "<= 100 ms", figures["editMedianSeconds"] <= 0.1))
    if "edsEditMedianSeconds" in figures:
        rows.append(("a task edited in Evolution Data Server -> document stored, median",
                     f"{figures['edsEditMedianSeconds'] * 1e3:.0f} ms", "<= 100 ms",
                     figures["edsEditMedianSeconds"] <= 0.1))
    if "edsAfterViewMedianSeconds" in figures:
        rows.append(("  of which after the daemon tells its views", f"{figures['edsAfterViewMedianSeconds'] * 1e3:.0f} ms",
                     "<= 100 ms", figures["edsAfterViewMedianSeconds"] <= 0.1))
    rows.append((f"a running sync idle for {figures['idleSeconds']:.0f} s", f"{figures['idleWakeups']} wake-ups", "0",
                 figures["idleWakeups"] == 0))
    rss, first = figures["rssBytes"], figures["rssAfterFirstBytes"]
    rows.append((f"a running sync's memory after {figures['edits']} edits", f"{rss / 2**20:.1f} MB", "< 12 MB",
                 rss < 12 * 2**20))
    rows.append(("  flat: against after the first tenth", f"{first / 2**20:.1f} MB", "within 5 %", rss <= first * 1.05))
    width = max(len(row[0]) for row in rows)
    print(f"{'goal'.ljust(width)}  {'measured':34}  {'goal':10}  met", file=sys.stderr)
    for what, measured, goal, met in rows:
        print(f"{what.ljust(width)}  {measured:34}  {goal:10}  {'yes' if met else 'NO'}", file=sys.stderr)


if __name__ == "__main__":
    main()

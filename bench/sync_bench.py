"""Figures of `olvero-widgets sync`, printed as one JSON object.

usage: sync_bench.py BUILD [IDLE_SECONDS] [EDITS]

- onceSeconds / floorSeconds: `sync --once` over a folder of 1 000 .ics files (one VTODO each, as
  vdirsyncer keeps them) against ics_floor reading the same files with libical alone;
- editMedianSeconds: a running sync, one file renamed over (as sync tools write) until the new
  document is in the store, median of 50;
- idleWakeups: context switches of the running sync over IDLE_SECONDS with nothing changing;
- rssBytes, rssAfterFirstBytes: its resident memory after EDITS edits of a todo.txt, and after
  the first tenth of them (flat memory: the two are close)."""
import json
import os
import shutil
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import time

build = sys.argv[1]
idle_seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 60
edits = int(sys.argv[3]) if len(sys.argv) > 3 else 10000
tool = os.path.join(build, "src", "extension", "olvero-widgets")
floor = os.path.join(build, "bench", "ics_floor")
NOW = ["--now", "2026-12-17T09:00:00Z", "--time-zone", "Europe/Paris"]


def vtodo(i, summary=None):
    due = ["DUE;VALUE=DATE:20261217", "DUE:20261217T%02d0000Z" % (i % 24),
           "DUE;TZID=America/New_York:20261216T%02d3000" % (i % 24), "DUE;VALUE=DATE:20261220"][i % 4]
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
        once = " ".join([tool, "--store", store, "sync", "--once", *NOW])
        subprocess.run(once, shell=True, env=env, check=True)
        with tempfile.NamedTemporaryFile(suffix=".json") as report:
            subprocess.run(["hyperfine", "-N", "--warmup", "3", "--runs", "30", "--export-json", report.name,
                            once, f"{floor} {vdir}"], env=env, check=True, capture_output=True)
            results = json.load(open(report.name))["results"]
        figures = {"onceSeconds": statistics.median(results[0]["times"]),
                   "floorSeconds": statistics.median(results[1]["times"])}

        process = subprocess.Popen([tool, "--store", store, "sync", *NOW], env=env,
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
        print(json.dumps(figures))
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()

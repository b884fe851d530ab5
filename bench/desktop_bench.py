#!/usr/bin/python3
"""Benchmarks of the desktop host under Xvfb with Openbox, against its floor (desktop_floor).

    desktop_bench.py BUILD [IDLE_SECONDS]

Prints one JSON object: the floor's and the host's memory and start-to-first-frame times (medians
of nine starts each; also those of the floor that draws text, `desktop_floor --text`), the host's wake-ups over IDLE_SECONDS (60) without events, the time from a
store commit to the end of the draw that `status` reports (median of 40 writes), and the redraw
of both widgets on a change of scheme. Both programs run with the same environment.

The store's figures: commit to the end of the new draw for writes 0.1 s, 1 s and 3 s apart (and
two documents taking turns 0.1 s apart), and a reminders document just under 16 MiB rewritten ten
times a second for OLVERO_CHURN_SECONDS (60; 0 leaves it out): memory and processor time."""

import datetime
import json
import os
import sqlite3
import statistics
import subprocess
import sys
import threading
import time

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(root, "tests", "support"))
import desktop_session as e2e  # noqa: E402

RUNS = 9


def parse_date(text):
    return datetime.datetime.fromisoformat(text.replace("Z", "+00:00")).timestamp()


def resident(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) * 1024
    return 0


def wakeups(pid):
    """Voluntary context switches of each thread, by thread id."""
    counts = {}
    for task in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{task}/status") as status:
            for line in status:
                if line.startswith("voluntary_ctxt_switches:"):
                    counts[task] = int(line.split()[1])
    return counts


def woken(before, after):
    # A thread that began in between counts whole.
    return sum(count - before.get(task, 0) for task, count in after.items())


def floor_run(session, floor, *arguments):
    started = time.time()
    process = session.start([floor, *arguments], stdout=subprocess.PIPE, text=True)
    frame = int(process.stdout.readline()) / 1e6
    time.sleep(1)
    memory = resident(process.pid)
    process.terminate()
    process.wait()
    return frame - started, memory


def host_run(session):
    started = time.time()
    session.host = session.start_tool("host", ["desktop"])
    session.host_log_file = session.logs[-1][1]
    # Asked once it has surely drawn, not polled: each `status` is a process that loads the
    # toolkit, and polling would compete with the starting host for the processor.
    time.sleep(1)
    status = e2e.wait_for("both widgets", lambda: session.drawn(2), interval=0.2)
    e2e.check(all(w["draws"] == 1 for w in status["widgets"]), f"drawn more than once: {status}")
    # The first frame that shows both widgets, and the first of the two.
    drawn = [parse_date(w["lastDraw"]["at"]) for w in status["widgets"]]
    memory = resident(session.host.pid)
    return max(drawn) - started, memory, min(drawn) - started


WRITE_GAPS = ((0.1, 40), (1.0, 20), (3.0, 10))
KEYS = {"RemindersWidget": "widget_reminders_data", "SuggestionsWidget": "widget_suggestions_data"}
DOCUMENTS = {"RemindersWidget": (e2e.REMINDERS_LATER, e2e.REMINDERS),
             "SuggestionsWidget": ({**e2e.SUGGESTIONS, "suggestions": e2e.SUGGESTIONS["suggestions"][:1], "total": 1},
                                   e2e.SUGGESTIONS)}


def summary(values):
    ordered = sorted(values)
    return {"median": statistics.median(ordered), "p95": ordered[min(len(ordered) - 1, int(len(ordered) * 0.95))],
            "max": ordered[-1], "count": len(ordered)}


def write_latencies(session, connection, gap, count, kinds=("RemindersWidget",)):
    """Commits `count` documents `gap` seconds apart (taking turns among `kinds`) and returns, for
    each commit, the time from its end to the end of the first draw of its widget after it: the
    new pixels, or those of a later commit when the host's one-request-a-second limit holds it
    back. The commits keep to their times; a thread reads the host's status meanwhile, from
    another process, and the draws carry the host's own times."""
    draws = {kind: set() for kind in kinds}  # when each draw ended, as the status says
    done = threading.Event()

    def watch():
        while not done.is_set():
            status = session.status()
            for w in status["widgets"] if status else ():
                if w["kind"] in draws and w.get("lastDraw"):
                    draws[w["kind"]].add(parse_date(w["lastDraw"]["at"]))
            time.sleep(0.005)

    watcher = threading.Thread(target=watch)
    watcher.start()
    commits = []
    start = time.time() + 0.5
    try:
        for i in range(count):
            kind = kinds[i % len(kinds)]
            # Every commit a new document, so that each one is shown.
            document = json.dumps({**DOCUMENTS[kind][(i // len(kinds)) % 2], "revision": f"{gap}-{i}"}).encode()
            time.sleep(max(0.0, start + i * gap - time.time()))
            connection.execute("INSERT INTO user_defaults (key, value) VALUES (?, ?) ON CONFLICT (key) DO UPDATE "
                               "SET value = excluded.value", (KEYS[kind], document))
            commits.append((time.time(), kind))
        time.sleep(2.5)
    finally:
        done.set()
        watcher.join()
    result = []
    for committed, kind in commits:
        after = [at for at in draws[kind] if at >= committed]
        e2e.check(after, f"no draw after the commit at {committed}")
        result.append(min(after) - committed)
    time.sleep(1.1)
    return result


def churn(session, build, seconds):
    """A reminders document just under 16 MiB rewritten ten times a second for `seconds`: the
    host's resident memory (idle with the document shown, and the most during the churn), its
    processor time, and the provider requests made, against what one request costs the host when
    every rewrite is asked for (rewrites 1.2 s apart)."""
    reminders = [{"id": f"r{i:07d}", "title": f"Reminder number {i} with a title of ordinary length",
                  "isCompleted": False, "reminderTime": "09:30"} for i in range(123_000)]
    text = json.dumps({"reminders": reminders, "total": len(reminders), "date": "2026-03-10T08:00:00Z",
                       "churn": "0000000000"}).encode()
    e2e.check(len(text) < 16 * 2**20, f"the churn document holds {len(text)} bytes")
    counter = text.rindex(b"0000000000")
    session.write("reminders", json.loads(text))
    host_run(session)
    pid = session.host.pid
    time.sleep(2)
    idle = resident(pid)

    def cpu():
        with open(f"/proc/{pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def requests():
        return sum(w["timelineRequests"] for w in session.status()["widgets"])

    database = os.path.join(session.env["XDG_DATA_HOME"], "group.app.olvero.shared", "defaults.sqlite")
    connection = sqlite3.connect(database, isolation_level=None)
    document = bytearray(text)
    revision = 0

    def rewrite():
        nonlocal revision
        revision += 1
        document[counter:counter + 10] = f"{revision:010d}".encode()
        connection.execute("INSERT INTO user_defaults (key, value) VALUES (?, ?) ON CONFLICT (key) DO UPDATE "
                           "SET value = excluded.value", ("widget_reminders_data", bytes(document)))

    # What one request costs the host when each rewrite is asked for: rewrites 1.2 s apart, each
    # read, compared and answered by a request and a draw.
    before_cpu, before_requests = cpu(), requests()
    for _ in range(5):
        rewrite()
        time.sleep(1.2)
    per_request = (cpu() - before_cpu) / max(1, requests() - before_requests)

    before_cpu, before_requests = cpu(), requests()
    most = idle
    started = time.time()
    i = 0
    while time.time() < started + seconds:
        i += 1
        rewrite()
        most = max(most, resident(pid))
        time.sleep(max(0.0, started + i * 0.1 - time.time()))
    connection.close()
    time.sleep(1.5)
    used = cpu() - before_cpu
    asked = requests() - before_requests
    stop_host(session)
    return {"idleBytes": idle, "mostBytes": most, "writes": i, "seconds": seconds, "cpuSeconds": used,
            "requests": asked, "cpuPerRequestSeconds": per_request,
            "cpuAgainstRequests": used / max(1e-9, asked * per_request)}


def stop_host(session):
    session.host.terminate()
    session.host.wait()


def main():
    build = sys.argv[1]
    idle_seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 60
    churn_seconds = float(os.environ.get("OLVERO_CHURN_SECONDS", "60"))
    if "OLVERO_E2E_BUS" not in os.environ:
        env = dict(os.environ, OLVERO_E2E_BUS="1")
        return subprocess.run(["dbus-run-session", "--", sys.executable, *sys.argv], env=env,
                              stderr=subprocess.DEVNULL).returncode
    session = e2e.Session(os.path.join(build, "src", "extension", "olvero-widgets"))
    try:
        session.start_x11()
        session.write_documents()
        floor, text_floor, host = [], [], []
        floor_program = os.path.join(build, "bench", "desktop_floor")
        for _ in range(RUNS):  # interleaved, so that a busy moment of the machine hits all three
            floor.append(floor_run(session, floor_program))
            text_floor.append(floor_run(session, floor_program, "--text"))
            host.append(host_run(session))
            stop_host(session)

        session.start_settings_portal()
        host_run(session)
        pid = session.host.pid
        time.sleep(2)  # past the start's last timers
        before = wakeups(pid)
        time.sleep(idle_seconds)
        idle = woken(before, wakeups(pid))

        # The companion's side: one connection kept open, a commit per document, writes 0.1 s,
        # 1 s and 3 s apart.
        database = os.path.join(session.env["XDG_DATA_HOME"], "group.app.olvero.shared", "defaults.sqlite")
        connection = sqlite3.connect(database, isolation_level=None)
        time.sleep(1.1)
        latencies = {gap: write_latencies(session, connection, gap, count) for gap, count in WRITE_GAPS}
        # Two documents 0.1 s apart: each widget's own first change after a quiet second.
        pairs = write_latencies(session, connection, 0.1, 20, kinds=("RemindersWidget", "SuggestionsWidget"))
        connection.close()

        # A change to dark: both widgets redrawn from the entries held.
        draws = {w["name"]: w["draws"] for w in session.status()["widgets"]}
        session.set_scheme(1)
        dark = e2e.wait_for("the dark redraw", lambda: (lambda s: s if all(
            w["scheme"] == "dark" and w["draws"] > draws[w["name"]] for w in s["widgets"]) else None)(
            session.status()))
        scheme_redraw = sum(w["lastDraw"]["milliseconds"] for w in dark["widgets"]) / 1000
        stop_host(session)
        churned = churn(session, build, churn_seconds) if churn_seconds > 0 else None
    finally:
        session.close()
    print(json.dumps({
        "floorFirstFrameSeconds": statistics.median(f[0] for f in floor),
        "floorMemoryBytes": statistics.median(f[1] for f in floor),
        "textFloorFirstFrameSeconds": statistics.median(f[0] for f in text_floor),
        "textFloorMemoryBytes": statistics.median(f[1] for f in text_floor),
        "hostFirstFrameSeconds": statistics.median(h[0] for h in host),
        "hostFirstWidgetSeconds": statistics.median(h[2] for h in host),
        "hostMemoryBytes": statistics.median(h[1] for h in host),
        "idleSeconds": idle_seconds,
        "idleWakeups": idle,
        "writeToDrawSeconds": statistics.median(latencies[1.0]),
        "writeToDraw": {f"{gap:g}": summary(values) for gap, values in latencies.items()},
        "writeToDrawTwoDocuments": summary(pairs),
        "schemeRedrawSeconds": scheme_redraw,
        "churn": churned,
    }))
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Benchmarks of the desktop host under Xvfb with Openbox, against its floor (desktop_floor).

    desktop_bench.py BUILD [IDLE_SECONDS]

Prints one JSON object: the floor's and the host's memory and start-to-first-frame times (medians
of nine starts each; also those of the floor that draws text, `desktop_floor --text`), the host's wake-ups over IDLE_SECONDS (60) without events, the time from a
store commit to the end of the draw that `status` reports (median of 40 writes), and the redraw
of both widgets on a change of scheme. Both programs run with the same environment."""

import datetime
import json
import os
import sqlite3
import statistics
import subprocess
import sys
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


def stop_host(session):
    session.host.terminate()
    session.host.wait()


def main():
    build = sys.argv[1]
    idle_seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 60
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

        # The companion's side: one connection kept open, a commit per document.
        database = os.path.join(session.env["XDG_DATA_HOME"], "group.app.olvero.shared", "defaults.sqlite")
        connection = sqlite3.connect(database, isolation_level=None)
        latencies = []
        for i in range(40):
            document = e2e.REMINDERS_LATER if i % 2 == 0 else e2e.REMINDERS
            draws = e2e.widget(session.status(), "RemindersWidget")["draws"]
            connection.execute("INSERT INTO user_defaults (key, value) VALUES (?, ?) ON CONFLICT (key) DO UPDATE "
                               "SET value = excluded.value", ("widget_reminders_data", json.dumps(document).encode()))
            committed = time.time()
            shown = e2e.wait_for("the redraw", lambda: (lambda w: w if w["draws"] > draws else None)(
                e2e.widget(session.status(), "RemindersWidget")), interval=0.01)
            latencies.append(parse_date(shown["lastDraw"]["at"]) - committed)
            time.sleep(1.1)  # past the host's one-request-a-second limit
        connection.close()

        # A change to dark: both widgets redrawn from the entries held.
        draws = {w["name"]: w["draws"] for w in session.status()["widgets"]}
        session.set_scheme(1)
        dark = e2e.wait_for("the dark redraw", lambda: (lambda s: s if all(
            w["scheme"] == "dark" and w["draws"] > draws[w["name"]] for w in s["widgets"]) else None)(
            session.status()))
        scheme_redraw = sum(w["lastDraw"]["milliseconds"] for w in dark["widgets"]) / 1000
        stop_host(session)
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
        "writeToDrawSeconds": statistics.median(latencies),
        "schemeRedrawSeconds": scheme_redraw,
    }))
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""End-to-end tests of the desktop host meeting faults, under Xvfb with Openbox.

    host_faults_e2e.py TOOL CASE      CASE: badname | xgone | hangup | gallery

badname  A group name in desktop.ini that is not UTF-8: the host answers `desktop status` and
         keeps running (an exception in a D-Bus handler once unwound through the main loop).
xgone    The X server ends under the host: the host ends with status 1 and says why.
hangup   SIGHUP ends the host cleanly, as SIGTERM does.
gallery  "Add Widgets…" opens the gallery inside the running host, with its options.

Uses the session helpers of tests/support/desktop_session.py. Exit 77 (skipped) when a program a case needs is
not installed.
"""

import os
import signal
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import desktop_session as e2e  # noqa: E402
from desktop_session import check, wait_for  # noqa: E402


def case_badname(session):
    session.start_x11()
    session.write("reminders", e2e.REMINDERS)
    folder = session.path("config", "olvero-widgets")
    os.makedirs(folder)
    with open(os.path.join(folder, "desktop.ini"), "wb") as out:
        out.write(b"[rem\xffders]\nkind=RemindersWidget\nfamily=small\nx=40\ny=40\n\n"
                  b"[suggestions]\nkind=SuggestionsWidget\nfamily=small\nx=40\ny=300\n")
    session.host = session.start_tool("host", ["desktop", "--now", e2e.START, "--time-zone", "UTC"])
    session.host_stopped = False
    session.host_log_file = session.logs[-1][1]
    # Shown or refused, the name is the file's business; answering is the host's. The file is
    # refused with the line the byte stands on, and the host keeps running without widgets.
    wait_for("the host to answer", session.status)
    wait_for("the line named", lambda: "line 1: the line is not UTF-8 text" in session.host_log_text())
    for _ in range(3):
        text = session.run("desktop", "status")
        check("\xff" not in text.stdout, f"a raw byte in the status text: {text.stdout!r}")
    check(session.host.poll() is None, f"the host ended: {session.host_log_text()}")


def case_xgone(session):
    session.start_x11()
    session.write("reminders", e2e.REMINDERS)
    session.start_host("--now", e2e.START, "--time-zone", "UTC")
    xvfb = session.processes[0]
    xvfb.kill()
    xvfb.wait(10)
    session.host_stopped = True
    status = session.host.wait(30)
    log = session.host_log_text()
    check(status == 1, f"the host ended with {status} when the X server went away: {log}")
    check("lost the connection to the X server" in log, f"the host did not say why it ended: {log}")


def case_hangup(session):
    session.start_x11()
    session.write("reminders", e2e.REMINDERS)
    session.start_host("--now", e2e.START, "--time-zone", "UTC")
    session.host_stopped = True
    session.host.send_signal(signal.SIGHUP)
    status = session.host.wait(30)
    check(status == 0, f"the host ended with {status} on SIGHUP: {session.host_log_text()}")


def case_gallery(session):
    session.start_x11()
    session.write("reminders", e2e.REMINDERS)
    session.start_host("--now", e2e.START, "--time-zone", "UTC", "--scheme", "dark")

    def add_widgets(windows):
        # The menu of the reminders (medium, in the top-right corner); its last item is Add Widgets….
        session.x("xdotool", "mousemove", "--sync", "640", "780")
        session.x("xdotool", "mousemove", "--sync", str(892 + 182), str(24 + 85), "click", "3")
        wait_for("the menu", lambda: len(visible("--class", "olvero-widgets")) > windows, timeout=15)
        session.x("xdotool", "key", "--delay", "60", "Up", "Return")

    def visible(*query):
        return subprocess.run(["xdotool", "search", "--onlyvisible", *query], env=session.env, capture_output=True,
                              text=True).stdout.split()

    add_widgets(2)
    window = wait_for("the gallery window", lambda: (visible("--name", "^Widgets$") or [None])[0], timeout=10)
    pid = session.x("xprop", "-id", window, "_NET_WM_PID").split("=")[-1].strip()
    check(pid == str(session.host.pid), f"the gallery runs in process {pid}, not in the host {session.host.pid}")
    # Asked again, the open gallery comes forward: still one. Moved off the widgets first, so that
    # the click reaches the widget.
    session.x("xdotool", "windowmove", "--sync", window, "0", "0")
    add_widgets(3)
    wait_for("the menu to close", lambda: len(visible("--class", "olvero-widgets")) == 3, timeout=15)
    check(visible("--name", "^Widgets$") == [window], f"gallery windows: {visible('--name', '^Widgets$')}")
    check(session.host.poll() is None, "the host ended")


CASES = {"badname": case_badname, "xgone": case_xgone, "hangup": case_hangup, "gallery": case_gallery}


def main():
    return e2e.run_named_case(CASES, __doc__)


if __name__ == "__main__":
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    sys.exit(main())

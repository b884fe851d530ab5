#!/usr/bin/python3
"""End-to-end tests of what the desktop host does when the system around it changes.

    host_events_e2e.py TOOL CASE      CASE: zone | suspend | gnome

zone     The system's time zone changes while the host runs, the three ways tools change it. The
         host runs in a mount namespace of its own, where /etc is a copy that the test changes;
         the machine's own /etc is never touched. Exit 77 when the namespace cannot be made.
suspend  A stand-in for logind on a private system bus announces a sleep and a resume; the
         host's wall-clock wake-up is lost during the "sleep", so only the resume signal can
         make it catch up.
gnome    Weston, headless: a Wayland compositor without layer shell or XWayland. The host falls
         back to plain undecorated windows, says so once, draws both widgets, resizes a window
         rather than making it anew, and claims no place for them.

The session code is tests/support/desktop_session.py, the stand-in for logind
tests/support/fake_logind.py. Exit 77 (skipped) when a program a case needs is
not installed.
"""

import ctypes
import os
import shutil
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import desktop_session as e2e  # noqa: E402
from desktop_session import Failure, Skip, check, need, need_python_gi, wait_for, widget  # noqa: E402

ZONEINFO = "/usr/share/zoneinfo"


def requests(session):
    return {w["kind"]: w["timelineRequests"] for w in session.status()["widgets"]}


# The time zone.
#
# At 18:01 UTC it is 23:31 in Kolkata (UTC+5:30) and 23:46 in Kathmandu (UTC+5:45): in either
# zone the reminders' reload date is the coming local midnight (it is within the half hour),
# 18:30 UTC in Kolkata and 18:15 UTC in Kathmandu, so the date in `status` tells which zone the
# host used for its last request. Neither zone has a clock change in March.
ZONE_START = "2026-03-10T18:01:00Z"
KOLKATA_MIDNIGHT = "2026-03-10T18:30:00Z"
KATHMANDU_MIDNIGHT = "2026-03-10T18:15:00Z"

# How tools change the zone, and what the directory monitor then reports for /etc:
#   renamed    timedatectl, dpkg's tzdata and `ln -sf` make the new link under a temporary
#              name and rename it over localtime: one event, naming the temporary file first;
#   copied     localtime removed and a copy of the zone file written (images without links):
#              deleted, then created and written;
#   rewritten  the copied file written again in place: changed, the same file.
ZONE_CHANGES = [
    ("renamed", "Asia/Kathmandu", KATHMANDU_MIDNIGHT),
    ("copied", "Asia/Kolkata", KOLKATA_MIDNIGHT),
    ("rewritten", "Asia/Kathmandu", KATHMANDU_MIDNIGHT),
]


def change_zone(etc, how, zone):
    localtime = os.path.join(etc, "localtime")
    source = os.path.join(ZONEINFO, zone)
    if how == "renamed":
        temporary = os.path.join(etc, ".#localtime-olvero")
        os.symlink(source, temporary)
        os.rename(temporary, localtime)
    elif how == "copied":
        os.unlink(localtime)
        shutil.copyfile(source, localtime)
    elif how == "rewritten":
        # Written through: it must be the copy's own file, not a link into the zone database.
        check(not os.path.islink(localtime), f"{localtime} is a link")
        # The C library reads a zone file again only when its inode or its modification time
        # (in whole seconds) differs from its last reading: a rewrite within the second of the
        # copy goes unseen by every program that read the copy, so the test lets that second pass.
        time.sleep(max(0.0, os.stat(localtime).st_mtime + 1.05 - time.time()))
        with open(source, "rb") as data, open(localtime, "r+b") as out:
            out.write(data.read())
            out.truncate()


def case_zone(session):
    need("unshare", "mount", "cp")
    session.start_x11()
    # The host follows TZ when it is set; here the system's zone is what is tested.
    session.env.pop("TZ", None)
    etc = session.path("etc")
    subprocess.run(["cp", "-a", "/etc", etc], check=True)
    machine_zone = os.path.realpath("/etc/localtime")
    # The host sees the copy as its /etc through a bind mount in its own mount namespace. A bind
    # mount shows the same directory, so the monitor the host puts on its /etc reports the
    # changes the test makes through the copy's real path. (A bind mount of the file alone
    # would not do: a rename over it changes the folder, not the file mounted.)
    namespace = ["unshare", "--mount", "--propagation", "private"]
    probe = subprocess.run([*namespace, "mount", "--bind", etc, "/etc"], capture_output=True, text=True)
    if probe.returncode != 0:
        raise Skip(f"cannot make a mount namespace with its own /etc: {probe.stderr.strip()}")
    os.unlink(os.path.join(etc, "localtime"))
    os.symlink(os.path.join(ZONEINFO, "Asia/Kolkata"), os.path.join(etc, "localtime"))

    session.write_documents()
    status = session.start_host("--now", ZONE_START, prefix=[
        *namespace, "sh", "-c", 'mount --bind "$0" /etc && exec "$@"', etc])
    seen = os.readlink(f"/proc/{session.host.pid}/root/etc/localtime")
    check(seen.endswith("/Asia/Kolkata"), f"the host's /etc/localtime is {seen}, not the test's copy")
    reminders = widget(status, "RemindersWidget")
    check(reminders["nextReloadDate"] == KOLKATA_MIDNIGHT, f"not Kolkata's midnight at the start: {reminders}")

    for how, zone, midnight in ZONE_CHANGES:
        before = requests(session)
        change_zone(etc, how, zone)

        def asked_again():
            current = session.status()
            shown = widget(current, "RemindersWidget")
            asked = all(w["timelineRequests"] > before[w["kind"]] for w in current["widgets"])
            return current if asked and shown["nextReloadDate"] == midnight else None

        try:
            status = wait_for(f"both widgets asked again in {zone}", asked_again)
        except Failure:
            raise Failure(f"zone {how} to {zone}: the host did not follow; it shows {session.status()}")
        check(widget(status, "RemindersWidget")["lastReload"]["reason"] == "request", str(status))

    # Other files of /etc change: nobody is asked. Then the zone changes: the host handles the
    # folder's events in order, so when it shows the new zone it has seen the other file's
    # change. Past the one-a-second limit, a request for that change would be made at once, and
    # the zone's would be a second one.
    before = requests(session)
    session.settle_requests(since=time.monotonic())
    with open(os.path.join(etc, "motd"), "a") as out:
        out.write("olvero\n")
    change_zone(etc, "renamed", "Asia/Kolkata")
    wait_for("the reminders asked in Kolkata", lambda: widget(session.status(), "RemindersWidget")["nextReloadDate"]
             == KOLKATA_MIDNIGHT)
    after = requests(session)
    check(after == {kind: count + 1 for kind, count in before.items()},
          f"a change of /etc/motd asked again: {before} before, {after} after it and a zone change")
    check(os.path.realpath("/etc/localtime") == machine_zone, "the machine's own zone changed")


# Suspend and resume.

SYS_PIDFD_GETFD = 438


class TimeSpec(ctypes.Structure):
    _fields_ = [("seconds", ctypes.c_long), ("nanoseconds", ctypes.c_long)]


class TimerSpec(ctypes.Structure):
    _fields_ = [("interval", TimeSpec), ("value", TimeSpec)]


def host_timer(pid):
    """The host's wall-clock timer: its descriptor number in the host and its fdinfo fields."""
    for fd in os.listdir(f"/proc/{pid}/fd"):
        try:
            target = os.readlink(f"/proc/{pid}/fd/{fd}")
        except OSError:
            continue
        if target == "anon_inode:[timerfd]":
            with open(f"/proc/{pid}/fdinfo/{fd}") as info:
                fields = dict(line.split(":", 1) for line in info if ":" in line)
            return int(fd), {name: value.strip() for name, value in fields.items()}
    raise Failure("the host has no timerfd")


def lose_wake_up(pid, fd):
    """Disarms the host's timer from outside, through a copy of its descriptor: the wake-up that
    was due during the sleep never comes, as with a timer that counts elapsed time, which
    stands still while the machine sleeps."""
    libc = ctypes.CDLL(None, use_errno=True)
    pidfd = os.pidfd_open(pid)
    try:
        copy = libc.syscall(SYS_PIDFD_GETFD, pidfd, fd, 0)
        if copy < 0:
            error = ctypes.get_errno()
            raise Skip(f"cannot take the host's timer (pidfd_getfd: {os.strerror(error)})")
        try:
            disarmed = TimerSpec()
            check(libc.timerfd_settime(copy, 0, ctypes.byref(disarmed), None) == 0, "timerfd_settime failed")
        finally:
            os.close(copy)
    finally:
        os.close(pidfd)


def case_suspend(session):
    need("dbus-daemon", "gdbus")
    need_python_gi()
    if not hasattr(os, "pidfd_open"):
        raise Skip("this Python has no pidfd_open")
    session.start_x11()
    daemon, address = session.start_system_bus()
    session.start_logind()

    def bus_call(destination, path, method, *args):
        return subprocess.run(["gdbus", "call", "--address", address, "--dest", destination, "--object-path", path,
                               "--method", method, *args], env=session.env, check=True, capture_output=True,
                              text=True).stdout

    def announce(sleeping):
        bus_call("org.freedesktop.login1", "/org/freedesktop/login1", "test.Logind.Sleep",
                 "true" if sleeping else "false")

    session.write_documents()
    # Twenty seconds before the day ends in UTC (ten were not always enough for a start under
    # load): the reminders are asked again at midnight.
    status = session.start_host("--now", "2026-03-10T23:59:40Z", "--time-zone", "UTC")
    reminders = widget(status, "RemindersWidget")
    check(reminders["timelineRequests"] == 1 and reminders["nextReloadDate"] == "2026-03-11T00:00:00Z",
          f"the host took too long to start: {reminders}")
    wait_for("the host to listen for PrepareForSleep", lambda: "member='PrepareForSleep'" in bus_call(
        "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus.Debug.Stats.GetAllMatchRules"))

    # The host's timer is on the real-time clock (0), absolute and cancelled when the clock is
    # set (flags 3), and armed for midnight.
    fd, timer = host_timer(session.host.pid)
    check(timer.get("clockid") == "0" and timer.get("settime flags") == "03", f"the host's timer: {timer}")
    seconds, nanoseconds = (int(part) for part in timer["it_value"].strip("()").split(","))
    check(0 < seconds + nanoseconds / 1e9 < 20, f"the timer is not armed for midnight: {timer}")
    due = time.monotonic() + seconds + nanoseconds / 1e9

    announce(True)
    lose_wake_up(session.host.pid, fd)
    # Until a second and a half past midnight, which the test cannot hasten: the request the
    # resume causes is then told from one a timer made at midnight, by its time.
    time.sleep(max(0.0, due + 1.5 - time.monotonic()))
    # Midnight has passed "during the sleep" and nothing woke the host: two calls through its
    # main loop, and a wake-up that was due has run.
    session.status()
    status = session.status()
    check(all(w["timelineRequests"] == 1 for w in status["widgets"]),
          f"asked before the resume (the sleep was not simulated): {status}")

    announce(False)

    def caught_up():
        shown = widget(session.status(), "RemindersWidget")
        return shown if shown["timelineRequests"] == 2 else None

    shown = wait_for("the request after the resume", caught_up)
    check(shown["lastReload"]["reason"] == "policy", str(shown))
    check(shown["lastReload"]["at"] >= "2026-03-11T00:00:01", f"asked before midnight: {shown}")
    # The new day's reload date: half an hour on, armed again.
    check(shown["nextReloadDate"].startswith("2026-03-11T00:3"), f"the new day's reload date: {shown}")
    check(host_timer(session.host.pid)[1]["it_value"] != "(0, 0)", "the timer is not armed again")
    # Nothing else was due: the suggestions were not asked.
    check(widget(session.status(), "SuggestionsWidget")["timelineRequests"] == 1, "the suggestions were asked")

    # The system bus goes away (restarted with an upgrade, say): the widgets stay. The bus's
    # thread in the host reads the end of the connection at once and hands it to the main loop,
    # where a host that ends with the bus would end: two calls through that loop let it. (And a
    # host that ends later fails the case when it is asked to stop.)
    daemon.terminate()
    daemon.wait(5)
    session.status()
    check(session.host.poll() is None, f"the host ended with the system bus ({session.host.returncode})")
    check(session.status() is not None, "the host does not answer after the system bus went away")


# GNOME on Wayland: no layer shell.

FALLBACK_MESSAGE = "offers no layer shell"


def case_gnome(session):
    need("weston")
    runtime = session.path("weston-runtime")
    os.makedirs(runtime, mode=0o700)
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "XDG_RUNTIME_DIR": runtime, "HOME": runtime}
    # Weston runs as root (unlike sway) and without rendering by default, which the test does
    # not need: what GTK asks of the compositor is read from the protocol log.
    weston = session.start(["weston", "--backend=headless-backend.so", "--socket=olvero-test", "--no-config",
                            "--width=1280", "--height=800"], env=env, stdout=subprocess.DEVNULL,
                           stderr=open(session.path("weston.log"), "w"))
    socket = os.path.join(runtime, "olvero-test")
    wait_for("Weston's socket", lambda: os.path.exists(socket))
    check(weston.poll() is None, "Weston ended")
    session.env["WAYLAND_DISPLAY"] = socket
    session.env["WAYLAND_DEBUG"] = "client"
    session.write_documents()
    status = session.start_host("--now", e2e.START, "--time-zone", "UTC")
    check({(w["kind"], w["family"]) for w in status["widgets"]} ==
          {("RemindersWidget", "medium"), ("SuggestionsWidget", "medium")}, str(status))

    # Headless Weston has no seat, which GTK reports as it starts: a real session has one.
    session.tolerate(r"gdk_seat_get_keyboard: assertion 'GDK_IS_SEAT \(seat\)' failed")
    log = session.host_log_text()
    # Two plain toplevels, titled, of the widgets' size exactly: undecorated, no shadow margins.
    check(log.count(".get_toplevel(new id xdg_toplevel@") == 2, "not two xdg toplevels")
    check(log.count('.set_title("Olvero widget")') == 2, "the toplevels are not the widgets'")
    check(log.count(".set_window_geometry(0, 0, 364, 170)") >= 2, "a window is not 364 x 170 points")
    check("zwlr_layer" not in log, "the host used the layer-shell protocol")
    # Mapped and configured by the compositor (activated too, where it has a seat), each widget
    # is drawn once: the theme's transitions on activation would draw it ten times over. Once
    # the host has acknowledged both toplevels' configuration, two calls through its main loop.
    wait_for("both toplevels configured", lambda: session.host_log_text().count(".ack_configure(") >= 2)
    session.status()
    draws = {w["kind"]: w["draws"] for w in session.status()["widgets"]}
    check(set(draws.values()) == {1}, f"drawn more than once after starting: {draws}")

    # The fallback is announced once, by the host alone, and stays so through a reload, a
    # second start and a change of placements, which resizes a window. The reload comes after
    # a quiet second: within it, a reload that finds nothing changed asks nobody.
    session.settle_requests(since=time.monotonic())
    session.run("reload")
    wait_for("the reload", lambda: all(n >= 2 for n in requests(session).values()))
    session.run("desktop")
    # Written by a slow writer: the host reads the file once it is closed, not half written.
    os.makedirs(session.path("config", "olvero-widgets"), exist_ok=True)
    with open(session.path("config", "olvero-widgets", "desktop.ini"), "w") as out:
        out.write("[reminders]\nkind=RemindersWidget\n")
        out.flush()
        time.sleep(0.5)
        out.write("family=small\nx=40\ny=30\n\n[suggestions]\nkind=SuggestionsWidget\nfamily=medium\nx=40\ny=300\n")

    def resized():
        current = session.status()
        families = {w["kind"]: (w["family"], w["draws"] > 0) for w in current["widgets"]}
        return current if families == {"RemindersWidget": ("small", True),
                                       "SuggestionsWidget": ("medium", True)} else None

    wait_for("the small reminders", resized)
    log = session.host_log_text()
    said = [line for line in log.splitlines() if "layer shell" in line.lower()]
    check(len(said) == 1 and said[0].startswith("olvero-widgets: ") and FALLBACK_MESSAGE in said[0],
          f"the fallback was announced as {said}")
    # A new window would come on top of the user's and take the focus: the reminders' window is
    # resized, and no place is claimed for windows the compositor places itself.
    check(log.count(".get_toplevel(new id xdg_toplevel@") == 2, "the small reminders are a new toplevel")
    check(".set_window_geometry(0, 0, 170, 170)" in log, "no 170 x 170 window for the small reminders")
    current = session.status()
    check(all(not w["placed"] and w["x"] is None and w["y"] is None for w in current["widgets"]),
          f"the status claims places: {current['widgets']}")
    check("zwlr_layer" not in log, "the host used the layer-shell protocol")
    # Headless Weston has no seat, which GTK reports once as it starts: a real session has one.
    complaints = [line for line in log.splitlines() if ("-WARNING" in line or "-CRITICAL" in line or
                                                        "WARNING **" in line) and "gdk_seat_get_keyboard" not in line]
    check(not complaints, f"the toolkit complained: {complaints[:3]}")
    doctor = session.run("desktop", "doctor")
    said = [line for line in (doctor.stdout + doctor.stderr).splitlines() if "layer shell" in line.lower()]
    check(len(said) == 1 and "not offered" in said[0], f"doctor says of the layer shell: {said}")


CASES = {"zone": case_zone, "suspend": case_suspend, "gnome": case_gnome}


def main():
    return e2e.run_named_case(CASES, __doc__)


if __name__ == "__main__":
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    sys.exit(main())

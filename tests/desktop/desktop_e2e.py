#!/usr/bin/python3
"""End-to-end tests of `olvero-widgets desktop` under real display servers.

Each case starts its own display server (Xvfb with Openbox, or headless sway), its own session
bus (the script runs itself again under dbus-run-session), its own store, configuration and
runtime folders, then runs the host for real and looks at the screen.

    desktop_e2e.py TOOL CASE      CASE: x11 | composited | writes | dates | scheme | wayland | soak | store_reads

Exit 77 (skipped) only when a program the case needs is not installed.
"""

import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
HERE = os.path.dirname(os.path.abspath(__file__))
START = "2026-03-10T10:00:00Z"

# The documents the widgets show: fixed, so that the host and `render` draw the same entries.
REMINDERS = {
    "reminders": [
        {"id": "r1", "title": "Call the dentist", "isCompleted": False, "reminderTime": "09:30",
         "memoryText": "Health", "memoryColor": "#FF6B6B"},
        {"id": "r2", "title": "Water the plants", "isCompleted": False, "reminderTime": "18:00"},
        {"id": "r3", "title": "Pay the rent", "isCompleted": True},
        {"id": "r4", "title": "Book the train", "isCompleted": False},
    ],
    "total": 4,
    "date": "2026-03-10T08:00:00Z",
}
REMINDERS_LATER = {
    "reminders": [{"id": "n1", "title": "Pick up the parcel", "isCompleted": False, "reminderTime": "17:15"}],
    "total": 1,
    "date": "2026-03-10T12:00:00Z",
}
SUGGESTIONS = {
    "suggestions": [
        {"id": "s1", "status": "active", "memoryText": "Read more", "memoryColor": "#4ECDC4",
         "actionLabel": "Read", "actionDisplayText": "20 pages tonight", "actionColor": "#1A535C"},
        {"id": "s2", "status": "active", "memoryText": "Move", "actionLabel": "Walk",
         "actionDisplayText": "A walk after lunch"},
    ],
    "total": 2,
}


class Skip(Exception):
    pass


class Failure(Exception):
    pass


def need(*programs):
    for program in programs:
        if not shutil.which(program):
            raise Skip(f"{program} is not installed")


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_for(what, predicate, timeout=15.0, interval=0.05):
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(interval)


class Session:
    """Folders, environment and processes of one case; everything started is ended at exit."""

    def __init__(self, tool):
        self.tool = tool
        self.folder = tempfile.mkdtemp(prefix="olvero-desktop-")
        os.chmod(self.folder, 0o755)
        self.env = dict(os.environ)
        for name in ("data", "config", "runtime", "cache"):
            os.makedirs(os.path.join(self.folder, name), mode=0o700)
        self.env.update({
            "XDG_DATA_HOME": os.path.join(self.folder, "data"),
            "XDG_CONFIG_HOME": os.path.join(self.folder, "config"),
            "XDG_RUNTIME_DIR": os.path.join(self.folder, "runtime"),
            "XDG_CACHE_HOME": os.path.join(self.folder, "cache"),
            "NO_AT_BRIDGE": "1",
            "GSETTINGS_BACKEND": "memory",
            # In sanitizer builds: what the toolkit keeps until exit is not the host's leak.
            "LSAN_OPTIONS": "suppressions=" + os.path.join(HERE, "data", "toolkit.supp"),
        })
        for name in ("DISPLAY", "WAYLAND_DISPLAY"):
            self.env.pop(name, None)
        self.processes = []
        self.host = None

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)

    def path(self, *parts):
        return os.path.join(self.folder, *parts)

    def start(self, args, **kwargs):
        process = subprocess.Popen(args, env=kwargs.pop("env", self.env), **kwargs)
        self.processes.append(process)
        return process

    def run(self, *args, check_status=True, **kwargs):
        result = subprocess.run([self.tool, *args], env=self.env, capture_output=True, text=True, **kwargs)
        if check_status and result.returncode != 0:
            raise Failure(f"olvero-widgets {' '.join(args)} exited {result.returncode}: {result.stderr}")
        return result

    def install_url_recorder(self):
        """Makes a test program the session's handler of olvero:// links; returns the file where
        it records each link it is asked to open."""
        record = self.path("opened.txt")
        handler = self.path("record-url")
        with open(handler, "w") as out:
            out.write(f"#!/bin/sh\necho \"$1\" >> '{record}'\n")
        os.chmod(handler, 0o755)
        applications = self.path("data", "applications")
        os.makedirs(applications)
        with open(os.path.join(applications, "olvero-test.desktop"), "w") as out:
            out.write("[Desktop Entry]\nType=Application\nName=Olvero test\n"
                      f"Exec={handler} %u\nMimeType=x-scheme-handler/olvero;\nNoDisplay=true\n")
        with open(self.path("config", "mimeapps.list"), "w") as out:
            out.write("[Default Applications]\nx-scheme-handler/olvero=olvero-test.desktop\n")
        return record

    def write(self, document, content):
        file = self.path(f"{document}.json")
        with open(file, "w") as out:
            json.dump(content, out)
        self.run("write", document, file)

    def start_host(self, *args, prefix=()):
        """Starts the host (behind `prefix`, a program that ends by running it, when given) and
        waits until it has drawn both widgets."""
        self.host_log = open(self.path("host.log"), "w")
        self.host = self.start([*prefix, self.tool, "desktop", *args], stdout=self.host_log,
                               stderr=subprocess.STDOUT)
        return wait_for("the host to draw both widgets", lambda: self.drawn(2))

    def status(self):
        result = self.run("desktop", "status", "--json", check_status=False)
        if result.returncode != 0:
            if self.host and self.host.poll() is not None:
                raise Failure(f"the host ended with {self.host.returncode}: {self.host_log_text()}")
            return None
        return json.loads(result.stdout)

    def drawn(self, count):
        status = self.status()
        if status and len(status["widgets"]) == count and all(w["draws"] > 0 for w in status["widgets"]):
            return status
        return None

    def host_log_text(self):
        with open(self.path("host.log")) as log:
            return log.read()

    def render(self, kind, family, scheme, scale, name):
        file = self.path(name)
        self.run("render", "--kind", kind, "--family", family, "--scheme", scheme, "--scale", str(scale),
                 "--now", START, "-o", file)
        return file

    # Wayland

    def start_sway(self, config, x_display=None):
        """Starts headless sway with this configuration and points the session's clients at it;
        with `x_display`, sway shows its outputs as windows on that X server instead.

        sway refuses to run as root: it runs as nobody, in a runtime folder of its own, and the
        clients (root) reach it by its socket's absolute path. Returns its IPC socket, for swaymsg."""
        need("sway", "swaymsg", "setpriv")
        runtime = self.path("sway-runtime")
        os.makedirs(runtime, mode=0o700)
        shutil.chown(runtime, "nobody", "nogroup")
        file = self.path("sway.conf")
        with open(file, "w") as out:
            out.write(config)
        os.chmod(file, 0o644)
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "XDG_RUNTIME_DIR": runtime, "HOME": runtime,
               "WLR_BACKENDS": "headless", "WLR_LIBINPUT_NO_DEVICES": "1", "WLR_RENDERER": "pixman"}
        if x_display:
            env.update({"WLR_BACKENDS": "x11", "DISPLAY": x_display})
        sway = self.start(["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "sway", "-c", file],
                          env=env, stdout=subprocess.DEVNULL, stderr=open(self.path("sway.log"), "w"))
        socket = wait_for("sway's socket", lambda: next(
            (os.path.join(runtime, name) for name in os.listdir(runtime) if name.startswith("wayland-")
             and not name.endswith(".lock")), None))
        check(sway.poll() is None, "sway ended")
        self.env["WAYLAND_DISPLAY"] = socket
        return wait_for("sway's IPC socket", lambda: next(
            (os.path.join(runtime, name) for name in os.listdir(runtime) if name.startswith("sway-ipc.")), None))

    # X11

    def start_x11(self):
        need("Xvfb", "openbox", "xprop", "xdotool", "import", "convert")
        read, write = os.pipe()
        self.start(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x800x24", "-noreset", "-nolisten", "tcp"],
                   pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read, 16)
            check(chunk, "Xvfb did not start")
            number += chunk
        os.close(read)
        self.env["DISPLAY"] = ":" + number.decode().strip()
        self.start(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for("Openbox", lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in subprocess.run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env, capture_output=True, text=True).stdout)

    def x(self, *args):
        return subprocess.run(list(args), env=self.env, capture_output=True, text=True, check=True).stdout

    def screenshot(self, name):
        file = self.path(name)
        self.x("import", "-window", "root", file)
        return file


def pixels(file, crop=None):
    """The RGBA bytes and size of an image, cropped to (x, y, width, height) when asked."""
    args = ["convert", file]
    if crop:
        x, y, width, height = crop
        args += ["-crop", f"{width}x{height}+{x}+{y}", "+repage"]
    size = subprocess.run(["identify", "-format", "%w %h", file], capture_output=True, text=True, check=True).stdout
    data = subprocess.run(args + ["-depth", "8", "rgba:-"], capture_output=True, check=True).stdout
    width, height = (crop[2], crop[3]) if crop else map(int, size.split())
    return data, width, height


def compare(rendered, screen, place, tolerance):
    """Compares the opaque pixels of a `render` picture with the screen at `place`.

    Pixels the renderer leaves partly transparent (the anti-aliased rounded corners, about 130
    of them per widget) are not compared: on screen they show the shaped window's edge or what
    lies below. Returns the number of opaque pixels compared and the largest difference."""
    image, width, height = pixels(rendered)
    shot, _, _ = pixels(screen, (place[0], place[1], width, height))
    compared = 0
    worst = 0
    where = None
    for i in range(0, len(image), 4):
        if image[i + 3] != 255:
            continue
        compared += 1
        difference = max(abs(image[i + k] - shot[i + k]) for k in range(3))
        if difference > worst:
            worst, where = difference, ((i // 4) % width, (i // 4) // width)
    check(compared > width * height * 0.95, f"only {compared} opaque pixels in {rendered}")
    if worst > tolerance:
        kept = os.environ.get("OLVERO_E2E_KEEP")
        if kept:
            shutil.copy(rendered, kept)
            shutil.copy(screen, kept)
        raise Failure(f"{rendered}: the screen differs by {worst} at {where} (tolerance {tolerance})")
    return compared, worst


def widget(status, kind):
    for shown in status["widgets"]:
        if shown["kind"] == kind:
            return shown
    raise Failure(f"no {kind} in the status: {status}")


def window_ids(session):
    found = subprocess.run(["xdotool", "search", "--name", "^Olvero widget$"], env=session.env, capture_output=True,
                           text=True)
    return found.stdout.split()  # none while the windows are being made anew


def window_geometries(session):
    """(x, y, width, height) of every widget window, as X reports them."""
    found = []
    for id in window_ids(session):
        out = session.x("xdotool", "getwindowgeometry", "--shell", id)
        fields = dict(line.split("=", 1) for line in out.split())
        found.append(tuple(int(fields[k]) for k in ("X", "Y", "WIDTH", "HEIGHT")))
    return sorted(found)


def depths(session):
    return [line.split()[1] for id in window_ids(session)
            for line in subprocess.run(["xwininfo", "-id", id], env=session.env, capture_output=True,
                                       text=True).stdout.splitlines() if line.strip().startswith("Depth:")]


def window_under(session, x, y):
    session.x("xdotool", "mousemove", "--sync", str(x), str(y))
    out = session.x("xdotool", "getmouselocation")  # "x:1074 y:109 screen:0 window:4194306"
    return dict(field.split(":", 1) for field in out.split())["window"]


def case_x11(session):
    session.start_x11()
    session.write("reminders", REMINDERS)
    session.write("suggestions", SUGGESTIONS)
    record = session.install_url_recorder()

    status = session.start_host("--now", START, "--time-zone", "UTC")
    reminders = widget(status, "RemindersWidget")
    suggestions = widget(status, "SuggestionsWidget")
    # The default placement: top-right of the 1280 x 800 screen, 24 points in, 16 between.
    check((reminders["x"], reminders["y"]) == (892, 24), f"reminders at {reminders['x']}, {reminders['y']}")
    check((suggestions["x"], suggestions["y"]) == (892, 210), f"suggestions at {suggestions['x']}, {suggestions['y']}")
    check(reminders["family"] == "medium" and reminders["scale"] == 1, str(reminders))

    # The window-manager hints.
    ids = window_ids(session)
    check(len(ids) == 2, f"expected two widget windows, found {ids}")
    for id in ids:
        props = session.x("xprop", "-id", id)
        for expected in ("_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_DESKTOP", "_NET_WM_STATE_SKIP_TASKBAR",
                         "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_STATE_BELOW", "_NET_WM_DESKTOP(CARDINAL) = 4294967295",
                         "Client accepts input or input focus: False"):
            check(expected in props, f"window {id} lacks {expected}:\n{props}")
        check("_NET_FRAME_EXTENTS(CARDINAL) = 0, 0, 0, 0" in props, f"window {id} is decorated:\n{props}")

    # The screen shows what `render` draws, pixel for pixel inside the rounded outline.
    rendered_reminders = session.render("RemindersWidget", "medium", "light", 1, "reminders.png")
    rendered_suggestions = session.render("SuggestionsWidget", "medium", "light", 1, "suggestions.png")

    def shows_both(name):
        shot = session.screenshot(name)
        compare(rendered_reminders, shot, (892, 24), 0)
        compare(rendered_suggestions, shot, (892, 210), 0)

    shows_both("start.png")
    # It stays through "show desktop" and on every workspace.
    session.x("xdotool", "key", "super+d")
    time.sleep(0.5)
    shows_both("show-desktop.png")
    session.x("xdotool", "key", "super+d")
    session.x("xdotool", "set_desktop", "1")
    time.sleep(0.5)
    shows_both("workspace-2.png")
    session.x("xdotool", "set_desktop", "0")
    time.sleep(0.3)

    # A click opens the deep link with the default handler of its scheme.
    # The window manager frames the widgets' windows: the pointer is over the frame, which is
    # what matters here is that it is not the root window.
    root = str(int(session.x("xwininfo", "-root").split("Window id: ")[1].split()[0], 16))
    inside = window_under(session, 892 + 182, 24 + 85)
    check(inside != root, "the pointer over the widget is on the root window")
    session.x("xdotool", "click", "1")
    opened = wait_for("the link to be opened", lambda: os.path.exists(record) and open(record).read())
    check(opened == "olvero://widget/reminders\n", f"the handler was given {opened!r}")
    # Just outside the rounded corner the click goes to the root window, not the widget.
    corner = window_under(session, 892 + 1, 24 + 1)
    check(corner == root, f"the pointer just outside the corner is on window {corner}, not the root window")
    session.x("xdotool", "click", "1")
    time.sleep(0.5)
    check(open(record).read() == opened, "a click outside the corner opened the link")
    status = session.status()
    check(all(w["timelineRequests"] == 1 for w in status["widgets"]), f"asked again: {status}")


def case_composited(session):
    need("xcompmgr", "xwininfo")
    session.start_x11()
    session.write("reminders", REMINDERS)
    session.write("suggestions", SUGGESTIONS)
    session.start_host("--now", START, "--time-zone", "UTC")
    check(depths(session) == ["24", "24"], f"without a compositor the windows are {depths(session)} bits deep")
    # A compositor starts: the windows are made anew with an alpha channel, in the same place.
    session.start(["xcompmgr"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for("windows with an alpha channel", lambda: depths(session) == ["32", "32"])
    time.sleep(0.5)
    rendered = session.render("RemindersWidget", "medium", "light", 1, "reminders.png")
    shot = session.screenshot("composited.png")
    compare(rendered, shot, (892, 24), 0)
    # The anti-aliased corners are now blended with what lies below, as the picture's alpha says.
    image, width, height = pixels(rendered)
    screen, _, _ = pixels(shot, (892, 24, width, height))
    below, _, _ = pixels(shot, (0, 0, 1, 1))
    worst = 0
    edges = 0
    for i in range(0, len(image), 4):
        alpha = image[i + 3]
        if 0 < alpha < 255:
            edges += 1
            for k in range(3):
                expected = (image[i + k] * alpha + below[k] * (255 - alpha)) / 255
                worst = max(worst, abs(screen[i + k] - expected))
    check(edges > 50, f"only {edges} edge pixels")
    check(worst <= 3, f"an edge pixel differs from the blend by {worst:.1f}")


def case_writes(session):
    session.start_x11()
    session.write("reminders", REMINDERS)
    session.write("suggestions", SUGGESTIONS)
    status = session.start_host("--now", START, "--time-zone", "UTC")
    check(widget(status, "RemindersWidget")["itemCount"] == 3, str(status))
    before = session.screenshot("before.png")
    # The companion writes a new document while the host runs.
    written = time.time()
    session.write("reminders", REMINDERS_LATER)

    def redrawn():
        shown = widget(session.status(), "RemindersWidget")
        return shown if shown["itemCount"] == 1 and shown["lastReload"]["reason"] in ("store", "request") else None

    shown = wait_for("the new entry", redrawn, timeout=5)
    elapsed = time.time() - written
    after = session.screenshot("after.png")
    old, _, _ = pixels(before, (892, 24, 364, 170))
    new, _, _ = pixels(after, (892, 24, 364, 170))
    check(old != new, "the screen did not change")
    compare(session.render("RemindersWidget", "medium", "light", 1, "later.png"), after, (892, 24), 0)
    # The suggestions' document did not change: their widget was not asked again.
    check(widget(session.status(), "SuggestionsWidget")["timelineRequests"] == 1, "suggestions asked again")
    print(f"new entry shown {elapsed * 1000:.0f} ms after the write began (reason {shown['lastReload']['reason']})")

    # `reload --kind` asks that kind's widgets only.
    before = {w["kind"]: w["timelineRequests"] for w in session.status()["widgets"]}
    session.run("reload", "--kind", "SuggestionsWidget")
    wait_for("the suggestions' reload", lambda: widget(session.status(), "SuggestionsWidget")["timelineRequests"]
             == before["SuggestionsWidget"] + 1)
    suggestions = widget(session.status(), "SuggestionsWidget")
    check(suggestions["lastReload"]["reason"] == "request", str(suggestions))
    time.sleep(1.2)
    check(widget(session.status(), "RemindersWidget")["timelineRequests"] == before["RemindersWidget"],
          "reload --kind SuggestionsWidget asked the reminders")

    # A second start hands its request to the running host and ends.
    second = session.run("desktop")
    check("already runs" in second.stderr, f"the second start said {second.stderr!r}")
    check(session.host.poll() is None, "the first host ended")

    # The placements change while the host runs: it follows the file.
    os.makedirs(session.path("config", "olvero-widgets"), exist_ok=True)
    with open(session.path("config", "olvero-widgets", "desktop.ini"), "w") as out:
        out.write("[reminders]\nkind=RemindersWidget\nfamily=small\nx=40\ny=30\n")

    def moved():
        current = session.status()
        if len(current["widgets"]) != 1:
            return None
        shown = current["widgets"][0]
        return shown if (shown["family"], shown["x"], shown["y"]) == ("small", 40, 30) and shown["draws"] else None

    shown = wait_for("the new placement", moved, timeout=5)
    check(shown["lastReload"]["reason"] == "placement", str(shown))
    compare(session.render("RemindersWidget", "small", "light", 1, "small.png"), session.screenshot("moved.png"),
            (40, 30), 0)
    # No host: `reload` has nothing to do and succeeds.
    session.host.terminate()
    session.host.wait(5)
    check(session.run("reload").returncode == 0, "reload without a host failed")
    result = session.run("desktop", "status", check_status=False)
    check(result.returncode == 1 and "no desktop host runs" in result.stderr, f"status without a host: {result}")


def case_dates(session):
    session.start_x11()
    session.write("reminders", REMINDERS)
    session.write("suggestions", SUGGESTIONS)
    # 23:59:55 in Paris (UTC+1 in March before the change): the day ends at 23:00Z. Five seconds
    # leave a slow start (a sanitizer build, a busy machine) time to show the widgets first.
    status = session.start_host("--now", "2026-03-10T23:59:55+01:00", "--time-zone", "Europe/Paris")
    reminders = widget(status, "RemindersWidget")
    if reminders["timelineRequests"] == 1:
        check(reminders["nextReloadDate"] == "2026-03-10T23:00:00Z", f"reload before midnight: {reminders}")

    def asked_after_midnight():
        shown = widget(session.status(), "RemindersWidget")
        return shown if shown["timelineRequests"] == 2 else None

    shown = wait_for("the request after midnight", asked_after_midnight, timeout=20)
    check(shown["lastReload"]["reason"] == "policy", str(shown))
    check(shown["lastReload"]["at"].startswith("2026-03-10T23:00:0"), str(shown))
    # The new day's reload date: half an hour on.
    check(shown["nextReloadDate"].startswith("2026-03-10T23:30:0"), f"the new day's reload date: {shown}")
    time.sleep(1.5)
    check(widget(session.status(), "RemindersWidget")["timelineRequests"] == 2, "asked more than once")


PORTAL = r'''
import sys
from gi.repository import Gio, GLib
XML = """<node><interface name='org.freedesktop.portal.Settings'>
<method name='ReadOne'><arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='v' direction='out'/></method>
<method name='Read'><arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='v' direction='out'/></method>
<signal name='SettingChanged'><arg type='s'/><arg type='s'/><arg type='v'/></signal>
<property name='version' type='u' access='read'/>
</interface><interface name='test.Portal'><method name='SetScheme'><arg type='u' direction='in'/></method></interface></node>"""
scheme = [0]
connection = [None]
def call(conn, sender, path, interface, method, params, invocation):
    if method == 'SetScheme':
        scheme[0] = params.unpack()[0]
        conn.emit_signal(None, path, 'org.freedesktop.portal.Settings', 'SettingChanged',
                         GLib.Variant('(ssv)', ('org.freedesktop.appearance', 'color-scheme', GLib.Variant('u', scheme[0]))))
        invocation.return_value(None)
    elif params.unpack() == ('org.freedesktop.appearance', 'color-scheme'):
        value = GLib.Variant('u', scheme[0])
        invocation.return_value(GLib.Variant('(v)', (value if method == 'ReadOne' else GLib.Variant('v', value),)))
    else:
        invocation.return_dbus_error('org.freedesktop.portal.Error.NotFound', 'no such setting')
def acquired(conn, name):
    print('ready', flush=True)
def bus(conn, name):
    info = Gio.DBusNodeInfo.new_for_xml(XML)
    for interface in info.interfaces:
        conn.register_object('/org/freedesktop/portal/desktop', interface, call, None, None)
Gio.bus_own_name(Gio.BusType.SESSION, 'org.freedesktop.portal.Desktop', 0, bus, acquired, None)
GLib.MainLoop().run()
'''


def case_scheme(session):
    session.start_x11()
    try:
        subprocess.run(["/usr/bin/python3", "-c", "import gi"], check=True, capture_output=True)
    except (OSError, subprocess.CalledProcessError):
        raise Skip("python3-gi is not installed")
    session.write("reminders", REMINDERS)
    session.write("suggestions", SUGGESTIONS)
    portal = session.start(["/usr/bin/python3", "-c", PORTAL], stdout=subprocess.PIPE, text=True)
    check(portal.stdout.readline().strip() == "ready", "the test portal did not start")
    status = session.start_host("--now", START, "--time-zone", "UTC")
    check(all(w["scheme"] == "light" for w in status["widgets"]), str(status))
    draws = {w["name"]: w["draws"] for w in status["widgets"]}
    subprocess.run(["gdbus", "call", "--session", "--dest", "org.freedesktop.portal.Desktop", "--object-path",
                    "/org/freedesktop/portal/desktop", "--method", "test.Portal.SetScheme", "1"],
                   env=session.env, check=True, capture_output=True)

    def dark():
        current = session.status()
        done = all(w["scheme"] == "dark" and w["draws"] > draws[w["name"]] for w in current["widgets"])
        return current if done else None

    status = wait_for("the dark redraw", dark, timeout=5)
    check(all(w["timelineRequests"] == 1 for w in status["widgets"]), f"the provider was asked again: {status}")
    shot = session.screenshot("dark.png")
    compare(session.render("RemindersWidget", "medium", "dark", 1, "reminders-dark.png"), shot, (892, 24), 0)
    compare(session.render("SuggestionsWidget", "medium", "dark", 1, "suggestions-dark.png"), shot, (892, 210), 0)
    print("scheme redraw: " + ", ".join(f"{w['name']} {w['lastDraw']['milliseconds']:.1f} ms"
                                        for w in status["widgets"]))


def case_wayland(session):
    need("grim", "convert")
    ipc = session.start_sway("output * scale 2 resolution 2560x1600 bg #336699 solid_color\n")
    session.env["WAYLAND_DEBUG"] = "client"
    # In German, as the user's language says: the host shows the views as `render` does.
    session.env["LANG"] = "de_DE.UTF-8"
    session.env.pop("LANGUAGE", None)
    session.env.pop("LC_ALL", None)
    os.makedirs(session.path("config", "olvero-widgets"))
    with open(session.path("config", "olvero-widgets", "desktop.ini"), "w") as out:
        out.write("[today]\nkind=RemindersWidget\nfamily=small\nmonitor=HEADLESS-1\nx=100\ny=60\n\n"
                  "[ideas]\nkind=SuggestionsWidget\nfamily=medium\nx=300\ny=60\n")
    session.write("reminders", REMINDERS)
    session.write("suggestions", SUGGESTIONS)
    status = session.start_host("--now", START, "--time-zone", "UTC")
    check(all(w["scale"] == 2 for w in status["widgets"]), f"not at scale 2: {status}")
    # Monitors are named by their connector, which GTK 3 does not tell on Wayland.
    check({w["monitor"] for w in status["widgets"]} == {"HEADLESS-1"}, f"monitor names: {status}")
    today = widget(status, "RemindersWidget")
    check((today["x"], today["y"], today["family"]) == (100, 60, "small"), str(today))
    # Bottom layer (1), anchored top and left (1 | 4), the position as margins, no keyboard.
    log = session.host_log_text()
    check('get_layer_surface(new id zwlr_layer_surface_v1@' in log and ', 1, "olvero-widgets")' in log,
          "no layer surface on the bottom layer")
    check("set_anchor(5)" in log and "set_margin(60, 0, 0, 100)" in log, "not anchored at its place")
    check("set_keyboard_interactivity(0)" in log, "the layer surface takes the keyboard")
    shot = session.path("grim.png")

    def grabbed():
        return subprocess.run(["grim", shot], env=session.env, capture_output=True).returncode == 0

    wait_for("grim", grabbed, timeout=5)
    german = session.render("RemindersWidget", "small", "light", 2, "today.png")
    compare(german, shot, (200, 120), 0)
    compare(session.render("SuggestionsWidget", "medium", "light", 2, "ideas.png"), shot, (600, 120), 0)
    english = session.path("today-en.png")
    session.run("--locale", "en", "render", "--kind", "RemindersWidget", "--family", "small", "--scheme", "light",
                "--scale", "2", "--now", START, "-o", english)
    check(pixels(german)[0] != pixels(english)[0], "the German picture is the English one: nothing was translated")

    # The output's scale changes: the widgets are drawn again at the new scale from the entries
    # they hold, without asking the providers.
    draws = {w["name"]: w["draws"] for w in status["widgets"]}
    subprocess.run(["swaymsg", "-s", ipc, "output * scale 1"], check=True, capture_output=True)

    def rescaled():
        current = session.status()
        done = all(w["scale"] == 1 and w["draws"] > draws[w["name"]] for w in current["widgets"])
        return current if done else None

    status = wait_for("the redraw at scale 1", rescaled, timeout=5)
    check(all(w["timelineRequests"] == 1 for w in status["widgets"]), f"a provider was asked again: {status}")
    time.sleep(0.3)
    wait_for("grim", grabbed, timeout=5)
    compare(session.render("RemindersWidget", "small", "light", 1, "today-1.png"), shot, (100, 60), 0)


def case_soak(session):
    session.start_x11()
    session.write("reminders", REMINDERS)
    session.write("suggestions", SUGGESTIONS)
    session.start_host("--now", START, "--time-zone", "UTC")
    pid = session.host.pid
    # Under the sanitizers the allocator keeps freed memory in quarantine, hundreds of megabytes
    # of it, and every process starts slower: fewer writes, and the leak checker at the host's
    # end stands in for the memory figure.
    sanitized = bool(os.environ.get("OLVERO_SANITIZED"))
    writes = int(os.environ.get("OLVERO_SOAK_WRITES", "500" if sanitized else "5000"))

    def resident():
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) * 1024
        raise Failure("no VmRSS")

    def descriptors():
        return len(os.listdir(f"/proc/{pid}/fd"))

    later = session.path("later.json")
    first = session.path("first.json")
    with open(later, "w") as out:
        json.dump(REMINDERS_LATER, out)
    with open(first, "w") as out:
        json.dump(REMINDERS, out)
    baseline = None
    for i in range(writes):
        session.run("write", "reminders", later if i % 2 else first)
        if i == 99:
            time.sleep(1.2)
            baseline = (resident(), descriptors())
    time.sleep(1.5)
    end = (resident(), descriptors())
    print(f"after 100 writes: {baseline[0]} bytes, {baseline[1]} descriptors; "
          f"after {writes}: {end[0]} bytes, {end[1]} descriptors")
    if not sanitized:
        check(end[0] - baseline[0] <= 1024 * 1024, f"memory grew by {end[0] - baseline[0]} bytes")
    check(end[1] <= baseline[1], f"descriptors grew from {baseline[1]} to {end[1]}")


def case_store_reads(session):
    """One store change is one request and one draw; quick reloads add at most one request; a
    store held in exclusive mode by another process keeps the widgets and the host answering."""
    import sqlite3
    session.start_x11()
    session.write("reminders", REMINDERS)
    session.write("suggestions", SUGGESTIONS)
    session.start_host("--now", START, "--time-zone", "UTC")

    def counts():
        return {w["kind"]: (w["timelineRequests"], w["draws"], w["itemCount"]) for w in session.status()["widgets"]}

    time.sleep(1.1)  # past the start's requests, so that nothing below is held back by the limit
    before = counts()
    started = time.monotonic()
    session.write("reminders", REMINDERS_LATER)  # commits, then asks the running host to reload
    # A machine so busy that the write's own reload came a second after its commit may ask again.
    extra = 1 if time.monotonic() - started >= 1 else 0
    wait_for("the new entry", lambda: counts()["RemindersWidget"][2] == 1)
    time.sleep(1.5)  # a second request would come one second after the first
    after = counts()
    requests, draws = (after["RemindersWidget"][k] - before["RemindersWidget"][k] for k in (0, 1))
    check(1 <= requests <= 1 + extra and draws == requests,
          f"a write: requests and draws went from {before} to {after}")
    check(after["SuggestionsWidget"] == before["SuggestionsWidget"], f"the suggestions were asked: {after}")

    # Started together, so that they reach the host within the second even on a busy machine;
    # should they not, each second they spanned may ask once more.
    started = time.monotonic()
    reloads = [subprocess.Popen([session.tool, "reload"], env=session.env) for _ in range(3)]
    check(all(reload.wait(30) == 0 for reload in reloads), "a reload failed")
    allowed = 1 + int(time.monotonic() - started)
    time.sleep(1.5)
    reloaded = counts()
    for kind, (requests, _, _) in reloaded.items():
        check(requests <= after[kind][0] + allowed,
              f"three quick reloads asked {kind} {requests - after[kind][0]} times (at most {allowed})")

    # Another process holds the store in exclusive mode, and writes under the lock.
    database = os.path.join(session.env["XDG_DATA_HOME"], "group.app.olvero.shared", "defaults.sqlite")
    holder = sqlite3.connect(database, isolation_level=None, timeout=10)
    holder.execute("PRAGMA locking_mode = EXCLUSIVE")
    holder.execute("INSERT INTO user_defaults (key, value) VALUES ('other', x'01') "
                   "ON CONFLICT (key) DO UPDATE SET value = excluded.value")
    session.run("reload")
    started = time.monotonic()
    held = counts()
    answered = time.monotonic() - started
    check(answered < 1.5, f"`desktop status` took {answered:.1f} s while the store was held")
    check(held["RemindersWidget"][2] == 1 and held["SuggestionsWidget"][2] == 2, f"while held: {held}")
    time.sleep(1.5)
    held = counts()
    check(held["RemindersWidget"][2] == 1 and held["SuggestionsWidget"][2] == 2, f"while held: {held}")
    holder.close()
    session.write("reminders", REMINDERS)
    wait_for("the entry after the lock", lambda: counts()["RemindersWidget"][2] == 3)
    # A document that is really gone is the empty entry.
    session.run("store", "delete", "widget_reminders_data")
    wait_for("the empty entry", lambda: counts()["RemindersWidget"][2] == 0)
    print(f"`desktop status` answered in {answered * 1000:.0f} ms while the store was held")


CASES = {"x11": case_x11, "composited": case_composited, "writes": case_writes, "dates": case_dates, "scheme": case_scheme,
         "wayland": case_wayland, "soak": case_soak, "store_reads": case_store_reads}


def run_case(tool, case):
    """Runs `case(session)` in a private session bus (its own host instance, portal and handlers)
    and returns the exit status: 0 passed, 1 failed, SKIP when a program it needs is missing."""
    if "OLVERO_E2E_BUS" not in os.environ:
        if not shutil.which("dbus-run-session"):
            print("skipped: dbus-run-session is not installed")
            return SKIP
        env = dict(os.environ, OLVERO_E2E_BUS="1")
        return subprocess.run(["dbus-run-session", "--", sys.executable, *sys.argv], env=env).returncode
    session = Session(tool)
    try:
        case(session)
        if session.host and session.host.poll() is None:
            # The host ends cleanly when asked to; in sanitizer builds this is where leaks show.
            session.host.terminate()
            status = session.host.wait(30)
            check(status == 0, f"the host ended with status {status} when asked to stop")
            check("Sanitizer" not in session.host_log_text(), "the sanitizers reported on the host")
    except Skip as skip:
        print(f"skipped: {skip}")
        return SKIP
    except Failure as failure:
        print(f"FAILED: {failure}")
        if session.host:
            print("host output:\n" + session.host_log_text()[-4000:])
        return 1
    finally:
        session.close()
    print("passed")
    return 0


def run_named_case(cases, usage):
    """The main of a script of several cases: `SCRIPT TOOL CASE` runs the case so named."""
    if len(sys.argv) != 3 or sys.argv[2] not in cases:
        print(usage, file=sys.stderr)
        return 2
    return run_case(sys.argv[1], cases[sys.argv[2]])


def main():
    return run_named_case(CASES, __doc__)


if __name__ == "__main__":
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    sys.exit(main())

"""What the desktop end-to-end tests and the desktop benchmarks share: one case's session.

A session owns its folders (store, configuration, runtime, cache), its display server (Xvfb or
Xorg with Openbox, or sway), its session bus (`run_case` runs the script again under
dbus-run-session), the stand-ins for system services it starts, and every process it starts;
all end with it. The tests wait on conditions (the host's status document, an X property, a
protocol message, the screen showing a picture), never for a fixed time.

Every program of the tool a session starts with `start_tool` (the host, the gallery) writes its
output to a log of its own, and a case fails when any of those logs holds a toolkit CRITICAL or
a sanitizer report (`problems`), whatever the case checks itself.
"""

import ctypes
import ctypes.util
import json
import os
import re
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import time

SKIP = 77
HERE = os.path.dirname(os.path.abspath(__file__))
SYSTEM_PYTHON = "/usr/bin/python3"  # the one with GObject introspection (python3-gi) for the stand-ins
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

# What no run of the tool may print: GLib's and the toolkit's CRITICAL messages ("Gtk-CRITICAL
# **", "GLib-GObject-CRITICAL **", ...), AddressSanitizer's, LeakSanitizer's and
# ThreadSanitizer's reports, and UndefinedBehaviorSanitizer's "runtime error:".
PROBLEM = re.compile(r"CRITICAL \*\*|Sanitizer|^\S+:\d+:\d+: runtime error: ")

# The host refuses another request of a widget's timeline for a second after the last one.
REQUEST_INTERVAL = 1.0


class Skip(Exception):
    pass


class Failure(Exception):
    pass


def need(*programs):
    for program in programs:
        if not shutil.which(program):
            raise Skip(f"{program} is not installed")


def need_python_gi():
    try:
        subprocess.run([SYSTEM_PYTHON, "-c", "import gi"], check=True, capture_output=True)
    except (OSError, subprocess.CalledProcessError):
        raise Skip("python3-gi is not installed")


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_for(what, predicate, timeout=30.0, interval=0.05):
    """Calls `predicate` until it returns something true, and returns that; fails after `timeout`
    seconds. Under a loaded machine the conditions come late, never early: the timeouts are
    generous, and a passing case costs only the time its conditions take."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(interval)


def problems(text):
    """The lines of a program's output that fail a case (see PROBLEM)."""
    return [line for line in text.splitlines() if PROBLEM.search(line)]


class Session:
    """Folders, environment and processes of one case; everything started is ended at close."""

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
            "LSAN_OPTIONS": "suppressions=" + os.path.join(HERE, "toolkit.supp"),
        })
        for name in ("DISPLAY", "WAYLAND_DISPLAY"):
            self.env.pop(name, None)
        self.processes = []
        self.logs = []  # (name, file) of every program of the tool started, in order
        self.tolerated = []  # patterns of lines the case's environment makes, not the tool
        self.host = None
        self.host_log_file = None
        self.host_stopped = False  # asked to end by the test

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

    def start_tool(self, name, args, prefix=(), env=None):
        """Starts the tool with `args` (behind `prefix`, a program that ends by running it, when
        given), its stdout and stderr in a log of its own that `problems_reported` reads."""
        file = self.path(f"{name}-{len(self.logs) + 1}.log")
        self.logs.append((name, file))
        with open(file, "w") as log:
            return self.start([*prefix, self.tool, *args], env=env or self.env, stdout=log, stderr=subprocess.STDOUT)

    def problems_reported(self):
        """`name: line` for each CRITICAL or sanitizer line any program of the tool printed."""
        found = []
        for name, file in self.logs:
            with open(file, errors="replace") as log:
                found += [f"{name}: {line}" for line in problems(log.read())
                          if not any(re.search(pattern, line) for pattern in self.tolerated)]
        return found

    def tolerate(self, pattern):
        """Lets lines matching `pattern` pass the check of the tool's output: for what the test's
        stand-in environment makes the toolkit say (a compositor without a seat), never for the
        host's own faults."""
        self.tolerated.append(pattern)

    def log_text(self, file):
        with open(file, errors="replace") as log:
            return log.read()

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

    def write_documents(self):
        """The two documents most cases show."""
        self.write("reminders", REMINDERS)
        self.write("suggestions", SUGGESTIONS)

    def placements(self, text):
        """Writes the placements file the host and the arranging commands read."""
        folder = self.path("config", "olvero-widgets")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "desktop.ini"), "w") as out:
            out.write(text)

    # The host

    def start_host(self, *args, prefix=()):
        """Starts the host (behind `prefix`, when given) and waits until it has drawn both widgets."""
        self.host = self.start_tool("host", ["desktop", *args], prefix=prefix)
        self.host_stopped = False
        self.host_log_file = self.logs[-1][1]
        return wait_for("the host to draw both widgets", lambda: self.drawn(2), timeout=60)

    def stop_host(self):
        """Asks the host to end and checks that it ends cleanly: in sanitizer builds this is where
        leaks show."""
        self.host_stopped = True
        self.host.terminate()
        status = self.host.wait(30)
        check(status == 0, f"the host ended with status {status} when asked to stop")

    def host_log_text(self):
        """The output of the host started last."""
        return self.log_text(self.host_log_file)

    def status(self):
        result = self.run("desktop", "status", "--json", check_status=False)
        if result.returncode != 0:
            if self.host and self.host.poll() is not None:
                raise Failure(f"the host ended with {self.host.returncode}: {self.host_log_text()[-4000:]}")
            return None
        return json.loads(result.stdout)

    def drawn(self, count):
        status = self.status()
        if status and len(status["widgets"]) == count and all(w["draws"] > 0 for w in status["widgets"]):
            return status
        return None

    def requests(self):
        """{name: timeline requests} of every widget shown."""
        return {w["name"]: w["timelineRequests"] for w in self.status()["widgets"]}

    def settle_requests(self, since):
        """Returns once any timeline request the host could have deferred at monotonic time
        `since` (a moment at or after the last request the test saw) has been made: the one-a-
        second limit has run out, and two `status` calls have gone through the host's main loop.
        The host answers `status` on that loop, so by the second answer every timer that was due
        before the first has run, however late a loaded machine runs it. What a test checks after
        this cannot still be on its way."""
        remaining = since + REQUEST_INTERVAL + 0.05 - time.monotonic()
        if remaining > 0:
            time.sleep(remaining)  # the host's own deadline, not a guess at how long it takes
        for _ in range(2):
            check(self.status() is not None, "the host does not answer")
        return self.status()

    def render(self, kind, family, scheme, scale, name):
        file = self.path(name)
        self.run("render", "--kind", kind, "--family", family, "--scheme", scheme, "--scale", str(scale),
                 "--now", START, "-o", file)
        return file

    # Stand-ins for the desktop's services

    def start_settings_portal(self):
        """The settings portal on the session bus, answering for the colour scheme (light at
        first); `set_scheme` changes it."""
        need_python_gi()
        portal = self.start([SYSTEM_PYTHON, os.path.join(HERE, "fake_settings_portal.py")], stdout=subprocess.PIPE,
                            text=True)
        check(portal.stdout.readline().strip() == "ready", "the test portal did not start")
        return portal

    def set_scheme(self, scheme):
        """0: no preference, 1: dark, 2: light, as the portal's color-scheme setting says."""
        subprocess.run(["gdbus", "call", "--session", "--dest", "org.freedesktop.portal.Desktop", "--object-path",
                        "/org/freedesktop/portal/desktop", "--method", "test.Portal.SetScheme", str(scheme)],
                       env=self.env, check=True, capture_output=True)

    def start_system_bus(self):
        """A private system bus for this session; returns its address, also set in the session's
        environment."""
        need("dbus-daemon")
        config = self.path("system-bus.conf")
        with open(os.path.join(HERE, "fake-system-bus.conf")) as template, open(config, "w") as out:
            out.write(template.read().replace("@SOCKET@", self.path("system_bus_socket")))
        daemon = self.start(["dbus-daemon", "--config-file", config, "--nofork", "--print-address"],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        address = daemon.stdout.readline().strip()
        check(address.startswith("unix:"), "the private system bus did not start")
        self.env["DBUS_SYSTEM_BUS_ADDRESS"] = address
        return daemon, address

    def start_logind(self):
        """The stand-in for logind on the session's private system bus (start_system_bus first)."""
        need_python_gi()
        logind = self.start([SYSTEM_PYTHON, os.path.join(HERE, "fake_logind.py")], stdout=subprocess.PIPE, text=True)
        check(logind.stdout.readline().strip() == "ready", "the stand-in for logind did not start")
        return logind

    # Wayland

    def start_sway(self, config, x_display=None):
        """Starts headless sway with this configuration and points the session's clients at it;
        with `x_display`, sway shows its outputs as windows on that X server instead.

        sway refuses to run as root: it runs as nobody, in a runtime folder of its own, and the
        clients (root) reach it by its socket's absolute path. Returns its IPC socket, for
        `sway_command`."""
        need("sway", "setpriv")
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
        with open(self.path("sway.log"), "w") as log:
            sway = self.start(["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "sway", "-c", file],
                              env=env, stdout=subprocess.DEVNULL, stderr=log)
        socket = wait_for("sway's socket", lambda: next(
            (os.path.join(runtime, name) for name in os.listdir(runtime) if name.startswith("wayland-")
             and not name.endswith(".lock")), None))
        check(sway.poll() is None, "sway ended")
        self.env["WAYLAND_DISPLAY"] = socket
        ipc = wait_for("sway's IPC socket", lambda: next(
            (os.path.join(runtime, name) for name in os.listdir(runtime) if name.startswith("sway-ipc.")), None))
        # The socket file exists before sway listens on it.
        wait_for("sway to answer", lambda: self.sway_answers(ipc))
        return ipc

    def sway_answers(self, ipc):
        try:
            sway_message(ipc, SWAY_GET_VERSION, "")
            return True
        except OSError:
            return False

    def sway_command(self, ipc, command):
        """Runs a sway command and fails unless sway reports success."""
        replies = json.loads(sway_message(ipc, SWAY_RUN_COMMAND, command))
        check(all(reply.get("success") for reply in replies), f"sway command {command!r}: {replies}")

    # X11

    def start_x_server(self, command):
        """Starts an X server (its command without display or -displayfd) and returns its display
        once it accepts clients."""
        read, write = os.pipe()
        self.start([*command, "-displayfd", str(write), "-noreset", "-nolisten", "tcp"], pass_fds=(write,),
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read, 16)
            check(chunk, f"{command[0]} did not start")
            number += chunk
        os.close(read)
        return ":" + number.decode().strip()

    def start_window_manager(self):
        self.start(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for("Openbox", lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in self.root_property(
            "_NET_SUPPORTING_WM_CHECK"))

    def start_x11(self):
        need("Xvfb", "openbox", "xprop", "xdotool", "xwininfo", "import", "convert")
        self.env["DISPLAY"] = self.start_x_server(["Xvfb", "-screen", "0", "1280x800x24"])
        self.start_window_manager()

    def x(self, *args):
        return subprocess.run(list(args), env=self.env, capture_output=True, text=True, check=True).stdout

    def root_property(self, name):
        """The root window's property as xprop prints it: "NAME(TYPE) = value"."""
        return subprocess.run(["xprop", "-root", name], env=self.env, capture_output=True, text=True).stdout

    def wait_root_property(self, name, value, timeout=10):
        """Waits until the root window's property `name` is `value` (as xprop prints it)."""
        wait_for(f"{name} = {value}", lambda: self.root_property(name).strip().endswith(f" = {value}"),
                 timeout=timeout)

    def keyboard_grabbed(self):
        """Whether another client holds the X keyboard (a menu that is open): a grab of our own
        fails then."""
        x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XGrabKeyboard.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                      ctypes.c_ulong]
        x11.XUngrabKeyboard.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        display = x11.XOpenDisplay(self.env["DISPLAY"].encode())
        check(display, f"cannot open X display {self.env['DISPLAY']}")
        try:
            grab_success, grab_mode_async, current_time = 0, 1, 0
            result = x11.XGrabKeyboard(display, x11.XDefaultRootWindow(display), 0, grab_mode_async, grab_mode_async,
                                       current_time)
            if result == grab_success:
                x11.XUngrabKeyboard(display, current_time)
            return result != grab_success
        finally:
            x11.XCloseDisplay(display)

    def screenshot(self, name):
        file = self.path(name)
        self.x("import", "-window", "root", file)
        return file

    def wait_shows(self, what, grab, pictures, timeout=10):
        """Waits until the screen shows each `render` picture at its place, pixel for pixel:
        `grab(file)` takes the screen into the file (False when it cannot yet), `pictures` is a
        list of (picture, (x, y)). A window drawn or moved shows on the screen a moment after the
        host reports it (the X server or the compositor paints it). Returns the screen's file;
        fails with the last difference found."""
        shot = self.path(f"{what.replace(' ', '-').replace('/', '-')}.png")
        last = [None]

        def matches():
            if not grab(shot):
                return False
            try:
                for picture, place in pictures:
                    compare(picture, shot, place, 0)
                return True
            except Failure as different:
                last[0] = different
                return False
        try:
            wait_for(what, matches, timeout=timeout, interval=0.1)
        except Failure as timed_out:
            raise last[0] or timed_out
        return shot

    def grab_x(self, file):
        return subprocess.run(["import", "-window", "root", file], env=self.env, capture_output=True).returncode == 0

    def grab_wayland(self, output=None):
        def grab(file):
            return subprocess.run(["grim", *(["-o", output] if output else []), file], env=self.env,
                                  capture_output=True).returncode == 0
        return grab


SWAY_RUN_COMMAND = 0
SWAY_GET_VERSION = 7


def sway_message(ipc, kind, payload):
    """One message on sway's IPC socket, and its reply's payload. Written here rather than run
    through swaymsg, which gives up after three seconds: a compositor on a loaded machine can
    take longer to make an output, and the command, done meanwhile, cannot be repeated."""
    data = payload.encode()
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as connection:
        connection.connect(ipc)
        connection.sendall(b"i3-ipc" + struct.pack("=II", len(data), kind) + data)

        def receive(count):
            received = b""
            while len(received) < count:
                chunk = connection.recv(count - len(received))
                if not chunk:
                    raise OSError("sway closed its IPC connection")
                received += chunk
            return received

        length, _ = struct.unpack("=II", receive(14)[6:])
        return receive(length).decode()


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
    check(len(shot) == len(image), f"{screen} does not hold {width} x {height} at {place}")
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
        out = subprocess.run(["xdotool", "getwindowgeometry", "--shell", id], env=session.env, capture_output=True,
                             text=True).stdout
        fields = dict(line.split("=", 1) for line in out.split())
        if not all(k in fields for k in ("X", "Y", "WIDTH", "HEIGHT")):
            return None  # the window went as it was asked: it is being made anew
        found.append(tuple(int(fields[k]) for k in ("X", "Y", "WIDTH", "HEIGHT")))
    return sorted(found)


def depths(session):
    return [line.split()[1] for id in window_ids(session)
            for line in subprocess.run(["xwininfo", "-id", id], env=session.env, capture_output=True,
                                       text=True).stdout.splitlines() if line.strip().startswith("Depth:")]


def viewable(session, id):
    """Whether the X window is mapped and all its ancestors too."""
    info = subprocess.run(["xwininfo", "-id", id], env=session.env, capture_output=True, text=True).stdout
    return "Map State: IsViewable" in info


def window_under(session, x, y):
    session.x("xdotool", "mousemove", "--sync", str(x), str(y))
    out = session.x("xdotool", "getmouselocation")  # "x:1074 y:109 screen:0 window:4194306"
    return dict(field.split(":", 1) for field in out.split())["window"]


def run_case(tool, case):
    """Runs `case(session)` in a private session bus (its own host instance, portal and handlers)
    and returns the exit status: 0 passed, 1 failed, SKIP when a program it needs is missing.

    After the case the host is asked to end and must end cleanly, and no program of the tool the
    case started may have printed a CRITICAL or sanitizer line."""
    if "OLVERO_E2E_BUS" not in os.environ:
        if not shutil.which("dbus-run-session"):
            print("skipped: dbus-run-session is not installed")
            return SKIP
        env = dict(os.environ, OLVERO_E2E_BUS="1")
        return subprocess.run(["dbus-run-session", "--", sys.executable, *sys.argv], env=env).returncode
    session = Session(tool)
    try:
        case(session)
        if session.host and not session.host_stopped:
            check(session.host.poll() is None, f"the host ended by itself, with status {session.host.returncode}")
            session.stop_host()
        reported = session.problems_reported()
        check(not reported, "the tool reported problems:\n" + "\n".join(reported[:20]))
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

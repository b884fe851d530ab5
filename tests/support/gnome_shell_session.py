"""GNOME Shell 43, headless, for one end-to-end case (see desktop_session.py for the session).

The shell runs with `--headless --wayland --virtual-monitor`, on a private, empty system bus and
the case's own session bus, in a private mount and network namespace (`in_private_namespace`):
XWayland's sockets (/tmp/.X11-unix, and the abstract ones of the network namespace) are the
case's own, so cases run in parallel with each other and with other X servers. Its settings
are a key file of the case's (GSETTINGS_BACKEND=keyfile), which the tool's own commands also
write. A test-only extension (gnome-shell-test-extension/) puts the shell in unsafe mode, where
`org.gnome.Shell.Eval` answers: the tests read the stack, the window list and the overview
through it, and move a virtual pointer.
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile

from desktop_session import HERE, SYSTEM_PYTHON, Failure, Skip, check, need, wait_for

TEST_EXTENSION = "olvero-test-eval@olvero.app"
WIDGET_PATH = "/app/olvero/Widgets/Desktop/window/"
WIDTH, HEIGHT = 1280, 720


def in_private_namespace(argv):
    """Runs this script again in a mount and network namespace of its own, where /tmp/.X11-unix
    is an empty folder of its own; returns its exit status, or None when already inside."""
    if os.environ.get("OLVERO_E2E_NAMESPACE"):
        subprocess.run(["mount", "-t", "tmpfs", "-o", "mode=1777", "tmpfs", "/tmp/.X11-unix"], check=True)
        return None
    if not shutil.which("unshare"):
        print("skipped: unshare is not installed")
        return 77
    os.makedirs("/tmp/.X11-unix", mode=0o1777, exist_ok=True)
    probe = subprocess.run(["unshare", "--mount", "--net", "true"], capture_output=True)
    if probe.returncode != 0:
        print(f"skipped: cannot make a mount and network namespace: {probe.stderr.decode().strip()}")
        return 77
    # The case's session bus starts no service: the shell would start the calendar's and the
    # desktop's services, which take longer to start than the shell itself.
    if not shutil.which("dbus-run-session"):
        print("skipped: dbus-run-session is not installed")
        return 77
    with tempfile.TemporaryDirectory(prefix="olvero-gnome-bus-") as folder:
        config = os.path.join(folder, "session.conf")
        with open(config, "w") as out:
            out.write(SESSION_BUS_CONFIG)
        env = dict(os.environ, OLVERO_E2E_NAMESPACE="1", OLVERO_E2E_BUS="1")
        return subprocess.run(["unshare", "--mount", "--net", "--", "dbus-run-session", "--config-file", config,
                               "--", sys.executable, *argv], env=env).returncode


SESSION_BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""


def gi_modules():
    try:
        import gi  # noqa: F401
        from gi.repository import Gio, GLib
        return Gio, GLib
    except ImportError:
        raise Skip("python3-gi is not installed")


class Shell:
    """The case's GNOME Shell, started by `start`."""

    def __init__(self, session, width=WIDTH, height=HEIGHT, more_monitors=()):
        self.session = session
        self.width, self.height = width, height
        # (width, height) of each virtual monitor after the first, which mutter lays out to the
        # right of it.
        self.more_monitors = list(more_monitors)
        self.process = None
        self.log = session.path("gnome-shell.log")
        self.Gio, self.GLib = gi_modules()
        self.bus = None

    def settings_file(self):
        return self.session.path("config", "glib-2.0", "settings", "keyfile")

    def write_settings(self, extensions):
        """The shell's settings: the test extension and `extensions` enabled; no welcome dialog."""
        file = self.settings_file()
        os.makedirs(os.path.dirname(file), exist_ok=True)
        enabled = ", ".join(f"'{uuid}'" for uuid in [TEST_EXTENSION, *extensions])
        with open(file, "w") as out:
            out.write(f"[org/gnome/shell]\nenabled-extensions=[{enabled}]\nwelcome-dialog-last-shown-version='999'\n")

    def install_test_extension(self):
        folder = self.session.path("data", "gnome-shell", "extensions", TEST_EXTENSION)
        shutil.copytree(os.path.join(HERE, "gnome-shell-test-extension"), folder)

    def start(self):
        """Starts the shell and waits until it answers Eval with its overview hidden; points the
        session's clients at its Wayland socket and its XWayland."""
        need("gnome-shell", "dbus-daemon")
        session = self.session
        session.start_system_bus()
        self.install_test_extension()
        env = dict(session.env)
        for name in ("DISPLAY", "WAYLAND_DISPLAY"):
            env.pop(name, None)
        with open(self.log, "w") as log:
            monitors = [f"--virtual-monitor={width}x{height}"
                        for width, height in [(self.width, self.height), *self.more_monitors]]
            self.process = session.start(["gnome-shell", "--headless", "--wayland", *monitors,
                                          "--wayland-display=olvero-shell"],
                                         env=env, stdout=log, stderr=subprocess.STDOUT)
        self.bus = self.Gio.DBusConnection.new_for_address_sync(
            session.env["DBUS_SESSION_BUS_ADDRESS"],
            self.Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | self.Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
            None, None)
        wait_for("GNOME Shell to answer Eval", lambda: self.alive() and self.try_eval("true") is True, timeout=60)
        session.env["WAYLAND_DISPLAY"] = os.path.join(session.env["XDG_RUNTIME_DIR"], "olvero-shell")
        # XWayland, as mutter tells the clients it starts.
        for name in ("DISPLAY", "XAUTHORITY"):
            session.env[name] = self.eval(f"imports.gi.GLib.getenv('{name}')")
        # What the session's services started by D-Bus need, as a login session tells the bus.
        self.bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                           "UpdateActivationEnvironment", self.GLib.Variant("(a{ss})", ({
                               name: session.env[name] for name in ("WAYLAND_DISPLAY", "DISPLAY", "XAUTHORITY")},)),
                           None, 0, 10000, None)
        # The shell starts in the overview, once its start-up is complete.
        wait_for("GNOME Shell's start-up", lambda: self.eval("!imports.ui.main.layoutManager._startingUp"),
                 timeout=60)
        wait_for("the overview to open at start-up", lambda: self.eval(
            "imports.ui.main.overview.visible && !imports.ui.main.overview.animationInProgress"))
        self.eval("imports.ui.main.overview.hide()")
        wait_for("the overview to close", lambda: self.eval(
            "!imports.ui.main.overview.visible && !imports.ui.main.overview.animationInProgress"))
        # The first press of a new virtual pointer is lost now and then (mutter 43, headless): one
        # on the bare desktop first, and the desktop's menu closed should it have taken it as a
        # long press.
        self.click(self.width - 8, self.height - 8, None)
        menus = "imports.ui.main.layoutManager._bgManagers.map(m => m.backgroundActor._backgroundMenu)"
        self.eval(f"{menus}.forEach(menu => menu && menu.close())")
        wait_for("the desktop's menu closed", lambda: self.eval(f"{menus}.every(menu => !menu || !menu.isOpen)"))

    def alive(self):
        if self.process.poll() is not None:
            raise Failure(f"GNOME Shell ended ({self.process.returncode}): {self.log_text()[-3000:]}")
        return True

    def log_text(self):
        with open(self.log, errors="replace") as log:
            return log.read()

    def try_eval(self, code):
        try:
            reply = self.bus.call_sync("org.gnome.Shell", "/org/gnome/Shell", "org.gnome.Shell", "Eval",
                                       self.GLib.Variant("(s)", (code,)), None, 0, 10000, None)
        except self.GLib.Error:
            return None
        success, result = reply.unpack()
        if not success:
            return None
        return json.loads(result) if result else None

    def eval(self, code):
        """The value of JavaScript `code` in the shell, through JSON."""
        self.alive()
        reply = self.bus.call_sync("org.gnome.Shell", "/org/gnome/Shell", "org.gnome.Shell", "Eval",
                                   self.GLib.Variant("(s)", (code,)), None, 0, 10000, None)
        success, result = reply.unpack()
        check(success, f"Eval failed: {result}\n{code}")
        return json.loads(result) if result else None

    def host_pid(self):
        """The process that owns the host's name on the session bus; None while none does."""
        try:
            reply = self.bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                       "GetConnectionUnixProcessID",
                                       self.GLib.Variant("(s)", ("app.olvero.Widgets.Desktop",)), None, 0, 10000,
                                       None)
        except self.GLib.Error:
            return None
        return reply.unpack()[0]

    def windows(self):
        """Every window, bottom of the stack first: title, frame, whether it is the host's (its bus
        name), skipped by the window list, on every workspace, focused."""
        return self.eval("""global.get_window_actors().map(a => a.get_meta_window()).map(w => {
            const r = w.get_frame_rect();
            return {title: w.get_title(), x: r.x, y: r.y, width: r.width, height: r.height,
                    path: w.get_gtk_window_object_path(), skipped: w.is_skip_taskbar(),
                    sticky: w.is_on_all_workspaces(), focused: w.has_focus(),
                    type: w.get_window_type(), client: w.get_client_type()};
        })""")

    def widget_windows(self):
        return [w for w in self.windows() if (w["path"] or "").startswith(WIDGET_PATH)]

    def switcher_titles(self):
        """The windows the window switcher offers, and the applications the application switcher
        offers (those of the windows that have one)."""
        return self.eval("""(() => {
            const Meta = imports.gi.Meta, Shell = imports.gi.Shell;
            const name = w => w.get_gtk_window_object_path() || w.get_title();
            const windows = global.display.get_tab_list(Meta.TabList.NORMAL, null).map(name);
            const apps = Shell.AppSystem.get_default().get_running().map(app => app.get_name());
            return {windows, apps};
        })()""")

    def overview_windows(self):
        """What the overview shows as window previews, once it is open; it is closed again."""
        self.eval("imports.ui.main.overview.show()")
        wait_for("the overview to open", lambda: self.eval(
            "imports.ui.main.overview.visible && !imports.ui.main.overview.animationInProgress"))
        shown = self.eval("""(() => {
            const found = [];
            const walk = actor => {
                if (actor.metaWindow) found.push(actor.metaWindow.get_gtk_window_object_path() ||
                                                 actor.metaWindow.get_title());
                for (const child of actor.get_children()) walk(child);
            };
            walk(imports.ui.main.layoutManager.overviewGroup);
            return found;
        })()""")
        self.eval("imports.ui.main.overview.hide()")
        wait_for("the overview to close", lambda: self.eval(
            "!imports.ui.main.overview.visible && !imports.ui.main.overview.animationInProgress"))
        return shown

    def focus_app(self):
        """The application the top bar names: that of the focused window."""
        return self.eval("(() => { const app = imports.gi.Shell.WindowTracker.get_default().focus_app; "
                         "return app ? app.get_name() : null; })()")

    def pointer(self, action):
        """`action` on the test's virtual pointer (made once), stamped with the current time: mutter
        drops events stamped ahead of it."""
        return self.eval(f"""(() => {{
            const Clutter = imports.gi.Clutter, GLib = imports.gi.GLib;
            if (!globalThis.olveroPointer)
                globalThis.olveroPointer = Clutter.get_default_backend().get_default_seat()
                    .create_virtual_device(Clutter.InputDeviceType.POINTER_DEVICE);
            const pointer = globalThis.olveroPointer;
            pointer.{action};
            return true;
        }})()""".replace("NOW", "GLib.get_monotonic_time()"))

    def window_under_pointer(self):
        """The window (its bus path, else its title) the stage has found under the pointer."""
        return self.eval("""(() => {
            const Clutter = imports.gi.Clutter;
            const seat = Clutter.get_default_backend().get_default_seat();
            let actor = global.stage.get_device_actor(seat.get_pointer(), null);
            while (actor && !actor.get_meta_window) actor = actor.get_parent();
            const window = actor ? actor.get_meta_window() : null;
            return window ? window.get_gtk_window_object_path() || window.get_title() : null;
        })()""")

    def click(self, x, y, window):
        """A press and release of the primary button at (x, y), over `window` (its bus path or
        title)."""
        self.pointer(f"notify_absolute_motion(NOW, {x}, {y})")
        # Input comes through a thread of mutter's own: the press goes where the pointer is once the
        # stage has handled the motion, which found the window under it.
        wait_for(f"the pointer over {window}", lambda: self.window_under_pointer() == window)
        self.pointer("notify_button(NOW, Clutter.BUTTON_PRIMARY, Clutter.ButtonState.PRESSED)")
        self.pointer("notify_button(NOW, Clutter.BUTTON_PRIMARY, Clutter.ButtonState.RELEASED)")

    def grab(self, file, scale=1):
        """The whole screen into `file` (for desktop_session's wait_shows), in its pixels; the shell
        takes the area in logical pixels, which are `scale` of them."""
        try:
            reply = self.bus.call_sync("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot",
                                       "org.gnome.Shell.Screenshot", "ScreenshotArea",
                                       self.GLib.Variant("(iiiibs)", (0, 0, self.width // scale, self.height // scale,
                                                                      False, file)),
                                       None, 0, 10000, None)
        except self.GLib.Error:
            return False
        return reply.unpack()[0]

    def start_user_window(self, title="User window"):
        """A GTK window of the user's, native on Wayland, at its default place and size."""
        script = ("import gi, sys\ngi.require_version('Gtk', '3.0')\nfrom gi.repository import Gtk\n"
                  "w = Gtk.Window(title=sys.argv[1])\nw.set_default_size(640, 400)\n"
                  "w.connect('destroy', Gtk.main_quit)\nw.show_all()\nGtk.main()\n")
        env = dict(self.session.env, GDK_BACKEND="wayland")
        process = self.session.start([SYSTEM_PYTHON, "-c", script, title], env=env, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        wait_for(f"the window '{title}'", lambda: any(w["title"] == title for w in self.windows()))
        return process

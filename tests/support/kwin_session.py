"""KWin 5.27 headless (`kwin_wayland --virtual`) for a desktop end-to-end case.

KWin renders with OpenGL (Mesa's llvmpipe without a GPU) onto a virtual output, and the case
reaches it on the session's own bus: screenshots through org.kde.KWin.ScreenShot2 (allowed to
any caller by KWIN_SCREENSHOT_NO_PERMISSION_CHECKS), the window list through a KWin script whose
`print` lines KWin logs, Show Desktop through org.kde.KWin. The pointer is KWin's fake input
(tests/support/wayland_pointer.py), which KWIN_WAYLAND_NO_PERMISSION_CHECKS grants.

The installed kwin_wayland carries a file capability (CAP_SYS_NICE) that a container cannot
grant, and the kernel refuses to run it there: the case runs a copy, which has none."""

import json
import os
import shutil
import subprocess

import desktop_session as e2e
import wayland_pointer

SOCKET = "olvero-kwin"


class KWin:
    def __init__(self, session, width, height, scale=1):
        e2e.need("kwin_wayland", "convert")
        e2e.need_python_gi()
        self.session = session
        program = session.path("kwin_wayland")
        shutil.copyfile(shutil.which("kwin_wayland"), program)
        os.chmod(program, 0o755)
        env = dict(session.env, XDG_CONFIG_HOME=session.path("kwin-config"), HOME=session.path("kwin-config"),
                   KWIN_SCREENSHOT_NO_PERMISSION_CHECKS="1", KWIN_WAYLAND_NO_PERMISSION_CHECKS="1",
                   QT_LOGGING_RULES="js.debug=true")
        os.makedirs(env["XDG_CONFIG_HOME"])
        self.log_file = session.path("kwin.log")
        with open(self.log_file, "w") as log:
            self.process = session.start([program, "--virtual", "--socket", SOCKET, "--width", str(width), "--height",
                                          str(height), "--scale", str(scale), "--no-lockscreen", "--no-kactivities",
                                          "--no-global-shortcuts"], env=env, stdout=log, stderr=subprocess.STDOUT)
        e2e.wait_for("KWin's socket", lambda: self.alive() and os.path.exists(session.path("runtime", SOCKET)))
        e2e.wait_for("KWin on the bus", lambda: self.alive() and self.call(
            "/Scripting", "org.freedesktop.DBus.Peer.Ping", check=False).returncode == 0)
        session.env["WAYLAND_DISPLAY"] = SOCKET
        self.scripts = 0
        # KWin's seat has a pointer from the first fake device on: made before any client, which
        # then finds the pointer there when it starts.
        self.pointer = wayland_pointer.KWinPointer(session.path("runtime", SOCKET))
        self.pointer.move(width - 1, height - 1)

    def alive(self):
        if self.process.poll() is not None:
            with open(self.log_file, errors="replace") as log:
                raise e2e.Failure(f"KWin ended with {self.process.returncode}: {log.read()[-3000:]}")
        return True

    def call(self, path, method, *args, check=True):
        result = subprocess.run(["gdbus", "call", "--session", "--dest", "org.kde.KWin", "--object-path", path,
                                 "--method", method, *args], env=self.session.env, capture_output=True, text=True)
        if check and result.returncode != 0:
            raise e2e.Failure(f"{method}: {result.stderr}")
        return result

    def showing_desktop(self):
        return "true" in self.call("/KWin", "org.freedesktop.DBus.Properties.Get", "org.kde.KWin",
                                   "showingDesktop").stdout

    def show_desktop(self, showing):
        """Shows the desktop (hides every window but the desktop's), or ends that, as the user's
        shortcut does. (KWin 5.27's own showDesktop method on the bus changes nothing here.)"""
        if self.showing_desktop() != showing:
            self.run_script("workspace.slotToggleShowDesktop();")
        e2e.wait_for("Show Desktop", lambda: self.showing_desktop() == showing)

    def run_script(self, source, result=None):
        """Runs a KWin script; with `result`, a script expression, returns its value (JSON)."""
        self.scripts += 1
        marker = f"olvero-script-{self.scripts}"
        script = self.session.path(f"{marker}.js")
        with open(script, "w") as out:
            out.write(source + "\n")
            if result:
                out.write(f"print('{marker} ' + JSON.stringify({result}));\n")
        self.call("/Scripting", "org.kde.kwin.Scripting.loadScript", script, marker)
        self.call("/Scripting", "org.kde.kwin.Scripting.start")

        def printed():
            self.alive()
            with open(self.log_file, errors="replace") as log:
                for line in log:
                    if line.startswith(f"js: {marker} "):
                        return [json.loads(line[len(f"js: {marker} "):])]
            return None
        found = e2e.wait_for(f"KWin's script {marker}", printed)[0] if result else None
        self.call("/Scripting", "org.kde.kwin.Scripting.unloadScript", marker)
        return found

    def windows(self):
        """Every window KWin manages, layer surfaces included, as a script sees them, bottom first."""
        return self.run_script(
            "var all = workspace.clientList(); var found = [];\n"
            "for (var i = 0; i < all.length; ++i) { var w = all[i]; found.push({"
            "caption: w.caption, desktop: w.desktopWindow, normal: w.normalWindow, "
            "skipSwitcher: w.skipSwitcher, skipTaskbar: w.skipTaskbar, active: w.active, "
            "minimized: w.minimized, layer: w.layer, stackingOrder: w.stackingOrder, x: w.frameGeometry.x, "
            "y: w.frameGeometry.y, width: w.frameGeometry.width, height: w.frameGeometry.height}); }",
            "found")

    def grab(self, file):
        """The whole workspace in device pixels, into a PNG file."""
        from gi.repository import Gio, GLib
        bus = Gio.bus_get_sync(Gio.BusType.SESSION)
        read, write = os.pipe()
        fds = Gio.UnixFDList.new()
        index = fds.append(write)
        os.close(write)
        try:
            reply, _ = bus.call_with_unix_fd_list_sync(
                "org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2", "CaptureWorkspace",
                GLib.Variant("(a{sv}h)", ({"native-resolution": GLib.Variant("b", True),
                                           "include-cursor": GLib.Variant("b", False)}, index)),
                GLib.VariantType("(a{sv})"), Gio.DBusCallFlags.NONE, 30000, fds, None)
        except GLib.Error:
            os.close(read)
            return False
        fds = None  # closes KWin's end here: the pipe ends when KWin has written all
        data = b""
        with os.fdopen(read, "rb") as pipe:
            while chunk := pipe.read(1 << 20):
                data += chunk
        results = reply.unpack()[0]
        width, height, stride = results["width"], results["height"], results["stride"]
        rows = b"".join(data[row * stride:row * stride + width * 4] for row in range(height))
        raw = file + ".bgra"
        with open(raw, "wb") as out:
            out.write(rows)
        # QImage's 32-bit formats, little-endian: blue, green, red, alpha (or unused) in memory.
        subprocess.run(["convert", "-size", f"{width}x{height}", "-depth", "8", f"bgra:{raw}", "-alpha", "off",
                        file], check=True, capture_output=True)
        os.remove(raw)
        return True

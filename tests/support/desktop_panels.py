"""Panels for the end-to-end tests: the Xfce desktop (xfwm4, xfdesktop and xfce4-panel, the real
programs, on a session's own X server, session bus and folders), and a dock of the test's own.

Their settings live in xfconf, whose daemon the session bus starts on first use: the bus is told
the session's environment first, so that the daemon reads and writes the session's own
configuration folder, never the user's. The panel is one top panel, as Xfce's default one (26
points and its border: a 27-pixel strut), with a task list, a pager and a Show Desktop button;
the desktop shows its wallpaper without icons, which would ask the session bus for a file
manager."""

import os
import subprocess

import desktop_session as e2e

PANEL = """<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=6;x=0;y=0"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="26"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
        <value type="int" value="2"/>
        <value type="int" value="3"/>
        <value type="int" value="4"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="tasklist"/>
    <property name="plugin-2" type="string" value="separator">
      <property name="expand" type="bool" value="true"/>
    </property>
    <property name="plugin-3" type="string" value="pager"/>
    <property name="plugin-4" type="string" value="showdesktop"/>
  </property>
</channel>
"""

DESKTOP = """<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-desktop" version="1.0">
  <property name="desktop-icons" type="empty">
    <property name="style" type="int" value="0"/>
  </property>
</channel>
"""


def start_xfce_without_panel(session):
    """Xvfb (1280 x 800), xfwm4 and xfdesktop; returns once xfdesktop's desktop window is mapped."""
    e2e.need("Xvfb", "xfwm4", "xfdesktop", "xfce4-panel", "xfconf-query", "dbus-update-activation-environment",
             "xprop", "xdotool", "xwininfo", "wmctrl", "xterm", "import", "convert")
    session.env["DISPLAY"] = session.start_x_server(["Xvfb", "-screen", "0", "1280x800x24"])
    settings = session.path("config", "xfce4", "xfconf", "xfce-perchannel-xml")
    os.makedirs(settings)
    for channel, text in (("xfce4-panel", PANEL), ("xfce4-desktop", DESKTOP)):
        with open(os.path.join(settings, f"{channel}.xml"), "w") as out:
            out.write(text)
    subprocess.run(["dbus-update-activation-environment", "--all"], env=session.env, check=True,
                   capture_output=True)
    # Local files only: GIO would otherwise start the virtual file system's daemons for each.
    env = dict(session.env, GIO_USE_VFS="local")
    # Both at once: xfdesktop maps its window whenever the window manager comes.
    session.start(["xfwm4"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    session.start(["xfdesktop"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    e2e.wait_for("xfwm4", lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in session.root_property(
        "_NET_SUPPORTING_WM_CHECK"))
    e2e.wait_for("xfdesktop's desktop window", lambda: desktop_window(session))


def start_panel(session):
    """xfce4-panel; returns once the window manager has taken its strut into the work area."""
    session.start(["xfce4-panel"], env=dict(session.env, GIO_USE_VFS="local"), stdout=subprocess.DEVNULL,
                  stderr=subprocess.DEVNULL)
    return e2e.wait_for("the panel's strut", lambda: work_area_top(session) or None)


def set_panel_size(session, size):
    subprocess.run(["xfconf-query", "-c", "xfce4-panel", "-p", "/panels/panel-1/size", "-s", str(size)],
                   env=session.env, check=True, capture_output=True)


def work_area_top(session):
    """The top of the current workspace's work area, as the window manager publishes it."""
    value = session.root_property("_NET_WORKAREA").split("=", 1)
    return int(value[1].split(",")[1]) if len(value) == 2 else 0


def desktop_window(session):
    """xfdesktop's window, when it is mapped."""
    # wmctrl fails until the window manager lists a first client.
    listed = subprocess.run(["wmctrl", "-l"], env=session.env, capture_output=True, text=True).stdout
    for line in listed.splitlines():
        fields = line.split(None, 3)
        if len(fields) == 4 and fields[3] == "Desktop" and e2e.viewable(session, fields[0]):
            return fields[0]
    return None


class Picture:
    """A `render` picture, read once: its RGBA bytes, size, and where its opaque pixels are."""

    def __init__(self, file):
        self.data, self.width, self.height = e2e.pixels(file)
        self.opaque = [i for i in range(0, len(self.data), 4) if self.data[i + 3] == 255]


def screen(session):
    """The whole screen's RGBA bytes and width, in one run of `import`."""
    width, height = (int(session.x("xwininfo", "-root").split(name)[1].split()[0]) for name in ("Width:", "Height:"))
    data = subprocess.run(["import", "-window", "root", "-depth", "8", "rgba:-"], env=session.env,
                          capture_output=True, check=True).stdout
    e2e.check(len(data) == width * height * 4, "the screen's grab is cut short")
    return data, width


def visible_share(picture, shot, place, tolerance=48):
    """The share of a `render` picture's opaque pixels that the screen `shot` (from `screen`) shows
    at `place` (each channel within `tolerance`): 1.0 when nothing covers the widget. xfwm4's
    compositor casts the panel's shadow, up to about 40 levels darker, on the top rows of a widget
    just below the panel: that is the widget seen, as any window there is; what covers a widget
    differs far more."""
    data, width = shot
    image = picture.data
    shown = 0
    for i in picture.opaque:
        pixel = i // 4
        j = ((place[1] + pixel // picture.width) * width + place[0] + pixel % picture.width) * 4
        if (-tolerance <= image[i] - data[j] <= tolerance and -tolerance <= image[i + 1] - data[j + 1] <= tolerance
                and -tolerance <= image[i + 2] - data[j + 2] <= tolerance):
            shown += 1
    return shown / len(picture.opaque) if picture.opaque else 0.0

def start_strut_dock(session, width):
    """A dock window along the right edge (tests/support/strut_dock.py) reserving `width` points;
    returns its process and X window id."""
    e2e.need_python_gi()
    dock = session.start([e2e.SYSTEM_PYTHON, os.path.join(e2e.HERE, "strut_dock.py"), str(width)],
                         stdout=subprocess.PIPE, text=True)
    id = dock.stdout.readline().strip()
    e2e.check(id, "the dock did not start")
    set_right_strut(session, id, width)
    return dock, id


def set_right_strut(session, id, width):
    """Reserves `width` points along the screen's right edge for window `id`, over its whole height."""
    height = int(session.x("xwininfo", "-root").split("Height:")[1].split()[0])
    strut = [0, width, 0, 0, 0, 0, 0, height - 1, 0, 0, 0, 0]
    session.x("xprop", "-id", id, "-f", "_NET_WM_STRUT_PARTIAL", "32c", "-set", "_NET_WM_STRUT_PARTIAL",
              ",".join(map(str, strut)))

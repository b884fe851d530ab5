#!/usr/bin/env python3
"""Widgets and monitors that come and go, and drags from one monitor to another.

usage: monitors_e2e.py TOOL CASE      CASE: sway | x11

sway: sway with a second output made while the host runs (on its X11 backend, nested in Xvfb,
where an output can be unplugged). A widget moved onto it shows there, its layer surface made
anew on that output; when the output goes away the widget shows on the first one while
desktop.ini still names the output; when an output the file names appears, the widget goes to
its place on it.

x11: Xorg with its dummy driver, whose outputs GDK sees as monitors (Xvfb has one output and
GDK leaves out RandR monitors without one). A drag from one monitor onto the other keeps the
widget on the second one, at a place relative to it; switching that output off and on again
takes the widget away and brings it back, as on Wayland.

The session code is tests/support/desktop_session.py. Exit 77 when a program it needs is missing."""

import ctypes
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import desktop_session as e2e  # noqa: E402

PLACEMENTS = ("[today]\nkind=RemindersWidget\nfamily=small\nmonitor=X11-1\nx=100\ny=60\n\n"
              "[ideas]\nkind=SuggestionsWidget\nfamily=medium\nmonitor=X11-1\nx=300\ny=60\n")


def placements_file(session):
    return session.path("config", "olvero-widgets", "desktop.ini")


def read(file):
    with open(file) as text:
        return text.read()


def shown_as(session, what, expected):
    """Waits until the status shows each widget as `expected` says, {name: (monitor, x, y, scale)},
    and returns that status."""
    last = [None]

    def matches():
        status = session.status()
        if not status:
            return None
        last[0] = {w["name"]: (w["monitor"], w["x"], w["y"], w["scale"]) for w in status["widgets"]}
        return status if last[0] == expected else None
    try:
        return e2e.wait_for(what, matches)
    except e2e.Failure as failure:
        raise e2e.Failure(f"{failure}: the status shows {last[0]}; desktop.ini says\n"
                          + read_or_nothing(placements_file(session)))


def case_sway(session):
    # Headless sway 1.7 cannot take an output away: wlroots 0.15's headless backend refuses to
    # disable one ("output ... disable" answers success and changes nothing), and there is no
    # "unplug". Its X11 backend shows each output as a window, and closing that window unplugs
    # the output, as pulling a cable does.
    e2e.need("Xvfb", "grim", "convert", "xwininfo")
    x_display = session.start_x_server(["Xvfb", "-ac", "-screen", "0", "2600x900x24"])
    # The X11 backend only looks these up (an atom a fresh server lacks is None to it, and its
    # windows then have no name and no close message): made first, they outlive this client on
    # a server that does not reset.
    x = Xlib(x_display)
    for name in ("WM_PROTOCOLS", "WM_DELETE_WINDOW", "_NET_WM_NAME", "UTF8_STRING"):
        x.atom(name)
    x.close()
    ipc = session.start_sway("output * resolution 1280x800 bg #336699 solid_color\n", x_display)
    session.env["WAYLAND_DEBUG"] = "client"

    def sway(command):
        session.sway_command(ipc, command)

    session.placements(PLACEMENTS)
    session.write_documents()
    status = session.start_host("--now", e2e.START, "--time-zone", "UTC")
    before = {w["name"]: w["timelineRequests"] for w in status["widgets"]}
    surfaces = LayerSurfaces(session)

    # A second output appears, right of the first, at scale 2, and the widget is moved onto it:
    # its layer surface is made anew on that output.
    sway("create_output")
    sway("output X11-2 pos 1280 0 scale 2")
    session.run("desktop", "move", "today", "--monitor", "X11-2", "--at", "100,60")
    on_second = {"today": ("X11-2", 100, 60, 2), "ideas": ("X11-1", 300, 60, 1)}
    shown_as(session, "the widget on X11-2", on_second)
    placed = read(placements_file(session))
    e2e.check("monitor=X11-2" in placed, placed)
    e2e.check(surfaces.live() == {"X11-1": 1, "X11-2": 1}, f"layer surfaces: {surfaces.live()}")
    shows(session, "today", "small", 2, "X11-2", (100, 60))

    # X11-2 is unplugged: its widget shows on X11-1, at the same place, and the file still names
    # X11-2.
    made = surfaces.made()
    unplugged = time.monotonic()
    unplug_x11_output(session, x_display, "X11-2")
    on_first = {"today": ("X11-1", 100, 60, 1), "ideas": ("X11-1", 300, 60, 1)}
    shown_as(session, "the widget on X11-1", on_first)
    print(f"X11-2 unplugged: the widget on X11-1 within {(time.monotonic() - unplugged) * 1000:.0f} ms")
    e2e.check(read(placements_file(session)) == placed, "the file was rewritten while X11-2 was away")
    e2e.check(surfaces.live() == {"X11-1": 2}, f"layer surfaces: {surfaces.live()}")
    shows(session, "today", "small", 1, "X11-1", (100, 60))
    # One made anew, for the widget that moved: the output's burst of changes placed it once.
    # The compositor sent the burst before it showed the new surface, on the same connection,
    # and two status calls later the host's main loop has handled all of it.
    for _ in range(2):
        session.status()
    e2e.check(surfaces.made() == made + 1, f"{surfaces.made() - made} layer surfaces made for one widget")

    # A monitor the file names comes (back): the widget goes to its place on it. The nested
    # compositor never gives a connector name twice, so the file names the next one, X11-3, and
    # the widget waits on X11-1 meanwhile. sway keeps the output's settings until it comes; the
    # output is announced before its size and scale are known, and the widget must not stay
    # clamped into the empty area it first has, nor drawn at the scale it first has.
    # The other widget moves after it: once the host shows that, it has read the first move too.
    session.run("desktop", "move", "today", "--monitor", "X11-3", "--at", "100,60")
    session.run("desktop", "move", "ideas", "--at", "300,80")
    placed = read(placements_file(session))
    shown_as(session, "the widget still on X11-1", {"today": ("X11-1", 100, 60, 1), "ideas": ("X11-1", 300, 80, 1)})
    sway("output X11-3 pos 1280 0 scale 2")
    plugged = time.monotonic()
    sway("create_output")
    shown_as(session, "the widget on X11-3", {"today": ("X11-3", 100, 60, 2), "ideas": ("X11-1", 300, 80, 1)})
    print(f"X11-3 plugged in: the widget on it within {(time.monotonic() - plugged) * 1000:.0f} ms")
    e2e.check(surfaces.live() == {"X11-1": 1, "X11-3": 1}, f"layer surfaces: {surfaces.live()}")
    shows(session, "today", "small", 2, "X11-3", (100, 60))
    e2e.check(read(placements_file(session)) == placed, "the file was rewritten when X11-3 came")
    status = session.status()
    after = {w["name"]: w["timelineRequests"] for w in status["widgets"]}
    e2e.check(after == before, f"a monitor change asked for timelines: {before} then {after}")


class Xlib:
    """The few calls of libX11 the test needs, through ctypes: atoms and a client message."""

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]

    def __init__(self, display):
        self.x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XInternAtom.restype = ctypes.c_ulong
        self.x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        self.x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.display = self.x11.XOpenDisplay(display.encode())
        e2e.check(self.display, f"cannot open X display {display}")

    def close(self):
        self.x11.XCloseDisplay(self.display)

    def atom(self, name):
        return self.x11.XInternAtom(self.display, name.encode(), 0)

    def ask_to_close(self, window):
        """What a window manager's close button sends: WM_DELETE_WINDOW."""
        message = self.ClientMessage(type=33, window=window, format=32, message_type=self.atom("WM_PROTOCOLS"))  # 33: ClientMessage
        message.data[0] = self.atom("WM_DELETE_WINDOW")
        e2e.check(self.x11.XSendEvent(self.display, window, 0, 0, ctypes.byref(message)), "XSendEvent failed")
        self.x11.XFlush(self.display)


def unplug_x11_output(session, x_display, output):
    """Closes the X window that shows a nested compositor's output, which unplugs the output."""
    tree = subprocess.run(["xwininfo", "-root", "-children"], env={**session.env, "DISPLAY": x_display},
                          capture_output=True, text=True).stdout
    found = [line.split()[0] for line in tree.splitlines() if line.strip().endswith(f' - {output}": ()')
             or f' - {output}": (' in line]
    e2e.check(len(found) == 1, f"the X window of {output}: {tree}")
    x = Xlib(x_display)
    x.ask_to_close(int(found[0], 16))
    x.close()


class LayerSurfaces:
    """The host's layer surfaces as its Wayland log (WAYLAND_DEBUG=client) tells them: which
    output each was made on, by the output's name (from the xdg-output requests the host makes
    to learn connector names), and which are destroyed since."""

    def __init__(self, session):
        self.session = session

    def live(self):
        names = {}        # wl_output@N -> connector, as last learnt
        described = {}    # zxdg_output_v1@N -> wl_output@M
        surfaces = {}     # zwlr_layer_surface_v1@N -> connector
        for line in self.session.host_log_text().splitlines():
            if "get_xdg_output(new id " in line:
                xdg, output = line.split("get_xdg_output(new id ", 1)[1].rstrip(")").split(", ")
                described[xdg] = output
            elif ".name(\"" in line and "zxdg_output_v1@" in line:
                xdg = line[line.index("zxdg_output_v1@"):].split(".")[0]
                name = line.split('.name("', 1)[1].split('"')[0]
                if xdg in described:
                    names[described[xdg]] = name
            elif "get_layer_surface(new id " in line:
                fields = line.split("get_layer_surface(new id ", 1)[1].split(", ")
                surfaces[fields[0]] = names.get(fields[2], fields[2])
            elif "-> zwlr_layer_surface_v1@" in line and ".destroy()" in line:
                surfaces.pop(line[line.index("zwlr_layer_surface_v1@"):].split(".")[0], None)
        count = {}
        for name in surfaces.values():
            count[name] = count.get(name, 0) + 1
        return count

    def made(self):
        """How many layer surfaces the host has made so far."""
        return self.session.host_log_text().count("get_layer_surface(new id ")


def shows(session, name, family, scale, output, place):
    """Waits until the output's pixels at `place` (points) are the widget's as `render` draws it:
    a layer surface made anew shows its first frame a moment after the status names its place."""
    kind = {"today": "RemindersWidget", "ideas": "SuggestionsWidget"}[name]
    rendered = session.render(kind, family, "light", scale, f"{name}-{scale}.png")
    session.wait_shows(f"{name} on {output} at scale {scale}", session.grab_wayland(output),
                       [(rendered, (place[0] * scale, place[1] * scale))])


# Xorg's dummy driver: a frame buffer wide enough for two monitors side by side, whose outputs
# (DUMMY0, DUMMY1, ...) xrandr switches on and off as if monitors were plugged and unplugged.
XORG_CONF = """Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 65536
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 2560 800
  EndSubSection
EndSection
"""


def start_xorg(session):
    """Xorg with the dummy driver and Openbox, DUMMY0 (primary) and DUMMY1 right of it, both
    1280 x 800."""
    e2e.need("Xorg", "xrandr", "openbox", "xprop", "xdotool", "import", "convert")
    if not os.path.exists("/usr/lib/xorg/modules/drivers/dummy_drv.so"):
        raise e2e.Skip("Xorg's dummy driver (xserver-xorg-video-dummy) is not installed")
    config = session.path("xorg.conf")
    with open(config, "w") as out:
        out.write(XORG_CONF)
    os.makedirs(session.path("xorg.conf.d"))
    session.env["DISPLAY"] = session.start_x_server(["Xorg", "-config", config, "-configdir",
                                                     session.path("xorg.conf.d"), "-logfile", session.path("xorg.log")])
    session.x("xrandr", "--output", "DUMMY0", "--mode", "1280x800", "--pos", "0x0", "--primary")
    session.x("xrandr", "--addmode", "DUMMY1", "1280x800")
    plug(session)
    session.start_window_manager()


def plug(session):
    session.x("xrandr", "--output", "DUMMY1", "--mode", "1280x800", "--pos", "1280x0")
    # The dummy driver calls an output connected only once probed, and GDK leaves out
    # disconnected outputs: a full query probes them.
    session.x("xrandr", "--query")


def read_or_nothing(file):
    try:
        return read(file)[-2000:]
    except OSError:
        return ""


def case_x11(session):
    start_xorg(session)
    session.placements("[today]\nkind=RemindersWidget\nfamily=medium\nmonitor=DUMMY0\nx=892\ny=24\n\n"
                       "[ideas]\nkind=SuggestionsWidget\nfamily=medium\nx=892\ny=210\n")
    session.write_documents()
    status = session.start_host("--now", e2e.START, "--time-zone", "UTC")
    at_start = {"today": ("DUMMY0", 892, 24, 1), "ideas": ("DUMMY0", 892, 210, 1)}
    status = shown_as(session, "the widgets on DUMMY0", at_start)
    before = {w["name"]: w["timelineRequests"] for w in status["widgets"]}

    # Dragged by (610, 93) from its middle: its centre ends on DUMMY1, so it lands there, at
    # (222, 117) from DUMMY1's corner, which the grid makes (224, 120).
    session.x("xdotool", "mousemove", "--sync", "1074", "109", "mousedown", "1")
    for step in range(1, 11):
        session.x("xdotool", "mousemove", "--sync", str(1074 + 61 * step), str(109 + 9 * step + (3 if step == 10 else 0)))
    session.x("xdotool", "mouseup", "1")
    on_second = {"today": ("DUMMY1", 224, 120, 1), "ideas": ("DUMMY0", 892, 210, 1)}
    shown_as(session, "the widget dropped on DUMMY1", on_second)
    placed = read(placements_file(session))
    e2e.check(placed.startswith("[today]\nkind=RemindersWidget\nfamily=medium\nmonitor=DUMMY1\nx=224\ny=120\n"),
              f"the drop kept: {placed}")
    e2e.wait_for("the windows' geometry",
                 lambda: e2e.window_geometries(session) == [(892, 210, 364, 170), (1504, 120, 364, 170)])
    reminders = session.render("RemindersWidget", "medium", "light", 1, "reminders.png")
    session.wait_shows("the widget dropped on DUMMY1 on screen", session.grab_x, [(reminders, (1504, 120))])

    # DUMMY1 goes away: the widget shows on DUMMY0 at the same place, and the file still names
    # DUMMY1.
    unplugged = time.monotonic()
    session.x("xrandr", "--output", "DUMMY1", "--off")
    on_first = {"today": ("DUMMY0", 224, 120, 1), "ideas": ("DUMMY0", 892, 210, 1)}
    shown_as(session, "the widget on DUMMY0", on_first)
    print(f"DUMMY1 off: the widget on DUMMY0 within {(time.monotonic() - unplugged) * 1000:.0f} ms")
    e2e.check(read(placements_file(session)) == placed, "the file was rewritten while DUMMY1 was away")
    e2e.wait_for("the windows' geometry",
                 lambda: e2e.window_geometries(session) == [(224, 120, 364, 170), (892, 210, 364, 170)])
    session.wait_shows("the widget on DUMMY0 on screen", session.grab_x, [(reminders, (224, 120))])

    # It comes back: so does the widget, to its place on it.
    plugged = time.monotonic()
    plug(session)
    status = shown_as(session, "the widget back on DUMMY1", on_second)
    print(f"DUMMY1 on: the widget back on it within {(time.monotonic() - plugged) * 1000:.0f} ms")
    e2e.check(read(placements_file(session)) == placed, "the file was rewritten when DUMMY1 came back")
    e2e.wait_for("the windows' geometry",
                 lambda: e2e.window_geometries(session) == [(892, 210, 364, 170), (1504, 120, 364, 170)])
    session.wait_shows("the widget back on DUMMY1 on screen", session.grab_x, [(reminders, (1504, 120))])
    after = {w["name"]: w["timelineRequests"] for w in status["widgets"]}
    e2e.check(after == before, f"a drag or a monitor change asked for timelines: {before} then {after}")


CASES = {"sway": case_sway, "x11": case_x11}


def main():
    return e2e.run_named_case(CASES, __doc__)


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Widgets and monitors that come and go, and drags from one monitor to another.

usage: monitors_e2e.py TOOL CASE      CASE: sway | x11

sway: headless sway with a second output made while the host runs. A widget placed on it
shows there; when the output goes away the widget shows on the primary monitor while
desktop.ini still names the output; when it comes back the widget returns to its place on it.

x11: Xorg with its dummy driver, whose outputs GDK sees as monitors (Xvfb has one output and
GDK leaves out RandR monitors without one). A drag from one monitor onto the other keeps the
widget on the second one, at a place relative to it; switching that output off and on again
takes the widget away and brings it back, as on Wayland.

Uses the session helpers of desktop_e2e.py. Exit 77 when a program it needs is missing."""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop_e2e as e2e  # noqa: E402

PLACEMENTS = ("[today]\nkind=RemindersWidget\nfamily=small\nmonitor=HEADLESS-1\nx=100\ny=60\n\n"
              "[ideas]\nkind=SuggestionsWidget\nfamily=medium\nmonitor=HEADLESS-1\nx=300\ny=60\n")


def placements_file(session):
    return session.path("config", "olvero-widgets", "desktop.ini")


def read(file):
    with open(file) as text:
        return text.read()


def shown_as(session, what, expected):
    """Waits until the status shows each widget as `expected` says, {name: (monitor, x, y, scale)},
    drawn since, and returns that status."""
    last = [None]

    def matches():
        status = session.status()
        if not status:
            return None
        last[0] = {w["name"]: (w["monitor"], w["x"], w["y"], w["scale"]) for w in status["widgets"]}
        return status if last[0] == expected else None
    try:
        return e2e.wait_for(what, matches, timeout=10)
    except e2e.Failure as failure:
        raise e2e.Failure(f"{failure}: the status shows {last[0]}; desktop.ini says\n"
                          + read_or_nothing(placements_file(session)))


def case_sway(session):
    e2e.need("grim", "convert")
    ipc = session.start_sway("output * resolution 1280x800 bg #336699 solid_color\n")
    session.env["WAYLAND_DEBUG"] = "client"

    def sway(command):
        result = subprocess.run(["swaymsg", "-s", ipc, command], capture_output=True, text=True)
        return result.returncode == 0, (result.stdout + result.stderr).strip()

    os.makedirs(session.path("config", "olvero-widgets"))
    with open(placements_file(session), "w") as out:
        out.write(PLACEMENTS)
    session.write("reminders", e2e.REMINDERS)
    session.write("suggestions", e2e.SUGGESTIONS)
    session.start_host("--now", e2e.START, "--time-zone", "UTC")

    # A second output appears, right of the first, at scale 2.
    ok, said = sway("create_output")
    e2e.check(ok, f"create_output: {said}")
    ok, said = sway("output HEADLESS-2 pos 1280 0 scale 2")
    e2e.check(ok, f"placing HEADLESS-2: {said}")
    session.run("desktop", "move", "today", "--monitor", "HEADLESS-2", "--at", "100,60")
    on_second = {"today": ("HEADLESS-2", 100, 60, 2), "ideas": ("HEADLESS-1", 300, 60, 1)}
    status = shown_as(session, "the widget on HEADLESS-2", on_second)
    placed = read(placements_file(session))
    e2e.check("monitor=HEADLESS-2" in placed, placed)
    surfaces = LayerSurfaces(session)
    e2e.check(surfaces.live() == {"HEADLESS-1": 1, "HEADLESS-2": 1}, f"layer surfaces: {surfaces.live()}")
    shows(session, "today", "small", 2, "HEADLESS-2", (100, 60))
    before = {w["name"]: w["timelineRequests"] for w in status["widgets"]}

    # The output goes away: its widget shows on the first, at the same place, and the file
    # still names the output it belongs on.
    ok, said = sway("output HEADLESS-2 unplug")
    unplugged = ok
    print(f"output HEADLESS-2 unplug: {said or 'done'}")
    if not unplugged:
        ok, said = sway("output HEADLESS-2 disable")
        e2e.check(ok, f"disabling HEADLESS-2: {said}")
    on_first = {"today": ("HEADLESS-1", 100, 60, 1), "ideas": ("HEADLESS-1", 300, 60, 1)}
    status = shown_as(session, "the widget on HEADLESS-1", on_first)
    e2e.check(read(placements_file(session)) == placed, "the file was rewritten while HEADLESS-2 was away")
    e2e.check(surfaces.live() == {"HEADLESS-1": 2}, f"layer surfaces: {surfaces.live()}")
    shows(session, "today", "small", 1, "HEADLESS-1", (100, 60))

    # It comes back: the widget returns to its place on it.
    if unplugged:
        ok, said = sway("create_output")
    else:
        ok, said = sway("output HEADLESS-2 enable")
    e2e.check(ok, f"bringing HEADLESS-2 back: {said}")
    status = shown_as(session, "the widget back on HEADLESS-2", on_second)
    e2e.check(surfaces.live() == {"HEADLESS-1": 1, "HEADLESS-2": 1}, f"layer surfaces: {surfaces.live()}")
    shows(session, "today", "small", 2, "HEADLESS-2", (100, 60))
    e2e.check(read(placements_file(session)) == placed, "the file was rewritten when HEADLESS-2 came back")
    after = {w["name"]: w["timelineRequests"] for w in status["widgets"]}
    e2e.check(after == before, f"a monitor change asked for timelines: {before} then {after}")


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


def shows(session, name, family, scale, output, place):
    """The output's pixels at `place` (points) are the widget's as `render` draws it."""
    shot = session.path(f"{output}-{scale}.png")
    e2e.wait_for("grim", lambda: subprocess.run(["grim", "-o", output, shot], env=session.env,
                                                 capture_output=True).returncode == 0, timeout=5)
    time.sleep(0.2)
    kind = {"today": "RemindersWidget", "ideas": "SuggestionsWidget"}[name]
    rendered = session.render(kind, family, "light", scale, f"{name}-{scale}.png")
    subprocess.run(["grim", "-o", output, shot], env=session.env, check=True, capture_output=True)
    e2e.compare(rendered, shot, (place[0] * scale, place[1] * scale), 0)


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
    read, write = os.pipe()
    session.start(["Xorg", "-displayfd", str(write), "-config", config, "-configdir", session.path("xorg.conf.d"),
                   "-logfile", session.path("xorg.log"), "-noreset", "-nolisten", "tcp"],
                  pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        e2e.check(chunk, "Xorg did not start: " + read_or_nothing(session.path("xorg.log")))
        number += chunk
    os.close(read)
    session.env["DISPLAY"] = ":" + number.decode().strip()
    session.x("xrandr", "--output", "DUMMY0", "--mode", "1280x800", "--pos", "0x0", "--primary")
    session.x("xrandr", "--addmode", "DUMMY1", "1280x800")
    plug(session)
    session.start(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    e2e.wait_for("Openbox", lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in subprocess.run(
        ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=session.env, capture_output=True, text=True).stdout)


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


def window_frames(session):
    """(x, y, width, height) of every widget window, as X reports them."""
    found = []
    for id in e2e.window_ids(session):
        out = session.x("xdotool", "getwindowgeometry", "--shell", id)
        fields = dict(line.split("=", 1) for line in out.split())
        found.append(tuple(int(fields[k]) for k in ("X", "Y", "WIDTH", "HEIGHT")))
    return sorted(found)


def case_x11(session):
    start_xorg(session)
    os.makedirs(session.path("config", "olvero-widgets"))
    with open(placements_file(session), "w") as out:
        out.write("[today]\nkind=RemindersWidget\nfamily=medium\nmonitor=DUMMY0\nx=892\ny=24\n\n"
                  "[ideas]\nkind=SuggestionsWidget\nfamily=medium\nx=892\ny=210\n")
    session.write("reminders", e2e.REMINDERS)
    session.write("suggestions", e2e.SUGGESTIONS)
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
    e2e.wait_for("the windows' geometry", lambda: window_frames(session) == [(892, 210, 364, 170),
                                                                             (1504, 120, 364, 170)], timeout=5)
    reminders = session.render("RemindersWidget", "medium", "light", 1, "reminders.png")
    e2e.compare(reminders, session.screenshot("dropped.png"), (1504, 120), 0)

    # DUMMY1 goes away: the widget shows on DUMMY0 at the same place, and the file still names
    # DUMMY1.
    session.x("xrandr", "--output", "DUMMY1", "--off")
    on_first = {"today": ("DUMMY0", 224, 120, 1), "ideas": ("DUMMY0", 892, 210, 1)}
    shown_as(session, "the widget on DUMMY0", on_first)
    e2e.check(read(placements_file(session)) == placed, "the file was rewritten while DUMMY1 was away")
    e2e.wait_for("the windows' geometry", lambda: window_frames(session) == [(224, 120, 364, 170),
                                                                             (892, 210, 364, 170)], timeout=5)
    e2e.compare(reminders, session.screenshot("away.png"), (224, 120), 0)

    # It comes back: so does the widget, to its place on it.
    plug(session)
    status = shown_as(session, "the widget back on DUMMY1", on_second)
    e2e.check(read(placements_file(session)) == placed, "the file was rewritten when DUMMY1 came back")
    e2e.wait_for("the windows' geometry", lambda: window_frames(session) == [(892, 210, 364, 170),
                                                                             (1504, 120, 364, 170)], timeout=5)
    e2e.compare(reminders, session.screenshot("back.png"), (1504, 120), 0)
    after = {w["name"]: w["timelineRequests"] for w in status["widgets"]}
    e2e.check(after == before, f"a drag or a monitor change asked for timelines: {before} then {after}")


CASES = {"sway": case_sway, "x11": case_x11}


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in CASES:
        print(__doc__, file=sys.stderr)
        return 2
    return e2e.run_case(sys.argv[1], CASES[sys.argv[2]])


if __name__ == "__main__":
    sys.exit(main())

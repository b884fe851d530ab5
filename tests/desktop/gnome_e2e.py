#!/usr/bin/python3
"""End-to-end tests of the widgets under GNOME Shell 43, headless.

    gnome_e2e.py TOOL CASE      CASE: extension | extension_drag | extension_scale2 | extension_workarea |
                                      xwayland | xwayland_scale2 | monitor_identity

extension  `desktop install-gnome-extension` enables the project's GNOME Shell extension, and the
           shell, started afterwards, starts the host itself: the widgets are where desktop.ini
           puts them, on every workspace, below the user's window after a click on them, which
           opens the link without taking the focus; out of the switchers, the overview and the
           top bar; the screen shows the pixels `render` draws.
extension_drag
           With the extension, a widget dragged by the shell's virtual pointer in steps: after
           each one its window is where the pointer has taken it, to the pixel; the drop lands
           where the snapping rule puts it, and is saved in desktop.ini.
extension_scale2
           With the extension, the monitor at scale 2 (mutter's physical layout) before the host
           starts: the host draws at 2, its windows are where desktop.ini puts them (a point is
           two pixels; one beyond the monitor's 1280 points kept inside it), in the status too,
           and the screen shows the pixels `render --scale 2` draws; the work area below the top bar
           is in points too; the windows' sizes and places follow the scale to 1 and back.
extension_workarea
           With the extension, a widget desktop.ini puts at the monitor's top edge and one placed
           by default: the host knows the work area below the top bar (GDK on Wayland gives the
           whole monitor), in its status and on the screen.
xwayland   Without the extension the host takes XWayland's desktop type, says once on stderr and
           in `desktop doctor` how to get the full behaviour, and the widgets are desktop windows
           out of the switcher, where the file puts them.
xwayland_scale2
           The same at scale 2 (mutter's physical layout, which shows X11 windows pixel for
           pixel), with neither GDK_SCALE nor an XSETTINGS daemon: the host draws at the scale
           Mutter's display configuration gives, doctor says so, and the screen shows the pixels
           `render --scale 2` draws.
monitor_identity
           Two virtual monitors; desktop.ini puts one widget on the second by its identity (what
           Mutter reads from a display's EDID; its virtual monitors have made-up ones) and one on
           the primary by default. Natively, with the extension, and then through XWayland,
           without it, each widget is at the same place of the same monitor, and `desktop status`
           and `desktop doctor` name the monitors alike; through XWayland the widgets follow their
           monitors when the second moves to the left of the first.

The shell is tests/support/gnome_shell_session.py. Exit 77 (skipped) when a program a case needs
is not installed or the namespace cannot be made.
"""

import os
import re
import signal
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import desktop_session as e2e  # noqa: E402
import gnome_display_scale  # noqa: E402
import gnome_shell_session  # noqa: E402
from desktop_session import Failure, check, wait_for, widget  # noqa: E402
from gnome_shell_session import Shell  # noqa: E402

EXTENSION = "desktop-widgets@olvero.app"
PLACEMENTS = ("[reminders]\nkind=RemindersWidget\nfamily=medium\nx=100\ny=120\n\n"
              "[suggestions]\nkind=SuggestionsWidget\nfamily=small\nx=900\ny=500\n")
# Where those places are on the one monitor (at 0, 0), and the widgets' sizes in points.
EXPECTED = {"RemindersWidget": (100, 120, 364, 170), "SuggestionsWidget": (900, 500, 170, 170)}
ADVICE = "install-gnome-extension"


def prepare(session):
    session.env["GSETTINGS_BACKEND"] = "keyfile"
    session.placements(PLACEMENTS)
    session.write_documents()
    return session.install_url_recorder()


def opened(record):
    return open(record).read().split() if os.path.exists(record) else []


def click_opens_link_without_focus(shell, record, x, y, window, link, user_title):
    before = len(opened(record))
    shell.click(x, y, window)
    wait_for(f"{link} to be opened", lambda: len(opened(record)) > before and opened(record)[-1] == link)
    focused = [w["title"] for w in shell.windows() if w["focused"]]
    check(focused == [user_title], f"after the click the focus is on {focused}")


def case_extension(session):
    record = prepare(session)
    shell = Shell(session)
    shell.write_settings([])
    installed = session.run("desktop", "install-gnome-extension")
    check(EXTENSION in installed.stdout and "log in" in installed.stdout, f"install said {installed.stdout!r}")
    shell.start()
    status = wait_for("the host to draw both widgets", lambda: session.drawn(2), timeout=60)
    check(all(w["placed"] and w["window"].startswith(gnome_shell_session.WIDGET_PATH) for w in status["widgets"]),
          f"the host's status: {status}")

    def placed():
        windows = {w["path"]: w for w in shell.widget_windows()}
        current = session.status()
        found = {w["kind"]: windows.get(w["window"]) for w in current["widgets"]} if current else {}
        if set(found) != set(EXPECTED):
            return None
        if any(found[kind] is None or (found[kind]["x"], found[kind]["y"], found[kind]["width"],
                                      found[kind]["height"]) != expected for kind, expected in EXPECTED.items()):
            return None
        return found
    try:
        wait_for("the widgets where desktop.ini puts them", placed)
    except Failure:
        raise Failure(f"the widgets' windows: {shell.widget_windows()}, the status: {status['widgets']}")
    for window in shell.widget_windows():
        check(window["skipped"] and window["sticky"], f"a widget is listed or not on every workspace: {window}")

    # The screen shows what `render` draws, at 1x.
    pictures = [(session.render(kind, "medium" if kind == "RemindersWidget" else "small", "light", 1,
                                f"{kind}.png"), EXPECTED[kind][:2]) for kind in EXPECTED]
    session.wait_shows("the widgets on the screen", shell.grab, pictures)

    # A click on a widget opens its link; the user's window keeps the focus and stays on top.
    user = "User window"
    shell.start_user_window(user)
    wait_for("the user's window focused", lambda: [w["title"] for w in shell.windows() if w["focused"]] == [user])
    # Beside the widgets, not over them.
    shell.eval("global.get_window_actors().map(a => a.get_meta_window()).find(w => w.get_title() === "
               f"'{user}').move_frame(true, 480, 40)")
    wait_for("the user's window beside the widgets", lambda: any(
        w["title"] == user and (w["x"], w["y"]) == (480, 40) for w in shell.windows()))
    x, y, width, height = EXPECTED["RemindersWidget"]
    click_opens_link_without_focus(shell, record, x + width // 2, y + height // 2,
                                   widget(status, "RemindersWidget")["window"], "olvero://widget/reminders", user)
    shell.eval("global.get_window_actors().map(a => a.get_meta_window()).find(w => w.get_title() === "
               f"'{user}').maximize(imports.gi.Meta.MaximizeFlags.BOTH)")
    wait_for("the user's window maximised", lambda: any(
        w["title"] == user and w["width"] == gnome_shell_session.WIDTH for w in shell.windows()))
    stack = shell.windows()
    user_at = next(i for i, w in enumerate(stack) if w["title"] == user)
    check(all(i < user_at for i, w in enumerate(stack) if (w["path"] or "").startswith(
        gnome_shell_session.WIDGET_PATH)), f"a widget is above the maximised window: {stack}")
    check(shell.focus_app() != "olvero-widgets", "the top bar names the widgets")

    # Out of the window switcher, the application switcher and the overview.
    offered = shell.switcher_titles()
    check(user in offered["windows"] and not any(str(t).startswith(gnome_shell_session.WIDGET_PATH)
                                                 for t in offered["windows"]) and
          not any("olvero" in str(app).lower() for app in offered["apps"]), f"the switchers offer {offered}")
    shown = shell.overview_windows()
    check(user in shown and not any(str(t).startswith(gnome_shell_session.WIDGET_PATH) for t in shown),
          f"the overview shows {shown}")

    # A host killed is started again, and places its widgets again.
    killed = shell.host_pid()
    os.kill(killed, signal.SIGKILL)
    wait_for("the host started again", lambda: shell.host_pid() not in (None, killed), timeout=30)
    wait_for("the widgets placed again", lambda: session.drawn(2) and placed(), timeout=30)

    # The session's autostart entry starts a host too, beside the extension's: it leaves the
    # session to that one rather than show the widgets a second time through XWayland.
    running = shell.host_pid()
    autostart = session.run("desktop", "--now", e2e.START, "--time-zone", "UTC", timeout=60)
    check("leaves it to that one" in autostart.stderr, f"a second host said {autostart.stderr!r}")
    check(shell.host_pid() == running and session.drawn(2), "the extension's host did not stay")

    # Disabling the extension ends the host, cleanly.
    last = shell.host_pid()
    shell.eval(f"imports.ui.main.extensionManager.disableExtension('{EXTENSION}')")
    wait_for("the host to end with the extension", lambda: ended(last))
    # The host's output goes to the shell's: sanitizer reports there are the host's (the shell's
    # own CRITICAL lines are not).
    reported = [line for line in shell.log_text().splitlines() if re.search(r"Sanitizer|runtime error: ", line)]
    check(not reported, "the host reported problems:\n" + "\n".join(reported[:20]))


def ended(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().split(") ")[1].startswith("Z")
    except FileNotFoundError:
        return True


def case_xwayland(session):
    prepare(session)
    shell = Shell(session)
    shell.write_settings([])
    shell.start()
    status = session.start_host("--now", e2e.START, "--time-zone", "UTC")
    check(all(w.get("placed") and (w["x"], w["y"]) == EXPECTED[w["kind"]][:2] for w in status["widgets"]),
          f"the host's status: {status}")

    def desktop_windows():
        found = [w for w in shell.windows() if w["title"] == "Olvero widget"]
        return found if len(found) == 2 and all(
            (w["x"], w["y"], w["width"], w["height"]) in EXPECTED.values() for w in found) else None
    try:
        windows = wait_for("the widgets where desktop.ini puts them", desktop_windows)
    except Failure:
        raise Failure(f"the widgets' windows: {[w for w in shell.windows() if w['title'] == 'Olvero widget']}")
    x11_client, desktop_type = 1, 1  # Meta.WindowClientType.X11, Meta.WindowType.DESKTOP
    check(all(w["client"] == x11_client and w["type"] == desktop_type and w["skipped"] for w in windows),
          f"the widgets are not X11 desktop windows: {windows}")
    offered = shell.switcher_titles()
    check("Olvero widget" not in offered["windows"], f"the switcher offers {offered}")

    # Said once on stderr, and once by doctor, with the way to the full behaviour.
    said = [line for line in session.host_log_text().splitlines() if ADVICE in line]
    check(len(said) == 1 and said[0].startswith("olvero-widgets: ") and "XWayland" in said[0],
          f"the host said {said}")
    doctor = session.run("desktop", "doctor").stdout
    said = [line for line in doctor.splitlines() if ADVICE in line]
    check(len(said) == 1 and said[0].startswith("gnome shell extension: "), f"doctor said {doctor}")
    check("layer shell: GNOME Shell offers no layer shell: the widgets are X11 desktop windows through XWayland"
          in doctor, f"doctor said {doctor}")


def case_xwayland_scale2(session):
    prepare(session)
    session.env.pop("GDK_SCALE", None)
    shell = Shell(session, 2 * gnome_shell_session.WIDTH, 2 * gnome_shell_session.HEIGHT)
    shell.write_settings([])
    shell.start()
    gnome_display_scale.set_scale(shell, 2)
    status = session.start_host("--now", e2e.START, "--time-zone", "UTC")
    check(all(w.get("placed") and w["scale"] == 2 and (w["x"], w["y"]) == EXPECTED[w["kind"]][:2]
              for w in status["widgets"]), f"the host's status: {status}")
    doctor = session.run("desktop", "doctor").stdout
    check("scale: Mutter's display configuration gives the primary monitor scale 2: the widgets are drawn at 2"
          in doctor, f"doctor said {doctor}")
    # Mutter shows X11 windows pixel for pixel: a point of desktop.ini is two pixels on the screen.
    pictures = [(session.render(kind, "medium" if kind == "RemindersWidget" else "small", "light", 2,
                                f"{kind}.png"), (2 * EXPECTED[kind][0], 2 * EXPECTED[kind][1])) for kind in EXPECTED]
    session.wait_shows("the widgets on the screen", lambda file: shell.grab(file, 2), pictures)


# Mutter's second virtual monitor, by the identity its vendor, product and serial make: smaller
# than the first, so that mutter does not make it the primary one.
SECOND_MONITOR = "MetaVendor MetaVirtualMonitor 0x01"
SECOND_SIZE = (1024, 768)
IDENTITY_PLACEMENTS = (f"[reminders]\nkind=RemindersWidget\nfamily=medium\nmonitor={SECOND_MONITOR}\nx=100\ny=120\n\n"
                       "[suggestions]\nkind=SuggestionsWidget\nfamily=small\nx=40\ny=60\n")


def logical_monitors(shell):
    """{connector: (x, y, primary)} of each logical monitor, as mutter lays them out."""
    _, _, logical, _ = gnome_display_scale.current_state(shell)
    return {connector: (x, y, primary) for x, y, _, _, primary, monitors, _ in logical
            for connector, _, _, _ in monitors}


def swap_monitors(shell):
    """Puts mutter's second monitor left of the first, the first still the primary, as GNOME's
    Settings does; returns the layout once mutter has it."""
    serial, monitors, _, _ = gnome_display_scale.current_state(shell)
    modes = {connector: next(m for m in modes if m[6].get("is-current"))
             for (connector, _, _, _), modes, _ in monitors}
    second_width = modes["Meta-1"][1]
    config = shell.GLib.Variant("(uua(iiduba(ssa{sv}))a{sv})", (serial, gnome_display_scale.TEMPORARY, [
        (second_width, 0, 1.0, 0, True, [("Meta-0", modes["Meta-0"][0], {})]),
        (0, 0, 1.0, 0, False, [("Meta-1", modes["Meta-1"][0], {})])], {}))
    shell.bus.call_sync(*gnome_display_scale.DISPLAY_CONFIG, "ApplyMonitorsConfig", config, None, 0, 10000, None)
    return wait_for("mutter to move the monitors", lambda: (lambda layout: layout if layout["Meta-1"][0] == 0
                                                            else None)(logical_monitors(shell)))


def monitors_line(doctor):
    """The monitors `desktop doctor` lists, in any order."""
    line = next((line for line in doctor.splitlines() if line.startswith("monitors: ")), "")
    return sorted(line[len("monitors: "):].split(", "))


def case_monitor_identity(session):
    session.env["GSETTINGS_BACKEND"] = "keyfile"
    session.placements(IDENTITY_PLACEMENTS)
    session.write_documents()
    shell = Shell(session, more_monitors=[SECOND_SIZE])
    shell.write_settings([])
    session.run("desktop", "install-gnome-extension")
    shell.start()
    layout = logical_monitors(shell)
    primary = next(connector for connector, (_, _, is_primary) in layout.items() if is_primary)
    check(primary == "Meta-0" and "Meta-1" in layout, f"mutter's layout: {layout}")
    # Where each widget's window goes on the screen: its place from its monitor's corner.
    expected = {"RemindersWidget": ("Meta-1", 100, 120, 364, 170), "SuggestionsWidget": ("Meta-0", 40, 60, 170, 170)}
    frames = sorted((layout[monitor][0] + x, layout[monitor][1] + y, width, height)
                    for monitor, x, y, width, height in expected.values())

    def placed(windows):
        status = session.status()
        if not status or len(status["widgets"]) != 2 or not all(w["draws"] for w in status["widgets"]):
            return None
        said = {w["kind"]: (w["monitor"], w["x"], w["y"]) for w in status["widgets"]}
        shown = sorted((w["x"], w["y"], w["width"], w["height"]) for w in windows())
        if said != {kind: where[:3] for kind, where in expected.items()} or shown != frames:
            return None
        return status

    def where(windows):
        return f"the status: {session.status()}, the windows: {windows()}, the layout: {layout}"

    # Natively: the shell starts the host as its client.
    try:
        native = wait_for("the widgets on their monitors natively", lambda: placed(shell.widget_windows),
                          timeout=60)
    except Failure:
        raise Failure(where(shell.widget_windows))
    native_doctor = monitors_line(session.run("desktop", "doctor").stdout)
    check(f"Meta-1 1024x768 at scale 1 (identity '{SECOND_MONITOR}')" in native_doctor,
          f"doctor natively lists {native_doctor}")
    last = shell.host_pid()
    shell.eval(f"imports.ui.main.extensionManager.disableExtension('{EXTENSION}')")
    wait_for("the host to end with the extension", lambda: ended(last) and not shell.widget_windows())

    # Through XWayland, whose outputs are XWAYLAND0 and XWAYLAND1 without an EDID.
    def x11_windows():
        x11_client = 1  # Meta.WindowClientType.X11
        return [w for w in shell.windows() if w["title"] == "Olvero widget" and w["client"] == x11_client]
    session.start_host("--now", e2e.START, "--time-zone", "UTC")
    try:
        xwayland = wait_for("the widgets on their monitors through XWayland", lambda: placed(x11_windows))
    except Failure:
        raise Failure(where(x11_windows))
    xwayland_doctor = monitors_line(session.run("desktop", "doctor").stdout)
    check(xwayland_doctor == native_doctor, f"doctor lists {xwayland_doctor} through XWayland, {native_doctor} natively")
    check([w["monitor"] for w in native["widgets"]] == [w["monitor"] for w in xwayland["widgets"]],
          f"the status natively: {native}, through XWayland: {xwayland}")

    # The second monitor moved to the left of the first: XWayland's outputs change places, and the
    # host reads mutter's configuration again to know which is which.
    layout = swap_monitors(shell)
    frames = sorted((layout[monitor][0] + x, layout[monitor][1] + y, width, height)
                    for monitor, x, y, width, height in expected.values())
    try:
        wait_for("the widgets on their monitors after they moved", lambda: placed(x11_windows))
    except Failure:
        raise Failure(where(x11_windows))
    check_host_reported_nothing(shell)


def start_with_extension(session, shell, scale=1, placements=PLACEMENTS, expected=EXPECTED):
    """The shell, with the project's extension enabled as a user would, at `scale`; waits until the
    host it starts has drawn both widgets where `placements` puts them (see wait_placed). Returns
    the URL record, the host's status and {kind: its window}."""
    record = prepare(session)
    session.placements(placements)
    shell.write_settings([])
    session.run("desktop", "install-gnome-extension")
    if scale != 1:
        # The monitor at its scale before the extension starts the host, as at a log-in.
        shell.write_settings([])
    shell.start()
    if scale != 1:
        gnome_display_scale.set_scale(shell, scale)
        shell.eval(f"imports.ui.main.extensionManager.enableExtension('{EXTENSION}')")
    return (record, *wait_placed(session, shell, scale, expected))


def wait_placed(session, shell, scale, expected):
    """Waits until the host has drawn both widgets at `scale` and they are at `expected` ({kind: (x,
    y, width, height)} in points, as EXPECTED), on the screen (a point is `scale` pixels) and in its
    status. Returns the host's status and {kind: its window}."""
    def placed():
        status = session.drawn(2)
        if not status or any(w["scale"] != scale for w in status["widgets"]):
            return None
        # Told the work area below the top bar, the host places its widgets again: a drag begun
        # before that would be broken off by that placement.
        if any(w["workArea"]["y"] == 0 for w in status["widgets"]):
            return None
        windows = {w["path"]: w for w in shell.widget_windows()}
        found = {w["kind"]: windows.get(w["window"]) for w in status["widgets"]}
        if any(found.get(kind) is None or (found[kind]["x"], found[kind]["y"], found[kind]["width"],
                                           found[kind]["height"]) != tuple(scale * n for n in place)
               for kind, place in expected.items()):
            return None
        if any((w["x"], w["y"]) != expected[w["kind"]][:2] for w in status["widgets"]):
            return None
        return status, found
    try:
        return wait_for(f"the widgets drawn at {scale} and placed where desktop.ini puts them", placed, timeout=60)
    except Failure:
        raise Failure(f"at scale {scale} the widgets' windows: {shell.widget_windows()}, "
                      f"the status: {session.status()}")


def check_host_reported_nothing(shell):
    """The host's output goes to the shell's: sanitizer reports there are the host's."""
    reported = [line for line in shell.log_text().splitlines() if re.search(r"Sanitizer|runtime error: ", line)]
    check(not reported, "the host reported problems:\n" + "\n".join(reported[:20]))


def saved_place(session, name):
    """(x, y) of the group `name` in desktop.ini."""
    with open(session.path("config", "olvero-widgets", "desktop.ini")) as text:
        found = re.search(rf"\[{name}\][^[]*?\bx=(\d+)\ny=(\d+)", text.read())
    return (int(found[1]), int(found[2])) if found else None


def case_extension_drag(session):
    shell = Shell(session)
    _, status, _ = start_with_extension(session, shell)
    path = widget(status, "RemindersWidget")["window"]

    def frame():
        return next(((w["x"], w["y"]) for w in shell.widget_windows() if w["path"] == path), None)
    # Pressed 50 points into the widget at 100, 120; moved in steps, each once the window has
    # moved, which is often before mutter has laid it out there: mutter then gives the next
    # position relative to the window's place before.
    shell.pointer("notify_absolute_motion(NOW, 150, 170)")
    wait_for("the pointer over the widget", lambda: shell.window_under_pointer() == path)
    shell.pointer("notify_button(NOW, Clutter.BUTTON_PRIMARY, Clutter.ButtonState.PRESSED)")
    # GTK holds a motion that comes in one read with the press until its next frame: the press is
    # handled first (the host answers `status` on the loop that reads mutter's events).
    for _ in range(2):
        check(session.status() is not None, "the host does not answer")
    for step in range(1, 6):
        x, y = 150 + 41 * step, 170 + 13 * step
        shell.pointer(f"notify_absolute_motion(NOW, {x}, {y})")
        try:
            wait_for(f"the widget dragged to {x - 50}, {y - 50}", lambda: frame() == (x - 50, y - 50), timeout=10)
        except Failure:
            raise Failure(f"dragged to {x}, {y}, the widget's window is at {frame()}")
    shell.pointer("notify_button(NOW, Clutter.BUTTON_PRIMARY, Clutter.ButtonState.RELEASED)")
    # Dropped at 305, 185: on the grid of 8 points.
    wait_for("the drop to be saved", lambda: saved_place(session, "reminders") == (304, 184))
    wait_for("the widget where it settled", lambda: frame() == (304, 184))
    check(saved_place(session, "suggestions") == EXPECTED["SuggestionsWidget"][:2], "the other widget moved")
    check_host_reported_nothing(shell)


def case_extension_scale2(session):
    shell = Shell(session, 2 * gnome_shell_session.WIDTH, 2 * gnome_shell_session.HEIGHT)
    # At scale 2 the monitor is 1280 points wide: a widget at 1200 is kept inside it.
    placements = PLACEMENTS.replace("x=900", "x=1200")
    at2 = dict(EXPECTED, SuggestionsWidget=(gnome_shell_session.WIDTH - 170, 500, 170, 170))
    start_with_extension(session, shell, 2, placements, at2)
    # The work area the extension tells is in points too: the top bar's pixels halved.
    top = shell.eval("imports.ui.main.layoutManager.panelBox.height") / 2
    work = {"x": 0, "y": top, "width": gnome_shell_session.WIDTH, "height": gnome_shell_session.HEIGHT - top}
    wait_for(f"the work area {work} in points", lambda: (lambda status: status and all(
        w["workArea"] == work for w in status["widgets"]))(session.status()))
    pictures = [(session.render(kind, "medium" if kind == "RemindersWidget" else "small", "light", 2,
                                f"{kind}.png"), (2 * at2[kind][0], 2 * at2[kind][1])) for kind in at2]
    session.wait_shows("the widgets on the screen", lambda file: shell.grab(file, 2), pictures)
    # The scale changed while the widgets show, and back: mutter sizes a window it shows for its
    # monitor's scale at the time.
    gnome_display_scale.set_scale(shell, 1)
    wait_placed(session, shell, 1, dict(EXPECTED, SuggestionsWidget=(1200, 500, 170, 170)))
    gnome_display_scale.set_scale(shell, 2)
    wait_placed(session, shell, 2, at2)
    check_host_reported_nothing(shell)


def case_extension_workarea(session):
    shell = Shell(session)
    prepare(session)
    session.placements("[reminders]\nkind=RemindersWidget\nfamily=medium\nx=100\ny=0\n\n"
                       "[suggestions]\nkind=SuggestionsWidget\nfamily=small\n")
    shell.write_settings([])
    session.run("desktop", "install-gnome-extension")
    shell.start()
    # At scale 1 the shell's pixels are points.
    top = shell.eval("imports.ui.main.layoutManager.panelBox.height")
    check(isinstance(top, int) and top > 0, f"the top bar is {top} high")
    work = {"x": 0, "y": top, "width": gnome_shell_session.WIDTH, "height": gnome_shell_session.HEIGHT - top}
    # The one at the top edge kept below the top bar; the default one 24 points from the work
    # area's top-right corner.
    expected = {"RemindersWidget": (100, top, 364, 170),
                "SuggestionsWidget": (gnome_shell_session.WIDTH - 24 - 170, top + 24, 170, 170)}

    def placed():
        status = session.drawn(2)
        if not status or any(w["workArea"] != work for w in status["widgets"]):
            return None
        windows = {w["path"]: w for w in shell.widget_windows()}
        for w in status["widgets"]:
            x, y, width, height = expected[w["kind"]]
            frame = windows.get(w["window"])
            if (w["x"], w["y"]) != (x, y) or not frame or (frame["x"], frame["y"], frame["width"],
                                                             frame["height"]) != (x, y, width, height):
                return None
        return status
    try:
        wait_for("the widgets inside the work area below the top bar", placed, timeout=60)
    except Failure:
        raise Failure(f"the work area {work}; the status: {session.status()}, the windows: {shell.widget_windows()}")
    check_host_reported_nothing(shell)


def with_shell_log(case):
    """The case, and on failure what the shell and the host it started printed about the widgets."""
    def run(session):
        try:
            case(session)
        except Failure as failure:
            log = session.path("gnome-shell.log")
            lines = [line for line in open(log, errors="replace").read().splitlines()
                     if "olvero" in line.lower() ] if os.path.exists(log) else []
            raise Failure(f"{failure}\nthe shell's log about the widgets:\n" + "\n".join(lines[-40:]))
    return run


CASES = {"extension": with_shell_log(case_extension), "extension_drag": with_shell_log(case_extension_drag),
         "extension_scale2": with_shell_log(case_extension_scale2),
         "extension_workarea": with_shell_log(case_extension_workarea), "xwayland": with_shell_log(case_xwayland),
         "xwayland_scale2": with_shell_log(case_xwayland_scale2),
         "monitor_identity": with_shell_log(case_monitor_identity)}


def main():
    status = gnome_shell_session.in_private_namespace(sys.argv)
    if status is not None:
        return status
    return e2e.run_named_case(CASES, __doc__)


if __name__ == "__main__":
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    sys.exit(main())


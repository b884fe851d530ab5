#!/usr/bin/env python3
"""The host on KDE Plasma's compositor: headless KWin 5.27 (tests/support/kwin_session.py).

usage: kwin_e2e.py TOOL CASE      CASE: desktop | scale2

desktop: at scale 1, over a stand-in for Plasma's desktop (a full-output layer surface of the
namespace "desktop"), the widgets show as `render` draws them and stay in view when the user
shows the desktop (KWin then lifts desktop windows above the others: Plasma's desktop would
cover a widget of any other window type); KWin keeps them as desktop windows, out of the
switcher and taskbar; a drag moves the widget with the pointer to the pixel at every step, and
the drop lands where the snapping rule puts it, saved in desktop.ini; a click opens the link and
the user's window keeps the focus; a fast drag (twenty motions with no wait between them) ends
with the widget under the pointer to the pixel and drops it where the snapping rule puts it; a
maximised window covers them, and still does after a resize and a change of colour scheme.

scale2: at scale 2 the widgets show as `render` draws them at 2x.

Exit 77 when a program it needs is missing."""

import os
import select
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import desktop_session as e2e  # noqa: E402
import kwin_session  # noqa: E402

PLACEMENTS = ("[today]\nkind=RemindersWidget\nfamily=small\nx=100\ny=60\n\n"
              "[ideas]\nkind=SuggestionsWidget\nfamily=medium\nx=700\ny=400\n")


def start(session, scale):
    kwin = kwin_session.KWin(session, 1280, 800, scale)
    start_client(session, "desktop")
    session.placements(PLACEMENTS)
    session.write_documents()
    session.start_settings_portal()
    session.start_host("--now", e2e.START, "--time-zone", "UTC")
    return kwin


def case_desktop(session):
    kwin = start(session, 1)
    record = session.install_url_recorder()
    today = session.render("RemindersWidget", "small", "light", 1, "today.png")
    ideas = session.render("SuggestionsWidget", "medium", "light", 1, "ideas.png")
    shows(session, kwin, "the widgets", [(today, (100, 60)), (ideas, (700, 400))])

    windows = widget_windows(kwin)
    # KWin's switcher lists no desktop window (skipSwitcher is left false for them).
    e2e.check(len(windows) == 2 and all(w["desktop"] and not w["normal"] and w["skipTaskbar"] for w in windows),
              f"the widgets are not desktop windows out of the switcher: {windows}")

    # Show Desktop hides every window but the desktop's.
    kwin.show_desktop(True)
    shows(session, kwin, "the widgets while the desktop is shown", [(today, (100, 60)), (ideas, (700, 400))])
    kwin.show_desktop(False)

    # A drag: the widget follows the pointer at every step, to the pixel.
    pointer = kwin.pointer
    pointer.move(150, 110)
    pointer.button(True)
    # GTK holds a motion that comes with the press in one read until its next frame, which
    # KWin may not give an idle surface for seconds: the press is handled first, as a hand's
    # would be (the host answers `status` on the loop that reads the compositor's events).
    settle(session)
    # The widget under the pointer as it was pressed, to the pixel, at every step.
    for step in range(1, 6):
        x, y = 150 + 41 * step, 110 + 13 * step
        pointer.move(x, y)
        shows(session, kwin, f"the widget dragged to {x}, {y}", [(today, (x - 50, y - 50))])
    pointer.button(False)
    # Dropped at 305, 125: on the grid of 8 points.
    dropped = e2e.wait_for("the drop to be saved", lambda: "x=304\ny=128\n" in read(session) and read(session))
    e2e.check("[today]" in dropped, dropped)
    e2e.wait_for("the widget at its drop", lambda: at(session.status(), 304, 128))
    shows(session, kwin, "the widget where it settled", [(today, (304, 128))])

    # A click opens the link, and the user's window keeps the focus (KWin activates the widget
    # on the press; the host gives the activation back).
    start_client(session, "small")
    keeps_focus(kwin, "when it shows")
    pointer.move(360, 180)
    pointer.button(True)
    pointer.button(False)
    opened = e2e.wait_for("the link to be opened", lambda: os.path.exists(record) and open(record).read())
    e2e.check(opened == "olvero://widget/reminders\n", opened)
    keeps_focus(kwin, "after a click on a widget")

    # A fast drag: twenty motions, none waiting for the host. The widget ends under the pointer
    # as it was pressed, to the pixel, and the drop at 147, 489 settles on the grid.
    pointer.button(True)
    settle(session)
    for step in range(1, 21):
        pointer.move(360 - round(157 * step / 20), 180 + round(361 * step / 20))
    shows(session, kwin, "the widget at the end of a fast drag", [(today, (147, 489))])
    pointer.button(False)
    e2e.wait_for("the fast drag's drop to be saved", lambda: "x=144\ny=488\n" in read(session))
    e2e.wait_for("the widget at the fast drag's drop", lambda: at(session.status(), 144, 488))
    keeps_focus(kwin, "after a drag")

    # A maximised window covers the widgets, and still does after a resize and a change of the
    # colour scheme, each of which draws a widget anew.
    start_client(session, "window")
    covered(session, kwin, "the widgets below a maximised window", [(144, 488, 170, 170), (700, 400, 364, 170)])
    session.run("desktop", "resize", "today", "--family", "medium")
    e2e.wait_for("the resized widget", lambda: e2e.widget(session.status(), "RemindersWidget")["family"] == "medium")
    session.set_scheme(1)
    e2e.wait_for("the widgets in the dark scheme", lambda: all(
        w["scheme"] == "dark" and w["draws"] > 0 for w in session.status()["widgets"]))
    covered(session, kwin, "the widgets below a maximised window after a resize and a change of scheme",
            [(144, 488, 364, 170), (700, 400, 364, 170)])
    e2e.check([w["caption"] for w in kwin.windows() if w["active"]] == ["Other window"],
              f"the user's window is not active: {kwin.windows()}")


def keeps_focus(kwin, when):
    """Waits until the user's small window is KWin's active window, and no other is."""
    try:
        e2e.wait_for(f"the user's window to have the focus {when}",
                     lambda: [w["caption"] for w in kwin.windows() if w["active"]] == ["Small window"], timeout=10)
    except e2e.Failure as failure:
        raise e2e.Failure(f"{failure}; KWin's windows: {kwin.windows()}")


def covered(session, kwin, what, areas):
    """Waits until the screen shows the user's window's colour all over each area (x, y, width,
    height)."""
    shot = session.path("covered.png")
    colour = bytes((0xc0, 0x40, 0x10, 0xff))

    def all_covered():
        if not kwin.grab(shot):
            return False
        return all(e2e.pixels(shot, area)[0] == colour * (area[2] * area[3]) for area in areas)
    try:
        e2e.wait_for(what, all_covered, timeout=10)
    except e2e.Failure as failure:
        raise e2e.Failure(f"{failure}; KWin's windows: {kwin.windows()}")


def shows(session, kwin, what, pictures):
    """Waits until KWin's screen shows the pictures, (picture, (x, y)) in device pixels."""
    try:
        session.wait_shows(what, kwin.grab, pictures)
    except e2e.Failure as failure:
        raise e2e.Failure(f"{what}: {failure}; KWin's windows: {kwin.windows()}")


def widget_windows(kwin):
    """The windows KWin has but the stand-in desktop's, which covers the output."""
    return [w for w in kwin.windows() if (w["width"], w["height"]) != (1280, 800)]


def start_client(session, role):
    """Starts a stand-in desktop or a user's window (tests/support/wayland_windows.py)."""
    client = session.start([e2e.SYSTEM_PYTHON, os.path.join(e2e.HERE, "wayland_windows.py"), role],
                           env=dict(session.env, GDK_BACKEND="wayland"), stdout=subprocess.PIPE, text=True)
    ready, _, _ = select.select([client.stdout], [], [], 30)
    e2e.check(ready and client.stdout.readline().strip() == "ready", f"the {role} did not show")
    return client


def settle(session):
    """Returns once the host has handled what the compositor sent it before: two answers of
    `status`, which the host gives on the loop that reads the compositor's events."""
    for _ in range(2):
        e2e.check(session.status() is not None, "the host does not answer")


def at(status, x, y):
    today = e2e.widget(status, "RemindersWidget")
    return (today["x"], today["y"]) == (x, y)


def read(session):
    try:
        with open(session.path("config", "olvero-widgets", "desktop.ini")) as text:
            return text.read()
    except FileNotFoundError:
        return ""


def case_scale2(session):
    kwin = start(session, 2)
    status = session.status()
    e2e.check(all(w["scale"] == 2 for w in status["widgets"]), f"not at scale 2: {status}")
    shows(session, kwin, "the widgets at scale 2", [
        (session.render("RemindersWidget", "small", "light", 2, "today.png"), (200, 120)),
        (session.render("SuggestionsWidget", "medium", "light", 2, "ideas.png"), (1400, 800))])


def main():
    return e2e.run_named_case({"desktop": case_desktop, "scale2": case_scale2}, __doc__)


if __name__ == "__main__":
    sys.exit(main())

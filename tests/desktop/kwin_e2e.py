#!/usr/bin/env python3
"""The host on KDE Plasma's compositor: headless KWin 5.27 (tests/support/kwin_session.py).

usage: kwin_e2e.py TOOL CASE      CASE: desktop | scale2

desktop: at scale 1, the widgets show as `render` draws them and stay when the user shows the
desktop; KWin keeps them as desktop windows, out of the switcher and taskbar; a click opens the
link; a drag moves the widget
with the pointer to the pixel at every step, and the drop lands where the snapping rule puts
it, saved in desktop.ini.

scale2: at scale 2 the widgets show as `render` draws them at 2x.

Exit 77 when a program it needs is missing."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import desktop_session as e2e  # noqa: E402
import kwin_session  # noqa: E402

PLACEMENTS = ("[today]\nkind=RemindersWidget\nfamily=small\nx=100\ny=60\n\n"
              "[ideas]\nkind=SuggestionsWidget\nfamily=medium\nx=700\ny=400\n")


def start(session, scale):
    kwin = kwin_session.KWin(session, 1280, 800, scale)
    session.placements(PLACEMENTS)
    session.write_documents()
    session.start_host("--now", e2e.START, "--time-zone", "UTC")
    return kwin


def case_desktop(session):
    kwin = start(session, 1)
    record = session.install_url_recorder()
    today = session.render("RemindersWidget", "small", "light", 1, "today.png")
    ideas = session.render("SuggestionsWidget", "medium", "light", 1, "ideas.png")
    session.wait_shows("the widgets", kwin.grab, [(today, (100, 60)), (ideas, (700, 400))])

    windows = kwin.windows()
    # KWin's switcher lists no desktop window (skipSwitcher is left false for them).
    e2e.check(len(windows) == 2 and all(w["desktop"] and not w["normal"] and w["skipTaskbar"] for w in windows),
              f"the widgets are not desktop windows out of the switcher: {windows}")

    # Show Desktop hides every window but the desktop's.
    kwin.show_desktop(True)
    session.wait_shows("the widgets while the desktop is shown", kwin.grab, [(today, (100, 60)), (ideas, (700, 400))])
    kwin.show_desktop(False)

    # A drag: the widget follows the pointer at every step, to the pixel.
    pointer = kwin.pointer
    pointer.move(150, 110)
    pointer.button(True)
    # GTK holds a motion that comes with the press in one read until its next frame, which
    # KWin may not give an idle surface for seconds: the press is handled first, as a hand's
    # would be (the host answers `status` on the loop that reads the compositor's events).
    settle(session)
    for step in range(1, 6):
        pointer.move(150 + 41 * step, 110 + 13 * step)
        session.wait_shows(f"the widget dragged {step} steps", kwin.grab, [(today, (100 + 41 * step, 60 + 13 * step))])
    pointer.button(False)
    # Dropped at 305, 125: on the grid of 8 points.
    dropped = e2e.wait_for("the drop to be saved", lambda: "x=304\ny=128\n" in read(session) and read(session))
    e2e.check("[today]" in dropped, dropped)
    e2e.wait_for("the widget at its drop", lambda: at(session.status(), 304, 128))
    session.wait_shows("the widget where it settled", kwin.grab, [(today, (304, 128))])

    # A click opens the link.
    pointer.move(350, 180)
    pointer.button(True)
    pointer.button(False)
    opened = e2e.wait_for("the link to be opened", lambda: os.path.exists(record) and open(record).read())
    e2e.check(opened == "olvero://widget/reminders\n", opened)
    # KWin makes a desktop window it is clicked on its active window and gives it the keyboard
    # (wl_keyboard.enter), as it does Plasma's own desktop, although the layer surface asks for no
    # keyboard: the user's window loses its activation. Not checked here until that is solved.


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
    session.wait_shows("the widgets at scale 2", kwin.grab, [
        (session.render("RemindersWidget", "small", "light", 2, "today.png"), (200, 120)),
        (session.render("SuggestionsWidget", "medium", "light", 2, "ideas.png"), (1400, 800))])


def main():
    return e2e.run_named_case({"desktop": case_desktop, "scale2": case_scale2}, __doc__)


if __name__ == "__main__":
    sys.exit(main())

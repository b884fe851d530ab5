#!/usr/bin/env python3
"""A widget dragged by the pointer on headless sway (wlroots' virtual pointer,
tests/support/wayland_pointer.py): the widget stays under the pointer as it was pressed, to the
pixel, at every step, and the drop lands where the snapping rule puts it, saved in desktop.ini;
so does a fast drag (twenty motions with no wait between them). The same drags under KWin are in
kwin_e2e.py.

usage: drag_e2e.py TOOL sway

Exit 77 when a program it needs is missing."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import desktop_session as e2e  # noqa: E402
import wayland_pointer  # noqa: E402


def read(session):
    try:
        with open(session.path("config", "olvero-widgets", "desktop.ini")) as text:
            return text.read()
    except FileNotFoundError:
        return ""


# The pointer's image, drawn into the output around the press point (mostly down and right), left out
# of the comparison: (x, y, width, height) in the widget.
CURSOR = (40, 40, 40, 40)


def shows_under_pointer(session, what, picture, place):
    """Waits until the screen shows the `render` picture at `place`, pixel for pixel but where
    the pointer's image is."""
    image, width, height = e2e.pixels(picture)
    shot = session.path("drag.png")
    last = [None]

    def matches():
        if not session.grab_wayland()(shot):
            return False
        screen, _, _ = e2e.pixels(shot, (place[0], place[1], width, height))
        for i in range(0, len(image), 4):
            x, y = (i // 4) % width, (i // 4) // width
            if image[i + 3] != 255 or (CURSOR[0] <= x < CURSOR[0] + CURSOR[2] and CURSOR[1] <= y < CURSOR[1] + CURSOR[3]):
                continue
            if image[i:i + 3] != screen[i:i + 3]:
                last[0] = (x, y)
                return False
        return True
    try:
        e2e.wait_for(what, matches, timeout=10, interval=0.1)
    except e2e.Failure as failure:
        raise e2e.Failure(f"{failure}: the screen differs from {picture} at {last[0]}")


def case_sway(session):
    e2e.need("grim", "convert")
    session.start_sway("output * resolution 1280x800 bg #336699 solid_color\n")
    # The seat has a pointer from the first virtual one on: made before the host starts.
    pointer = wayland_pointer.WlrootsPointer(session.env["WAYLAND_DISPLAY"], 1280, 800)
    pointer.move(1279, 799)
    session.placements("[today]\nkind=RemindersWidget\nfamily=small\nx=100\ny=60\n\n"
                       "[ideas]\nkind=SuggestionsWidget\nfamily=medium\nx=700\ny=400\n")
    session.write_documents()
    session.start_host("--now", e2e.START, "--time-zone", "UTC")
    today = session.render("RemindersWidget", "small", "light", 1, "today.png")
    session.wait_shows("the widget", session.grab_wayland(), [(today, (100, 60))])

    pointer.move(150, 110)
    pointer.button(True)
    # The press handled before the first motion (the host answers `status` on the loop that
    # reads the compositor's events), as a hand's would be.
    for _ in range(2):
        e2e.check(session.status() is not None, "the host does not answer")
    for step in range(1, 6):
        x, y = 150 + 41 * step, 110 + 13 * step
        pointer.move(x, y)
        shows_under_pointer(session, f"the widget dragged to {x}, {y}", today, (x - 50, y - 50))
    pointer.button(False)
    # Dropped at 305, 125: on the grid of 8 points.
    e2e.wait_for("the drop to be saved", lambda: "[today]\nkind=RemindersWidget\nfamily=small\nx=304\ny=128\n"
                 in read(session))
    shows_under_pointer(session, "the widget where it settled", today, (304, 128))

    # A fast drag: twenty motions, none waiting for the host; the drop at 147, 489 settles on
    # the grid.
    pointer.move(360, 180)
    pointer.button(True)
    for _ in range(2):
        e2e.check(session.status() is not None, "the host does not answer")
    for step in range(1, 21):
        pointer.move(360 - round(157 * step / 20), 180 + round(361 * step / 20))
    shows_under_pointer(session, "the widget at the end of a fast drag", today, (147, 489))
    pointer.button(False)
    e2e.wait_for("the fast drag's drop to be saved", lambda: "x=144\ny=488\n" in read(session))
    shows_under_pointer(session, "the widget where the fast drag left it", today, (144, 488))
    pointer.close()


def main():
    return e2e.run_named_case({"sway": case_sway}, __doc__)


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""The widgets beside panels: on the Xfce desktop (xfwm4, xfdesktop and xfce4-panel under Xvfb)
and beside a dock of the test's own under Openbox.

usage: panels_e2e.py TOOL CASE      CASE: xfce | strut

xfce: the widgets keep to the work area the panel leaves (a position saved under the panel shows just
below it, the file unchanged), follow the panel as it appears and changes size, stay visible
(at least 99 % of each widget's rendered pixels on the screen) after a click on the empty
desktop, Show Desktop, a workspace switch and under an xterm, stay out of the task list, open
their link on a click, and a drag moves them and is saved.
strut: under Openbox, a dock of the test's own reserves the right edge of the screen, over the
widgets' default column, then less of it, then goes: the widgets follow. The session code is
tests/support/desktop_session.py and tests/support/desktop_panels.py. Exit 77 when a program it
needs is missing."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import desktop_session as e2e  # noqa: E402
import desktop_panels as panels  # noqa: E402

PLACEMENTS = ("[reminders]\nkind=RemindersWidget\nfamily=medium\nx=40\ny=8\n\n"
              "[suggestions]\nkind=SuggestionsWidget\nfamily=medium\n")


def places(status):
    return {w["name"]: (w["x"], w["y"]) for w in status["widgets"]}


def shown_at(session, expected):
    """Waits until the status and the windows put the widgets at `expected`, {name: (x, y)}."""
    def matches():
        status = session.status()
        if not status or places(status) != expected:
            return None
        geometries = e2e.window_geometries(session)
        return status if geometries and sorted(g[:2] for g in geometries) == sorted(expected.values()) else None
    return e2e.wait_for(f"the widgets at {expected}", matches)


def case_xfce(session):
    panels.start_xfce_without_panel(session)
    session.write_documents()
    session.placements(PLACEMENTS)
    record = session.install_url_recorder()
    ini = session.path("config", "olvero-widgets", "desktop.ini")
    status = session.start_host("--now", e2e.START, "--time-zone", "UTC")
    e2e.check(places(status) == {"reminders": (40, 8), "suggestions": (892, 24)}, f"without a panel: {status}")

    # The panel appears: the widgets move below its 27 pixels, the one saved under it just below.
    top = panels.start_panel(session)
    e2e.check(top == 27, f"the panel leaves a work area from y {top}")
    status = shown_at(session, {"reminders": (40, 27), "suggestions": (892, 27 + 24)})
    area = e2e.widget(status, "RemindersWidget")["workArea"]
    e2e.check(area == {"x": 0, "y": 27, "width": 1280, "height": 773}, f"the status' work area: {area}")
    with open(ini) as placements:
        e2e.check(placements.read() == PLACEMENTS, "the placements were rewritten")

    rendered = {"reminders": panels.Picture(session.render("RemindersWidget", "medium", "light", 1, "reminders.png")),
                "suggestions": panels.Picture(session.render("SuggestionsWidget", "medium", "light", 1,
                                                             "suggestions.png"))}

    def visible(what, expected, covered=()):
        """Waits until every widget not in `covered` shows at least 99 % of its pixels."""
        last = {}

        def all_shown():
            shot = panels.screen(session)
            last.update({name: panels.visible_share(rendered[name], shot, place) for name, place in expected.items()
                         if name not in covered})
            return all(share >= 0.99 for share in last.values())
        try:
            e2e.wait_for(f"the widgets to show {what}", all_shown, timeout=10, interval=0.2)
        except e2e.Failure:
            kept = os.environ.get("OLVERO_E2E_KEEP")
            if kept:
                subprocess.run(["cp", session.screenshot(f"{what.replace(' ', '-')}.png"), kept])
            raise e2e.Failure(f"{what}: the share of each widget's pixels on the screen is {last}")

    expected = {"reminders": (40, 27), "suggestions": (892, 51)}
    visible("after the start", expected)
    session.x("xdotool", "mousemove", "--sync", "640", "600", "click", "1")
    visible("after a click on the desktop", expected)
    session.x("wmctrl", "-k", "on")
    session.wait_root_property("_NET_SHOWING_DESKTOP", "1")
    visible("in Show Desktop", expected)
    session.x("wmctrl", "-k", "off")
    session.wait_root_property("_NET_SHOWING_DESKTOP", "0")
    session.x("xdotool", "set_desktop", "1")
    session.wait_root_property("_NET_CURRENT_DESKTOP", "1")
    visible("on the second workspace", expected)
    session.x("xdotool", "set_desktop", "0")
    session.wait_root_property("_NET_CURRENT_DESKTOP", "0")

    # Out of the task list and the pager, which honour these states.
    for id in e2e.window_ids(session):
        state = session.x("xprop", "-id", id, "_NET_WM_STATE")
        e2e.check("_NET_WM_STATE_SKIP_TASKBAR" in state and "_NET_WM_STATE_SKIP_PAGER" in state,
                  f"widget window {id}: {state}")

    # An xterm over the reminders stays over them, through a click on the desktop; the
    # suggestions, beside it, stay in sight.
    # Black, as the light widgets are not: what shows is plainly the one or the other.
    terminal = session.start(["xterm", "-bg", "black", "-fg", "white", "-geometry", "60x20+20+60"],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    xterm = e2e.wait_for("the xterm", lambda: subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--pid", str(terminal.pid)], env=session.env, capture_output=True,
        text=True).stdout.split())
    # Elsewhere than the first click: --sync waits for the pointer to move.
    session.x("xdotool", "mousemove", "--sync", "700", "650", "click", "1")
    e2e.wait_for("the xterm above the reminders", lambda: e2e.window_under(session, 40 + 100, 27 + 85) in xterm)
    # The measure sees what covers a widget.
    e2e.wait_for("the xterm to hide most of the reminders", lambda: panels.visible_share(
        rendered["reminders"], panels.screen(session), expected["reminders"]) < 0.5)
    visible("beside an xterm", expected, covered=("reminders",))
    terminal.terminate()
    terminal.wait(10)
    visible("after the xterm", expected)

    # A click on the suggestions opens their link.
    session.x("xdotool", "mousemove", "--sync", str(892 + 182), str(51 + 85), "click", "1")
    opened = e2e.wait_for("the link to be opened", lambda: os.path.exists(record) and open(record).read())
    e2e.check(opened == "olvero://widget/suggestions\n", f"the handler was given {opened!r}")

    # The reminders dragged up onto the panel settle just below it, on the grid across.
    session.x("xdotool", "mousemove", "--sync", str(40 + 182), str(27 + 85), "mousedown", "1")
    for step in range(1, 6):
        session.x("xdotool", "mousemove", "--sync", str(40 + 182 + 30 * step), str(27 + 85 - 20 * step))
    session.x("xdotool", "mouseup", "1")
    expected["reminders"] = (192, 27)
    shown_at(session, expected)
    with open(ini) as placements:
        text = placements.read()
    e2e.check("[reminders]\nkind=RemindersWidget\nfamily=medium\nx=192\ny=27\n" in text, text)

    # The panel grows: the widgets follow it down.
    panels.set_panel_size(session, 48)
    e2e.wait_for("the grown panel's strut", lambda: panels.work_area_top(session) == 49)
    expected = {"reminders": (192, 49), "suggestions": (892, 49 + 24)}
    shown_at(session, expected)
    visible("below the grown panel", expected)


def case_strut(session):
    session.start_x11()
    session.write_documents()
    session.start_host("--now", e2e.START, "--time-zone", "UTC")
    shown_at(session, {"reminders": (892, 24), "suggestions": (892, 210)})
    # 420 points of the 1280 reserved: the default column (892 to 1256) would lie under the dock.
    dock, id = panels.start_strut_dock(session, 420)
    status = shown_at(session, {"reminders": (860 - 24 - 364, 24), "suggestions": (860 - 24 - 364, 210)})
    area = e2e.widget(status, "SuggestionsWidget")["workArea"]
    e2e.check(area == {"x": 0, "y": 0, "width": 860, "height": 800}, f"the status' work area: {area}")
    doctor = session.run("desktop", "doctor").stdout
    e2e.check("\nwork area: screen 860x800 at (0, 0): " in doctor, f"the doctor says:\n{doctor}")
    panels.set_right_strut(session, id, 48)
    shown_at(session, {"reminders": (1232 - 24 - 364, 24), "suggestions": (1232 - 24 - 364, 210)})
    dock.terminate()
    dock.wait(10)
    shown_at(session, {"reminders": (892, 24), "suggestions": (892, 210)})


def main():
    return e2e.run_named_case({"xfce": case_xfce, "strut": case_strut}, __doc__)


if __name__ == "__main__":
    sys.exit(main())

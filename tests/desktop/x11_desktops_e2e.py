#!/usr/bin/python3
"""End-to-end tests of the host on real X11 desktops: a window manager, the file manager's
desktop window (icons and wallpaper) and a panel, as Debian ships them, under Xvfb.

    x11_desktops_e2e.py TOOL DESKTOP      DESKTOP: lxde | icewm | mate | cinnamon

On each the widgets must stay on the screen (at least 99 % of their rendered pixels) after the
start, a click on the desktop, a restart of the desktop window's program, "show desktop" and a
workspace switch; stay below an ordinary window; stay out of the taskbar, pager and switcher;
and take their own clicks and drags. The desktop programs' helpers are in
tests/support/x11_desktops.py. Exit 77 (skipped) only when a program the case needs is not
installed.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from desktop_session import START, check, run_named_case, viewable, wait_for, window_ids, window_under  # noqa: E402
from x11_desktops import (DESKTOPS, above, active_window, check_state, click, start_desktop,  # noqa: E402
                          start_desktop_window, stacking, wait_visible, window_property)

# Clear of a panel at the top (MATE's) or the bottom, on the grid the drop snaps to.
PLACEMENTS = ("[reminders]\nkind=RemindersWidget\nfamily=medium\nx=864\ny=48\n\n"
              "[suggestions]\nkind=SuggestionsWidget\nfamily=medium\nx=864\ny=240\n")
REMINDERS_AT = (864, 48)
SUGGESTIONS_AT = (864, 240)
EMPTY = (420, 560)  # the desktop, away from its icons and from the widgets


def run_desktop(key):
    def case(session):
        # nemo-desktop is started after the host: it used to find the widgets' desktop-type
        # windows and leave the desktop to them, without icons.
        nemo_after = key == "cinnamon"
        desktop_process, desktop = start_desktop(session, key, with_desktop_window=not nemo_after)
        session.write_documents()
        record = session.install_url_recorder()
        session.placements(PLACEMENTS)
        if desktop:
            # Started while the desktop has the focus: marco used to map the widgets under it.
            click(session, *EMPTY)
            wait_for("the desktop window to take the focus", lambda: active_window(session) == desktop)
        session.start_host("--now", START, "--time-zone", "UTC")
        widgets = [int(id) for id in window_ids(session)]
        check(len(widgets) == 2, f"expected two widget windows, found {widgets}")
        wait_for("the widgets in the window manager's list", lambda: all(w in stacking(session) for w in widgets))
        pictures = [(session.render("RemindersWidget", "medium", "light", 1, "reminders.png"), REMINDERS_AT),
                    (session.render("SuggestionsWidget", "medium", "light", 1, "suggestions.png"), SUGGESTIONS_AT)]
        if nemo_after:
            desktop_process, desktop = start_desktop_window(session, key)
            check(desktop_process.poll() is None, "nemo-desktop ended")

        def stays(what):
            wait_for(f"the widgets above the desktop window {what}", lambda: above(session, widgets, [desktop]))
            wait_visible(session, f"the widgets {what}", pictures)
            for window in widgets:
                check_state(session, window)

        stays("at the start")

        # The doctor names the window manager, the desktop window and how the widgets are kept
        # above it.
        doctor = session.run("desktop", "doctor").stdout
        said = {line.split(":", 1)[0]: line.split(":", 1)[1] for line in doctor.splitlines() if ":" in line}
        method = "raise with the current user time" if key == "mate" else "_NET_RESTACK_WINDOW"
        check(said.get("window manager", "").strip().startswith(DESKTOPS[key].window_manager_name)
              and method in said["window manager"], f"the doctor says: {doctor}")
        check(said.get("desktop window", "").strip().startswith(DESKTOPS[key].desktop_class + ":"),
              f"the doctor says: {doctor}")

        # An ordinary window stays above the widgets, also once the desktop is clicked beside it
        # and the widgets are put back above the desktop window.
        terminal = session.start(["xterm", "-geometry", "40x8+900+80", "-e", "sleep", "600"])
        xterm = wait_for("the terminal's window", lambda: next(
            (w for w in stacking(session) if '"XTerm"' in window_property(session, w, "WM_CLASS")), None))
        wait_for("the terminal to take the focus", lambda: active_window(session) == xterm)
        check(above(session, [xterm], widgets), "the terminal is under the widgets")
        check(int(window_under(session, 940, 110)) not in widgets, "the widget shows through the terminal")
        click(session, *EMPTY)
        wait_for("the desktop window to take the focus", lambda: active_window(session) == desktop)
        wait_for("the widgets above the desktop window after a click on it",
                 lambda: above(session, widgets, [desktop]))
        check(above(session, [xterm], widgets), "a click on the desktop put the widgets over the terminal")
        terminal.terminate()
        wait_for("the terminal to close", lambda: xterm not in stacking(session))
        stays("after a click on the desktop")

        # The desktop window's program starts again: its new window comes above the widgets'
        # (nemo-desktop: it must start at all).
        desktop_process.terminate()
        desktop_process.wait(10)
        wait_for("the old desktop window to go", lambda: desktop not in stacking(session))
        desktop_process, desktop = start_desktop_window(session, key)
        stays("after the desktop's program started again")
        check(desktop_process.poll() is None, f"{DESKTOPS[key].desktop[0]} ended")

        # Show desktop hides every ordinary window, and leaves the widgets.
        session.x("wmctrl", "-k", "on")
        session.wait_root_property("_NET_SHOWING_DESKTOP", "1")
        check(all(viewable(session, str(w)) for w in widgets), "show desktop hid a widget")
        stays("in show-desktop mode")
        session.x("wmctrl", "-k", "off")
        session.wait_root_property("_NET_SHOWING_DESKTOP", "0")

        # The widgets take their own clicks, above a desktop window that covers the screen.
        click(session, REMINDERS_AT[0] + 182, REMINDERS_AT[1] + 85)
        opened = wait_for("the link to be opened", lambda: os.path.exists(record) and open(record).read())
        check(opened == "olvero://widget/reminders\n", f"the handler was given {opened!r}")

        # A drag moves the widget, and its new place is saved.
        session.x("xdotool", "mousemove", "--sync", str(SUGGESTIONS_AT[0] + 182), str(SUGGESTIONS_AT[1] + 85),
                  "mousedown", "1")
        for step in range(1, 9):
            session.x("xdotool", "mousemove", "--sync", str(SUGGESTIONS_AT[0] + 182 - 40 * step),
                      str(SUGGESTIONS_AT[1] + 85 + 30 * step))
        session.x("xdotool", "mouseup", "1")
        placements = session.path("config", "olvero-widgets", "desktop.ini")
        wait_for("the drop to be saved", lambda: "x=544\ny=480\n" in open(placements).read())
        wait_for("the widget at its new place", lambda: any(
            (w["x"], w["y"]) == (544, 480) for w in session.status()["widgets"]))
        pictures[1] = (pictures[1][0], (544, 480))

        # On every workspace. muffin without Cinnamon's shell stops painting the screen at a
        # workspace switch: there the widgets' place in the X server's order is checked.
        session.x("wmctrl", "-s", "1")
        session.wait_root_property("_NET_CURRENT_DESKTOP", "1")
        check(all(viewable(session, str(w)) for w in widgets), "a widget is not on the second workspace")
        if key == "cinnamon":
            wait_for("the widgets above the desktop window on the second workspace",
                     lambda: above(session, widgets, [desktop]))
        else:
            stays("on the second workspace")
    return case


CASES = {key: run_desktop(key) for key in DESKTOPS}


def main():
    return run_named_case(CASES, __doc__)


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""The host under X11 window managers other than Openbox: Fluxbox, and i3, which tiles.

    x11_window_managers_e2e.py TOOL CASE      CASE: fluxbox | fluxbox_late | i3

Each case starts its own Xvfb with the real window manager, its own session bus and folders,
runs the host and works the desktop as a user would: a click on empty desktop, a terminal over
the widgets, the window manager's Show Desktop or a full-screen terminal, another workspace, a
click on a widget and a drag. After each it looks at the screen: the share of each widget's
rendered pixels it shows. The session code is tests/support/desktop_session.py and
tests/support/x11_window_managers.py. Exit 77 (skipped) only when a program the case needs is not
installed.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from desktop_session import START, check, need, run_named_case, wait_for  # noqa: E402
from x11_window_managers import (Widgets, active_window, click, drag, geometry, i3, i3_windows,  # noqa: E402
                                 input_focus, run_fluxbox, start_fluxbox, start_i3, start_x_display, start_xterm,
                                 widget_windows, wm_state)


def start_host(session):
    session.write_documents()
    record = session.install_url_recorder()
    status = session.start_host("--now", START, "--time-zone", "UTC")
    return status, record, Widgets(session, status)


def check_out_of_lists(session, ids):
    """Out of the taskbar and pager: each widget says so, or the window manager does not list it."""
    listed = session.root_property("_NET_CLIENT_LIST")
    for id in ids:
        if f"{id:#x}" not in listed:
            continue
        props = session.x("xprop", "-id", str(id), "_NET_WM_STATE")
        for hint in ("_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"):
            check(hint in props, f"widget {id:#x} is listed without {hint}: {props}")


def check_doctor(session, expected):
    """`desktop doctor` names the window manager and what the host does about it."""
    said = [line for line in session.run("desktop", "doctor").stdout.splitlines() if line.startswith("window manager:")]
    check(len(said) == 1 and said[0].startswith(expected), f"doctor says {said}, not {expected!r}")


def click_link(session, record, at, expected):
    """Clicks at `at` and waits until the widget's link is opened."""
    before = open(record).read() if os.path.exists(record) else ""
    click(session, at)
    wait_for(f"{expected} to be opened", lambda: os.path.exists(record) and open(record).read() == before + expected
             + "\n")


def check_drag_saved(session, widgets, name, start, offset):
    """Drags the widget `name` by `offset` and checks that its place is saved and the window put
    exactly there."""
    before = {w["name"]: (w["x"], w["y"]) for w in session.status()["widgets"]}
    drag(session, start, offset)

    def moved():
        status = session.status()
        now = {w["name"]: (w["x"], w["y"]) for w in status["widgets"]}
        return status if now[name] != before[name] else None
    status = wait_for(f"{name} to be dropped", moved)
    x, y = next((w["x"], w["y"]) for w in status["widgets"] if w["name"] == name)
    check(abs(x - before[name][0] - offset[0]) <= 8 and abs(y - before[name][1] - offset[1]) <= 8,
          f"{name} dropped at {x}, {y} from {before[name]} by {offset}")
    with open(session.path("config", "olvero-widgets", "desktop.ini")) as placements:
        text = placements.read()
    check(f"[{name}]\n" in text and f"x={x:g}\ny={y:g}\n" in text, f"the file after the drop:\n{text}")
    ids = widget_windows(session, status)
    wait_for(f"{name}'s window at {x}, {y}", lambda: geometry(session, ids[name]) == (x, y))
    # A widget without a place of its own may take the corner it left.
    widgets.places.update({w["name"]: (int(w["x"]), int(w["y"])) for w in status["widgets"]})
    widgets.wait_shown(f"after {name} was dragged")


def case_fluxbox(session):
    start_fluxbox(session)
    status, record, widgets = start_host(session)
    ids = widget_windows(session, status)
    widgets.wait_shown("at the start")
    check_out_of_lists(session, ids.values())

    # A click on empty desktop leaves them.
    click(session, (300, 500))
    # A terminal over the reminders' lower half stays over them, also when the reminders are
    # clicked where they show.
    terminal = start_xterm(session, "-geometry", "80x6+700+90")
    widgets.wait("the terminal over the reminders", lambda shares: shares["reminders"] < 0.9)
    covered = widgets.shares()["reminders"]
    click_link(session, record, (1200, 40), "olvero://widget/reminders")
    check(abs(widgets.shares()["reminders"] - covered) < 0.01, "the reminders rose over the terminal on a click")
    check(active_window(session) not in ids.values(), "a widget took the focus")

    # Fluxbox's own Show Desktop minimises the terminal and leaves the widgets.
    session.x("fluxbox-remote", "ShowDesktop")
    wait_for("Show Desktop to minimise the terminal", lambda: wm_state(session, terminal) == "Iconic")
    states = {name: wm_state(session, id) for name, id in ids.items()}
    check(all(state == "Normal" for state in states.values()), f"after Show Desktop the widgets are {states}")
    widgets.wait_shown("after Show Desktop")

    # On another workspace.
    session.x("xdotool", "set_desktop", "2")
    session.wait_root_property("_NET_CURRENT_DESKTOP", "2")
    widgets.wait_shown("on the third workspace")

    check_drag_saved(session, widgets, "suggestions", (892 + 182, 210 + 150), (-400, 200))
    check_doctor(session, "window manager: Fluxbox: the widgets are desktop-type windows in its desktop layer")


def case_fluxbox_late(session):
    """A host started before Fluxbox (a line in its startup file) finds no window manager at
    first; Fluxbox then adopts its windows."""
    need("fluxbox", "fluxbox-remote")
    start_x_display(session)
    _, _, widgets = start_host(session)
    run_fluxbox(session)
    terminal = start_xterm(session, "-geometry", "80x6+700+90")
    session.x("fluxbox-remote", "ShowDesktop")
    wait_for("Show Desktop to minimise the terminal", lambda: wm_state(session, terminal) == "Iconic")
    status = session.status()
    states = {name: wm_state(session, id) for name, id in widget_windows(session, status).items()}
    check(all(state == "Normal" for state in states.values()), f"after Show Desktop the widgets are {states}")
    widgets.wait_shown("after Show Desktop")


def case_i3(session):
    start_i3(session)
    status, record, widgets = start_host(session)
    # Not managed: not tiled, not floated, no border, and exactly where the status places them.
    ids = widget_windows(session, status)
    managed = i3_windows(session)
    check(not set(ids.values()) & set(managed), f"i3 manages the widgets: {[managed[i] for i in managed]}")
    check_out_of_lists(session, ids.values())
    widgets.wait_shown("at the start")
    click(session, (300, 500))

    # A tiled terminal, alone on the workspace, takes all of it: the widgets are under it.
    terminal = start_xterm(session)
    wait_for("i3 to tile the terminal", lambda: terminal in i3_windows(session))
    widgets.wait("the tiled terminal over the widgets", lambda shares: all(s < 0.01 for s in shares.values()))
    # Mod+Space toggles the focus between tiled and floating windows: there is none floating.
    session.x("xdotool", "key", "super+space", "super+m")
    toggled = wait_for("Mod+Space", lambda: [node for node in i3_windows(session).values()
                                             if "toggled" in node.get("marks", [])])
    check(toggled[0]["window"] == terminal, f"Mod+Space focused {toggled[0]['window']}, not the terminal")
    i3(session, "fullscreen enable")
    wait_for("the terminal full-screen", lambda: i3_windows(session)[terminal]["fullscreen_mode"] == 1)
    widgets.wait("the full-screen terminal over the widgets", lambda shares: all(s < 0.01 for s in shares.values()))

    # On an empty workspace they show; a click on one opens its link and takes no focus.
    i3(session, "workspace 2")
    widgets.wait_shown("on an empty workspace")
    click(session, (300, 500))
    click_link(session, record, (892 + 182, 24 + 85), "olvero://widget/reminders")
    check(active_window(session) not in ids.values() and input_focus(session) not in ids.values(),
          f"a widget took the focus: _NET_ACTIVE_WINDOW {active_window(session):#x}, focus {input_focus(session):#x}")
    check(not set(ids.values()) & set(i3_windows(session)), "i3 manages a widget after a click")
    widgets.wait_shown("after a click")

    check_drag_saved(session, widgets, "reminders", (892 + 182, 24 + 150), (-500, 300))
    # Back on the first workspace the full-screen terminal still covers them all.
    i3(session, "workspace 1")
    widgets.wait("back under the full-screen terminal", lambda shares: all(s < 0.01 for s in shares.values()))
    check_doctor(session, "window manager: i3: the widgets are windows it does not manage (override-redirect)")


def main():
    return run_named_case({"fluxbox": case_fluxbox, "fluxbox_late": case_fluxbox_late, "i3": case_i3},
                          "usage: x11_window_managers_e2e.py TOOL fluxbox|fluxbox_late|i3")


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""What a screen reader learns of the widget windows, read through AT-SPI under Xvfb and Openbox.

usage: read_aloud_e2e.py TOOL

Starts the accessibility bus inside the test's own session bus, runs the desktop host with the
toolkit's accessibility bridge on, and reads each widget window's role, name, description and
default action as assistive technologies see them, and the name and description again after a
new entry; then runs the action, which opens the deep link as a click does, and reads the names
again in German. The session code is
tests/support/desktop_session.py. Exit 77 when a program it needs is missing."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import desktop_session as e2e  # noqa: E402

BUS_LAUNCHERS = ("/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher")


def widget_windows(pyatspi):
    """{name: accessible} of the host's toplevel windows, once the host has registered."""
    desktop = pyatspi.Registry.getDesktop(0)
    found = {}
    for index in range(desktop.childCount):
        application = desktop.getChildAtIndex(index)
        if application is None or "olvero" not in (application.name or ""):
            continue
        for child in range(application.childCount):
            window = application.getChildAtIndex(child)
            if window is not None and window.getRoleName() == "frame":
                found[window.name] = window
    return found


def read(pyatspi, expected_names):
    def ready():
        windows = widget_windows(pyatspi)
        return windows if set(windows) == set(expected_names) else None
    try:
        return e2e.wait_for(f"AT-SPI to list {sorted(expected_names)}", ready)
    except e2e.Failure:
        raise e2e.Failure(f"AT-SPI lists {sorted(widget_windows(pyatspi))}, not {sorted(expected_names)}")


def case_read_aloud(session):
    try:
        import pyatspi
    except ImportError:
        raise e2e.Skip("python3-pyatspi is not installed")
    launcher = next((path for path in BUS_LAUNCHERS if os.path.exists(path)), None)
    if not launcher:
        raise e2e.Skip("at-spi-bus-launcher is not installed (at-spi2-core)")
    session.env.pop("NO_AT_BRIDGE", None)
    session.start_x11()
    # The accessibility bus of this session: the toolkit's bridge and pyatspi both find it
    # through the session bus (org.a11y.Bus), which this launcher owns.
    session.start([launcher, "--launch-immediately"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # Asked whether it is there rather than called, which would start a second one through
    # D-Bus activation while this one is still coming up.
    e2e.wait_for("the accessibility bus", lambda: "true" in subprocess.run(
        ["gdbus", "call", "--session", "--dest", "org.freedesktop.DBus", "--object-path", "/org/freedesktop/DBus",
         "--method", "org.freedesktop.DBus.NameHasOwner", "org.a11y.Bus"], capture_output=True, text=True).stdout,
        timeout=10)

    session.write_documents()
    record = session.install_url_recorder()

    session.start_host("--now", e2e.START, "--time-zone", "UTC", "--locale", "en_US.UTF-8")
    windows = read(pyatspi, {EXPECTED_REMINDERS, EXPECTED_SUGGESTIONS})
    reminders = windows[EXPECTED_REMINDERS]
    e2e.check(reminders.getRole() == pyatspi.ROLE_FRAME, f"reminders role: {reminders.getRoleName()}")
    e2e.check(reminders.description == REMINDERS_DESCRIPTION, f"reminders description: {reminders.description!r}")
    suggestions = windows[EXPECTED_SUGGESTIONS]
    e2e.check(suggestions.description == SUGGESTIONS_DESCRIPTION,
              f"suggestions description: {suggestions.description!r}")
    for window, action_name in ((reminders, "Open reminders"), (suggestions, "Open suggestions")):
        action = window.queryAction()
        e2e.check(action.nActions == 1 and action.getName(0) == "click" and
                  action.getLocalizedName(0) == action_name,
                  f"{window.name}: actions {[action.getLocalizedName(i) for i in range(action.nActions)]}")
    print(f"{reminders.name!r}: {reminders.description!r}")
    print(f"{suggestions.name!r}: {suggestions.description!r}")

    # The default action does what a click does.
    reminders.queryAction().doAction(0)
    opened = e2e.wait_for("the link to be opened", lambda: os.path.exists(record) and open(record).read())
    e2e.check(opened == "olvero://widget/reminders\n", f"the handler was given {opened!r}")

    # A new entry is told as it is drawn: the name counts it, the description reads it.
    # The name and the description reach AT-SPI as two events: wait for both.
    session.write("reminders", e2e.REMINDERS_LATER)
    read(pyatspi, {LATER_REMINDERS, EXPECTED_SUGGESTIONS})

    def later_description():
        window = widget_windows(pyatspi).get(LATER_REMINDERS)
        return window.description if window is not None else None
    try:
        e2e.wait_for("the new entry's description", lambda: later_description() == LATER_DESCRIPTION)
    except e2e.Failure:
        raise e2e.Failure(f"reminders description after a new entry: {later_description()!r}")
    session.write("reminders", e2e.REMINDERS)

    # In German, through the installed catalogs.
    session.stop_host()
    session.start_host("--now", e2e.START, "--time-zone", "UTC", "--locale", "de_DE.UTF-8")
    windows = read(pyatspi, {GERMAN_REMINDERS, GERMAN_SUGGESTIONS})
    action = windows[GERMAN_REMINDERS].queryAction()
    e2e.check(action.getLocalizedName(0) == "Aufgaben öffnen", f"German action: {action.getLocalizedName(0)!r}")

    # The widget's menu speaks the same language.
    status = session.status()
    place = next(w for w in status["widgets"] if w["kind"] == "RemindersWidget")
    session.x("xdotool", "mousemove", "--sync", str(place["x"] + 60), str(place["y"] + 60), "click", "3")
    def menu_items():
        labels = []
        def walk(node, depth):
            if node is None or depth > 12:
                return
            if node.getRoleName() in ("radio menu item", "menu item"):
                labels.append(node.name)
            for index in range(node.childCount):
                walk(node.getChildAtIndex(index), depth + 1)
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            application = desktop.getChildAtIndex(index)
            if application is not None and "olvero" in (application.name or ""):
                walk(application, 0)
        return labels or None
    labels = e2e.wait_for("the menu in AT-SPI", menu_items)
    e2e.check(labels == ["Klein", "Mittel", "Groß", "Widget entfernen", "Widgets hinzufügen…"], f"menu: {labels}")
    session.x("xdotool", "key", "Escape")


EXPECTED_REMINDERS = "Reminders, 3 of 3 open"
EXPECTED_SUGGESTIONS = "Suggestions, 2 of 2"
GERMAN_REMINDERS = "Aufgaben, 3 von 3 offen"
GERMAN_SUGGESTIONS = "Vorschläge, 2 von 2"
# Reading order: the header, then each row; the completed reminder is not shown.
REMINDERS_DESCRIPTION = "Reminders, Today, Call the dentist, 09:30, Water the plants, 18:00, Book the train"
LATER_REMINDERS = "Reminders, 1 of 1 open"
LATER_DESCRIPTION = "Reminders, Today, Pick up the parcel, 17:15"
SUGGESTIONS_DESCRIPTION = "Actions for you, 2, Read more, 20 pages tonight, Read, Move, A walk after lunch, Walk"


def main():
    return e2e.run_case(sys.argv[1], case_read_aloud)


if __name__ == "__main__":
    sys.exit(main())

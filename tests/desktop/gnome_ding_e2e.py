#!/usr/bin/python3
"""The widgets under GNOME Shell 43, headless, with the project's extension beside the desktop
icons' extension (ding@rastersoft.com, Debian's gnome-shell-extension-desktop-icons-ng).

    gnome_ding_e2e.py TOOL ding

The desktop icons' program is the shell's trusted Wayland client too; its window is a
transparent, full-screen normal window that it keeps at the bottom of the stack, hidden from the
window list and from `global.get_window_actors()` (which it overrides in the shell). The widgets
stay above it in the stack, so they show and take clicks and drags; a click on the desktop beside
them still reaches the desktop icons' window; the user's windows stay above both.

The shell is tests/support/gnome_shell_session.py. Exit 77 (skipped) when a program the case
needs is not installed or the namespace cannot be made.
"""

import os
import re
import signal
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.path.insert(0, HERE)
import desktop_session as e2e  # noqa: E402
import gnome_e2e  # noqa: E402
import gnome_shell_session  # noqa: E402
from desktop_session import Failure, Skip, check, wait_for, widget  # noqa: E402
from gnome_shell_session import WIDGET_PATH, Shell  # noqa: E402

DESKTOP_ICONS = "ding@rastersoft.com"
DESKTOP_ICONS_FOLDER = os.path.join("/usr/share/gnome-shell/extensions", DESKTOP_ICONS)
# The desktop icons' program is a GTK application: its windows' bus paths say so.
DESKTOP_ICONS_PATH = "/com/rastersoft/ding/window/"
USER = "User window"

# Every window, the desktop icons' too, bottom of the stack first.
STACK = """global.display.sort_windows_by_stacking(global.display.list_all_windows()).map(w => ({
    title: w.get_title(), path: w.get_gtk_window_object_path(), focused: w.has_focus(),
    type: w.get_window_type(), x: w.get_frame_rect().x, y: w.get_frame_rect().y,
    parent: w.get_transient_for() ? w.get_transient_for().get_gtk_window_object_path() : null}))"""
# Meta.WindowType's menus: a popup of GTK on Wayland is one of them.
MENU_TYPES = (6, 9, 10)  # MENU, DROPDOWN_MENU, POPUP_MENU


def name(window):
    return window["path"] or window["title"] or ""


def is_desktop_icons(window):
    return name(window).startswith(DESKTOP_ICONS_PATH)


class DesktopIconsShell(Shell):
    """The shell, where what lies under the pointer on the bare desktop may be the desktop icons'
    window rather than nothing."""

    def click(self, x, y, window, button="Clutter.BUTTON_PRIMARY"):
        bare = window is None
        self.pointer(f"notify_absolute_motion(NOW, {x}, {y})")
        wait_for(f"the pointer over {window}", lambda: (
            self.under_pointer_is_bare() if bare else self.window_under_pointer() == window))
        self.pointer(f"notify_button(NOW, {button}, Clutter.ButtonState.PRESSED)")
        self.pointer(f"notify_button(NOW, {button}, Clutter.ButtonState.RELEASED)")

    def under_pointer_is_bare(self):
        under = self.window_under_pointer()
        return under is None or under.startswith(DESKTOP_ICONS_PATH)

    def stack(self):
        return self.eval(STACK)


def stack_order(shell):
    """The stack from the bottom, with the desktop icons' window as "icons", each widget as
    "widget", the user's window as "user", and nothing else."""
    found = []
    for window in shell.stack():
        if is_desktop_icons(window):
            found.append("icons")
        elif name(window).startswith(WIDGET_PATH):
            found.append("widget")
        elif window["title"] == USER:
            found.append("user")
    return found


def case_ding(session):
    if not os.path.exists(os.path.join(DESKTOP_ICONS_FOLDER, "ding.js")):
        raise Skip("the desktop icons' extension (gnome-shell-extension-desktop-icons-ng) is not installed")
    e2e.need("gjs")
    record = gnome_e2e.prepare(session)
    # As a GNOME session sets them: the desktop icons' program reads both.
    session.env["XDG_CURRENT_DESKTOP"] = "GNOME"
    session.env["XDG_SESSION_TYPE"] = "wayland"
    # Its desktop folder (~/Desktop) is the case's own, and empty.
    session.env["HOME"] = session.path("home")
    os.makedirs(session.path("home", "Desktop"))
    shell = DesktopIconsShell(session)
    shell.write_settings([DESKTOP_ICONS])
    session.run("desktop", "install-gnome-extension")
    with open(shell.settings_file()) as settings:
        text = settings.read()
    check(DESKTOP_ICONS in text and gnome_e2e.EXTENSION in text, f"the shell's settings after install: {text}")
    shell.start()

    # Told the work area below the top bar, the host places its widgets again: a drag begun
    # before that would be broken off by that placement.
    status = wait_for("the host to draw both widgets inside the work area", lambda: (lambda drawn: drawn if drawn and all(
        w["workArea"]["y"] > 0 for w in drawn["widgets"]) else None)(session.drawn(2)), timeout=60)

    def settled():
        order = stack_order(shell)
        placed = {(w["x"], w["y"]) for w in shell.widget_windows()}
        wanted = {expected[:2] for expected in gnome_e2e.EXPECTED.values()}
        return order if order == ["icons", "widget", "widget"] and placed == wanted else None
    try:
        wait_for("the desktop icons' window below the widgets, placed", settled, timeout=60)
    except Failure:
        raise Failure(f"the stack: {shell.stack()}")

    # The widgets show over the desktop icons' window, pixel for pixel.
    pictures = [(session.render(kind, "medium" if kind == "RemindersWidget" else "small", "light", 1,
                                f"{kind}.png"), gnome_e2e.EXPECTED[kind][:2]) for kind in gnome_e2e.EXPECTED]
    session.wait_shows("the widgets on the screen", shell.grab, pictures)

    shell.start_user_window(USER)
    wait_for("the user's window focused", lambda: [w["title"] for w in shell.windows() if w["focused"]] == [USER])
    shell.eval("global.get_window_actors().map(a => a.get_meta_window()).find(w => w.get_title() === "
               f"'{USER}').move_frame(true, 480, 40)")
    wait_for("the user's window beside the widgets", lambda: any(
        w["title"] == USER and (w["x"], w["y"]) == (480, 40) for w in shell.windows()))

    # A click on a widget reaches it, not the desktop icons' window, and opens its link.
    x, y, width, height = gnome_e2e.EXPECTED["RemindersWidget"]
    gnome_e2e.click_opens_link_without_focus(shell, record, x + width // 2, y + height // 2,
                                             widget(status, "RemindersWidget")["window"], "olvero://widget/reminders",
                                             USER)
    wait_for("the widgets back below the user's window, above the desktop icons' window",
             lambda: stack_order(shell) == ["icons", "widget", "widget", "user"])

    # A drag moves the widget: dropped 162, 99 points up and left, snapped to the grid of 8.
    suggestions = widget(status, "SuggestionsWidget")["window"]
    x, y, width, height = gnome_e2e.EXPECTED["SuggestionsWidget"]
    start = (x + width // 2, y + height // 2)
    shell.pointer(f"notify_absolute_motion(NOW, {start[0]}, {start[1]})")
    wait_for("the pointer over the widget", lambda: shell.window_under_pointer() == suggestions)
    shell.pointer("notify_button(NOW, Clutter.BUTTON_PRIMARY, Clutter.ButtonState.PRESSED)")
    for step in range(1, 10):
        shell.pointer(f"notify_absolute_motion(NOW, {start[0] - 18 * step}, {start[1] - 11 * step})")
    shell.pointer("notify_button(NOW, Clutter.BUTTON_PRIMARY, Clutter.ButtonState.RELEASED)")
    wait_for("the drop to be saved", lambda: "[suggestions]\nkind=SuggestionsWidget\nfamily=small\nx=736\ny=400\n"
             in read_placements(session))
    wait_for("the widget where it was dropped", lambda: any(
        w["path"] == suggestions and (w["x"], w["y"]) == (736, 400) for w in shell.widget_windows()))

    # A press on the desktop beside the widgets reaches the desktop icons' window: its program
    # opens its menu there. The user's window stays above it.
    before = {name(w) for w in shell.stack()}
    shell.click(300, 620, None, "Clutter.BUTTON_SECONDARY")
    menu = wait_for("the desktop icons' menu", lambda: [w for w in shell.stack() if name(w) not in before])
    check(len(menu) == 1 and menu[0]["type"] in MENU_TYPES and (menu[0]["parent"] or "").startswith(
        DESKTOP_ICONS_PATH), f"a press on the desktop opened {menu}")
    # Closed by a press outside it, on the desktop.
    shell.click(1200, 650, None)
    wait_for("the desktop icons' menu closed", lambda: not [w for w in shell.stack() if name(w) not in before])
    try:
        wait_for("the stack after the desktop's menu", lambda: stack_order(shell) == ["icons", "widget", "widget",
                                                                                       "user"])
    except Failure:
        raise Failure(f"after the desktop's menu the stack is {shell.stack()}")

    # The host ends with the project's extension; what it printed is in the shell's output.
    last = shell.host_pid()
    shell.eval(f"imports.ui.main.extensionManager.disableExtension('{gnome_e2e.EXTENSION}')")
    wait_for("the host to end with the extension", lambda: gnome_e2e.ended(last))
    reported = [line for line in shell.log_text().splitlines() if re.search(r"Sanitizer|runtime error: ", line)]
    check(not reported, "the host reported problems:\n" + "\n".join(reported[:20]))


def read_placements(session):
    try:
        with open(session.path("config", "olvero-widgets", "desktop.ini")) as text:
            return text.read()
    except FileNotFoundError:
        return ""


def main():
    status = gnome_shell_session.in_private_namespace(sys.argv)
    if status is not None:
        return status
    return e2e.run_named_case({"ding": gnome_e2e.with_shell_log(case_ding)}, __doc__)


if __name__ == "__main__":
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    sys.exit(main())

"""What the end-to-end tests on real X11 desktops share: the desktops themselves (a window
manager, the file manager's desktop window, a panel), and looks at the X server's windows.

Each desktop runs on the session's own Xvfb (tests/support/desktop_session.py), with its own
home folder so that no program reads or writes the user's.
"""

import os
import subprocess

from desktop_session import Failure, check, need, pixels, wait_for

XVFB = ["Xvfb", "-screen", "0", "1280x800x24"]


class Desktop:
    """One desktop: the programs to start and the desktop window's WM_CLASS."""

    def __init__(self, name, window_manager, window_manager_name, desktop, panel, desktop_class, settings=None):
        self.name = name
        self.window_manager = window_manager
        self.window_manager_name = window_manager_name  # how it names itself (_NET_WM_NAME)
        self.desktop = desktop
        self.panel = panel
        self.desktop_class = desktop_class
        # GSettings keys the desktop's program is started with, in a key file of the session's
        # own: {"org/nemo/preferences": "key=value"}.
        self.settings = settings or {}


DESKTOPS = {
    "lxde": Desktop("LXDE", ["openbox", "--sm-disable"], "Openbox", ["pcmanfm", "--desktop"],
                    ["lxpanel", "--profile", "LXDE"], "Pcmanfm"),
    "icewm": Desktop("IceWM", ["icewm"], "IceWM", ["pcmanfm", "--desktop"], None, "Pcmanfm"),
    "mate": Desktop("MATE", ["marco", "--replace"], "Metacity (Marco)", ["caja", "-n", "--force-desktop"],
                    ["mate-panel"], "Caja"),
    # The tests run as root, which nemo refuses unless told otherwise.
    "cinnamon": Desktop("Cinnamon", ["muffin", "--replace"], "Mutter (Muffin)", ["nemo-desktop"], None, "Nemo-desktop",
                        {"org/nemo/preferences": "treat-root-as-normal=true"}),
}


def xprop_root(session, name):
    return subprocess.run(["xprop", "-root", name], env=session.env, capture_output=True, text=True).stdout


def window_list(text):
    """The windows of an xprop line "NAME(WINDOW): window id # 0x..., 0x...", as numbers."""
    if "#" not in text:
        return []
    return [int(item.strip(), 16) for item in text.split("#", 1)[1].split(",") if item.strip()]


def stacking(session):
    """The managed windows from bottom to top, as the window manager's list has them."""
    return window_list(xprop_root(session, "_NET_CLIENT_LIST_STACKING"))


def window_property(session, window, name):
    return subprocess.run(["xprop", "-id", str(window), name], env=session.env, capture_output=True,
                          text=True).stdout


def window_class(session, window):
    return window_property(session, window, "WM_CLASS")


def desktop_windows(session, desktop_class):
    """The desktop program's managed windows of the desktop type."""
    found = []
    for window in stacking(session):
        kind = window_property(session, window, "_NET_WM_WINDOW_TYPE")
        if "_NET_WM_WINDOW_TYPE_DESKTOP" in kind and f'"{desktop_class}"' in window_class(session, window):
            found.append(window)
    return found


def start_desktop(session, key, with_desktop_window=True):
    """Starts the desktop `key` of DESKTOPS on a new Xvfb; returns the desktop window's program
    and its window, or (None, None) without them (`with_desktop_window` false)."""
    desktop = DESKTOPS[key]
    need("Xvfb", "xprop", "xdotool", "xwininfo", "import", "convert", "wmctrl", "xterm",
         desktop.window_manager[0], desktop.desktop[0], *(desktop.panel[:1] if desktop.panel else []))
    home = session.path("home")
    os.makedirs(os.path.join(home, "Desktop"), exist_ok=True)
    session.env["HOME"] = home
    session.env["DISPLAY"] = session.start_x_server(XVFB)
    logs = open(session.path(f"{key}.log"), "w")
    session.start(desktop.window_manager, stdout=logs, stderr=subprocess.STDOUT)
    wait_for(f"the window manager {desktop.window_manager[0]}",
             lambda: "window id" in xprop_root(session, "_NET_SUPPORTING_WM_CHECK")
             and "_NET_CLIENT_LIST_STACKING" in xprop_root(session, "_NET_SUPPORTED"), timeout=30)
    if desktop.panel:
        session.start(desktop.panel, stdout=logs, stderr=subprocess.STDOUT)
    return start_desktop_window(session, key) if with_desktop_window else (None, None)


def start_desktop_window(session, key, before=()):
    """Starts the program that draws the desktop and waits for its window (one not in `before`)."""
    desktop = DESKTOPS[key]
    logs = open(session.path(f"{key}-desktop.log"), "a")
    env = dict(session.env)
    if desktop.settings:
        folder = session.path("config", "glib-2.0", "settings")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "keyfile"), "w") as out:
            out.write("".join(f"[{path}]\n{line}\n" for path, line in desktop.settings.items()))
        env["GSETTINGS_BACKEND"] = "keyfile"
    process = session.start(desktop.desktop, env=env, stdout=logs, stderr=subprocess.STDOUT)
    window = wait_for(f"{desktop.desktop[0]}'s desktop window", lambda: next(
        (w for w in desktop_windows(session, desktop.desktop_class) if w not in before), None), timeout=30)
    return process, window


_OPAQUE = {}  # picture: its opaque pixels as (x, y, r, g, b), read once


def opaque_pixels(picture):
    if picture not in _OPAQUE:
        image, width, _ = pixels(picture)
        _OPAQUE[picture] = [(i // 4 % width, i // 4 // width, image[i], image[i + 1], image[i + 2])
                            for i in range(0, len(image), 4) if image[i + 3] == 255]
    return _OPAQUE[picture]


def visible_share(session, pictures, tolerance=8):
    """The share of the rendered widgets' opaque pixels that the screen shows as drawn, within
    `tolerance` of each colour channel: `pictures` is a list of (picture, (x, y))."""
    shot = session.path("share.png")
    if subprocess.run(["import", "-window", "root", shot], env=session.env, capture_output=True).returncode != 0:
        return 0.0
    screen, width, _ = pixels(shot)
    shown = compared = 0
    for picture, (left, top) in pictures:
        for x, y, r, g, b in opaque_pixels(picture):
            at = ((top + y) * width + left + x) * 4
            compared += 1
            if (abs(screen[at] - r) <= tolerance and abs(screen[at + 1] - g) <= tolerance
                    and abs(screen[at + 2] - b) <= tolerance):
                shown += 1
    return shown / compared


def wait_visible(session, what, pictures, timeout=15):
    """Waits until at least 99 % of the widgets' pixels are on the screen; fails with the share
    last seen."""
    last = [0.0]

    def visible():
        last[0] = visible_share(session, pictures)
        return last[0] >= 0.99
    try:
        wait_for(what, visible, timeout=timeout, interval=0.1)
    except Failure:
        raise Failure(f"{what}: only {last[0]:.1%} of the widgets' pixels are on the screen")


def above(session, upper, lower):
    """Whether every window of `upper` stands above every one of `lower` in the stacking list."""
    order = stacking(session)
    if not all(w in order for w in (*upper, *lower)):
        return False
    return min(order.index(w) for w in upper) > max(order.index(w) for w in lower)


def active_window(session):
    found = window_list(xprop_root(session, "_NET_ACTIVE_WINDOW"))
    return found[0] if found else None


def click(session, x, y, button=1):
    # Away first: --sync waits for the pointer to move, which it would not when already there.
    session.x("xdotool", "mousemove", "--sync", str(x + 1), str(y + 1))
    session.x("xdotool", "mousemove", "--sync", str(x), str(y), "click", str(button))


def check_state(session, window):
    """The widget's window is out of the taskbar, pager and window switcher, never demands
    attention, and is a desktop window (a dock kept below, on muffin) to the window manager."""
    state = window_property(session, window, "_NET_WM_STATE")
    for expected in ("_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"):
        check(expected in state, f"window {window:#x} lacks {expected}: {state}")
    check("DEMANDS_ATTENTION" not in state, f"window {window:#x} demands attention: {state}")
    kind = window_property(session, window, "_NET_WM_WINDOW_TYPE").split("=", 1)[-1].strip()
    check(kind.startswith(("_NET_WM_WINDOW_TYPE_DESKTOP", "_NET_WM_WINDOW_TYPE_DOCK")), f"window {window:#x}: {kind}")

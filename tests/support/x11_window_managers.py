"""What the end-to-end cases on other X11 window managers than Openbox share: starting Fluxbox or
i3 on the session's own Xvfb, each with a configuration of its own in the session's folders, and
looking at the widgets' windows the way a user sees them (the share of their pixels on the screen,
the stack, focus and the window manager's own state)."""

import json
import os
import subprocess

from desktop_session import Failure, check, need, pixels, wait_for, window_ids

# A widget counts as shown when at least this share of its rendered pixels are on the screen.
SHOWN = 0.99
# The size of the screen of the cases' Xvfb.
SCREEN = (1280, 800)


def start_x_display(session):
    need("Xvfb", "xprop", "xdotool", "xwininfo", "import", "convert")
    # The window managers write their state under $HOME: the session's own.
    home = session.path("home")
    os.makedirs(home, exist_ok=True)
    session.env["HOME"] = home
    session.env["DISPLAY"] = session.start_x_server(["Xvfb", "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24"])


def wait_window_manager(session, name):
    """Waits until the window manager names itself `name` on its _NET_SUPPORTING_WM_CHECK window."""
    def named():
        check_window = session.root_property("_NET_SUPPORTING_WM_CHECK").split()
        if not check_window or not check_window[-1].startswith("0x"):
            return False
        out = subprocess.run(["xprop", "-id", check_window[-1], "_NET_WM_NAME"], env=session.env,
                             capture_output=True, text=True).stdout
        return f'= "{name}"' in out
    wait_for(f"{name} to name itself", named)


def start_fluxbox(session):
    """An X display with Fluxbox (see `run_fluxbox`)."""
    need("fluxbox", "fluxbox-remote")
    start_x_display(session)
    run_fluxbox(session)


def run_fluxbox(session):
    """Fluxbox on the session's display with its defaults (four workspaces, its toolbar at the
    bottom), remote actions allowed so that the test can ask for its own Show Desktop."""
    need("fluxbox", "fluxbox-remote")
    folder = session.path("home", ".fluxbox")
    os.makedirs(folder)
    # Its style's wallpaper would be set with ImageMagick's `display`, and its failure said in a
    # window over the widgets: the overlay keeps the root window as it is.
    with open(os.path.join(folder, "overlay"), "w") as out:
        out.write("background: none\n")
    with open(os.path.join(folder, "init"), "w") as out:
        out.write("session.screen0.allowRemoteActions: true\nsession.screen0.workspaces: 4\n"
                  f"session.styleOverlay: {os.path.join(folder, 'overlay')}\n")
    session.start(["fluxbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_window_manager(session, "Fluxbox")


def start_i3(session):
    """i3 without a bar, with the default binding of Mod+Space (toggle the focus between tiled and
    floating windows), and Mod+M to mark the focused window."""
    need("i3", "i3-msg")
    start_x_display(session)
    config = session.path("i3.conf")
    with open(config, "w") as out:
        # Mod+M marks the focused window: pressed after Mod+Space, it shows what that focused.
        # The first line keeps i3 from taking so short a file for its old format, which it would
        # convert, adding a bar.
        out.write("# i3 config file (v4)\nfont pango:DejaVu Sans 8\n"
                  "bindsym Mod4+space focus mode_toggle\n"
                  "bindsym Mod4+m mark --add toggled\n")
    session.start(["i3", "-c", config], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_window_manager(session, "i3")


def i3(session, *args):
    return json.loads(session.x("i3-msg", *args))


def i3_windows(session):
    """{X window id: i3 node} of every window i3 manages."""
    found = {}

    def walk(node):
        if node.get("window"):
            found[node["window"]] = node
        for child in node.get("nodes", []) + node.get("floating_nodes", []):
            walk(child)
    walk(i3(session, "-t", "get_tree"))
    return found


def start_xterm(session, *args):
    """Starts an xterm and returns its X window id once it is viewable."""
    need("xterm")
    title = f"olvero-test-xterm-{len(session.processes)}"
    session.start(["xterm", "-T", title, *args], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def shown():
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"], env=session.env,
                               capture_output=True, text=True).stdout.split()
        return found[0] if found else None
    return int(wait_for("the xterm", shown))


def wm_state(session, id):
    """"Normal", "Iconic" or "Withdrawn", as the window manager set the window's WM_STATE."""
    out = subprocess.run(["xprop", "-id", str(id), "WM_STATE"], env=session.env, capture_output=True,
                         text=True).stdout
    for state in ("Normal", "Iconic", "Withdrawn"):
        if f"window state: {state}" in out:
            return state
    return None


def active_window(session):
    """The window _NET_ACTIVE_WINDOW names, or 0."""
    out = session.root_property("_NET_ACTIVE_WINDOW").split()
    return int(out[-1], 16) if out and out[-1].startswith("0x") else 0


def input_focus(session):
    return int(session.x("xdotool", "getwindowfocus").strip())


def geometry(session, id):
    """(x, y) of a window's top-left corner on the screen, as X reports it."""
    info = session.x("xwininfo", "-id", str(id))
    fields = dict(line.strip().split(":", 1) for line in info.splitlines() if "Absolute upper-left" in line)
    return int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"])


def widget_windows(session, status):
    """{status name: X window id} of the widgets, each found where X has the status place it."""
    by_place = {geometry(session, int(id)): int(id) for id in window_ids(session)}
    found = {w["name"]: by_place.get((int(w["x"]), int(w["y"]))) for w in status["widgets"]}
    check(all(found.values()), f"the widgets are not where the status places them: status "
          f"{[(w['name'], w['x'], w['y']) for w in status['widgets']]}, windows at {sorted(by_place)}")
    return found


class Picture:
    """A `render` picture's opaque pixels: (row, column, RGB bytes). Pixels the renderer leaves
    partly transparent (the anti-aliased rounded corners) show what lies below on the screen."""

    def __init__(self, file):
        data, width, _ = pixels(file)
        self.opaque = [((i // 4) // width, (i // 4) % width, data[i:i + 3]) for i in range(0, len(data), 4)
                       if data[i + 3] == 255]

    def share(self, screen, place):
        """The share of the picture's opaque pixels that `screen` (RGBA bytes of the whole
        screen) shows at `place`, pixel for pixel: the shaped window's pixels are copied there,
        not blended."""
        x, y = place
        matched = 0
        for row, column, rgb in self.opaque:
            at = ((y + row) * SCREEN[0] + x + column) * 4
            matched += screen[at:at + 3] == rgb
        return matched / len(self.opaque)


class Widgets:
    """The widgets as `render` draws them, and where the status places them."""

    def __init__(self, session, status):
        self.session = session
        self.pictures = {}
        self.places = {}
        for shown in status["widgets"]:
            name = shown["name"]
            self.pictures[name] = Picture(session.render(shown["kind"], shown["family"], "light", 1, f"{name}.png"))
            self.places[name] = (int(shown["x"]), int(shown["y"]))

    def shares(self):
        """{name: the share of the widget's pixels on the screen}."""
        screen = subprocess.run(["import", "-window", "root", "-depth", "8", "rgba:-"], env=self.session.env,
                                capture_output=True, check=True).stdout
        check(len(screen) == SCREEN[0] * SCREEN[1] * 4, f"the screenshot holds {len(screen)} bytes")
        self.last_screen = screen
        return {name: picture.share(screen, self.places[name]) for name, picture in self.pictures.items()}

    def wait(self, what, test, timeout=10):
        """Waits until `test({name: share})` holds; fails naming the shares last seen."""
        last = {}

        def holds():
            last.update(self.shares())
            return test(last)
        try:
            wait_for(what, holds, timeout=timeout, interval=0.1)
        except Failure:
            kept = os.environ.get("OLVERO_E2E_KEEP")
            if kept:
                subprocess.run(["convert", "-size", f"{SCREEN[0]}x{SCREEN[1]}", "-depth", "8", "rgba:-",
                                os.path.join(kept, what.replace(" ", "-") + ".png")], input=self.last_screen)
            raise Failure(f"{what}: the widgets' shares of their pixels on the screen are "
                          + ", ".join(f"{name} {share:.1%}" for name, share in last.items()))

    def wait_shown(self, when):
        self.wait(f"the widgets shown {when}", lambda shares: all(s >= SHOWN for s in shares.values()))


def move_to(session, at):
    """Moves the pointer to `at` and waits until it is there. `mousemove --sync` waits for the
    pointer to move, which it does not when already there: xdotool then waits for long."""
    location = dict(field.split(":", 1) for field in session.x("xdotool", "getmouselocation").split())
    if (int(location["x"]), int(location["y"])) != tuple(at):
        session.x("xdotool", "mousemove", "--sync", str(at[0]), str(at[1]))


def click(session, at):
    move_to(session, at)
    session.x("xdotool", "click", "1")


def drag(session, start, offset):
    """Drags with the first button from `start` by `offset`, in ten steps."""
    move_to(session, start)
    session.x("xdotool", "mousedown", "1")
    x, y = start
    for step in range(1, 11):
        session.x("xdotool", "mousemove", "--sync", str(x + offset[0] * step // 10), str(y + offset[1] * step // 10))
    session.x("xdotool", "mouseup", "1")

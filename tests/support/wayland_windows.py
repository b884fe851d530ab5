"""Other clients of a Wayland desktop for the end-to-end tests, run with the system's Python
and GTK (python3-gi, gir1.2-gtklayershell-0.1):

  wayland_windows.py desktop   a stand-in for Plasma's desktop: a layer surface of the namespace
                               "desktop" over the whole output, on the background layer, one
                               colour (#204060), taking no keyboard
  wayland_windows.py window    a user's window, maximised, one colour (#c04010), titled "Other
                               window"
  wayland_windows.py small     a user's window of 200 x 150 where the compositor puts it, one
                               colour (#c04010), titled "Small window"

Each prints "ready" once its window is mapped."""

import sys

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import Gtk  # noqa: E402

COLOURS = {"desktop": "#204060", "window": "#c04010", "small": "#c04010"}
TITLES = {"desktop": "Stand-in desktop", "window": "Other window", "small": "Small window"}


def main():
    role = sys.argv[1]
    window = Gtk.Window(title=TITLES[role])
    style = Gtk.CssProvider()
    style.load_from_data(f"window {{ background: {COLOURS[role]}; }}".encode())
    window.get_style_context().add_provider(style, Gtk.STYLE_PROVIDER_PRIORITY_APPLICATION)
    window.connect("destroy", Gtk.main_quit)
    window.connect("map-event", lambda *_: print("ready", flush=True))
    if role == "desktop":
        gi.require_version("GtkLayerShell", "0.1")
        from gi.repository import GtkLayerShell
        GtkLayerShell.init_for_window(window)
        GtkLayerShell.set_namespace(window, "desktop")
        GtkLayerShell.set_layer(window, GtkLayerShell.Layer.BACKGROUND)
        for edge in (GtkLayerShell.Edge.TOP, GtkLayerShell.Edge.BOTTOM, GtkLayerShell.Edge.LEFT,
                     GtkLayerShell.Edge.RIGHT):
            GtkLayerShell.set_anchor(window, edge, True)
        GtkLayerShell.set_exclusive_zone(window, -1)
        GtkLayerShell.set_keyboard_mode(window, GtkLayerShell.KeyboardMode.NONE)
    elif role == "small":
        window.set_default_size(200, 150)
    else:
        window.set_default_size(400, 300)
        window.maximize()
    window.show_all()
    Gtk.main()


if __name__ == "__main__":
    main()

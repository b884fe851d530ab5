"""A stand-in for a panel: a dock window along the right edge of the (one) monitor that reserves its
width with _NET_WM_STRUT_PARTIAL, as a panel does. Prints its X window id once mapped, then
waits; the test changes or removes its strut (xprop) and ends it.

usage: strut_dock.py WIDTH"""

import sys

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("GdkX11", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, GdkX11, Gtk  # noqa: E402,F401

width = int(sys.argv[1])
screen = Gdk.Display.get_default().get_monitor(0).get_geometry()
window = Gtk.Window()
window.set_type_hint(Gdk.WindowTypeHint.DOCK)
window.set_decorated(False)
window.move(screen.width - width, 0)
window.set_default_size(width, screen.height)
window.connect("map-event", lambda *_: print(window.get_window().get_xid(), flush=True))
window.show_all()
Gtk.main()

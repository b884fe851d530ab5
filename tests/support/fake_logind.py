"""A stand-in for logind on the system bus it is given (DBUS_SYSTEM_BUS_ADDRESS): it owns
org.freedesktop.login1, as logind does, and announces a sleep (true) or a resume (false) with
PrepareForSleep when a test calls test.Logind.Sleep. Prints "ready" once it owns its name.

Run by the system's Python, which has GObject introspection (python3-gi)."""

from gi.repository import Gio, GLib

XML = """<node><interface name='org.freedesktop.login1.Manager'>
<signal name='PrepareForSleep'><arg type='b'/></signal>
</interface><interface name='test.Logind'><method name='Sleep'><arg type='b' direction='in'/></method></interface></node>"""


def call(connection, sender, path, interface, method, parameters, invocation):
    connection.emit_signal(None, path, "org.freedesktop.login1.Manager", "PrepareForSleep",
                           GLib.Variant("(b)", parameters.unpack()))
    invocation.return_value(None)


def bus_acquired(connection, name):
    for interface in Gio.DBusNodeInfo.new_for_xml(XML).interfaces:
        connection.register_object("/org/freedesktop/login1", interface, call, None, None)


def name_acquired(connection, name):
    print("ready", flush=True)


Gio.bus_own_name(Gio.BusType.SYSTEM, "org.freedesktop.login1", 0, bus_acquired, name_acquired, None)
GLib.MainLoop().run()

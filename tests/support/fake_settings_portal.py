"""A stand-in for the desktop's settings portal (org.freedesktop.portal.Desktop) on the session
bus: it answers for the colour scheme, light (0, no preference) at first, and announces a change
when a test calls test.Portal.SetScheme with the new value. Prints "ready" once it owns its name.

Run by the system's Python, which has GObject introspection (python3-gi)."""

from gi.repository import Gio, GLib

XML = """<node><interface name='org.freedesktop.portal.Settings'>
<method name='ReadOne'><arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='v' direction='out'/></method>
<method name='Read'><arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='v' direction='out'/></method>
<signal name='SettingChanged'><arg type='s'/><arg type='s'/><arg type='v'/></signal>
<property name='version' type='u' access='read'/>
</interface><interface name='test.Portal'><method name='SetScheme'><arg type='u' direction='in'/></method></interface></node>"""

scheme = [0]


def call(connection, sender, path, interface, method, parameters, invocation):
    if method == "SetScheme":
        scheme[0] = parameters.unpack()[0]
        connection.emit_signal(None, path, "org.freedesktop.portal.Settings", "SettingChanged",
                               GLib.Variant("(ssv)", ("org.freedesktop.appearance", "color-scheme",
                                                      GLib.Variant("u", scheme[0]))))
        invocation.return_value(None)
    elif parameters.unpack() == ("org.freedesktop.appearance", "color-scheme"):
        value = GLib.Variant("u", scheme[0])
        # Read, the older method, wraps the value in one more variant.
        invocation.return_value(GLib.Variant("(v)", (value if method == "ReadOne" else GLib.Variant("v", value),)))
    else:
        invocation.return_dbus_error("org.freedesktop.portal.Error.NotFound", "no such setting")


def bus_acquired(connection, name):
    for interface in Gio.DBusNodeInfo.new_for_xml(XML).interfaces:
        connection.register_object("/org/freedesktop/portal/desktop", interface, call, None, None)


def name_acquired(connection, name):
    print("ready", flush=True)


Gio.bus_own_name(Gio.BusType.SESSION, "org.freedesktop.portal.Desktop", 0, bus_acquired, name_acquired, None)
GLib.MainLoop().run()

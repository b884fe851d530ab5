#!/usr/bin/env python3
"""A monitor named by its EDID under Xvfb with Openbox.

usage: monitor_identity_e2e.py TOOL

Xvfb's one RandR output has no EDID, as a virtual display has none; the test gives it one
through RandR, as a display's driver does, and checks that `desktop doctor` names the monitor by
it and that the host places widgets named by that identity and by the connector alike. A
garbled EDID names nothing. The session code is tests/support/desktop_session.py. Exit 77 when a program it
needs is missing."""

import ctypes
import ctypes.util
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import desktop_session as e2e  # noqa: E402

XA_INTEGER = 19
PROP_MODE_REPLACE = 0


def edid_block(make, product, serial_number, serial_text, name):
    """A base block made field by field, its checksum last."""
    block = bytearray(128)
    block[0:8] = bytes([0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00])
    letters = 0
    for letter in make:
        letters = (letters << 5) | (ord(letter) - ord("A") + 1)
    block[8:10] = letters.to_bytes(2, "big")
    block[10:12] = product.to_bytes(2, "little")
    block[12:16] = serial_number.to_bytes(4, "little")
    block[18:20] = bytes([1, 4])
    for slot, tag, text in ((1, 0xFF, serial_text), (2, 0xFC, name)):
        at = 54 + 18 * slot
        block[at + 3] = tag
        block[at + 5:at + 18] = (text.encode() + b"\n" + b" " * 13)[:13]
    block[127] = (256 - sum(block[:127]) % 256) % 256
    return bytes(block)


class ScreenResources(ctypes.Structure):
    _fields_ = [("timestamp", ctypes.c_ulong), ("configTimestamp", ctypes.c_ulong),
                ("ncrtc", ctypes.c_int), ("crtcs", ctypes.POINTER(ctypes.c_ulong)),
                ("noutput", ctypes.c_int), ("outputs", ctypes.POINTER(ctypes.c_ulong)),
                ("nmode", ctypes.c_int), ("modes", ctypes.c_void_p)]


def set_edid(display, edid):
    """Sets the EDID property of every RandR output of `display`, as a driver does."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    xrandr = ctypes.CDLL(ctypes.util.find_library("Xrandr") or "libXrandr.so.2")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xrandr.XRRGetScreenResources.restype = ctypes.POINTER(ScreenResources)
    xrandr.XRRGetScreenResources.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    xrandr.XRRFreeScreenResources.argtypes = [ctypes.POINTER(ScreenResources)]
    xrandr.XRRChangeOutputProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong,
                                               ctypes.c_int, ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
    connection = x11.XOpenDisplay(display.encode())
    e2e.check(connection, f"cannot open {display}")
    try:
        resources = xrandr.XRRGetScreenResources(connection, x11.XDefaultRootWindow(connection))
        outputs = [resources.contents.outputs[i] for i in range(resources.contents.noutput)]
        xrandr.XRRFreeScreenResources(resources)
        e2e.check(outputs, "Xvfb offers no RandR output")
        atom = x11.XInternAtom(connection, b"EDID", 0)
        data = (ctypes.c_ubyte * len(edid)).from_buffer_copy(edid)
        for output in outputs:
            xrandr.XRRChangeOutputProperty(connection, output, atom, XA_INTEGER, 8, PROP_MODE_REPLACE, data, len(edid))
        x11.XSync(connection, 0)
    finally:
        x11.XCloseDisplay(connection)


def monitors_line(session):
    doctor = session.run("desktop", "doctor").stdout
    return next(line for line in doctor.splitlines() if line.startswith("monitors:"))


def case_monitor_identity(session):
    session.start_x11()
    e2e.check("identity" not in monitors_line(session), "Xvfb's output has no EDID, so no identity")

    identity = "DEL DELL U2720Q 7XK2M93"
    dell = edid_block("DEL", 0x4143, 0x4C4D3132, "7XK2M93", "DELL U2720Q")
    set_edid(session.env["DISPLAY"], dell)
    line = monitors_line(session)
    e2e.check(f"(identity '{identity}')" in line, line)

    # One widget named by the identity, one by the connector, as files written before name it.
    session.write_documents()
    session.placements(f"[reminders]\nkind=RemindersWidget\nfamily=small\nmonitor={identity}\nx=100\ny=60\n\n"
                       "[suggestions]\nkind=SuggestionsWidget\nfamily=small\nmonitor=screen\nx=400\ny=60\n")
    status = session.start_host("--now", e2e.START, "--time-zone", "UTC")
    places = sorted((w["name"], w["monitor"], w["x"], w["y"]) for w in status["widgets"])
    e2e.check(places == [("reminders", "screen", 100, 60), ("suggestions", "screen", 400, 60)], str(places))

    # A garbled block (its checksum off by one) names nothing, and nothing fails.
    garbled = bytearray(dell)
    garbled[127] = (garbled[127] + 1) % 256
    set_edid(session.env["DISPLAY"], bytes(garbled))
    line = monitors_line(session)
    e2e.check("identity" not in line and line.startswith("monitors: screen "), line)


def main():
    return e2e.run_case(sys.argv[1], case_monitor_identity)


if __name__ == "__main__":
    sys.exit(main())

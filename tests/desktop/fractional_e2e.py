#!/usr/bin/env python3
"""The widgets at a fractional scale on Wayland: headless sway 1.7, KWin 5.27 and GNOME Shell 43 (in
mutter's logical layout) tell GTK 3 the next whole scale (2) and scale its buffer down to the
output's 1.5 or 1.25; the host draws at the output's own scale and has the compositor show the
drawing pixel for pixel through its viewport. The compositors place a surface on whole device
pixels, so the screen equals `render --scale S` exactly, wherever the widget is (a drawing at 1
or 2 scaled by the compositor is off it by 180 to 220 in a channel at its worst).

usage: fractional_e2e.py TOOL CASE      CASE: sway | kwin | gnome

sway:  at 1.5, one widget at an odd position (a half device pixel off before rounding); then the
       output's scale changes to 1.25, which GTK still calls 2: the widgets are drawn again at 1.25.
kwin:  at 1.5, and after a drag, which makes the widget's surface anew where it is dropped.
gnome: with the project's GNOME Shell extension (the host's windows are Wayland windows), at 1.5
       in mutter's logical layout, set after the host has drawn at 1; at even positions, since
       mutter resamples a window that lies between device pixels.

Exit 77 when a program it needs is missing."""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import desktop_session as e2e  # noqa: E402
import gnome_display_scale  # noqa: E402
import gnome_shell_session  # noqa: E402
import kwin_session  # noqa: E402

# One widget at an odd position, half a device pixel off at 1.5 before the compositor rounds it.
PLACES = {"RemindersWidget": ("small", 100, 60), "SuggestionsWidget": ("medium", 301, 201)}
# mutter does not round: a window between device pixels is resampled (by up to 250 in a channel,
# 3 on average), and the widgets are sharp at 1.5 only at even positions.
GNOME_PLACES = {"RemindersWidget": ("small", 100, 60), "SuggestionsWidget": ("medium", 300, 200)}


def write_placements(session, places):
    session.placements("".join(f"[{kind}]\nkind={kind}\nfamily={family}\nx={x}\ny={y}\n\n"
                               for kind, (family, x, y) in places.items()))
    session.write_documents()


def start_host(session):
    write_placements(session, PLACES)
    return session.start_host("--now", e2e.START, "--time-zone", "UTC")


def drawn_at(session, scale):
    """Checks that the status says every widget is drawn at `scale`."""
    status = session.status()
    e2e.check(all(w["scale"] == scale for w in status["widgets"]), f"not drawn at {scale}: {status}")


def shown_at(session, grab, scale, places=PLACES):
    """Waits until the screen shows every widget exactly as `render --scale` draws it, at its place
    in device pixels (rounded as the compositor rounds it, halves up)."""
    pictures = []
    for kind, (family, x, y) in places.items():
        picture = session.render(kind, family, "light", scale, f"{kind}-{scale}.png")
        pictures.append((picture, (math.floor(x * scale + 0.5), math.floor(y * scale + 0.5))))
    session.wait_shows(f"the widgets at scale {scale}", grab, pictures)


def case_sway(session):
    e2e.need("grim", "convert")
    ipc = session.start_sway("output * scale 1.5 resolution 1920x1080 bg #336699 solid_color\n")
    start_host(session)
    shown_at(session, session.grab_wayland(), 1.5)
    drawn_at(session, 1.5)
    doctor = session.run("desktop", "doctor").stdout
    e2e.check("HEADLESS-1 1280x720 at scale 1.5 (GTK is told 2; the widgets are drawn at 1.5 and shown pixel for "
              "pixel through the compositor's viewport)" in doctor, f"doctor said {doctor}")

    # GTK is told 2 for 1.25 as for 1.5: only the output's logical size changes.
    session.sway_command(ipc, "output * scale 1.25")
    shown_at(session, session.grab_wayland(), 1.25)
    drawn_at(session, 1.25)


def case_kwin(session):
    kwin = kwin_session.KWin(session, 1280, 800, 1.5)
    start_host(session)
    shown_at(session, kwin.grab, 1.5)
    drawn_at(session, 1.5)

    # Dragged: the widget's surface is made anew where it is dropped, and still shown pixel for pixel.
    kwin.pointer.move(150, 110)
    kwin.pointer.button(True)
    for _ in range(2):  # the press handled before the motions (the host answers on the loop that reads them)
        session.status()
    for step in range(1, 4):
        kwin.pointer.move(150 - 20 * step, 110 + 60 * step)
    kwin.pointer.button(False)
    moved = e2e.wait_for("the drop", lambda: next(((w["x"], w["y"]) for w in session.status()["widgets"]
                                                  if w["kind"] == "RemindersWidget" and w["x"] != 100), None))
    shown_at(session, kwin.grab, 1.5, dict(PLACES, RemindersWidget=("small", *moved)))
    drawn_at(session, 1.5)


def case_gnome(session):
    shell = gnome_shell_session.Shell(session, 1920, 1080)
    session.env["GSETTINGS_BACKEND"] = "keyfile"
    shell.write_settings([])
    with open(shell.settings_file(), "a") as out:
        out.write("[org/gnome/mutter]\nexperimental-features=['scale-monitor-framebuffer']\n")
    write_placements(session, GNOME_PLACES)
    session.run("desktop", "install-gnome-extension")
    shell.start()
    e2e.wait_for("the host to draw both widgets", lambda: session.drawn(2), timeout=60)
    scale = gnome_display_scale.set_logical_scale(shell, 1.5)
    e2e.check(scale == 1.5, f"mutter offers no scale 1.5: {scale}")
    # The shell's screen is now 1280 x 720 logical pixels, which it shows in 1920 x 1080.
    shell.width, shell.height = 1280, 720
    shown_at(session, shell.grab, 1.5, GNOME_PLACES)
    drawn_at(session, 1.5)


def main():
    if sys.argv[2:] == ["gnome"]:
        status = gnome_shell_session.in_private_namespace(sys.argv)
        if status is not None:
            return status
    return e2e.run_named_case({"sway": case_sway, "kwin": case_kwin, "gnome": case_gnome}, __doc__)


if __name__ == "__main__":
    sys.exit(main())

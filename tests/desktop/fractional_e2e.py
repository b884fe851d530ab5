#!/usr/bin/env python3
"""The widgets at a fractional scale on the layer shell: headless sway 1.7 and KWin 5.27 tell GTK 3
the next whole scale (2) and scale its buffer down to the output's 1.5 or 1.25; the host draws at
the output's own scale and has the compositor show the drawing pixel for pixel through its
viewport. Both compositors place a surface on whole device pixels, so the screen equals
`render --scale S` exactly, wherever the widget is (a drawing at 1 or 2, scaled, differs from it
by up to 220 in a channel).

usage: fractional_e2e.py TOOL CASE      CASE: sway | kwin

sway: at 1.5, one widget at an odd position (a half device pixel off before rounding); then the
      output's scale changes to 1.25, which GTK still calls 2: the widgets are drawn again at 1.25.
kwin: at 1.5.

Exit 77 when a program it needs is missing."""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import desktop_session as e2e  # noqa: E402
import kwin_session  # noqa: E402

PLACES = {"RemindersWidget": ("small", 100, 60), "SuggestionsWidget": ("medium", 301, 201)}
PLACEMENTS = "".join(f"[{kind}]\nkind={kind}\nfamily={family}\nx={x}\ny={y}\n\n"
                     for kind, (family, x, y) in PLACES.items())


def start_host(session):
    session.placements(PLACEMENTS)
    session.write_documents()
    return session.start_host("--now", e2e.START, "--time-zone", "UTC")


def drawn_at(session, scale):
    """Checks that the status says every widget is drawn at `scale`."""
    status = session.status()
    e2e.check(all(w["scale"] == scale for w in status["widgets"]), f"not drawn at {scale}: {status}")


def shown_at(session, grab, scale):
    """Waits until the screen shows every widget exactly as `render --scale` draws it, at its place
    in device pixels (rounded as the compositor rounds it, halves up)."""
    pictures = []
    for kind, (family, x, y) in PLACES.items():
        picture = session.render(kind, family, "light", scale, f"{kind}-{scale}.png")
        pictures.append((picture, (math.floor(x * scale + 0.5), math.floor(y * scale + 0.5))))
    session.wait_shows(f"the widgets at scale {scale}", grab, pictures)


def case_sway(session):
    e2e.need("grim", "convert")
    ipc = session.start_sway("output * scale 1.5 resolution 1920x1080 bg #336699 solid_color\n")
    start_host(session)
    shown_at(session, session.grab_wayland(), 1.5)
    drawn_at(session, 1.5)

    # GTK is told 2 for 1.25 as for 1.5: only the output's logical size changes.
    session.sway_command(ipc, "output * scale 1.25")
    shown_at(session, session.grab_wayland(), 1.25)
    drawn_at(session, 1.25)


def case_kwin(session):
    kwin = kwin_session.KWin(session, 1280, 800, 1.5)
    start_host(session)
    shown_at(session, kwin.grab, 1.5)
    drawn_at(session, 1.5)


def main():
    return e2e.run_named_case({"sway": case_sway, "kwin": case_kwin}, __doc__)


if __name__ == "__main__":
    sys.exit(main())

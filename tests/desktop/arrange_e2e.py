#!/usr/bin/env python3
"""The arranging commands against a running desktop host under Xvfb with Openbox.

usage: arrange_e2e.py TOOL

Adds, moves, resizes and removes widgets with `olvero-widgets desktop ...` while the host runs,
and checks that the host follows each edit (its status, the windows' geometry through xdotool,
and the screen against `render` pixel for pixel). The session code is tests/support/desktop_session.py.
Exit 77 when a program it needs is missing."""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import desktop_session as e2e  # noqa: E402


def shown(session, expected):
    """Waits until the status shows exactly `expected`, {name: (family, x, y)}, all drawn."""
    def matches():
        status = session.status()
        if not status:
            return None
        current = {w["name"]: (w["family"], w["x"], w["y"]) for w in status["widgets"] if w["draws"] > 0}
        return status if current == expected and len(status["widgets"]) == len(expected) else None
    started = time.monotonic()
    status = e2e.wait_for(f"the host to show {expected}", matches)
    return status, time.monotonic() - started


def case_arrange(session):
    session.start_x11()
    session.write_documents()
    session.start_host("--now", e2e.START, "--time-zone", "UTC")

    # Added without a place: the first free one from the top-right, under the two defaults'
    # column (each medium, 364 x 170, at x 892) there is room for a small one at its right.
    name = session.run("desktop", "add", "--kind", "SuggestionsWidget", "--family", "small").stdout.strip()
    e2e.check(name == "suggestions-2", f"added as {name!r}")
    _, waited = shown(session, {"reminders": ("medium", 892, 24), "suggestions": ("medium", 892, 210),
                                "suggestions-2": ("small", 1086, 396)})
    print(f"add shown after at most {waited * 1000:.0f} ms")

    session.run("desktop", "move", "suggestions-2", "--at", "40,48")
    # Without a position of its own, the smaller reminders take the corner again.
    session.run("desktop", "resize", "reminders", "--family", "small")
    session.run("desktop", "remove", "suggestions")
    expected = {"reminders": ("small", 1086, 24), "suggestions-2": ("small", 40, 48)}
    status, waited = shown(session, expected)
    print(f"move, resize and remove shown after at most {waited * 1000:.0f} ms")
    e2e.wait_for("the windows' geometry",
                 lambda: e2e.window_geometries(session) == [(40, 48, 170, 170), (1086, 24, 170, 170)])
    session.wait_shows("the arranged widgets", session.grab_x,
                       [(session.render("SuggestionsWidget", "small", "light", 1, "small.png"), (40, 48))])
    for widget in status["widgets"]:
        e2e.check(widget["lastReload"]["reason"] in ("placement", "start"), str(widget))

    # The gallery: choosing the small reminders preview puts one on the desktop.
    gallery = session.start_tool("gallery", ["desktop", "gallery", "--scheme", "light"],
                                 env=dict(session.env, OLVERO_WIDGETS_GALLERY_FIRST_FRAME="1"))
    gallery_log = session.logs[-1][1]
    # Clicked once it has drawn its first frame, which it reports when asked to.
    e2e.wait_for("the gallery's first frame", lambda: "gallery: first frame at" in session.log_text(gallery_log))
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Widgets$"], env=session.env,
                         capture_output=True, text=True).stdout.split()
    e2e.check(len(ids) == 1, f"the gallery's windows: {ids}")
    # The first preview (the small reminders) sits 24 points in, under the name and description.
    session.x("xdotool", "mousemove", "--window", ids[0], "118", "170", "click", "1")
    expected["reminders-2"] = ("small", 1086, 210)
    shown(session, expected)
    gallery.terminate()
    gallery.wait(10)
    said = session.log_text(gallery_log)
    e2e.check("added as reminders-2" in said, f"the gallery did not say so: {said}")

    # The secondary button's menu, worked with the keyboard: Small (checked), Medium, Large,
    # then Remove Widget and Add Widgets….
    def menu_choose(x, y, downs):
        # Away first: --sync waits for the pointer to move, which it would not when already there.
        session.x("xdotool", "mousemove", "--sync", "640", "780")
        session.x("xdotool", "mousemove", "--sync", str(x), str(y), "click", "3")
        # The keys go to the menu once it holds the keyboard.
        e2e.wait_for("the menu to take the keyboard", session.keyboard_grabbed)
        session.x("xdotool", "key", "--delay", "60", *(["Down"] * downs), "Return")
        e2e.wait_for("the menu to close", lambda: not session.keyboard_grabbed())
    menu_choose(40 + 85, 48 + 85, 3)
    expected["suggestions-2"] = ("large", 40, 48)
    shown(session, expected)
    menu_choose(40 + 85, 48 + 85, 4)
    del expected["suggestions-2"]
    shown(session, expected)

    # A drag: the window follows the pointer, and on the drop the place snaps to the 8-point
    # grid and is written to the file. The widget is not asked for a timeline again.
    before = {w["name"]: w["timelineRequests"] for w in session.status()["widgets"]}
    session.x("xdotool", "mousemove", "--sync", "1171", "295", "mousedown", "1")
    for step in range(1, 11):
        session.x("xdotool", "mousemove", "--sync", str(1171 - 50 * step), str(295 + 20 * step + (3 if step == 10 else 0)))
    session.x("xdotool", "mouseup", "1")
    expected["reminders-2"] = ("small", 584, 416)
    status, _ = shown(session, expected)
    with open(session.path("config", "olvero-widgets", "desktop.ini")) as placements:
        text = placements.read()
    e2e.check("[reminders-2]\nkind=RemindersWidget\nfamily=small\nx=584\ny=416\n" in text, text)
    after = {w["name"]: w["timelineRequests"] for w in status["widgets"]}
    e2e.check(after == before, f"a drag asked for timelines: {before} then {after}")

    # A broken file is left alone by the commands, and the host keeps what it shows.
    ini = session.path("config", "olvero-widgets", "desktop.ini")
    with open(ini, "a") as out:
        out.write("not a key\n")
    result = session.run("desktop", "move", "reminders", "--at", "0,0", check_status=False)
    e2e.check(result.returncode == 1 and "desktop.ini:" in result.stderr, f"move on a broken file: {result}")


def main():
    return e2e.run_case(sys.argv[1], case_arrange)


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Benchmarks of arranging widgets under Xvfb with Openbox: opening the gallery window against its
floor (gallery_floor), and a widget following a drag.

    gallery_bench.py BUILD [RUNS]

Prints one JSON object.

The gallery: `olvero-widgets desktop gallery` started as the widget menu's "Add Widgets…" starts
it, while a host shows both widgets and a settings portal answers for the scheme, as in a
desktop session. Its first frame is the end of the window's first draw, which the gallery
reports on stderr when OLVERO_WIDGETS_GALLERY_FIRST_FRAME is set; the floor prints the same
moment of its own window, one normal window showing six images of the previews' sizes. Both are
timed from just before the process starts, RUNS (15) times each, interleaved so that a busy
moment of the machine hits both; the figures are medians.

The drag: the pointer presses on the reminders widget and moves one point every
DRAG_STEP_SECONDS (4 ms, 250 moves a second, faster than any display's frames), holds still, then
releases; the moves are one xdotool command. An X client (xev) records each place the window
takes, from the ConfigureNotify of the frame the window manager put it in. Xvfb has no display
refresh and no vsync: there the display's frame rate is that of GDK's frame clock when the
display reports none, 60 Hz. The figures are the window's moves a second while the pointer moved,
the share of the 60 Hz frames in that time in which the window moved at least once, the widget's
draws a second meanwhile (none are needed where the X server keeps the window's pixels as it
moves it), and the status's `timelineRequests` before and after. The window must have reached
the pointer's last place before the button is released."""

import json
import os
import re
import statistics
import subprocess
import sys
import threading
import time

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(root, "tests", "support"))
import desktop_session as e2e  # noqa: E402

RUNS = 15
FRAME_RATE = 60  # GDK's frame clock where the display reports no refresh rate
DRAG_STEPS = 400
DRAG_STEP_SECONDS = 0.004
FIRST_FRAME = re.compile(r"gallery: first frame at (\d+) us")
CONFIGURE = re.compile(r"ConfigureNotify event.*\n.*\((-?\d+),(-?\d+)\), width")


def floor_run(session, floor):
    started = time.time()
    process = session.start([floor], stdout=subprocess.PIPE, text=True)
    frame = int(process.stdout.readline()) / 1e6
    process.terminate()
    process.wait()
    return frame - started


def gallery_run(session):
    env = dict(session.env, OLVERO_WIDGETS_GALLERY_FIRST_FRAME="1")
    started = time.time()
    process = session.start([session.tool, "desktop", "gallery"], env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True)
    said = []
    for line in process.stderr:
        found = FIRST_FRAME.search(line)
        if found:
            break
        said.append(line)
    process.terminate()
    process.wait()
    e2e.check(found, f"the gallery reported no first frame: {''.join(said)}")
    return int(found.group(1)) / 1e6 - started


class WindowMoves:
    """Each place the window manager gives window `id`, with the time it was seen."""

    def __init__(self, session, id):
        self.moves = []
        self.process = session.start(["stdbuf", "-oL", "xev", "-id", id, "-event", "structure"],
                                     stdout=subprocess.PIPE, text=True)
        self.thread = threading.Thread(target=self.read, daemon=True)
        self.thread.start()

    def read(self):
        # Each event starts with an empty line; a ConfigureNotify's place is on its second line.
        header = ""
        for line in self.process.stdout:
            found = CONFIGURE.search(header + line) if header else None
            if found:
                self.moves.append((time.monotonic(), int(found.group(1)), int(found.group(2))))
            header = line if line.startswith("ConfigureNotify event") else ""

    def stop(self):
        self.process.terminate()
        self.process.wait()
        self.thread.join()


def window_place(session, id):
    fields = dict(line.split("=", 1) for line in session.x("xdotool", "getwindowgeometry", "--shell", id).split())
    return int(fields["X"]), int(fields["Y"])


def drag(session):
    status = session.status()
    before = e2e.widget(status, "RemindersWidget")
    start = (before["x"], before["y"])
    windows = [id for id in e2e.window_ids(session) if window_place(session, id) == start]
    e2e.check(len(windows) == 1, f"no single window at the reminders' place {start}: {windows}")
    # Watched: the frame the window manager put the window in, which is what moves on the screen.
    tree = session.x("xwininfo", "-tree", "-id", windows[0])
    parent = re.search(r"Parent window id: (0x[0-9a-f]+)", tree).group(1)
    watched = windows[0] if "(the root window)" in tree.split("Parent window id:")[1].splitlines()[0] else parent
    moves = WindowMoves(session, watched)
    time.sleep(0.5)  # xev has chosen its events
    grab = (start[0] + 100, start[1] + 80)
    # From elsewhere first: --sync waits for the pointer to move, which it would not if already there.
    steps = ["mousemove", "0", "0", "mousemove", "--sync", str(grab[0]), str(grab[1]), "mousedown", "1"]
    for step in range(1, DRAG_STEPS + 1):
        steps += ["mousemove", str(grab[0] - step), str(grab[1] + step // 4), "sleep", str(DRAG_STEP_SECONDS)]
    pressed = time.monotonic()
    session.x("xdotool", *steps)
    pointer_stopped = time.monotonic()
    time.sleep(0.2)  # held still, then released: the window must be under the pointer by then
    during = e2e.widget(session.status(), "RemindersWidget")
    released = time.monotonic()
    session.x("xdotool", "mouseup", "1")
    time.sleep(0.5)
    moves.stop()

    # The drop snaps the window and saves the place; what is measured is the following.
    followed = [m for m in moves.moves if pressed <= m[0] <= released]
    end = (start[0] - DRAG_STEPS, start[1] + DRAG_STEPS // 4)
    e2e.check(len(followed) > 10 and followed[-1][1:] == end,
              f"the window did not follow the pointer to {end}: {[m[1:] for m in followed[-5:]]}")
    first, last = followed[0][0], followed[-1][0]
    span = last - first
    frames = max(1, round(span * FRAME_RATE))
    covered = {int((m[0] - first) * FRAME_RATE) for m in followed}
    after = e2e.wait_for("the drop", lambda: (lambda w: w if (w["x"], w["y"]) != start else None)(
        e2e.widget(session.status(), "RemindersWidget")), timeout=5)
    return {
        "dragSeconds": span,
        "pointerMovesPerSecond": DRAG_STEPS / (pointer_stopped - pressed),
        "windowMovesPerSecond": (len(followed) - 1) / span,
        "frameRate": FRAME_RATE,
        "framesWithAMove": len(covered & set(range(frames))) / frames,
        "drawsPerSecondDuringDrag": (during["draws"] - before["draws"]) / span,
        "timelineRequestsBefore": before["timelineRequests"],
        "timelineRequestsAfter": after["timelineRequests"],
    }


def main():
    build = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else RUNS
    if "OLVERO_E2E_BUS" not in os.environ:
        env = dict(os.environ, OLVERO_E2E_BUS="1")
        return subprocess.run(["dbus-run-session", "--", sys.executable, *sys.argv], env=env).returncode
    session = e2e.Session(os.path.join(build, "src", "extension", "olvero-widgets"))
    try:
        session.start_x11()
        session.write_documents()
        session.start_settings_portal()
        session.start_host()
        floor, gallery = [], []
        for _ in range(runs):
            floor.append(floor_run(session, os.path.join(build, "bench", "gallery_floor")))
            gallery.append(gallery_run(session))
        dragged = drag(session)
    finally:
        session.close()
    print(json.dumps({
        "floorFirstFrameSeconds": statistics.median(floor),
        "galleryFirstFrameSeconds": statistics.median(gallery),
        "runs": runs,
        "floorRunsSeconds": floor,
        "galleryRunsSeconds": gallery,
        **dragged,
    }))
    return 0


if __name__ == "__main__":
    sys.exit(main())

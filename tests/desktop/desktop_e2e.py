#!/usr/bin/python3
"""End-to-end tests of `olvero-widgets desktop` under real display servers.

Each case starts its own display server (Xvfb with Openbox, or headless sway), its own session
bus, its own store, configuration and runtime folders, then runs the host for real and looks at
the screen. The session code is tests/support/desktop_session.py.

    desktop_e2e.py TOOL CASE      CASE: x11 | composited | writes | dates | scheme | wayland | soak | store_reads

Exit 77 (skipped) only when a program the case needs is not installed.
"""

import json
import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from desktop_session import (REMINDERS, REMINDERS_LATER, START, SUGGESTIONS, Failure, check, depths, need,  # noqa: E402
                             pixels, run_named_case, viewable, wait_for, widget, window_ids, window_under)


def case_x11(session):
    session.start_x11()
    session.write_documents()
    record = session.install_url_recorder()

    status = session.start_host("--now", START, "--time-zone", "UTC")
    reminders = widget(status, "RemindersWidget")
    suggestions = widget(status, "SuggestionsWidget")
    # The default placement: top-right of the 1280 x 800 screen, 24 points in, 16 between.
    check((reminders["x"], reminders["y"]) == (892, 24), f"reminders at {reminders['x']}, {reminders['y']}")
    check((suggestions["x"], suggestions["y"]) == (892, 210), f"suggestions at {suggestions['x']}, {suggestions['y']}")
    check(reminders["family"] == "medium" and reminders["scale"] == 1, str(reminders))

    # The window-manager hints.
    ids = window_ids(session)
    check(len(ids) == 2, f"expected two widget windows, found {ids}")
    for id in ids:
        props = session.x("xprop", "-id", id)
        for expected in ("_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_DESKTOP", "_NET_WM_STATE_SKIP_TASKBAR",
                         "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_STATE_BELOW", "_NET_WM_DESKTOP(CARDINAL) = 4294967295",
                         "Client accepts input or input focus: False"):
            check(expected in props, f"window {id} lacks {expected}:\n{props}")
        check("_NET_FRAME_EXTENTS(CARDINAL) = 0, 0, 0, 0" in props, f"window {id} is decorated:\n{props}")

    # The screen shows what `render` draws, pixel for pixel inside the rounded outline.
    rendered_reminders = session.render("RemindersWidget", "medium", "light", 1, "reminders.png")
    rendered_suggestions = session.render("SuggestionsWidget", "medium", "light", 1, "suggestions.png")

    def shows_both(what):
        session.wait_shows(what, session.grab_x, [(rendered_reminders, (892, 24)), (rendered_suggestions, (892, 210))])

    def still_mapped():
        check(all(viewable(session, id) for id in ids), f"a widget window is not viewable: {ids}")

    shows_both("the widgets at the start")
    # They stay through "show desktop", which hides every other window, and on every workspace.
    check(session.root_property("_NET_SHOWING_DESKTOP").strip().endswith(" = 0"), "the desktop is shown already")
    session.x("xdotool", "key", "super+d")
    session.wait_root_property("_NET_SHOWING_DESKTOP", "1")
    still_mapped()
    shows_both("the widgets in show-desktop mode")
    session.x("xdotool", "key", "super+d")
    session.wait_root_property("_NET_SHOWING_DESKTOP", "0")
    session.x("xdotool", "set_desktop", "1")
    session.wait_root_property("_NET_CURRENT_DESKTOP", "1")
    still_mapped()
    shows_both("the widgets on the second workspace")
    session.x("xdotool", "set_desktop", "0")
    session.wait_root_property("_NET_CURRENT_DESKTOP", "0")

    # A click opens the deep link with the default handler of its scheme.
    # The window manager frames the widgets' windows: the pointer is over the frame, which is
    # what matters here is that it is not the root window.
    root = str(int(session.x("xwininfo", "-root").split("Window id: ")[1].split()[0], 16))
    inside = window_under(session, 892 + 182, 24 + 85)
    check(inside != root, "the pointer over the widget is on the root window")
    session.x("xdotool", "click", "1")
    opened = wait_for("the link to be opened", lambda: os.path.exists(record) and open(record).read())
    check(opened == "olvero://widget/reminders\n", f"the handler was given {opened!r}")
    # Just outside the rounded corner the click goes to the root window, not the widget.
    corner = window_under(session, 892 + 1, 24 + 1)
    check(corner == root, f"the pointer just outside the corner is on window {corner}, not the root window")
    session.x("xdotool", "click", "1")
    # Then a click on the suggestions: the host handles clicks in order, so once their link is
    # opened, a link the corner's click had opened would have been opened before it.
    window_under(session, 892 + 182, 210 + 85)
    session.x("xdotool", "click", "1")
    both = wait_for("the suggestions' link", lambda: "suggestions" in open(record).read() and open(record).read())
    check(both == opened + "olvero://widget/suggestions\n", f"after a click outside the corner: {both!r}")
    status = session.status()
    check(all(w["timelineRequests"] == 1 for w in status["widgets"]), f"asked again: {status}")


def case_composited(session):
    need("xcompmgr", "xwininfo")
    session.start_x11()
    session.write_documents()
    session.start_host("--now", START, "--time-zone", "UTC")
    check(depths(session) == ["24", "24"], f"without a compositor the windows are {depths(session)} bits deep")
    # A compositor starts: the windows are made anew with an alpha channel, in the same place.
    session.start(["xcompmgr"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for("windows with an alpha channel", lambda: depths(session) == ["32", "32"])
    rendered = session.render("RemindersWidget", "medium", "light", 1, "reminders.png")
    # The compositor paints the new windows on the screen a moment after they are drawn.
    shot = session.wait_shows("the composited reminders", session.grab_x, [(rendered, (892, 24))])
    # The anti-aliased corners are now blended with what lies below, as the picture's alpha says.
    image, width, height = pixels(rendered)
    screen, _, _ = pixels(shot, (892, 24, width, height))
    below, _, _ = pixels(shot, (0, 0, 1, 1))
    worst = 0
    edges = 0
    for i in range(0, len(image), 4):
        alpha = image[i + 3]
        if 0 < alpha < 255:
            edges += 1
            for k in range(3):
                expected = (image[i + k] * alpha + below[k] * (255 - alpha)) / 255
                worst = max(worst, abs(screen[i + k] - expected))
    check(edges > 50, f"only {edges} edge pixels")
    check(worst <= 3, f"an edge pixel differs from the blend by {worst:.1f}")


def case_writes(session):
    session.start_x11()
    session.write_documents()
    status = session.start_host("--now", START, "--time-zone", "UTC")
    check(widget(status, "RemindersWidget")["itemCount"] == 3, str(status))
    before = session.screenshot("before.png")
    # The companion writes a new document while the host runs.
    written = time.time()
    session.write("reminders", REMINDERS_LATER)

    def redrawn():
        shown = widget(session.status(), "RemindersWidget")
        return shown if shown["itemCount"] == 1 and shown["lastReload"]["reason"] in ("store", "request") else None

    shown = wait_for("the new entry", redrawn)
    elapsed = time.time() - written
    after = session.wait_shows("the new entry", session.grab_x,
                               [(session.render("RemindersWidget", "medium", "light", 1, "later.png"), (892, 24))])
    old, _, _ = pixels(before, (892, 24, 364, 170))
    new, _, _ = pixels(after, (892, 24, 364, 170))
    check(old != new, "the screen did not change")
    # The suggestions' document did not change: their widget was not asked again.
    check(widget(session.status(), "SuggestionsWidget")["timelineRequests"] == 1, "suggestions asked again")
    print(f"new entry shown {elapsed * 1000:.0f} ms after the write began (reason {shown['lastReload']['reason']})")

    # `reload --kind` asks that kind's widgets only.
    before = {w["kind"]: w["timelineRequests"] for w in session.status()["widgets"]}
    session.run("reload", "--kind", "SuggestionsWidget")
    wait_for("the suggestions' reload", lambda: widget(session.status(), "SuggestionsWidget")["timelineRequests"]
             == before["SuggestionsWidget"] + 1)
    suggestions = widget(session.status(), "SuggestionsWidget")
    check(suggestions["lastReload"]["reason"] == "request", str(suggestions))
    # A request of the reminders would be made now or, within a second of their last, deferred.
    status = session.settle_requests(since=time.monotonic())
    check(widget(status, "RemindersWidget")["timelineRequests"] == before["RemindersWidget"],
          "reload --kind SuggestionsWidget asked the reminders")

    # A second start hands its request to the running host and ends.
    second = session.run("desktop")
    check("already runs" in second.stderr, f"the second start said {second.stderr!r}")
    check(session.host.poll() is None, "the first host ended")

    # The placements change while the host runs: it follows the file.
    session.placements("[reminders]\nkind=RemindersWidget\nfamily=small\nx=40\ny=30\n")

    def moved():
        current = session.status()
        if len(current["widgets"]) != 1:
            return None
        shown = current["widgets"][0]
        return shown if (shown["family"], shown["x"], shown["y"]) == ("small", 40, 30) and shown["draws"] else None

    shown = wait_for("the new placement", moved)
    check(shown["lastReload"]["reason"] == "placement", str(shown))
    session.wait_shows("the small reminders", session.grab_x,
                       [(session.render("RemindersWidget", "small", "light", 1, "small.png"), (40, 30))])
    # No host: `reload` has nothing to do and succeeds.
    session.stop_host()
    check(session.run("reload").returncode == 0, "reload without a host failed")
    result = session.run("desktop", "status", check_status=False)
    check(result.returncode == 1 and "no desktop host runs" in result.stderr, f"status without a host: {result}")


def case_dates(session):
    session.start_x11()
    session.write_documents()
    # 23:59:45 in Paris (UTC+1 in March before the change): the day ends at 23:00Z. Fifteen
    # seconds leave a slow start (a sanitizer build, a loaded machine) time to show the widgets
    # first: five were not always enough under load.
    status = session.start_host("--now", "2026-03-10T23:59:45+01:00", "--time-zone", "Europe/Paris")
    reminders = widget(status, "RemindersWidget")
    check(reminders["lastReload"]["at"] < "2026-03-10T23:00:00Z",
          f"the host's first request came after midnight, too late to test it: {reminders}")
    if reminders["timelineRequests"] == 1:
        check(reminders["nextReloadDate"] == "2026-03-10T23:00:00Z", f"reload before midnight: {reminders}")

    def asked_after_midnight():
        shown = widget(session.status(), "RemindersWidget")
        return shown if shown["timelineRequests"] == 2 else None

    shown = wait_for("the request after midnight", asked_after_midnight, timeout=60)
    asked = time.monotonic()
    check(shown["lastReload"]["reason"] == "policy", str(shown))
    check(shown["lastReload"]["at"].startswith("2026-03-10T23:00:0"), str(shown))
    # The new day's reload date: half an hour on.
    check(shown["nextReloadDate"].startswith("2026-03-10T23:30:0"), f"the new day's reload date: {shown}")
    check(widget(session.settle_requests(since=asked), "RemindersWidget")["timelineRequests"] == 2,
          "asked more than once")


def case_scheme(session):
    session.start_x11()
    session.write_documents()
    session.start_settings_portal()
    status = session.start_host("--now", START, "--time-zone", "UTC")
    check(all(w["scheme"] == "light" for w in status["widgets"]), str(status))
    draws = {w["name"]: w["draws"] for w in status["widgets"]}
    session.set_scheme(1)

    def dark():
        current = session.status()
        done = all(w["scheme"] == "dark" and w["draws"] > draws[w["name"]] for w in current["widgets"])
        return current if done else None

    status = wait_for("the dark redraw", dark)
    check(all(w["timelineRequests"] == 1 for w in status["widgets"]), f"the provider was asked again: {status}")
    session.wait_shows("the dark widgets", session.grab_x, [
        (session.render("RemindersWidget", "medium", "dark", 1, "reminders-dark.png"), (892, 24)),
        (session.render("SuggestionsWidget", "medium", "dark", 1, "suggestions-dark.png"), (892, 210))])
    print("scheme redraw: " + ", ".join(f"{w['name']} {w['lastDraw']['milliseconds']:.1f} ms"
                                        for w in status["widgets"]))


def case_wayland(session):
    need("grim", "convert")
    ipc = session.start_sway("output * scale 2 resolution 2560x1600 bg #336699 solid_color\n")
    session.env["WAYLAND_DEBUG"] = "client"
    # In German, as the user's language says: the host shows the views as `render` does.
    session.env["LANG"] = "de_DE.UTF-8"
    session.env.pop("LANGUAGE", None)
    session.env.pop("LC_ALL", None)
    session.placements("[today]\nkind=RemindersWidget\nfamily=small\nmonitor=HEADLESS-1\nx=100\ny=60\n\n"
                       "[ideas]\nkind=SuggestionsWidget\nfamily=medium\nx=300\ny=60\n")
    session.write_documents()
    status = session.start_host("--now", START, "--time-zone", "UTC")
    check(all(w["scale"] == 2 for w in status["widgets"]), f"not at scale 2: {status}")
    # Monitors are named by their connector, which GTK 3 does not tell on Wayland.
    check({w["monitor"] for w in status["widgets"]} == {"HEADLESS-1"}, f"monitor names: {status}")
    today = widget(status, "RemindersWidget")
    check((today["x"], today["y"], today["family"]) == (100, 60, "small"), str(today))
    # Bottom layer (1), anchored top and left (1 | 4), the position as margins, no keyboard.
    log = session.host_log_text()
    check('get_layer_surface(new id zwlr_layer_surface_v1@' in log and ', 1, "desktop")' in log,
          "no layer surface on the bottom layer")
    check("set_anchor(5)" in log and "set_margin(60, 0, 0, 100)" in log, "not anchored at its place")
    check("set_keyboard_interactivity(0)" in log, "the layer surface takes the keyboard")
    german = session.render("RemindersWidget", "small", "light", 2, "today.png")
    session.wait_shows("the widgets at scale 2", session.grab_wayland(), [
        (german, (200, 120)), (session.render("SuggestionsWidget", "medium", "light", 2, "ideas.png"), (600, 120))])
    english = session.path("today-en.png")
    session.run("--locale", "en", "render", "--kind", "RemindersWidget", "--family", "small", "--scheme", "light",
                "--scale", "2", "--now", START, "-o", english)
    check(pixels(german)[0] != pixels(english)[0], "the German picture is the English one: nothing was translated")

    # The output's scale changes: the widgets are drawn again at the new scale from the entries
    # they hold, without asking the providers.
    draws = {w["name"]: w["draws"] for w in status["widgets"]}
    session.sway_command(ipc, "output * scale 1")

    def rescaled():
        current = session.status()
        done = all(w["scale"] == 1 and w["draws"] > draws[w["name"]] for w in current["widgets"])
        return current if done else None

    status = wait_for("the redraw at scale 1", rescaled)
    check(all(w["timelineRequests"] == 1 for w in status["widgets"]), f"a provider was asked again: {status}")
    # The compositor shows the new buffers after their commit, a moment after the draw.
    session.wait_shows("the reminders at scale 1", session.grab_wayland(),
                       [(session.render("RemindersWidget", "small", "light", 1, "today-1.png"), (100, 60))])


def case_soak(session):
    session.start_x11()
    session.write_documents()
    session.start_host("--now", START, "--time-zone", "UTC")
    pid = session.host.pid
    # Under the sanitizers the allocator keeps freed memory in quarantine, hundreds of megabytes
    # of it, and every process starts slower: fewer writes, and the leak checker at the host's
    # end stands in for the memory figure.
    sanitized = bool(os.environ.get("OLVERO_SANITIZED"))
    writes = int(os.environ.get("OLVERO_SOAK_WRITES", "500" if sanitized else "5000"))

    def resident():
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) * 1024
        raise Failure("no VmRSS")

    def descriptors():
        return len(os.listdir(f"/proc/{pid}/fd"))

    later = session.path("later.json")
    first = session.path("first.json")
    with open(later, "w") as out:
        json.dump(REMINDERS_LATER, out)
    with open(first, "w") as out:
        json.dump(REMINDERS, out)
    def settled(i):
        """The figures once the host shows write `i` and has made every request it owes."""
        items = 1 if i % 2 else 3
        try:
            wait_for(f"write {i} shown", lambda: widget(session.status(), "RemindersWidget")["itemCount"] == items)
        except Failure:
            raise Failure(f"write {i} not shown; the host's status: {session.status()}")
        session.settle_requests(since=time.monotonic())
        check(widget(session.status(), "RemindersWidget")["itemCount"] == items, "a later request showed another entry")
        return resident(), descriptors()

    baseline = None
    for i in range(writes):
        session.run("write", "reminders", later if i % 2 else first)
        if i == 99:
            baseline = settled(i)
    end = settled(writes - 1)
    print(f"after 100 writes: {baseline[0]} bytes, {baseline[1]} descriptors; "
          f"after {writes}: {end[0]} bytes, {end[1]} descriptors")
    if not sanitized:
        check(end[0] - baseline[0] <= 1024 * 1024, f"memory grew by {end[0] - baseline[0]} bytes")
    check(end[1] <= baseline[1], f"descriptors grew from {baseline[1]} to {end[1]}")


def case_store_reads(session):
    """One store change is one request and one draw; quick reloads add at most one request; a
    store held in exclusive mode by another process keeps the widgets and the host answering."""
    import sqlite3
    session.start_x11()
    session.write("reminders", REMINDERS)
    session.write("suggestions", SUGGESTIONS)
    session.start_host("--now", START, "--time-zone", "UTC")

    def counts():
        return {w["kind"]: (w["timelineRequests"], w["draws"], w["itemCount"]) for w in session.status()["widgets"]}

    time.sleep(1.1)  # past the start's requests, so that nothing below is held back by the limit
    before = counts()
    started = time.monotonic()
    session.write("reminders", REMINDERS_LATER)  # commits, then asks the running host to reload
    # A machine so busy that the write's own reload came a second after its commit may ask again.
    extra = 1 if time.monotonic() - started >= 1 else 0
    wait_for("the new entry", lambda: counts()["RemindersWidget"][2] == 1)
    time.sleep(1.5)  # a second request would come one second after the first
    after = counts()
    requests, draws = (after["RemindersWidget"][k] - before["RemindersWidget"][k] for k in (0, 1))
    check(1 <= requests <= 1 + extra and draws == requests,
          f"a write: requests and draws went from {before} to {after}")
    check(after["SuggestionsWidget"] == before["SuggestionsWidget"], f"the suggestions were asked: {after}")

    # Started together, so that they reach the host within the second even on a busy machine;
    # should they not, each second they spanned may ask once more.
    started = time.monotonic()
    reloads = [subprocess.Popen([session.tool, "reload"], env=session.env) for _ in range(3)]
    check(all(reload.wait(30) == 0 for reload in reloads), "a reload failed")
    allowed = 1 + int(time.monotonic() - started)
    time.sleep(1.5)
    reloaded = counts()
    for kind, (requests, _, _) in reloaded.items():
        check(requests <= after[kind][0] + allowed,
              f"three quick reloads asked {kind} {requests - after[kind][0]} times (at most {allowed})")

    # What a status costs here when nothing holds the store: the tool's own start under a
    # sanitizer on a loaded machine can take most of a second. A host that waited on the store
    # would add its busy timeout (2 s) or more to it.
    started = time.monotonic()
    counts()
    free = time.monotonic() - started

    # Another process holds the store in exclusive mode, and writes under the lock.
    database = os.path.join(session.env["XDG_DATA_HOME"], "group.app.olvero.shared", "defaults.sqlite")
    holder = sqlite3.connect(database, isolation_level=None, timeout=10)
    holder.execute("PRAGMA locking_mode = EXCLUSIVE")
    holder.execute("INSERT INTO user_defaults (key, value) VALUES ('other', x'01') "
                   "ON CONFLICT (key) DO UPDATE SET value = excluded.value")
    session.run("reload")
    started = time.monotonic()
    held = counts()
    answered = time.monotonic() - started
    check(answered < 2 * free + 1.0,
          f"`desktop status` took {answered:.1f} s while the store was held ({free:.1f} s when it was not)")
    check(held["RemindersWidget"][2] == 1 and held["SuggestionsWidget"][2] == 2, f"while held: {held}")
    time.sleep(1.5)
    held = counts()
    check(held["RemindersWidget"][2] == 1 and held["SuggestionsWidget"][2] == 2, f"while held: {held}")
    holder.close()
    session.write("reminders", REMINDERS)
    wait_for("the entry after the lock", lambda: counts()["RemindersWidget"][2] == 3)
    # A document that is really gone is the empty entry.
    session.run("store", "delete", "widget_reminders_data")
    wait_for("the empty entry", lambda: counts()["RemindersWidget"][2] == 0)
    print(f"`desktop status` answered in {answered * 1000:.0f} ms while the store was held")


CASES = {"x11": case_x11, "composited": case_composited, "writes": case_writes, "dates": case_dates,
         "scheme": case_scheme, "wayland": case_wayland, "soak": case_soak, "store_reads": case_store_reads}


def main():
    return run_named_case(CASES, __doc__)


if __name__ == "__main__":
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    sys.exit(main())

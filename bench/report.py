"""Runs the benchmarks of a Release build and prints each goal with its figure."""
import json
import os
import shutil
import subprocess
import sys
import tempfile

build = sys.argv[1]
root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
tool = os.path.join(build, "src", "extension", "olvero-widgets")
rows = []


def goal(name, figure, met):
    rows.append((name, figure, "yes" if met else "NO"))


def google_benchmark(binary, *flags):
    with tempfile.NamedTemporaryFile(suffix=".json") as report:
        subprocess.run([os.path.join(build, "bench", binary), f"--benchmark_out={report.name}",
                        "--benchmark_out_format=json", *flags], check=True, capture_output=True)
        return {b["name"]: b for b in json.load(open(report.name))["benchmarks"]}


def hyperfine(*commands, runs=300, warmup=20):
    with tempfile.NamedTemporaryFile(suffix=".json") as report:
        subprocess.run(["hyperfine", "-N", "--warmup", str(warmup), "--runs", str(runs), "--export-json",
                        report.name, *commands], check=True, capture_output=True)
        return [r["mean"] for r in json.load(open(report.name))["results"]]


def interleaved_medians(*commands, runs=200, warmup=10):
    """Median wall time of each command, in seconds, running them in turn so that a machine
    whose load drifts during the measurement slows all of them alike: for differences of a
    millisecond or two between whole processes."""
    import statistics
    import time
    times = [[] for _ in commands]
    for i in range(warmup + runs):
        for index, command in enumerate(commands):
            start = time.perf_counter()
            subprocess.run(command, shell=True, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            if i >= warmup:
                times[index].append(time.perf_counter() - start)
    return [statistics.median(t) for t in times]


def peak_kilobytes(command, check=True):
    out = subprocess.run(["/usr/bin/time", "-f", "%M", *command], capture_output=True, text=True, check=check)
    return int(out.stderr.strip().splitlines()[-1])


def reminders_document(count):
    """A reminders document of `count` short items, as small as an item can be written."""
    items = ",".join('{"id":"r-%06d","title":"Reminder %06d","isCompleted":%s}' % (i, i, "true" if i % 4 == 0 else "false")
                     for i in range(count))
    return '{"reminders":[' + items + '],"total":%d,"date":"2026-03-10"}' % count


# A timeline request in process against its floor (open, read, parse).
timeline = {name.removesuffix("_median"): b for name, b in google_benchmark(
    "timeline_bench", "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true").items()
    if name.endswith("_median")}
for count, limit in ((20, 1.3), (1000, None), (20000, 2.0)):
    ratio = timeline[f"BM_GetTimeline/{count}"]["real_time"] / timeline[f"BM_Floor_OpenReadParse/{count}"]["real_time"]
    if limit:
        goal(f"getTimeline, {count} reminders, vs open+read+parse (<= {limit}x)", f"{ratio:.2f}x", ratio <= limit)
share = timeline["BM_Decode/20000"]["bytes_per_second"] / timeline["BM_Floor_Parse/20000"]["bytes_per_second"]
goal("decoding 20 000 reminders, throughput vs simdjson's parse (>= 30 %)",
     f"{share:.0%} ({timeline['BM_Decode/20000']['bytes_per_second'] / 1e6:.0f} MB/s)", share >= 0.30)

# The choice of JSON library: the same strict decoding into records with nlohmann::json.
library = google_benchmark("json_bench")
speedup = library["BM_DecodeRecords_Nlohmann"]["real_time"] / library["BM_DecodeRecords_Ours_InPlace"]["real_time"]
goal("strict decoding with simdjson vs the same with nlohmann::json (faster, to choose it)", f"{speedup:.1f}x faster",
     speedup > 1)

# A whole large widget's view tree from its entry: microseconds, flat in the payload's size.
trees = google_benchmark("view_tree_bench")
for widget in ("RemindersLargeWidget", "SuggestionsLargeWidget"):
    small, large = (trees[f"BM_{widget}/{n}"]["real_time"] for n in (20, 20000))
    goal(f"{widget} tree, 20 and 20 000 items (microseconds, flat)", f"{small:.1f} us and {large:.1f} us",
         large < 100 and large < 2 * small)

# The whole timeline process against the sqlite3 command on the same store.
with tempfile.TemporaryDirectory() as folder:
    store = os.path.join(folder, "store.sqlite")
    subprocess.run([tool, "--store", store, "write", "reminders", os.path.join(root, "bench", "reminders-20.json")],
                   check=True)
    ours, sqlite = hyperfine(
        f"{tool} --store {store} timeline --kind RemindersWidget --family medium",
        f"sqlite3 {store} \"select length(value) from user_defaults where key = 'widget_reminders_data'\"")
    goal("olvero-widgets timeline process vs the sqlite3 command (<= 1.5x)",
         f"{ours / sqlite:.2f}x ({ours * 1e3:.1f} ms against {sqlite * 1e3:.1f} ms)", ours / sqlite <= 1.5)
    peak = peak_kilobytes([tool, "--store", store, "timeline", "--kind", "RemindersWidget", "--family", "large"])
    goal("olvero-widgets timeline peak memory (< 30 MB)", f"{peak / 1024:.1f} MB", peak < 30 * 1024)

# Memory of a timeline process against its document's size: at most twice the document plus
# 16 MB, for an ordinary document and for the most items that fit in the 16 MiB a document may
# hold. The widget keeps only what its entry shows; a large document is parsed in windows.
with tempfile.TemporaryDirectory() as folder:
    for count in (20, 250000):
        document = os.path.join(folder, f"reminders-{count}.json")
        with open(document, "w") as out:
            out.write(reminders_document(count))
        size = os.path.getsize(document)
        store = os.path.join(folder, f"store-{count}.sqlite")
        subprocess.run([tool, "--store", store, "write", "reminders", document], check=True)
        peaks = sorted(peak_kilobytes([tool, "--store", store, "timeline", "--kind", "RemindersWidget",
                                       "--family", "large"]) for _ in range(5))
        peak = peaks[len(peaks) // 2] * 1024
        limit = 2 * size + 16 * 1024 * 1024
        mb = 1024 * 1024
        goal(f"timeline peak memory, {count} reminders ({size / mb:.1f} MB document), <= 2x document + 16 MB",
             f"{peak / mb:.1f} MB (limit {limit / mb:.1f} MB)", peak <= limit)

    # Inputs past the 16 MiB the tool reads: a stored blob of 136 MB, put there by another
    # program, is measured and never read; /dev/zero is read up to the limit and refused.
    import sqlite3
    store = os.path.join(folder, "store-136.sqlite")
    subprocess.run([tool, "--store", store, "write", "reminders", os.path.join(root, "bench", "reminders-20.json")],
                   check=True)
    with sqlite3.connect(store) as db:
        db.execute("UPDATE user_defaults SET value = zeroblob(136000000) WHERE key = 'widget_reminders_data'")
    db.close()
    timeline_136 = [tool, "--store", store, "timeline", "--kind", "RemindersWidget", "--family", "large"]
    peak = peak_kilobytes(timeline_136)
    (seconds,) = hyperfine(" ".join(timeline_136), runs=20, warmup=2)
    goal("timeline against a 136 MB blob: peak memory (< 30 MB) and time (< 50 ms)",
         f"{peak / 1024:.1f} MB, {seconds * 1e3:.1f} ms", peak < 30 * 1024 and seconds < 0.05)
    peak = peak_kilobytes([tool, "--store", store, "write", "reminders", "/dev/zero"], check=False)
    goal("write reminders /dev/zero, refused at 16 MiB: peak memory (<= 16 MiB + 16 MB)", f"{peak / 1024:.1f} MB",
         peak * 1024 <= 16 * 1024 * 1024 + 16 * 1024 * 1024)

# Drawing: a large widget at scale 2, warm, against a floor that draws the same content straight
# onto Cairo with Pango and writes it with libpng at zlib level 1.
render = google_benchmark("render_bench", "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true")
ratio = render["BM_LayoutAndDraw_median"]["real_time"] / render["BM_Floor_Draw_median"]["real_time"]
goal("layout + drawing, large widget at scale 2, vs the floor's drawing (<= 1.5x)", f"{ratio:.2f}x", ratio <= 1.5)
ratio = render["BM_EncodePng_median"]["real_time"] / render["BM_Floor_EncodePng_median"]["real_time"]
goal("PNG encoding vs the floor's encoding (<= 1.2x)", f"{ratio:.2f}x", ratio <= 1.2)

# Drawing costs what can be seen: a large reminders widget whose every row holds a text far too
# long to show, against the same widget with ordinary texts (every row's texts its own).
normal = render["BM_RemindersLayoutAndDraw/0_median"]["real_time"]
for arg, what in ((1, "a 100 000-character time in words"), (2, "a 100 000-character time in one word"),
                  (3, "a 15 000-line title")):
    long_text = render[f"BM_RemindersLayoutAndDraw/{arg}_median"]["real_time"]
    ratio = long_text / normal
    goal(f"layout + drawing, large widget, every row with {what}, vs short texts (<= 4x)",
         f"{ratio:.2f}x ({long_text / 1e3:.1f} ms against {normal / 1e3:.1f} ms)", ratio <= 4)

with tempfile.TemporaryDirectory() as folder:
    render_command = [tool, "render", "--kind", "SuggestionsWidget", "--family", "large", "--scheme", "light",
                      "--placeholder", "-o", os.path.join(folder, "widget.png")]
    floor_command = [os.path.join(build, "bench", "render_floor"), os.path.join(folder, "floor.png")]
    ours, floor = hyperfine(" ".join(render_command), " ".join(floor_command), runs=40, warmup=3)
    goal("the whole render process vs the floor process (<= 1.2x)",
         f"{ours / floor:.2f}x ({ours * 1e3:.0f} ms against {floor * 1e3:.0f} ms)", ours / floor <= 1.2)
    peak = peak_kilobytes(render_command)
    goal("render process peak memory (< 30 MB)", f"{peak / 1024:.1f} MB", peak < 30 * 1024)

    chromium = shutil.which("chromium")
    if chromium:
        page = os.path.join(root, "bench", "widget.html")
        browser = [chromium, "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                   "--disable-background-networking", "--disable-component-update", "--disable-sync",
                   f"--user-data-dir={os.path.join(folder, 'profile')}", "--window-size=364,382",
                   "--force-device-scale-factor=2", f"--screenshot={os.path.join(folder, 'browser.png')}",
                   f"file://{page}"]
        browser_time, ours = hyperfine(" ".join(browser), " ".join(render_command), runs=10, warmup=2)
        goal("render process vs headless Chromium screenshotting the same widget as HTML (>= 10x faster)",
             f"{browser_time / ours:.0f}x ({ours * 1e3:.0f} ms against {browser_time * 1e3:.0f} ms)",
             browser_time / ours >= 10)
    else:
        rows.append(("render process vs headless Chromium (>= 10x faster)", "not run: apt-get install chromium", "-"))

# Translating. In process: reading the largest catalog, as a render process does once.
localization = google_benchmark("localization_bench", "--benchmark_repetitions=5",
                                "--benchmark_report_aggregates_only=true")
read = localization["BM_ReadCatalog_median"]["real_time"]
goal("reading the Arabic catalog in process (part of the <= 2 ms start-up)", f"{read:.1f} us", read < 2000)
keys, german = (localization[f"BM_LayoutLarge_{name}_median"]["real_time"] for name in ("Keys", "German"))
goal("layout of a large widget with the German catalog vs with the keys (lookups do not show)",
     f"{german / keys:.2f}x ({german:.0f} us against {keys:.0f} us)", german / keys <= 1.05)

with tempfile.TemporaryDirectory() as folder:
    # The whole process: with a catalog (--locale de, or LANG naming German) against none at all
    # (--locale en: the keys are English). The difference is what the catalogs cost at start-up.
    render = (f"{tool} render --kind RemindersWidget --family medium --scheme light --placeholder "
              f"-o {os.path.join(folder, 'r.png')}")
    english, option, environment = interleaved_medians(f"env -u LANGUAGE -u LC_ALL {render} --locale en",
                                                       f"env -u LANGUAGE -u LC_ALL {render} --locale de",
                                                       f"env -u LANGUAGE -u LC_ALL LANG=de_DE.UTF-8 {render}")
    for name, figure in (("--locale de", option), ("LANG=de_DE.UTF-8", environment)):
        cost = (figure - english) * 1e3
        goal(f"render process start-up cost of the catalog, {name} vs none (<= 2 ms)",
             f"{cost:+.2f} ms ({figure * 1e3:.1f} against {english * 1e3:.1f} ms)", cost <= 2)

    # The fonts added for other scripts, against a fontconfig that leaves them out, for a
    # Latin-only render: fontconfig's cache keeps them from costing a scan per process.
    without = os.path.join(folder, "without-added-fonts.conf")
    with open(without, "w") as conf:
        conf.write("""<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include>/etc/fonts/fonts.conf</include>
  <selectfont><rejectfont>
    <glob>/usr/share/fonts/truetype/noto/*</glob>
    <glob>/usr/share/fonts/truetype/wqy/*</glob>
  </rejectfont></selectfont>
</fontconfig>
""")
    latin = f"{render} --locale en"
    before, after = interleaved_medians(f"env FONTCONFIG_FILE={without} {latin}",
                                        f"env FONTCONFIG_FILE=/etc/fonts/fonts.conf {latin}")
    goal("Latin-only render process with the added fonts vs without them (<= 1.05x)",
         f"{after / before:.2f}x ({after * 1e3:.1f} against {before * 1e3:.1f} ms)", after / before <= 1.05)

# The desktop host under Xvfb with Openbox, against a GTK 3 window drawing a rounded rectangle.
desktop = json.loads(subprocess.run(["/usr/bin/python3", os.path.join(root, "bench", "desktop_bench.py"), build],
                                    check=True, capture_output=True, text=True).stdout)
ratio = desktop["hostMemoryBytes"] / desktop["floorMemoryBytes"]
goal("desktop host memory, both widgets shown, vs the GTK floor (<= 1.25x)",
     f"{ratio:.2f}x ({desktop['hostMemoryBytes'] / 2**20:.1f} MB against {desktop['floorMemoryBytes'] / 2**20:.1f} MB)",
     ratio <= 1.25)
ratio = desktop["hostMemoryBytes"] / desktop["textFloorMemoryBytes"]
goal("  the same against the floor that also draws text (for reference, <= 1.25x)",
     f"{ratio:.2f}x (against {desktop['textFloorMemoryBytes'] / 2**20:.1f} MB)", ratio <= 1.25)
goal(f"desktop host wake-ups over {desktop['idleSeconds']:.0f} s without events (0)", str(desktop["idleWakeups"]),
     desktop["idleWakeups"] == 0)
for gap, figures in desktop["writeToDraw"].items():
    goal(f"desktop host, store commit to the new pixels drawn, writes {gap} s apart (median <= 8 ms, p95 <= 16 ms)",
         f"{figures['median'] * 1e3:.1f} ms, p95 {figures['p95'] * 1e3:.1f} ms ({figures['count']} writes)",
         figures["median"] <= 0.008 and figures["p95"] <= 0.016)
figures = desktop["writeToDrawTwoDocuments"]
goal("  the same, the two documents taking turns 0.1 s apart (for reference)",
     f"{figures['median'] * 1e3:.1f} ms, p95 {figures['p95'] * 1e3:.1f} ms", True)
churned = desktop["churn"]
if churned:
    ratio = churned["mostBytes"] / churned["idleBytes"]
    goal(f"desktop host memory, a 16 MiB document rewritten 10x/s for {churned['seconds']:.0f} s, vs idle (<= 2x)",
         f"{ratio:.2f}x ({churned['mostBytes'] / 2**20:.1f} MB against {churned['idleBytes'] / 2**20:.1f} MB)",
         ratio <= 2)
    goal("  its processor time vs the provider requests it made, at what one costs (<= 1.2x)",
         f"{churned['cpuAgainstRequests']:.2f}x ({churned['cpuSeconds']:.2f} s for {churned['requests']} requests "
         f"of {churned['cpuPerRequestSeconds'] * 1e3:.0f} ms; {churned['writes']} writes)",
         churned["cpuAgainstRequests"] <= 1.2)
ratio = desktop["hostFirstFrameSeconds"] / desktop["floorFirstFrameSeconds"]
goal("desktop host start to first frame vs the GTK floor (<= 1.2x)",
     f"{ratio:.2f}x ({desktop['hostFirstFrameSeconds'] * 1e3:.0f} ms against "
     f"{desktop['floorFirstFrameSeconds'] * 1e3:.0f} ms; first widget "
     f"{desktop['hostFirstWidgetSeconds'] * 1e3:.0f} ms)", ratio <= 1.2)
ratio = desktop["hostFirstFrameSeconds"] / desktop["textFloorFirstFrameSeconds"]
goal("  the same against the floor that also draws text (for reference, <= 1.2x)",
     f"{ratio:.2f}x (against {desktop['textFloorFirstFrameSeconds'] * 1e3:.0f} ms)", ratio <= 1.2)
goal("desktop host redraw of both widgets on a scheme change (<= 16 ms)",
     f"{desktop['schemeRedrawSeconds'] * 1e3:.1f} ms", desktop["schemeRedrawSeconds"] <= 0.016)

# `sync` over a folder of 1 000 .ics tasks, against libical reading the same files alone; an edit
# until the new document is stored; a running sync idle and after many edits (sync_bench.py).
sync = json.loads(subprocess.run(["/usr/bin/python3", os.path.join(root, "bench", "sync_bench.py"), build],
                                 check=True, capture_output=True, text=True).stdout)
goal("sync --once over 1 000 .ics tasks (<= 50 ms)", f"{sync['onceSeconds'] * 1e3:.0f} ms", sync["onceSeconds"] <= 0.05)
ratio = sync["onceSeconds"] / sync["floorSeconds"]
goal("  the same vs libical reading the files alone (<= 1.2x)",
     f"{ratio:.2f}x ({sync['floorSeconds'] * 1e3:.0f} ms)", ratio <= 1.2)
if "onceInstructions" in sync:
    ratio = sync["onceInstructions"] / sync["floorInstructions"]
    goal("  the same in instructions, callgrind (<= 1.2x)",
         f"{ratio:.2f}x ({sync['onceInstructions'] / 1e6:.1f}M against {sync['floorInstructions'] / 1e6:.1f}M)",
         ratio <= 1.2)
goal("a task file renamed over -> document stored, median (<= 100 ms)", f"{sync['editMedianSeconds'] * 1e3:.0f} ms",
     sync["editMedianSeconds"] <= 0.1)
if "edsEditMedianSeconds" in sync:
    goal("a task edited in Evolution Data Server -> document stored, median (<= 100 ms)",
         f"{sync['edsEditMedianSeconds'] * 1e3:.0f} ms ({sync.get('edsAfterViewMedianSeconds', 0) * 1e3:.0f} ms "
         f"after the daemon tells its views)", sync["edsEditMedianSeconds"] <= 0.1)
goal(f"a running sync idle for {sync['idleSeconds']:.0f} s (0 wake-ups)", f"{sync['idleWakeups']} wake-ups",
     sync["idleWakeups"] == 0)
goal(f"a running sync's memory after {sync['edits']} edits (< 12 MB, flat)",
     f"{sync['rssBytes'] / 2**20:.1f} MB (after a tenth: {sync['rssAfterFirstBytes'] / 2**20:.1f} MB)",
     sync["rssBytes"] < 12 * 2**20 and sync["rssBytes"] <= sync["rssAfterFirstBytes"] * 1.05)

# Arranging widgets under Xvfb with Openbox: the gallery window against a GTK 3 window showing six
# images, and a widget following a drag (Xvfb has no refresh: GDK's frame clock runs at 60 Hz).
arranging = json.loads(subprocess.run(["/usr/bin/python3", os.path.join(root, "bench", "gallery_bench.py"), build],
                                      check=True, capture_output=True, text=True).stdout)
ratio = arranging["galleryFirstFrameSeconds"] / arranging["floorFirstFrameSeconds"]
goal("gallery window start to first frame vs a GTK window showing six images (<= 1.5x)",
     f"{ratio:.2f}x ({arranging['galleryFirstFrameSeconds'] * 1e3:.0f} ms against "
     f"{arranging['floorFirstFrameSeconds'] * 1e3:.0f} ms)", ratio <= 1.5)
goal(f"drag: {arranging['frameRate']} Hz frames in which the widget moved (>= 95 %), providers not asked",
     f"{arranging['framesWithAMove']:.0%}, {arranging['windowMovesPerSecond']:.0f} moves/s, requests "
     f"{arranging['timelineRequestsBefore']} -> {arranging['timelineRequestsAfter']}",
     arranging["framesWithAMove"] >= 0.95 and arranging["timelineRequestsAfter"] == arranging["timelineRequestsBefore"])

# Many widgets: placing those without a position, and `desktop list` on a file of 10 000.
placement = google_benchmark("placement_bench", "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true")
worst = max(placement[f"{name}/1000_median"]["real_time"]
            for name in ("BM_PlaceLoose", "BM_PlaceAroundPositioned", "BM_PlaceOnAWall"))
goal("placing 1 000 widgets, the worst of full, scattered and wall-sized monitors (<= 50 ms)", f"{worst:.1f} ms",
     worst <= 50)
with tempfile.TemporaryDirectory() as folder:
    os.makedirs(os.path.join(folder, "olvero-widgets"))
    with open(os.path.join(folder, "olvero-widgets", "desktop.ini"), "w") as placements:
        placements.write("".join(f"[w{i}]\nkind=RemindersWidget\nfamily=small\nx={i % 1900}\ny=24\n"
                                 for i in range(10000)))
    (listing,) = interleaved_medians(f"XDG_CONFIG_HOME={folder} {tool} desktop list --json >/dev/null 2>&1 || true",
                                     runs=20, warmup=2)
    goal("desktop list on a file of 10 000 widgets (<= 100 ms)", f"{listing * 1e3:.0f} ms", listing <= 0.1)

width = max(len(r[0]) for r in rows)
print(f"{'goal'.ljust(width)}  {'measured':40}  met")
for name, figure, met in rows:
    print(f"{name.ljust(width)}  {figure:40}  {met}")

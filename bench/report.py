"""Runs the benchmarks of a Release build and prints each goal with its figure."""
import json
import os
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
    out = subprocess.run([os.path.join(build, "bench", binary), "--benchmark_format=json", *flags],
                         check=True, capture_output=True, text=True).stdout
    return {b["name"]: b for b in json.loads(out)["benchmarks"]}


def hyperfine(*commands):
    with tempfile.NamedTemporaryFile(suffix=".json") as report:
        subprocess.run(["hyperfine", "-N", "--warmup", "20", "--runs", "300", "--export-json", report.name,
                        *commands], check=True, capture_output=True)
        return [r["mean"] for r in json.load(open(report.name))["results"]]


def peak_kilobytes(command):
    out = subprocess.run(["/usr/bin/time", "-f", "%M", *command], capture_output=True, text=True, check=True)
    return int(out.stderr.strip().splitlines()[-1])


# A timeline request in process against its floor (open, read, parse).
timeline = google_benchmark("timeline_bench")
for count, limit in ((20, 1.3), (1000, None), (20000, 2.0)):
    ratio = timeline[f"BM_GetTimeline/{count}"]["real_time"] / timeline[f"BM_Floor_OpenReadParse/{count}"]["real_time"]
    if limit:
        goal(f"getTimeline, {count} reminders, vs open+read+parse (<= {limit}x)", f"{ratio:.2f}x", ratio <= limit)
share = timeline["BM_Decode/20000"]["bytes_per_second"] / timeline["BM_Floor_Parse/20000"]["bytes_per_second"]
goal("decoding 20 000 reminders, throughput vs simdjson's parse (>= 30 %)",
     f"{share:.0%} ({timeline['BM_Decode/20000']['bytes_per_second'] / 1e6:.0f} MB/s)", share >= 0.30)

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

width = max(len(r[0]) for r in rows)
print(f"{'goal'.ljust(width)}  {'measured':40}  met")
for name, figure, met in rows:
    print(f"{name.ljust(width)}  {figure:40}  {met}")

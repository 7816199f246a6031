"""The benchmark's results as the report reads them: one run's folder or several runs of one
machine merged, and the times and ratios taken from them. bench/report.py and bench/targets.py
use it.
"""
import glob
import gzip
import json
import os
import statistics
from collections import defaultdict, namedtuple

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
FORMS = ["delimited", "doubled"]
SIZED_SHAPES = ["uniform1-24", "geometric8", "long100-200", "desktop"]
SHAPE_NAMES = {"uniform1-24": "uniform 1-24", "geometric8": "geometric, mean 8", "long100-200": "long, 100-200",
               "desktop": ".desktop lists", "desktop-values": ".desktop values", "desktop-groups": ".desktop groups"}
CALLS = {"delimited": "desktop-values", "doubled": "desktop-groups"}
MODES = ["call", "after-code", "after-data"]
SCAN, COPY, WORDS, FLOOR, BASELINE, LOOP = ("iniElementCount", "iniElementCount_copy", "iniElementCount_words",
                                           "probe_floor", "baseline", "plain_loop")
LIBC = {"delimited": "strchr+count", "doubled": "strlen_walk"}
COLOURS = {SCAN: "#d62728", WORDS: "#ff7f0e", FLOOR: "#e377c2", BASELINE: "#bcbd22", LOOP: "#1f77b4",
           "strchr+count": "#2ca02c", "strlen_walk": "#9467bd", "count_known_length": "#8c564b",
           "g_strsplit": "#7f7f7f"}
IMPLEMENTATIONS = list(COLOURS)
LONGEST = 30000
# One machine's runs merged (load); runs counts those that timed the lists of one size.
Machine = namedtuple("Machine", "label context results instructions runs")


def parse_name(name):
    """A benchmark's name, FORM/SHAPE/IMPLEMENTATION/SIZE (bench/workloads.cpp builds it), as
    ((form, shape, implementation), size): size an int for lists of one size, else the way each
    real value is called (MODES)."""
    form, shape, implementation, size = name.split("/")[:4]
    return (form, shape, implementation), size if size in MODES else int(size)


def read_json(path):
    """The JSON file at path, or gzipped beside it as path.gz; None where there is neither."""
    if os.path.exists(path):
        with open(path) as f:
            return json.load(f)
    if os.path.exists(path + ".gz"):
        with gzip.open(path + ".gz", "rt") as f:
            return json.load(f)
    return None


def load_run(build):
    """The context, {(form, shape, implementation): {size: (median ns, bytes per second, ns of each
    repetition)}} and the instructions {(form, shape, implementation): (per byte, per call)} of one
    run. The repetitions are those of every per-call-N.json of the run taken together (each from a
    process of its own, in which every implementation was timed in every repetition); the lists of
    one size have none (an empty list)."""
    data = read_json(os.path.join(build, "benchmark.json")) or {"context": None, "benchmarks": []}  # values only
    results = defaultdict(dict)
    for b in data["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        key, size = parse_name(b["run_name"])
        scale = {"ns": 1, "us": 1e3, "ms": 1e6}[b["time_unit"]]
        results[key][size] = (b["real_time"] * scale, b["bytes_per_second"], [])
    repetitions, bytes_per_call = defaultdict(list), {}
    for path in sorted({p.removesuffix(".gz") for p in glob.glob(os.path.join(build, "per-call-*.json*"))}):
        for cell in read_json(path)["cells"]:
            for name, nanoseconds in cell["nanoseconds"].items():
                repetitions[name] += nanoseconds
                bytes_per_call[name] = cell["bytes_per_call"]
    for name, nanoseconds in repetitions.items():
        key, size = parse_name(name)
        median = statistics.median(nanoseconds)
        results[key][size] = (median, bytes_per_call[name] / median * 1e9, nanoseconds)
    instructions = {}
    path = os.path.join(build, "instructions.txt")
    if not os.path.exists(path):
        return data["context"], results, instructions
    with open(path) as f:
        for line in f.readlines()[1:]:
            name, per_byte, per_call = line.split()
            form, shape, implementation, _ = name.split("/")
            instructions[(form, shape, implementation)] = (float(per_byte), float(per_call))
    return data["context"], results, instructions


def load(builds):
    """The runs of one machine merged: each time the median of the runs' times, with the
    repetitions of each run. A run may hold the lists of one size, the real values or both; the
    context and the instructions are those of the first run that has them."""
    runs = [load_run(build) for build in builds]
    merged = defaultdict(dict)
    for key in dict.fromkeys(key for run in runs for key in run[1]):
        for size in dict.fromkeys(size for run in runs for size in run[1].get(key, {})):
            cells = [r[1][key][size] for r in runs if size in r[1].get(key, {})]
            merged[key][size] = (statistics.median(c[0] for c in cells), statistics.median(c[1] for c in cells),
                                 [c[2] for c in cells])
    context = next((run[0] for run in runs if run[0] is not None), None)
    instructions = next((run[2] for run in runs if run[2]), {})
    return context, merged, instructions, sum(1 for run in runs if run[0] is not None)


def fixed_lengths(results):
    return sorted({int(k[1][5:]) for k in results if k[1].startswith("fixed")})


def ns(results, form, shape, implementation, size):
    return results[(form, shape, implementation)][size][0]


def run_ratios(results, form, shape, implementation, size, against):
    """Where both were timed in every repetition of each run, each run's median of the
    repetitions' ratios over the quieter half of its repetitions; else an empty list.

    Load from elsewhere on the machine does not move every implementation alike (it took the scan
    up to 1.7 times as long and the plain loop 1.35 times), so a loaded repetition's ratio is a
    loaded machine's. A repetition is the quieter for the other implementations timed in it, each
    relative to its median: not the two compared, whose own noise would choose the ones that
    flatter one of them."""
    ours, theirs = results[(form, shape, implementation)][size][2], results[(form, shape, against)][size][2]
    if not (ours and all(ours) and len(ours) == len(theirs) and all(theirs)):
        return []
    others = [results[key][size][2] for key in results
              if key[:2] == (form, shape) and key[2] not in (implementation, against) and size in results[key]]
    ratios = []
    for run, (mine, other) in enumerate(zip(ours, theirs)):
        load = [0.0] * len(mine)
        for times in (o[run] for o in others if len(o[run]) == len(mine)):
            typical = statistics.median(times)
            load = [so_far + t / typical for so_far, t in zip(load, times)]
        quieter = sorted(range(len(mine)), key=load.__getitem__)[:(len(mine) + 1) // 2] if any(load) \
            else range(len(mine))
        ratios.append(statistics.median(mine[k] / other[k] for k in quieter))
    return ratios


def ratio(results, form, shape, implementation, size, against=LOOP):
    """Where both were timed in every repetition of each run, the median over the runs of each run's
    ratio (run_ratios); else the ratio of the median times."""
    runs = run_ratios(results, form, shape, implementation, size, against)
    if runs:
        return statistics.median(runs)
    return ns(results, form, shape, implementation, size) / ns(results, form, shape, against, size)


def present(results, form, shape):
    return [i for i in IMPLEMENTATIONS if (form, shape, i) in results]

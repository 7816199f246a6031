"""The benchmark's results as the report reads them: one run's folder of each machine, and the
times and ratios taken from it. bench/report.py and bench/targets.py use it.
"""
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
# One machine's run (load).
Machine = namedtuple("Machine", "label context results")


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


def load(build):
    """The context and {(form, shape, implementation): {size: (median ns, bytes per second, ns of each
    repetition)}} of one run: the lists of one size (benchmark.json) have no repetitions (an empty
    list), the real values (per-call.json) have those in which every implementation was timed."""
    data = read_json(os.path.join(build, "benchmark.json"))
    results = defaultdict(dict)
    for b in data["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        key, size = parse_name(b["run_name"])
        scale = {"ns": 1, "us": 1e3, "ms": 1e6}[b["time_unit"]]
        results[key][size] = (b["real_time"] * scale, b["bytes_per_second"], [])
    for cell in read_json(os.path.join(build, "per-call.json"))["cells"]:
        for name, nanoseconds in cell["nanoseconds"].items():
            key, size = parse_name(name)
            median = statistics.median(nanoseconds)
            results[key][size] = (median, cell["bytes_per_call"] / median * 1e9, nanoseconds)
    return data["context"], results


def fixed_lengths(results):
    return sorted({int(k[1][5:]) for k in results if k[1].startswith("fixed")})


def ns(results, form, shape, implementation, size):
    return results[(form, shape, implementation)][size][0]


def ratio(results, form, shape, implementation, size, against=LOOP):
    """Where both were timed in every repetition, the median of the repetitions' ratios, which a
    change of the machine's load moves less; else the ratio of the median times."""
    ours, theirs = results[(form, shape, implementation)][size][2], results[(form, shape, against)][size][2]
    if ours and len(ours) == len(theirs):
        return statistics.median(mine / other for mine, other in zip(ours, theirs))
    return ns(results, form, shape, implementation, size) / ns(results, form, shape, against, size)


def present(results, form, shape):
    return [i for i in IMPLEMENTATIONS if (form, shape, i) in results]

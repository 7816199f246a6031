#!/usr/bin/env python3
"""Turns benchmark results into the plot and the tables of the documentation.

usage: report.py LABEL=BUILD [LABEL=BUILD ...]

Each BUILD folder holds one run of a machine (the run-benchmark target):
benchmark.json (Google Benchmark's JSON output) and per-call.json (the
corpus's values, each a call), either of them gzipped too. Draws
docs/benchmark.svg with matplotlib (Debian: python3-matplotlib) and replaces
the generated parts of docs/benchmark.md (the tables) and of README.md (the
headline), each between its <!-- report:NAME --> and <!-- /report:NAME -->
lines.
"""
import gzip
import json
import os
import re
import statistics
import sys
from collections import defaultdict, namedtuple

import matplotlib

matplotlib.use("svg")
import matplotlib.pyplot as plt  # noqa: E402 (the backend is chosen first)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
FORMS = ["delimited", "doubled"]
SIZED_SHAPES = ["uniform1-24", "geometric8", "long100-200", "desktop"]
SHAPE_NAMES = {"uniform1-24": "uniform 1-24", "geometric8": "geometric, mean 8", "long100-200": "long, 100-200",
               "desktop": ".desktop lists", "desktop-values": ".desktop values", "desktop-groups": ".desktop groups"}
CALLS = {"delimited": "desktop-values", "doubled": "desktop-groups"}
CALL = "call"  # the size of a benchmark of the corpus's values, each a call, warm
# ... and each alone, after other data and after other code, as main.cpp names them
AFTER_DATA, AFTER_CODE = "call-after-data", "call-after-code"
COLD = {CALL: "warm", AFTER_DATA: "after other data", AFTER_CODE: "after other code"}
SCAN, COPY, WORDS, BASELINE, LOOP, FLOOR = ("iniElementCount", "iniElementCount_copy", "iniElementCount_words",
                                            "baseline", "plain_loop", "probe_floor")
LIBC = {"delimited": "strchr+count", "doubled": "strlen_walk"}
COLOURS = {SCAN: "#d62728", WORDS: "#ff7f0e", BASELINE: "#bcbd22", LOOP: "#1f77b4", "strchr+count": "#2ca02c",
           "strlen_walk": "#9467bd", "count_known_length": "#8c564b", "g_strsplit": "#7f7f7f", FLOOR: "#17becf"}
IMPLEMENTATIONS = list(COLOURS)  # the copy is shown by its ratio to the scan alone
LONGEST = 30000
Machine = namedtuple("Machine", "label context results")


# The results.

def read_json(path):
    """The JSON file at path, or gzipped beside it as path.gz."""
    if os.path.exists(path):
        with open(path) as f:
            return json.load(f)
    with gzip.open(path + ".gz", "rt") as f:
        return json.load(f)


def load(build):
    """The context and {(form, shape, implementation): {size: (median ns, bytes per second, ns of each
    repetition)}} of one run, from the benchmarks' names, FORM/SHAPE/IMPLEMENTATION/SIZE (bench/workloads.cpp
    builds them): the lists of one size (benchmark.json) keep no repetitions (an empty list), the real values
    (per-call.json) those in which every implementation was timed."""
    data = read_json(os.path.join(build, "benchmark.json"))
    results = defaultdict(dict)
    for b in data["benchmarks"]:
        if b.get("aggregate_name") == "median":
            form, shape, implementation, size = b["run_name"].split("/")[:4]
            scale = {"ns": 1, "us": 1e3, "ms": 1e6}[b["time_unit"]]
            results[(form, shape, implementation)][int(size)] = (b["real_time"] * scale, b["bytes_per_second"], [])
    for cell in read_json(os.path.join(build, "per-call.json"))["cells"]:
        for name, nanoseconds in cell["nanoseconds"].items():
            form, shape, implementation, size = name.split("/")
            median = statistics.median(nanoseconds)
            results[(form, shape, implementation)][size] = (median, cell["bytes_per_call"] / median * 1e9, nanoseconds)
    return data["context"], results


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


# The plot: a row per shape family and one of single calls, a column per machine and form.

def plot(path, machines):
    columns = [(m.label, m.results, form) for m in machines for form in FORMS]
    families = [("random element lengths", ["uniform1-24", "geometric8"]), ("long elements", ["long100-200"]),
                ("real .desktop lists", ["desktop"]), ("each real value a call, cold", None)]
    plt.rcParams.update({"svg.hashsalt": "iniElementCount", "svg.fonttype": "none", "font.size": 8})
    figure, axes = plt.subplots(len(families), len(columns), figsize=(4.2 * len(columns), 3.2 * len(families)),
                                squeeze=False)
    for row, (family, shapes) in enumerate(families):
        for col, (label, results, form) in enumerate(columns):
            ax = axes[row][col]
            ax.set_title(f"{label} {form}: {family}", fontweight="bold")
            ax.grid(True, color="#eeeeee")
            if shapes is None:
                shape = CALLS[form]
                names = present(results, form, shape)
                ax.barh(range(len(names)), [ns(results, form, shape, name, AFTER_DATA) for name in names],
                        color=[COLOURS[name] for name in names])
                ax.set_yticks(range(len(names)), names)
                ax.invert_yaxis()
                ax.set_xlabel(f"ns per call after other data, {SHAPE_NAMES[shape]} (lower is faster)")
                continue
            for shape in shapes:
                for implementation in present(results, form, shape):
                    points = sorted(results[(form, shape, implementation)].items())
                    ax.plot([n for n, _ in points], [cell[1] / 1e9 for _, cell in points],
                            color=COLOURS[implementation], linewidth=1.5,
                            linestyle="--" if shape == "geometric8" else "-")
            ax.set_xscale("log")
            ax.minorticks_off()
            ticks = [16, 64, 256, 1024, 4096, LONGEST]
            ax.set_xticks(ticks, [str(n) for n in ticks])
            ax.set_xlabel("list length (bytes)")
            ax.set_ylim(bottom=0)
            ax.set_ylabel("GB/s (higher is faster)")
    shown = [i for i in IMPLEMENTATIONS if any(k[2] == i for m in machines for k in m.results)]
    handles = [plt.Line2D([], [], color=COLOURS[i], linewidth=2) for i in shown]
    figure.legend(handles, shown, loc="upper center", ncol=(len(shown) + 1) // 2, frameon=False,
                  title="random lengths: solid uniform 1-24, dashed geometric with mean 8")
    figure.tight_layout(rect=(0, 0, 1, 0.96))
    figure.savefig(path, metadata={"Date": None})


# The tables.

def full_tables(label, context, results):
    sizes = sorted({n for k, v in results.items() if k[1] in SIZED_SHAPES for n in v})
    lines = [f"**{label}** ({context.get('num_cpus')} CPUs at {context.get('mhz_per_cpu')} MHz): median time "
             f"relative to the plain loop, then ns per byte; GB/s at {LONGEST} bytes", ""]
    lines.append("| form | shape | implementation | " + " | ".join(f"{n} B" for n in sizes) + " | GB/s |")
    lines.append("|---" * (len(sizes) + 4) + "|")
    for form in FORMS:
        for shape in SIZED_SHAPES:
            for implementation in present(results, form, shape):
                key = (form, shape, implementation)
                cells = [f"{ratio(results, form, shape, implementation, n):.2f} · {ns(results, *key, n) / n:.3f}"
                         for n in sizes]
                lines.append(f"| {form} | {SHAPE_NAMES[shape]} | {implementation} | " + " | ".join(cells)
                             + f" | {results[key][LONGEST][1] / 1e9:.2f} |")
    return lines


def call_table(machines):
    others = [(FLOOR, "the probe floor"), (LOOP, "the plain loop"), (BASELINE, "the baseline"),
              (WORDS, "the word counting"), (None, "the libc idiom")]
    lines = ["Each value of the corpus as its own call, in a long shuffled order: warm, all of a workload's calls one "
             "after another; after other data, each call timed alone after 1 MiB of other data has been walked; "
             "after other code, each alone after 64 KiB of other code has run (the time of a call that does nothing "
             "taken off both). Median ns per call, then relative to "
             + ", ".join(words for _, words in others) + " (strchr+count delimited, the strlen walk doubled), "
             "each the median of the repetitions' ratios. The library's identical copy, timed beside it in every "
             "repetition, shows how much a cell moves by the machine alone: "
             + "; ".join(f"{m.label} {form} {COLD[size]} {ratio(m.results, form, CALLS[form], COPY, size, SCAN):.2f}"
                         for m in machines for form in FORMS for size in COLD), "",
             "| machine | form | lists | implementation | calls | ns/call | " + " | ".join(w for _, w in others) + " |",
             "|---" * (6 + len(others)) + "|"]
    for m in machines:
        for form in FORMS:
            shape = CALLS[form]
            for size, when in COLD.items():
                for implementation in present(m.results, form, shape):
                    if size not in m.results[(form, shape, implementation)]:
                        continue
                    cells = [when, f"{ns(m.results, form, shape, implementation, size):.1f}"]
                    for other in (other or LIBC[form] for other, _ in others):
                        cells.append(f"{ratio(m.results, form, shape, implementation, size, other):.2f}"
                                     if (form, shape, other) in m.results else "")
                    lines.append(f"| {m.label} | {form} | {SHAPE_NAMES[shape]} | {implementation} | "
                                 + " | ".join(cells) + " |")
    return lines


def fixed_table(machines):
    lengths = sorted({int(k[1][5:]) for k in machines[0].results if k[1].startswith("fixed")})
    header = ["element length"] + [f"{m.label} {form}: ratio · ns/B" for m in machines for form in FORMS]
    lines = ["Fixed element lengths, 4096-byte lists: iniElementCount's median time relative to the plain loop, "
             "then its ns per byte", "", "| " + " | ".join(header) + " |", "|---" * len(header) + "|"]
    for n in lengths:
        cells = [str(n)] + [f"{ratio(m.results, form, f'fixed{n}', SCAN, 4096):.2f} · "
                            f"{ns(m.results, form, f'fixed{n}', SCAN, 4096) / 4096:.3f}"
                            for m in machines for form in FORMS]
        lines.append("| " + " | ".join(cells) + " |")
    return lines


def span(values, digits):
    low, high = min(values), max(values)
    return f"{low:.{digits}f}" if f"{low:.{digits}f}" == f"{high:.{digits}f}" else f"{low:.{digits}f}–{high:.{digits}f}"


def headline(machines):
    """The README's table, from the first machine: how many times as fast the scan is as each thing a
    user would write instead, on long lists (from the lowest to the highest over the shapes of random,
    long and real elements) and on each real value as its own call."""
    label, results = machines[0].label, machines[0].results
    instead = [(LOOP, "a byte-by-byte loop"), ("strchr+count", "`strchr`, then `std::count` (delimited)"),
               ("strlen_walk", "the `strlen` walk (doubled, NUL only)"),
               ("count_known_length", "`std::count` over a length you already have"),
               ("g_strsplit", "GLib's `g_strsplit` (delimited, NUL only)")]
    speed = span([results[(form, shape, SCAN)][LONGEST][1] / 1e9 for form in FORMS for shape in SIZED_SHAPES], 1)
    per_call = " and ".join(f"{ns(results, form, CALLS[form], SCAN, AFTER_DATA):.0f} ns on a "
                            f"{SHAPE_NAMES[CALLS[form]][:-1]}" for form in FORMS)
    lines = [f"On {label}, the scan reads {speed} GB/s on long lists and, called between a program's own work "
             f"(after other data), takes {per_call}. How many times as fast it is as what you would write instead:",
             "", "| instead of | long lists, delimited | doubled | a real value a call after other data, delimited "
             "| doubled |", "|---|---|---|---|---|"]
    for other, words in instead:
        cells = []
        for form in FORMS:
            shapes = [shape for shape in SIZED_SHAPES if (form, shape, other) in results]
            cells.append(span([1 / ratio(results, form, shape, SCAN, LONGEST, other) for shape in shapes], 1) + "×"
                         if shapes else "")
        for form in FORMS:
            shape = CALLS[form]
            cells.append(f"{1 / ratio(results, form, shape, SCAN, AFTER_DATA, other):.1f}×"
                         if (form, shape, other) in results else "")
        lines.append(f"| {words} | " + " | ".join(cells) + " |")
    return lines


def replace(path, name, lines):
    with open(path) as f:
        text = f.read()
    pattern = re.compile(f"(<!-- report:{name} -->\n).*?(<!-- /report:{name} -->)", re.S)
    if not pattern.search(text):
        sys.exit(f"{path} has no <!-- report:{name} --> section")
    text = pattern.sub(lambda m: m.group(1) + "\n".join(lines) + "\n" + m.group(2), text)
    with open(path, "w") as f:
        f.write(text)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    machines = []
    for arg in sys.argv[1:]:
        label, build = arg.split("=", 1)
        machines.append(Machine(label, *load(build)))
    plot(os.path.join(ROOT, "docs", "benchmark.svg"), machines)
    tables = []
    for m in machines:
        tables += full_tables(m.label, m.context, m.results) + [""]
    tables += call_table(machines) + [""] + fixed_table(machines)
    replace(os.path.join(ROOT, "docs", "benchmark.md"), "tables", tables)
    replace(os.path.join(ROOT, "README.md"), "headline", headline(machines))


if __name__ == "__main__":
    main()

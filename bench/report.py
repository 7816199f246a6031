#!/usr/bin/env python3
"""Turns benchmark results into the plot and the tables of the documentation.

usage: report.py LABEL=BUILD[,BUILD...] [LABEL=BUILD[,BUILD...] ...]

Each BUILD folder holds benchmark.json (Google Benchmark's JSON output, or
benchmark.json.gz), per-call.json (the corpus's values, each a call) and
instructions.txt (from instructions.sh); where a label
names several, each is a run of its own, every time is the median of the
runs' medians, and the instructions are the first run's. Draws
docs/benchmark.svg with matplotlib (Debian: python3-matplotlib), replaces the
generated parts of docs/benchmark.md (the full tables and the check of the
targets) and of README.md (the headline tables), each between its
<!-- report:NAME --> and <!-- /report:NAME --> lines, and prints the targets
that were missed.
"""
import gzip
import json
import os
import re
import statistics
import sys
from collections import defaultdict

import matplotlib

matplotlib.use("svg")
import matplotlib.pyplot as plt  # noqa: E402 (the backend is chosen first)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
FORMS = ["delimited", "doubled"]
SIZED_SHAPES = ["uniform1-24", "geometric8", "long100-200", "desktop"]
SHAPE_NAMES = {"uniform1-24": "uniform 1-24", "geometric8": "geometric, mean 8", "long100-200": "long, 100-200",
               "desktop": ".desktop lists", "desktop-values": ".desktop values", "desktop-groups": ".desktop groups"}
CALLS = {"delimited": "desktop-values", "doubled": "desktop-groups"}
MODES = ["call", "after-code", "after-data"]
MODE_NAMES = {"call": "one call after another", "after-code": "after 64 KiB of other code",
              "after-data": "after 1 MiB of other data"}
SCAN, COPY, WORDS, FLOOR, BASELINE, LOOP = ("iniElementCount", "iniElementCount_copy", "iniElementCount_words",
                                           "probe_floor", "baseline", "plain_loop")
LIBC = {"delimited": "strchr+count", "doubled": "strlen_walk"}
COLOURS = {SCAN: "#d62728", WORDS: "#ff7f0e", FLOOR: "#e377c2", BASELINE: "#bcbd22", LOOP: "#1f77b4",
           "strchr+count": "#2ca02c", "strlen_walk": "#9467bd", "count_known_length": "#8c564b",
           "g_strsplit": "#7f7f7f"}
IMPLEMENTATIONS = list(COLOURS)
LONGEST = 30000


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
    run. The repetitions are those of per-call.json, where every implementation was timed in every
    repetition; the lists of one size have none (an empty list)."""
    data = read_json(os.path.join(build, "benchmark.json"))
    results = defaultdict(dict)
    for b in data["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        key, size = parse_name(b["run_name"])
        scale = {"ns": 1, "us": 1e3, "ms": 1e6}[b["time_unit"]]
        results[key][size] = (b["real_time"] * scale, b["bytes_per_second"], [])
    per_call = read_json(os.path.join(build, "per-call.json"))
    for cell in (per_call or {}).get("cells", []):
        for name, repetitions in cell["nanoseconds"].items():
            key, size = parse_name(name)
            median = statistics.median(repetitions)
            results[key][size] = (median, cell["bytes_per_call"] / median * 1e9, repetitions)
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
    repetitions of each run."""
    runs = [load_run(build) for build in builds]
    merged = defaultdict(dict)
    for key in runs[0][1]:
        for size in runs[0][1][key]:
            cells = [r[1][key][size] for r in runs if size in r[1].get(key, {})]
            merged[key][size] = (statistics.median(c[0] for c in cells), statistics.median(c[1] for c in cells),
                                 [c[2] for c in cells])
    return runs[0][0], merged, runs[0][2], len(runs)


def fixed_lengths(results):
    return sorted({int(k[1][5:]) for k in results if k[1].startswith("fixed")})


def ns(results, form, shape, implementation, size):
    return results[(form, shape, implementation)][size][0]


def ratio(results, form, shape, implementation, size, against=LOOP):
    """Where both were timed in every repetition of each run, the median over the runs of the median
    of the repetitions' ratios; else the ratio of the median times."""
    ours, theirs = results[(form, shape, implementation)][size][2], results[(form, shape, against)][size][2]
    if ours and all(ours) and len(ours) == len(theirs) and all(theirs):
        return statistics.median(statistics.median(a / b for a, b in zip(mine, other))
                                 for mine, other in zip(ours, theirs))
    return ns(results, form, shape, implementation, size) / ns(results, form, shape, against, size)


def present(results, form, shape):
    return [i for i in IMPLEMENTATIONS if (form, shape, i) in results]


# The plot: a row per shape family and one of single calls, a column per machine and form.

def plot(path, machines):
    columns = [(label, results, form) for label, _, results, _, _ in machines for form in FORMS]
    families = [("random element lengths", ["uniform1-24", "geometric8"]), ("long elements", ["long100-200"]),
                ("real .desktop lists", ["desktop"]), ("fixed element lengths, 4096 B", None),
                ("each real value a call", "call")]
    plt.rcParams.update({"svg.hashsalt": "iniElementCount", "svg.fonttype": "none", "font.size": 8})
    figure, axes = plt.subplots(len(families), len(columns), figsize=(4.2 * len(columns), 3.2 * len(families)),
                                squeeze=False)
    for row, (family, shapes) in enumerate(families):
        for col, (label, results, form) in enumerate(columns):
            ax = axes[row][col]
            ax.set_title(f"{label} {form}: {family}", fontweight="bold")
            ax.grid(True, color="#eeeeee")
            if shapes == "call":
                shape = CALLS[form]
                names = present(results, form, shape)
                height = 0.8 / len(MODES)
                for m, mode in enumerate(MODES):
                    ax.barh([i + (m - 1) * height for i in range(len(names))],
                            [ns(results, form, shape, name, mode) for name in names], height=height,
                            color=[COLOURS[name] for name in names], alpha=1.0 - 0.3 * m)
                ax.set_yticks(range(len(names)), names)
                ax.invert_yaxis()
                ax.set_xlabel(f"ns per call, {SHAPE_NAMES[shape]} (lower is faster); the bars of each, from the top:\n"
                              "one call after another, after other code, after other data")
                continue
            if shapes is None:
                lengths = fixed_lengths(results)
                for implementation in present(results, form, "fixed1"):
                    ax.plot(lengths, [results[(form, f"fixed{n}", implementation)][4096][1] / 1e9 for n in lengths],
                            color=COLOURS[implementation], linewidth=1.5)
                ax.set_xlabel("element length (bytes)")
            else:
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
    shown = [i for i in IMPLEMENTATIONS if any(k[2] == i for _, _, r, _, _ in machines for k in r)]
    handles = [plt.Line2D([], [], color=COLOURS[i], linewidth=2) for i in shown]
    figure.legend(handles, shown, loc="upper center", ncol=(len(shown) + 1) // 2, frameon=False,
                  title="random lengths: solid uniform 1-24, dashed geometric with mean 8")
    figure.tight_layout(rect=(0, 0, 1, 0.96))
    figure.savefig(path, metadata={"Date": None})


# The tables.

def machine(label, context, runs):
    return (f"**{label}** ({context.get('num_cpus')} CPUs at {context.get('mhz_per_cpu')} MHz; "
            f"the median of {runs} run{'s' if runs > 1 else ''})")


def full_tables(label, context, results, instructions, runs):
    sizes = sorted({n for k, v in results.items() if k[1] in SIZED_SHAPES for n in v})
    lines = [f"{machine(label, context, runs)}: median time relative to the plain loop, then ns per byte; GB/s and "
             f"callgrind instructions per byte at {LONGEST} bytes", ""]
    lines.append("| form | shape | implementation | " + " | ".join(f"{n} B" for n in sizes)
                 + " | GB/s | instr./byte |")
    lines.append("|---" * (len(sizes) + 5) + "|")
    for form in FORMS:
        for shape in SIZED_SHAPES:
            for implementation in present(results, form, shape):
                key = (form, shape, implementation)
                cells = [f"{ratio(results, form, shape, implementation, n):.2f} · {ns(results, *key, n) / n:.3f}"
                         for n in sizes]
                lines.append(f"| {form} | {SHAPE_NAMES[shape]} | {implementation} | " + " | ".join(cells)
                             + f" | {results[key][LONGEST][1] / 1e9:.2f} | {instructions[key][0]:.2f} |")
    return lines


def call_table(machines):
    lines = ["Each value of the corpus as its own call, in a long shuffled order: median ns per call in each "
             "mode, then, one call after another, relative to the floor, to the baseline, to the word counting "
             "and to strchr+count (delimited) or the strlen walk (doubled), each the median of the ratios of the "
             "repetitions; callgrind instructions per call. The library's identical copy, timed beside it in "
             "every repetition, shows how much a cell moves by the machine alone: "
             + "; ".join(f"{label} {form} {mode} {ratio(results, form, CALLS[form], COPY, mode, SCAN):.2f}"
                         for label, _, results, _, _ in machines for form in FORMS for mode in MODES
                         if (form, CALLS[form], COPY) in results), "",
             "| machine | form | lists | implementation | ns/call | after other code | after other data "
             "| against the floor | the baseline | the word counting | the libc idiom | instr./call |",
             "|---" * 12 + "|"]
    for label, _, results, instructions, _ in machines:
        for form in FORMS:
            shape = CALLS[form]
            for implementation in present(results, form, shape):
                key = (form, shape, implementation)
                cells = [f"{ns(results, *key, mode):.1f}" for mode in MODES]
                for other in (FLOOR, BASELINE, WORDS, LIBC[form]):
                    cells.append(f"{ratio(results, form, shape, implementation, 'call', other):.2f}"
                                 if (form, shape, other) in results else "")
                lines.append(f"| {label} | {form} | {SHAPE_NAMES[shape]} | {implementation} | " + " | ".join(cells)
                             + f" | {instructions[key][1]:.0f} |")
    return lines


def sweep_table(machines):
    header = ["length"]
    for label, _, _, _, _ in machines:
        header += [f"{label} {form}: ratio · ns/B" for form in FORMS]
    lines = ["Fixed element lengths, 4096-byte lists: iniElementCount's median time relative to the plain loop, "
             "then its ns per byte", "", "| " + " | ".join(header) + " |", "|---" * len(header) + "|"]
    for n in fixed_lengths(machines[0][2]):
        cells = [str(n)]
        for _, _, results, _, _ in machines:
            for form in FORMS:
                cells.append(f"{ratio(results, form, f'fixed{n}', SCAN, 4096):.2f} · "
                             f"{ns(results, form, f'fixed{n}', SCAN, 4096) / 4096:.3f}")
        lines.append("| " + " | ".join(cells) + " |")
    return lines


def span(values, digits):
    low, high = min(values), max(values)
    return f"{low:.{digits}f}" if f"{low:.{digits}f}" == f"{high:.{digits}f}" else f"{low:.{digits}f}–{high:.{digits}f}"


def headline(machines):
    """Long lists: ns per byte and the ratios against the other ways, from the lowest to the highest over
    the shapes of random, long and real elements; real values: ns per call and the ratios."""
    peers = [BASELINE, WORDS, LOOP, "libc", "count_known_length", "g_strsplit"]
    names = {BASELINE: machines[0][1].get("baseline", "the baseline"), WORDS: "the word counting",
             LOOP: "the plain loop", "libc": "the libc idiom"}
    lines = [f"| machine | form | ns/byte at {LONGEST} B | GB/s | against: " + " | ".join(
        names.get(p, p) for p in peers) + " |", "|---" * (4 + len(peers)) + "|"]
    for label, _, results, _, _ in machines:
        for form in FORMS:
            keys = [(form, shape, SCAN) for shape in SIZED_SHAPES]
            cells = [span([ns(results, *key, LONGEST) / LONGEST for key in keys], 3),
                     span([results[key][LONGEST][1] / 1e9 for key in keys], 1)]
            for peer in peers:
                other = LIBC[form] if peer == "libc" else peer
                shapes = [shape for shape in SIZED_SHAPES if (form, shape, other) in results]
                cells.append(span([ratio(results, form, shape, SCAN, LONGEST, other) for shape in shapes], 2)
                             if shapes else "")
            lines.append(f"| {label} | {form} | " + " | ".join(cells) + " |")
    call_peers = [FLOOR, BASELINE, WORDS, LOOP, "libc", "count_known_length"]
    lines += ["", "| machine | form | each real value its own call | ns/call | after other code | after other data "
              "| against: the floor | " + " | ".join(names.get(p, p) for p in call_peers[1:]) + " |",
              "|---" * (6 + len(call_peers)) + "|"]
    for label, _, results, _, _ in machines:
        for form in FORMS:
            shape = CALLS[form]
            cells = [f"{ns(results, form, shape, SCAN, mode):.1f}" for mode in MODES]
            for peer in call_peers:
                other = LIBC[form] if peer == "libc" else peer
                cells.append(f"{ratio(results, form, shape, SCAN, 'call', other):.2f}"
                             if (form, shape, other) in results else "")
            lines.append(f"| {label} | {form} | {SHAPE_NAMES[shape]} | " + " | ".join(cells) + " |")
    return lines


def targets(machines):
    """Each target, with the cells that miss it."""
    checks = []

    def check(target, where, value, bound):
        checks.append((target, where, value, bound))

    for label, _, results, _, _ in machines:
        has_baseline = any(k[2] == BASELINE for k in results)
        for form in FORMS:
            for shape in sorted({k[1] for k in results if k[0] == form}):
                for size in results[(form, shape, SCAN)]:
                    where = f"{label} {form}/{shape}/{size}"
                    if size in MODES:
                        if has_baseline and shape == "desktop-values":
                            bound = {"call": 1.0, "after-code": 1.0, "after-data": 0.9}[size]
                            check(f"at most {bound} of the baseline per real value, {MODE_NAMES[size]}", where,
                                  ratio(results, form, shape, SCAN, size, BASELINE), bound)
                        if size != "call":
                            continue
                        if label == "x86-64" and form == "delimited":
                            check("at most 1.05 of strchr+count per call on the real values on x86-64", where,
                                  ratio(results, form, shape, SCAN, size, "strchr+count"), 1.05)
                        if label == "i386":
                            bound = 1.0 if shape == "desktop-values" else 0.65
                            check(f"at most {bound} of the word counting per call on the real "
                                  f"{'values' if shape == 'desktop-values' else 'key lists'} on i386", where,
                                  ratio(results, form, shape, SCAN, size, WORDS), bound)
                        continue
                    r = ratio(results, form, shape, SCAN, size)
                    if shape in ("uniform1-24", "geometric8", "desktop") and size >= 2048:
                        check("at most 0.5 of the plain loop on random-length and .desktop lists from 2 KB", where,
                              r, 0.5)
                    if size >= 200:
                        check("at most 1.0 of the plain loop on every shape from 200 B", where, r, 1.0)
                    if size == 16:
                        check("at most 1.1 of the plain loop at 16 B", where, r, 1.1)
                    if has_baseline and size >= 2048:
                        check("at most 1.03 of the baseline from 2 KB, every shape", where,
                              ratio(results, form, shape, SCAN, size, BASELINE), 1.03)
                    if label == "i386":
                        if size >= 2048:
                            check("at most 0.6 of the word counting from 2 KB on i386, every shape", where,
                                  ratio(results, form, shape, SCAN, size, WORDS), 0.6)
                        if size >= 2048 and form == "doubled" and shape == "desktop":
                            check("at most 0.65 of the word counting on the real key lists from 2 KB on i386", where,
                                  ratio(results, form, shape, SCAN, size, WORDS), 0.65)
                        if size == 16:
                            check("at most 1.05 of the word counting at 16 B on i386", where,
                                  ratio(results, form, shape, SCAN, size, WORDS), 1.05)
                        continue
                    if form == "delimited" and size >= 2048:
                        check("at most 0.9 of strchr+count on x86-64 delimited lists from 2 KB", where,
                              ratio(results, form, shape, SCAN, size, "strchr+count"), 0.9)
                    if size >= 2048:
                        check("at most 0.85 of the word counting on x86-64 lists from 2 KB", where,
                              ratio(results, form, shape, SCAN, size, WORDS), 0.85)
                    if size == 16:
                        check("at most 1.05 of the word counting on x86-64 at 16 B", where,
                              ratio(results, form, shape, SCAN, size, WORDS), 1.05)
    summary = defaultdict(lambda: [[], []])
    for target, where, value, bound in checks:
        summary[target][0].append(value)
        if value > bound:
            summary[target][1].append(f"{where}: {value:.2f}")
    lines = []
    for target, (values, misses) in summary.items():
        if len(values) == 1:
            lines.append(f"- {target}: " + ("missed" if misses else "met") + f" ({values[0]:.2f})")
            continue
        median = sorted(values)[len(values) // 2]
        lines.append(f"- {target}: " + (f"met in all {len(values)} cells" if not misses else
                                        f"missed in {len(misses)} of {len(values)} cells: " + ", ".join(misses))
                     + f" (median of the cells {median:.2f})")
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
        label, builds = arg.split("=", 1)
        machines.append((label, *load(builds.split(","))))
    plot(os.path.join(ROOT, "docs", "benchmark.svg"), machines)
    tables = []
    for label, context, results, instructions, runs in machines:
        tables += full_tables(label, context, results, instructions, runs) + [""]
    tables += call_table(machines) + [""] + sweep_table(machines)
    checked = targets(machines)
    replace(os.path.join(ROOT, "docs", "benchmark.md"), "tables", tables)
    replace(os.path.join(ROOT, "docs", "benchmark.md"), "targets", checked)
    replace(os.path.join(ROOT, "README.md"), "headline", headline(machines))
    print("\n".join(checked))


if __name__ == "__main__":
    main()

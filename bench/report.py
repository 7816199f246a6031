#!/usr/bin/env python3
"""Turns benchmark results into the plot and the tables of the documentation.

usage: report.py LABEL=BUILD [LABEL=BUILD ...]

Each BUILD folder holds one run of a machine (the run-benchmark target):
benchmark.json (Google Benchmark's JSON output) and per-call.json (the
corpus's values, each a call), either of them gzipped too. Draws
docs/benchmark.svg with matplotlib (Debian: python3-matplotlib), replaces the
generated parts of docs/benchmark.md (the full tables and the check of the
targets) and of README.md (the headline tables), each between its
<!-- report:NAME --> and <!-- /report:NAME --> lines, and prints the targets
that were missed.
"""
import os
import re
import sys

import matplotlib

matplotlib.use("svg")
import matplotlib.pyplot as plt  # noqa: E402 (the backend is chosen first)

from results import (CALLS, COLOURS, COPY, FLOOR, FORMS, IMPLEMENTATIONS, LIBC, LONGEST,  # noqa: E402
                     LOOP, MODES, ROOT, SCAN, SHAPE_NAMES, SIZED_SHAPES, WORDS, BASELINE, Machine,
                     fixed_lengths, load, ns, present, ratio)
from targets import targets  # noqa: E402


# The plot: a row per shape family and one of single calls, a column per machine and form.

def plot(path, machines):
    columns = [(m.label, m.results, form) for m in machines for form in FORMS]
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
    lines = ["Each value of the corpus as its own call, in a long shuffled order: median ns per call in each "
             "mode, then, one call after another, relative to the floor, to the baseline, to the word counting "
             "and to strchr+count (delimited) or the strlen walk (doubled), each the median of the repetitions' "
             "ratios. The library's identical copy, timed beside it in every repetition, shows how much a cell "
             "moves by the machine alone: "
             + ("; ".join(f"{m.label} {form} {mode} {ratio(m.results, form, CALLS[form], COPY, mode, SCAN):.2f}"
                          for m in machines for form in FORMS for mode in MODES
                          if (form, CALLS[form], COPY) in m.results) or "not in these runs"), "",
             "| machine | form | lists | implementation | ns/call | after other code | after other data "
             "| against the floor | the baseline | the word counting | the libc idiom |",
             "|---" * 11 + "|"]
    for m in machines:
        label, results = m.label, m.results
        for form in FORMS:
            shape = CALLS[form]
            for implementation in present(results, form, shape):
                key = (form, shape, implementation)
                cells = [f"{ns(results, *key, mode):.1f}" for mode in MODES]
                for other in (FLOOR, BASELINE, WORDS, LIBC[form]):
                    cells.append(f"{ratio(results, form, shape, implementation, 'call', other):.2f}"
                                 if (form, shape, other) in results else "")
                lines.append(f"| {label} | {form} | {SHAPE_NAMES[shape]} | {implementation} | " + " | ".join(cells)
                             + " |")
    return lines


def sweep_table(machines):
    header = ["length"]
    for label in (m.label for m in machines):
        header += [f"{label} {form}: ratio · ns/B" for form in FORMS]
    lines = ["Fixed element lengths, 4096-byte lists: iniElementCount's median time relative to the plain loop, "
             "then its ns per byte", "", "| " + " | ".join(header) + " |", "|---" * len(header) + "|"]
    for n in fixed_lengths(machines[0].results):
        cells = [str(n)]
        for results in (m.results for m in machines):
            for form in FORMS:
                cells.append(f"{ratio(results, form, f'fixed{n}', SCAN, 4096):.2f} · "
                             f"{ns(results, form, f'fixed{n}', SCAN, 4096) / 4096:.3f}")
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
    per_call = " and ".join(f"{ns(results, form, CALLS[form], SCAN, 'call'):.0f} ns on a "
                            f"{SHAPE_NAMES[CALLS[form]][:-1]}" for form in FORMS)
    lines = [f"On {label}, the scan reads {speed} GB/s on long lists and takes {per_call}. How many times as "
             "fast it is as what you would write instead:", "",
             "| instead of | long lists, delimited | doubled | a real value a call, delimited | doubled |",
             "|---|---|---|---|---|"]
    for other, words in instead:
        cells = []
        for form in FORMS:
            shapes = [shape for shape in SIZED_SHAPES if (form, shape, other) in results]
            cells.append(span([1 / ratio(results, form, shape, SCAN, LONGEST, other) for shape in shapes], 1) + "×"
                         if shapes else "")
        for form in FORMS:
            shape = CALLS[form]
            cells.append(f"{1 / ratio(results, form, shape, SCAN, 'call', other):.1f}×"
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
    tables += call_table(machines) + [""] + sweep_table(machines)
    checked = targets(machines)
    replace(os.path.join(ROOT, "docs", "benchmark.md"), "tables", tables)
    replace(os.path.join(ROOT, "docs", "benchmark.md"), "targets", checked)
    replace(os.path.join(ROOT, "README.md"), "headline", headline(machines))
    print("\n".join(checked))


if __name__ == "__main__":
    main()

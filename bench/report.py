#!/usr/bin/env python3
"""Turns benchmark results into the plot and the tables of the documentation.

usage: report.py LABEL=BUILD [LABEL=BUILD ...]

Each BUILD folder holds benchmark.json (Google Benchmark's JSON output) and
instructions.txt (from instructions.sh). Writes docs/benchmark.svg, replaces
the generated parts of docs/benchmark.md (the full tables and the check of the
targets) and of README.md (the headline table), each between its
<!-- report:NAME --> and <!-- /report:NAME --> lines, and prints the targets
that were missed.
"""
import json
import math
import os
import re
import sys
from collections import defaultdict

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
FORMS = ["delimited", "doubled"]
SIZED_SHAPES = ["uniform1-24", "geometric8", "long100-200", "desktop"]
SHAPE_NAMES = {"uniform1-24": "uniform 1-24", "geometric8": "geometric, mean 8", "long100-200": "long, 100-200",
               "desktop": ".desktop lists"}
BASELINE = "plain_loop"
LIBC = {"delimited": "strchr+count", "doubled": "strlen_walk"}
COLOURS = {"iniElementCount": "#d62728", "plain_loop": "#1f77b4", "strchr+count": "#2ca02c", "strlen_walk": "#9467bd"}
IMPLEMENTATIONS = list(COLOURS)


def load(build):
    """The context, {(form, shape, implementation): {size: (median ns, bytes per second)}} and instructions per byte."""
    with open(os.path.join(build, "benchmark.json")) as f:
        data = json.load(f)
    results = defaultdict(dict)
    for b in data["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        form, shape, implementation, size = b["run_name"].split("/")
        scale = {"ns": 1, "us": 1e3, "ms": 1e6}[b["time_unit"]]
        results[(form, shape, implementation)][int(size)] = (b["real_time"] * scale, b["bytes_per_second"])
    instructions = {}
    with open(os.path.join(build, "instructions.txt")) as f:
        for line in f.readlines()[1:]:
            name, per_byte = line.split()
            form, shape, implementation, _ = name.split("/")
            instructions[(form, shape, implementation)] = float(per_byte)
    return data["context"], results, instructions


def fixed_lengths(results):
    return sorted({int(k[1][5:]) for k in results if k[1].startswith("fixed")})


def ratio(results, form, shape, implementation, size, against=BASELINE):
    return results[(form, shape, implementation)][size][0] / results[(form, shape, against)][size][0]


def ns_per_byte(results, key, size):
    return results[key][size][0] / size


# The plot: a row per shape family, a column per architecture and form.

def svg(path, runs):
    panel_w, panel_h, margin, top_margin = 300, 190, 58, 70
    columns = [(label, results, form) for label, _, results, _ in runs for form in FORMS]
    families = [("random element lengths", ["uniform1-24", "geometric8"]), ("long elements", ["long100-200"]),
                ("real .desktop lists", ["desktop"]), ("fixed element lengths, 4096-byte lists", None)]
    width = margin + len(columns) * (panel_w + margin)
    height = top_margin + len(families) * (panel_h + margin + 20) + 40
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
           f'font-family="sans-serif" font-size="11">', f'<rect width="{width}" height="{height}" fill="white"/>']
    for row, (family, shapes) in enumerate(families):
        for col, (label, results, form) in enumerate(columns):
            x0 = margin + col * (panel_w + margin)
            y0 = top_margin + row * (panel_h + margin + 20)
            if shapes is None:
                lengths = fixed_lengths(results)
                xs = lengths
                series = {(impl, ""): {n: results[(form, f"fixed{n}", impl)][4096] for n in lengths}
                          for impl in IMPLEMENTATIONS if (form, "fixed1", impl) in results}
                place = lambda n: (n - xs[0]) / (xs[-1] - xs[0])
                ticks, axis = [1, 8, 16, 24, 32, 40, 48, 56, 64], "element length (bytes)"
            else:
                series = {(impl, shape): results[(form, shape, impl)] for shape in shapes for impl in IMPLEMENTATIONS
                          if (form, shape, impl) in results}
                lo, hi = math.log10(16), math.log10(30000)
                place = lambda n: (math.log10(n) - lo) / (hi - lo)
                ticks, axis = [16, 64, 256, 1024, 4096, 30000], "list length (bytes)"
            top = math.ceil(max(bps for v in series.values() for _, bps in v.values()) / 1e9)
            out.append(f'<rect x="{x0}" y="{y0}" width="{panel_w}" height="{panel_h}" fill="none" stroke="#999"/>')
            out.append(f'<text x="{x0 + panel_w / 2}" y="{y0 - 8}" text-anchor="middle" font-weight="bold">'
                       f'{label} {form}: {family}</text>')
            step = 1 if top <= 8 else 2 if top <= 16 else 5
            for g in range(0, top + 1, step):
                y = y0 + panel_h - g / top * panel_h
                out.append(f'<line x1="{x0}" y1="{y}" x2="{x0 + panel_w}" y2="{y}" stroke="#eee"/>')
                out.append(f'<text x="{x0 - 6}" y="{y + 4}" text-anchor="end">{g}</text>')
            for n in ticks:
                out.append(f'<text x="{x0 + place(n) * panel_w:.1f}" y="{y0 + panel_h + 14}" '
                           f'text-anchor="middle">{n}</text>')
            out.append(f'<text x="{x0 + panel_w / 2}" y="{y0 + panel_h + 28}" text-anchor="middle">{axis}</text>')
            out.append(f'<text x="{x0 - 34}" y="{y0 + panel_h / 2}" text-anchor="middle" '
                       f'transform="rotate(-90 {x0 - 34} {y0 + panel_h / 2})">GB/s</text>')
            for (implementation, shape), points in sorted(series.items()):
                coords = " ".join(f"{x0 + place(n) * panel_w:.1f},{y0 + panel_h - bps / 1e9 / top * panel_h:.1f}"
                                  for n, (_, bps) in sorted(points.items()))
                dash = ' stroke-dasharray="6 4"' if shape == "geometric8" else ""
                out.append(f'<polyline points="{coords}" fill="none" stroke="{COLOURS[implementation]}" '
                           f'stroke-width="2"{dash}/>')
    x = margin
    for implementation, colour in COLOURS.items():
        out.append(f'<line x1="{x}" y1="30" x2="{x + 24}" y2="30" stroke="{colour}" stroke-width="2"/>')
        out.append(f'<text x="{x + 30}" y="34">{implementation}</text>')
        x += 140
    out.append(f'<text x="{x}" y="34">random lengths: solid uniform 1-24, dashed geometric with mean 8; '
               'higher is faster</text>')
    out.append("</svg>")
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


# The tables.

def machine(label, context):
    return f"**{label}** ({context.get('num_cpus')} CPUs at {context.get('mhz_per_cpu')} MHz)"


def full_tables(label, context, results, instructions):
    sizes = sorted({n for k, v in results.items() if k[1] in SIZED_SHAPES for n in v})
    lines = [f"{machine(label, context)}: median time relative to the plain loop, then ns per byte; GB/s and "
             "callgrind instructions per byte at 30000 bytes", ""]
    lines.append("| form | shape | implementation | " + " | ".join(f"{n} B" for n in sizes)
                 + " | GB/s | instr./byte |")
    lines.append("|---" * (len(sizes) + 5) + "|")
    for form in FORMS:
        for shape in SIZED_SHAPES:
            for implementation in IMPLEMENTATIONS:
                key = (form, shape, implementation)
                if key not in results:
                    continue
                cells = [f"{ratio(results, form, shape, implementation, n):.2f} · {ns_per_byte(results, key, n):.3f}"
                         for n in sizes]
                lines.append(f"| {form} | {SHAPE_NAMES[shape]} | {implementation} | " + " | ".join(cells)
                             + f" | {results[key][30000][1] / 1e9:.2f} | {instructions.get(key, float('nan')):.2f} |")
    return lines


def sweep_table(runs):
    header = ["length"]
    for label, _, _, _ in runs:
        header += [f"{label} {form}: ratio · ns/B" for form in FORMS]
    lines = ["Fixed element lengths, 4096-byte lists: iniElementCount's median time relative to the plain loop, "
             "then its ns per byte", "", "| " + " | ".join(header) + " |", "|---" * len(header) + "|"]
    for n in fixed_lengths(runs[0][2]):
        cells = [str(n)]
        for _, _, results, _ in runs:
            for form in FORMS:
                key = (form, f"fixed{n}", "iniElementCount")
                cells.append(f"{ratio(results, form, f'fixed{n}', 'iniElementCount', 4096):.2f} · "
                             f"{ns_per_byte(results, key, 4096):.3f}")
        lines.append("| " + " | ".join(cells) + " |")
    return lines


def headline(runs):
    lines = ["| machine | form | shape | ratio at 16 B | at 256 B | at 30000 B | against the libc idiom at 30000 B "
             "| ns/byte at 30000 B | GB/s |", "|---" * 9 + "|"]
    for label, _, results, _ in runs:
        for form in FORMS:
            for shape in SIZED_SHAPES:
                key = (form, shape, "iniElementCount")
                cells = [f"{ratio(results, form, shape, 'iniElementCount', n):.2f}" for n in (16, 256, 30000)]
                cells.append(f"{ratio(results, form, shape, 'iniElementCount', 30000, LIBC[form]):.2f} "
                             f"({LIBC[form]})")
                cells.append(f"{ns_per_byte(results, key, 30000):.3f}")
                cells.append(f"{results[key][30000][1] / 1e9:.2f}")
                lines.append(f"| {label} | {form} | {SHAPE_NAMES[shape]} | " + " | ".join(cells) + " |")
    return lines


def targets(runs):
    """Each target, with the cells that miss it."""
    checks = []
    for label, _, results, _ in runs:
        shapes = {k[1] for k in results}
        for form in FORMS:
            for shape in sorted(shapes):
                for size in sorted(results[(form, shape, "iniElementCount")]):
                    r = ratio(results, form, shape, "iniElementCount", size)
                    where = f"{label} {form}/{shape}/{size}"
                    if shape in ("uniform1-24", "geometric8", "desktop") and size >= 2048:
                        checks.append(("at most 0.5 of the plain loop on random-length and .desktop lists "
                                       "from 2 KB", where, r, 0.5))
                    if size >= 200:
                        checks.append(("at most 1.0 of the plain loop on every shape from 200 B", where, r, 1.0))
                    if size == 16:
                        checks.append(("at most 1.1 of the plain loop at 16 B", where, r, 1.1))
                    if label == "x86-64" and form == "delimited" and size >= 2048:
                        checks.append(("at most 1.2 of strchr+count on x86-64 delimited lists from 2 KB", where,
                                       ratio(results, form, shape, "iniElementCount", size, "strchr+count"), 1.2))
    summary = defaultdict(lambda: [0, []])
    for target, where, value, bound in checks:
        summary[target][0] += 1
        if value > bound:
            summary[target][1].append(f"{where}: {value:.2f}")
    lines = []
    for target, (cells, misses) in summary.items():
        lines.append(f"- {target}: " + (f"met in all {cells} cells" if not misses else
                                        f"missed in {len(misses)} of {cells} cells: " + ", ".join(misses)))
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
    runs = []
    for arg in sys.argv[1:]:
        label, build = arg.split("=", 1)
        runs.append((label, *load(build)))
    svg(os.path.join(ROOT, "docs", "benchmark.svg"), runs)
    tables = []
    for label, context, results, instructions in runs:
        tables += full_tables(label, context, results, instructions) + [""]
    tables += sweep_table(runs)
    checked = targets(runs)
    replace(os.path.join(ROOT, "docs", "benchmark.md"), "tables", tables)
    replace(os.path.join(ROOT, "docs", "benchmark.md"), "targets", checked)
    replace(os.path.join(ROOT, "README.md"), "headline", headline(runs))
    print("\n".join(checked))


if __name__ == "__main__":
    main()

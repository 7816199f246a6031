#!/usr/bin/env python3
"""Turns benchmark results into docs/benchmark.svg and a Markdown table.

usage: report.py SVG LABEL=BUILD [LABEL=BUILD ...]

Each BUILD folder holds benchmark.json (Google Benchmark's JSON output) and
instructions.txt (from instructions.sh). The table gives each implementation's
median time relative to the plain loop at every list length, and its
instructions per byte on the longest lists; lines where iniElementCount is more
than 5% slower than the plain loop are listed after it.
"""
import json
import math
import os
import sys
from collections import defaultdict

FORMS = ["delimited", "doubled"]
ELEMENTS = ["short", "long"]
COLOURS = {"iniElementCount": "#d62728", "plain_loop": "#1f77b4", "strchr+count": "#2ca02c", "strlen_walk": "#9467bd"}


def load(build):
    """{(form, elements, implementation): {length: (median ns, bytes per second)}} and instructions per byte."""
    with open(os.path.join(build, "benchmark.json")) as f:
        data = json.load(f)
    results = defaultdict(dict)
    for b in data["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        form, elements, implementation, length = b["run_name"].split("/")
        scale = {"ns": 1, "us": 1e3, "ms": 1e6}[b["time_unit"]]
        results[(form, elements, implementation)][int(length)] = (b["real_time"] * scale, b["bytes_per_second"])
    instructions = {}
    with open(os.path.join(build, "instructions.txt")) as f:
        for line in f.readlines()[1:]:
            name, per_byte = line.split()
            form, elements, implementation, _ = name.split("/")
            instructions[(form, elements, implementation)] = float(per_byte)
    return data["context"], results, instructions


def table(label, context, results, instructions):
    lengths = sorted({n for series in results.values() for n in series})
    lines = [f"**{label}** ({context.get('num_cpus')} CPUs at {context.get('mhz_per_cpu')} MHz): "
             "median time relative to the plain loop (lower is faster), and instructions per byte at 30000 bytes", ""]
    lines.append("| form | elements | implementation | " + " | ".join(str(n) for n in lengths) + " | instr./byte |")
    lines.append("|---" * (len(lengths) + 4) + "|")
    slow = []
    for key in sorted(results, key=lambda k: (FORMS.index(k[0]), ELEMENTS.index(k[1]), k[2] != "iniElementCount",
                                             k[2] != "plain_loop", k[2])):
        form, elements, implementation = key
        plain = results[(form, elements, "plain_loop")]
        ratios = [results[key][n][0] / plain[n][0] for n in lengths]
        if implementation == "iniElementCount":
            slow += [f"{label} {form}/{elements}/{n}: {r:.3f}" for n, r in zip(lengths, ratios) if r > 1.05]
        lines.append(f"| {form} | {elements} | {implementation} | " + " | ".join(f"{r:.2f}" for r in ratios)
                     + f" | {instructions.get(key, float('nan')):.2f} |")
    return lines, slow


def svg(path, runs):
    panel_w, panel_h, margin = 420, 260, 60
    width = margin + len(FORMS) * (panel_w + margin)
    height = margin + len(runs) * (panel_h + margin) + 40
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
           f'font-family="sans-serif" font-size="12">', f'<rect width="{width}" height="{height}" fill="white"/>']
    lx_min, lx_max = math.log10(16), math.log10(30000)
    for row, (label, _, results, _) in enumerate(runs):
        for col, form in enumerate(FORMS):
            x0 = margin + col * (panel_w + margin)
            y0 = margin + row * (panel_h + margin)
            series = {k: v for k, v in results.items() if k[0] == form}
            top = max(bps for v in series.values() for _, bps in v.values()) / 1e9
            top = math.ceil(top)
            out.append(f'<rect x="{x0}" y="{y0}" width="{panel_w}" height="{panel_h}" fill="none" stroke="#999"/>')
            out.append(f'<text x="{x0 + panel_w / 2}" y="{y0 - 8}" text-anchor="middle" font-weight="bold">'
                       f'{form} form, {label}</text>')
            for g in range(0, top + 1):
                y = y0 + panel_h - g / top * panel_h
                out.append(f'<line x1="{x0}" y1="{y}" x2="{x0 + panel_w}" y2="{y}" stroke="#eee"/>')
                out.append(f'<text x="{x0 - 6}" y="{y + 4}" text-anchor="end">{g}</text>')
            for n in (16, 64, 256, 1024, 4096, 30000):
                x = x0 + (math.log10(n) - lx_min) / (lx_max - lx_min) * panel_w
                out.append(f'<text x="{x}" y="{y0 + panel_h + 16}" text-anchor="middle">{n}</text>')
            out.append(f'<text x="{x0 + panel_w / 2}" y="{y0 + panel_h + 32}" text-anchor="middle">'
                       'list length (bytes)</text>')
            out.append(f'<text x="{x0 - 36}" y="{y0 + panel_h / 2}" text-anchor="middle" '
                       f'transform="rotate(-90 {x0 - 36} {y0 + panel_h / 2})">GB/s</text>')
            for (_, elements, implementation), points in sorted(series.items()):
                coords = " ".join(
                    f"{x0 + (math.log10(n) - lx_min) / (lx_max - lx_min) * panel_w:.1f},"
                    f"{y0 + panel_h - bps / 1e9 / top * panel_h:.1f}" for n, (_, bps) in sorted(points.items()))
                dash = ' stroke-dasharray="6 4"' if elements == "long" else ""
                out.append(f'<polyline points="{coords}" fill="none" stroke="{COLOURS[implementation]}" '
                           f'stroke-width="2"{dash}/>')
    legend_y = height - 20
    x = margin
    for implementation, colour in COLOURS.items():
        out.append(f'<line x1="{x}" y1="{legend_y}" x2="{x + 24}" y2="{legend_y}" stroke="{colour}" stroke-width="2"/>')
        out.append(f'<text x="{x + 30}" y="{legend_y + 4}">{implementation}</text>')
        x += 150
    out.append(f'<text x="{x}" y="{legend_y + 4}">solid: 7-byte elements, dashed: 63-byte elements</text>')
    out.append("</svg>")
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    runs = []
    for arg in sys.argv[2:]:
        label, build = arg.split("=", 1)
        runs.append((label, *load(build)))
    svg(sys.argv[1], runs)
    slow = []
    for label, context, results, instructions in runs:
        lines, s = table(label, context, results, instructions)
        slow += s
        print("\n".join(lines) + "\n")
    print("iniElementCount more than 5% slower than the plain loop: " + (", ".join(slow) if slow else "nowhere"))


if __name__ == "__main__":
    main()

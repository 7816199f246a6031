#!/usr/bin/env python3
"""Judges the counts of bench/qemu-instructions.sh against the budgets of
bench/budgets.md, instructions per byte and per call, and code lines per
call: fails where the scan executes more than 2% over its budget (for lines,
which are few, any line over it), or where a budget or a count has no
partner, and says which, with the count and the budget. A count well under its budget (5% or more) is
reported, so that the budget can be lowered by an edit of the table; so is a
plain loop that no longer counts what the table has beside the budget, which
is there for reference and judges nothing.

The counts are the compiler's as much as the scan's: a count made with
another compiler than its budget's (another version too) is printed beside
the budget and judged not at all.

usage: check-budgets.py BUDGETS COUNTS
"""
import sys

OVER = 0.02
UNDER = 0.05
KEY = ("target", "form", "lists", "per")


def rows(path, value):
    """The rows of the Markdown table in `path`, {(target, form, lists, per):
    (compiler, value, plain loop)}, `value` naming the column of the scan's
    count or budget; the columns are found by their headings."""
    table, heading = {}, None
    with open(path) as f:
        for line in f:
            if not line.startswith("|"):
                continue
            cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
            if heading is None:
                heading = {name: i for i, name in enumerate(cells)}
                continue
            if set(cells) <= {"---"}:
                continue
            row = {name: cells[i] for name, i in heading.items()}
            table[tuple(row[k] for k in KEY)] = (row["compiler"], float(row[value]), float(row["plain loop"]))
    return table


def main(budgets_path, counts_path):
    budgets, counts = rows(budgets_path, "budget"), rows(counts_path, "scan")
    failures, notes, unjudged = [], [], []
    for key in sorted(budgets.keys() | counts.keys()):
        name = " ".join(key[:3]) + (" (code lines per call)" if key[3] == "line" else f" (instructions per {key[3]})")
        if key not in counts:
            failures.append(f"{name}: budget {budgets[key][1]:g}, but nothing counted")
            continue
        if key not in budgets:
            failures.append(f"{name}: counted {counts[key][1]:g}, but no budget")
            continue
        (compiler, count, loop), (compiler_then, budget, loop_then) = counts[key], budgets[key]
        if compiler != compiler_then:
            unjudged.append(f"{name}: {count:g} by {compiler}, the budget {budget:g} by {compiler_then}")
            continue
        if count > budget * (1 + OVER):
            failures.append(f"{name}: {count:g} is {count / budget - 1:.1%} over the budget of {budget:g}")
        elif count < budget * (1 - UNDER):
            notes.append(f"{name}: {count:g} is {1 - count / budget:.1%} under the budget of {budget:g}; "
                         "the budget can come down")
        if abs(loop - loop_then) > loop_then * OVER:
            notes.append(f"{name}: the plain loop counts {loop:g}, the table has {loop_then:g} beside the budget")
    for note in notes:
        print(note)
    for count in unjudged:
        print("not judged, another compiler:", count)
    for failure in failures:
        print("over budget:" if "over the budget" in failure else "unmatched:", failure)
    judged = len(counts) - len(unjudged)
    print(f"{len(counts)} counts against {len(budgets)} budgets: "
          + (f"{len(failures)} failed" if failures else f"{judged} judged, every one within its budget")
          + (f"; {len(unjudged)} made with another compiler than their budget's, not judged" if unjudged else ""))
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))

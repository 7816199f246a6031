#!/usr/bin/env python3
"""Judges the instruction counts of bench/qemu-instructions.sh against the
budgets of bench/budgets.md: fails where the scan executes more than 2% over
its budget, or where a budget or a count has no partner, and says which, with
the count and the budget. A count well under its budget (5% or more) is
reported, so that the budget can be lowered by an edit of the table; so is a
plain loop that no longer counts what the table has beside the budget, which
is there for reference and judges nothing.

usage: check-budgets.py BUDGETS COUNTS
"""
import sys

OVER = 0.02
UNDER = 0.05


def rows(path):
    """The table's rows, {(target, form, lists, per): (scan, plain loop)}, of a
    Markdown table whose first four columns name the row and whose next two
    hold the scan's count (or budget) and the plain loop's."""
    table = {}
    with open(path) as f:
        for line in f:
            cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
            if len(cells) < 6 or not line.startswith("|"):
                continue
            try:
                scan, loop = float(cells[4]), float(cells[5])
            except ValueError:
                continue  # the heading and its rule
            table[tuple(cells[:4])] = (scan, loop)
    return table


def main(budgets_path, counts_path):
    budgets, counts = rows(budgets_path), rows(counts_path)
    failures, notes = [], []
    for key in sorted(budgets.keys() | counts.keys()):
        name = " ".join(key[:3]) + f" (instructions per {key[3]})"
        if key not in counts:
            failures.append(f"{name}: budget {budgets[key][0]:g}, but nothing counted")
            continue
        if key not in budgets:
            failures.append(f"{name}: counted {counts[key][0]:g}, but no budget")
            continue
        (count, loop), (budget, loop_then) = counts[key], budgets[key]
        if count > budget * (1 + OVER):
            failures.append(f"{name}: {count:g} is {count / budget - 1:.1%} over the budget of {budget:g}")
        elif count < budget * (1 - UNDER):
            notes.append(f"{name}: {count:g} is {1 - count / budget:.1%} under the budget of {budget:g}; "
                         "the budget can come down")
        if abs(loop - loop_then) > loop_then * OVER:
            notes.append(f"{name}: the plain loop counts {loop:g}, the table has {loop_then:g} beside the budget")
    for note in notes:
        print(note)
    for failure in failures:
        print("over budget:" if "over the budget" in failure else "unmatched:", failure)
    print(f"{len(counts)} counts against {len(budgets)} budgets: "
          + (f"{len(failures)} failed" if failures else "every count within its budget"))
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))

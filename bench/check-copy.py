#!/usr/bin/env python3
"""Whether the library's identical copy met its target (bench/targets.py) on each real value of
one run, in every way of calling. Prints the copy's ratio in each and exits with 1 where one
missed it: the machine, not the code, moved that run, and bench/run.sh times its values again.

usage: check-copy.py FOLDER
"""
import sys

from results import CALLS, COPY, FORMS, MODES, SCAN, load, run_ratios
from targets import TARGETS

COPY_TARGET = next(t for t in TARGETS if t.against == COPY)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip().splitlines()[-1])
    folder = sys.argv[1]
    results = load([folder])[1]
    far = 0
    for form in FORMS:
        for mode in MODES:
            (copy,) = run_ratios(results, form, CALLS[form], COPY, mode, SCAN)
            outside = not COPY_TARGET.low <= copy <= COPY_TARGET.high
            far += outside
            print(f"{folder}: {form}/{mode}: the copy at {copy:.3f} of the scan"
                  + (f", outside {COPY_TARGET.low} to {COPY_TARGET.high}" if outside else ""))
    sys.exit(1 if far else 0)


if __name__ == "__main__":
    main()

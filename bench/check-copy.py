#!/usr/bin/env python3
"""Whether the library's identical copy landed within 5% of the scan on each real value of one
run, in every way of calling. Prints the copy's ratio in each and exits with 1 where one is
farther: the machine, not the code, moved that run, and bench/run.sh times its values again.

usage: check-copy.py FOLDER
"""
import sys

from results import CALLS, COPY, FORMS, MODES, SCAN, load, run_ratios

TOLERANCE = 0.05


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip().splitlines()[-1])
    folder = sys.argv[1]
    results = load([folder])[1]
    far = 0
    for form in FORMS:
        for mode in MODES:
            (copy,) = run_ratios(results, form, CALLS[form], COPY, mode, SCAN)
            outside = abs(copy - 1) > TOLERANCE
            far += outside
            print(f"{folder}: {form}/{mode}: the copy at {copy:.3f} of the scan"
                  + (f", more than {TOLERANCE:.0%} from it" if outside else ""))
    sys.exit(1 if far else 0)


if __name__ == "__main__":
    main()

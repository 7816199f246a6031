"""The targets of the benchmark, each with the cells it applies to and the reason it is set, and
their check against a report's machines; docs/benchmark.md's section on them is written from the
table (bench/report.py).
"""
from collections import namedtuple

from results import BASELINE, CALLS, MODES, SCAN, WORDS, LOOP, ratio

# machines and forms: None for all; shapes: the
# shapes of lists of one size it applies to, or CALL for each real value a call; sizes: the list
# sizes, or the ways of calling (MODES), it applies to.
CALL = "each real value a call"
EVERY_SHAPE = "every shape"
RANDOM_AND_REAL = ("uniform1-24", "geometric8", "desktop")
Target = namedtuple("Target", "text against high machines forms shapes sizes why")


def sizes_from(n):
    return lambda size: size not in MODES and size >= n


def size_is(n):
    return lambda size: size == n


def modes(*names):
    return lambda size: size in names


TARGETS = [
    Target("at most 1.1 of the plain loop at 16 B", LOOP, 1.1, None, None, EVERY_SHAPE, size_is(16),
           "the scan must never lose to the loop anyone would write"),
    Target("at most 1.0 of the plain loop on every shape from 200 B", LOOP, 1.0, None, None, EVERY_SHAPE,
           sizes_from(200), "the scan must never lose to the loop anyone would write"),
    Target("at most 0.5 of the plain loop on random-length and .desktop lists from 2 KB", LOOP, 0.5, None,
           None, RANDOM_AND_REAL, sizes_from(2048),
           "where that loop pays a mispredicted branch per element, the scan must win clearly"),
    Target("at most 0.9 of strchr+count on x86-64 delimited lists from 2 KB", "strchr+count", 0.9,
           ("x86-64",), ("delimited",), EVERY_SHAPE, sizes_from(2048),
           "what users write instead reads past the end of the list; keeping to the read contract must not cost "
           "them speed"),
    Target("at most 1.05 of strchr+count per call on the real values on x86-64", "strchr+count", 1.05,
           ("x86-64",), ("delimited",), CALL, modes("call"), "the same, on the values a parser meets"),
    Target("at most 0.85 of the word counting on x86-64 lists from 2 KB", WORDS, 0.85, ("x86-64",), None,
           EVERY_SHAPE, sizes_from(2048), "vectors must pay for themselves on long lists"),
    Target("at most 1.05 of the word counting on x86-64 at 16 B", WORDS, 1.05, ("x86-64",), None,
           EVERY_SHAPE, size_is(16), "and cost nothing on short ones"),
    Target("at most 0.6 of the word counting from 2 KB on i386, every shape", WORDS, 0.6, ("i386",), None,
           EVERY_SHAPE, sizes_from(2048),
           "the reason the counting is chosen at load time: a 32-bit program on an SSE2 processor gets its speed"),
    Target("at most 0.65 of the word counting on the real key lists from 2 KB on i386", WORDS, 0.65,
           ("i386",), ("doubled",), ("desktop",), sizes_from(2048), "the same, on real key lists"),
    Target("at most 1.0 of the word counting per call on the real values on i386", WORDS, 1.0, ("i386",),
           ("delimited",), CALL, modes("call"), "and without losing on short ones"),
    Target("at most 0.65 of the word counting per call on the real key lists on i386", WORDS, 0.65,
           ("i386",), ("doubled",), CALL, modes("call"), "and winning on longer ones"),
    Target("at most 1.05 of the word counting at 16 B on i386", WORDS, 1.05, ("i386",), None, EVERY_SHAPE,
           size_is(16), "nor at 16 bytes"),
    Target("at most 1.03 of the previous release from 2 KB, every shape", BASELINE, 1.03, None, None,
           EVERY_SHAPE, sizes_from(2048), "a change must not cost speed on long lists"),
    Target("at most 1.05 of the previous release per real value, in every way of calling", BASELINE, 1.05,
           None, None, CALL, modes(*MODES), "nor on the values a parser meets, warm or cold"),
]


def applies(target, label, form, shape, size):
    if target.machines is not None and label not in target.machines:
        return False
    if target.forms is not None and form not in target.forms:
        return False
    if target.shapes == CALL:
        if shape != CALLS[form]:
            return False
    elif shape in CALLS.values() or (target.shapes != EVERY_SHAPE and shape not in target.shapes):
        return False
    return target.sizes(size)


def targets(machines):
    """The table of the targets and why, then each target with the cells that miss it."""
    lines = ["| target | why |", "|---|---|"] + [f"| {t.text} | {t.why} |" for t in TARGETS] + [
        "", "What the runs give, cell by cell:", ""]
    for target in TARGETS:
        values, misses = [], []
        for machine in machines:
            results = machine.results
            for (form, shape, implementation), cells in sorted(results.items()):
                if implementation != SCAN or (form, shape, target.against) not in results:
                    continue
                for size in cells:
                    if size not in results[(form, shape, target.against)] or not applies(
                            target, machine.label, form, shape, size):
                        continue
                    value = ratio(results, form, shape, SCAN, size, target.against)
                    values.append(value)
                    if value > target.high:
                        misses.append(f"{machine.label} {form}/{shape}/{size}: {value:.2f}")
        if not values:
            lines.append(f"- {target.text}: no cells in these runs")
        elif len(values) == 1:
            lines.append(f"- {target.text}: " + ("missed" if misses else "met") + f" ({values[0]:.2f})")
        else:
            median = sorted(values)[len(values) // 2]
            lines.append(f"- {target.text}: " + (f"met in all {len(values)} cells" if not misses else
                                                 f"missed in {len(misses)} of {len(values)} cells: "
                                                 + ", ".join(misses)) + f" (median of the cells {median:.2f})")
    return lines

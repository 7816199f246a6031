"""Calls the shared library from Python through ctypes, as Python programs
load it: both forms, bytes above 127, the cap and a null text.

usage: ctypes_test.py LIBRARY
"""
import ctypes
import os
import re
import sys

# The most separators a call counts, as the tests name it.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support", "cap.h")) as f:
    CAP = int(re.search(r"countCap = (\d+);", f.read()).group(1))

count = ctypes.CDLL(sys.argv[1]).iniElementCount
count.argtypes = (ctypes.c_char_p, ctypes.c_char, ctypes.c_char)
count.restype = ctypes.c_int32

cases = [
    (b"red,green,blue", b",", b"\0", 2),
    (b"k1\0k2\0k3\0\0", b"\0", b"\0", 2),
    (b"a;b/c;d", b";", b"/", 1),
    (b"\xff\xfe\xff", b"\xff", b"\0", 2),
    (b";" * (CAP - 2) + b"\0", b";", b"\0", CAP - 2),
    (b";" * (CAP + 1), b";", b"\0", CAP),
    (None, b",", b"\0", 0),
]
failures = 0
for text, separator, terminator, expected in cases:
    got = count(text, separator, terminator)
    if got != expected:
        shown = text if text is None or len(text) < 40 else text[:40] + b"..."
        print(f"{shown!r} {separator!r} {terminator!r}: got {got}, expected {expected}")
        failures += 1
sys.exit(1 if failures else 0)

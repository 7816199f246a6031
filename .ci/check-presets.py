"""Checks that every configure preset is configured with the build type that
its own settings or its mixins set, before the default of `base`: the first of
several inherited presets wins in CMake, so a mixin listed after `base` would
lose its build type to base's. It reads what CMake makes of each preset
(`cmake --preset NAME -N`) against what CMakePresets.json says.

usage: python3 .ci/check-presets.py   (from the top of the source tree)
"""
import json
import re
import subprocess
import sys

with open("CMakePresets.json") as f:
    presets = {p["name"]: p for p in json.load(f)["configurePresets"]}


def inherited(name):
    """The preset and all it inherits, depth first, in the order CMake reads them."""
    preset = presets[name]
    order = [preset]
    parents = preset.get("inherits", [])
    for parent in [parents] if isinstance(parents, str) else parents:
        order += inherited(parent)
    return order


def build_type(name):
    """The build type that cmake --preset NAME -N shows."""
    out = subprocess.run(["cmake", "--preset", name, "-N"], capture_output=True, text=True, check=True).stdout
    found = re.search(r'^  CMAKE_BUILD_TYPE(?::[A-Z]+)?="(.*)"$', out, re.M)
    return found.group(1) if found else None


failures = []
for name, preset in presets.items():
    if preset.get("hidden"):
        continue
    own = [p["cacheVariables"]["CMAKE_BUILD_TYPE"] for p in inherited(name)
           if p["name"] != "base" and "CMAKE_BUILD_TYPE" in p.get("cacheVariables", {})]
    meant = own[0] if own else presets["base"]["cacheVariables"]["CMAKE_BUILD_TYPE"]
    if build_type(name) != meant:
        failures.append(f"preset {name} builds as {build_type(name)}, its settings mean {meant}")

print("\n".join(failures) if failures else "every preset builds as its settings mean")
sys.exit(1 if failures else 0)

"""Checks that what CMakePresets.json says is what each preset and each document gets.

- Every configure preset is configured with the build type that its own settings or its
  mixins set, before the default of `base` (the first of several inherited presets wins in
  CMake, so a mixin listed after `base` would lose its build type to base's).
- The README's quick start installs exactly the packages that `base` names in
  QUICK_START_PACKAGES, and every package that an `apt-get install` line of README.md,
  BUILDING.md or HACKING.md names is one that a preset, or CI itself (.ci/run, for all
  steps or for one), installs.

usage: python3 .ci/check-presets.py   (from the top of the source tree)
"""
import json
import re
import subprocess
import sys

with open("CMakePresets.json") as f:
    presets = {p["name"]: p for p in json.load(f)["configurePresets"]}
failures = []


def inherited(name):
    """The preset and all it inherits, depth first, in the order CMake reads them."""
    preset = presets[name]
    order = [preset]
    parents = preset.get("inherits", [])
    for parent in [parents] if isinstance(parents, str) else parents:
        order += inherited(parent)
    return order


def shown(name):
    """The cache variables and the environment that cmake --preset NAME -N shows."""
    out = subprocess.run(["cmake", "--preset", name, "-N"], capture_output=True, text=True, check=True).stdout
    return dict(re.findall(r'^  ([A-Za-z_0-9]+)(?::[A-Z]+)?="(.*)"$', out, re.M))


installed = set()
for name, preset in presets.items():
    if preset.get("hidden"):
        continue
    settings = shown(name)
    own = [p["cacheVariables"]["CMAKE_BUILD_TYPE"] for p in inherited(name)
           if p["name"] != "base" and "CMAKE_BUILD_TYPE" in p.get("cacheVariables", {})]
    meant = own[0] if own else presets["base"]["cacheVariables"]["CMAKE_BUILD_TYPE"]
    if settings.get("CMAKE_BUILD_TYPE") != meant:
        failures.append(f"preset {name} builds as {settings.get('CMAKE_BUILD_TYPE')}, its settings mean {meant}")
    installed.update(settings.get("CI_PACKAGES", "").split())
    installed.update(settings.get("QUICK_START_PACKAGES", "").split())

quick_start = presets["base"]["environment"]["QUICK_START_PACKAGES"].split()
with open(".ci/run") as f:
    run = f.read()
ci = re.search(r"^ci_packages=\((.*)\)$", run, re.M)
installed.update(ci.group(1).split() if ci else [])
for packages in re.findall(r'^  \[[a-z0-9-]+\]="(.*)"$', run, re.M):
    installed.update(packages.split())

with open("README.md") as f:
    readme = f.read()
lines = re.findall(r"^apt-get install -y (.*)$", readme, re.M)
if not lines or lines[0].split() != quick_start:
    failures.append(f"README's quick start installs {lines[:1]}, the base preset names {' '.join(quick_start)}")
for document in ("README.md", "BUILDING.md", "HACKING.md"):
    with open(document) as f:
        text = f.read()
    for line in re.findall(r"apt-get install ([^`\n]*)", text):
        # A package named for the release's gcc is named as the presets name
        # it; what any other command substitution gives is the presets' own.
        line = line.replace("-$(gcc -dumpversion)", "")
        for word in line.split("$(")[0].split():
            if word.startswith(("-", "./", "$", "&", "\\")) or word in ("sudo", "apt-get", "update"):
                continue
            if word not in installed:
                failures.append(f"{document} installs {word}, which no preset and not CI names")

print("\n".join(failures) if failures else "the presets' build types and packages are as the documents say")
sys.exit(1 if failures else 0)

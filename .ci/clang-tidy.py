"""Runs clang-tidy on FILE..., each with the compile command of the first of
the build folders whose compile_commands.json compiles it, side by side,
and fails where any finding is reported or where a file is compiled in none
of them, so that the same files are checked whatever this machine has.

usage: clang-tidy.py BUILD... -- FILE...
"""
import concurrent.futures
import json
import os
import subprocess
import sys


def main(arguments):
    split = arguments.index("--")
    builds, files = arguments[:split], arguments[split + 1:]
    if not files:
        sys.exit("no files to check")
    compiled = {}
    for build in builds:
        with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as database:
            for entry in json.load(database):
                path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
                compiled.setdefault(path, build)
    unchecked = [f for f in files if os.path.realpath(f) not in compiled]
    if unchecked:
        sys.exit("compiled in none of " + ", ".join(builds) + ", so not checked: " + ", ".join(unchecked))

    def check(path):
        build = compiled[os.path.realpath(path)]
        # The databases hold GCC's command lines, whose warning options
        # clang may not know (GCC 14's -Wno-hardened).
        result = subprocess.run(["clang-tidy", "--quiet", "--extra-arg=-Wno-unknown-warning-option", "-p", build, path],
                                capture_output=True, text=True, check=False)
        return path, build, result

    failed = []
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
        for path, build, result in pool.map(check, files):
            findings = result.stdout.strip()
            if result.returncode != 0 or findings:
                failed.append(path)
                print(f"== {path} ({build}):\n{findings}\n{result.stderr.strip()}")
    print(f"clang-tidy checked {len(files)} files: {len(files) - len(failed)} clean")
    if failed:
        sys.exit("findings in: " + ", ".join(failed))


if __name__ == "__main__":
    main(sys.argv[1:])

#!/usr/bin/env python3
# Every file compiled for the tests, the helpers and entries they share included, refuses
# QtTest's assertions: its compile command, as CMake wrote it to compile_commands.json, puts
# the header that poisons them ahead of the file.
# Usage: qttest_assertions_refused_test.py BUILD_DIR
import json
import os
import shlex
import sys

HEADER = "tests/support/NoQtTestAssertions.h"


def forced_includes(arguments):
    return [arguments[index + 1] for index, argument in enumerate(arguments[:-1]) if argument == "-include"]


def main(build_dir):
    with open(os.path.join(build_dir, "compile_commands.json"), encoding="utf-8") as listing:
        commands = json.load(listing)
    checked = 0
    unguarded = []
    for entry in commands:
        arguments = shlex.split(entry["command"])
        output = arguments[arguments.index("-o") + 1]
        if not output.startswith("tests/"):
            continue
        checked += 1
        if not any(path.endswith(HEADER) for path in forced_includes(arguments)):
            unguarded.append(output)
    if checked == 0:
        print(f"no file of the tests in {build_dir}/compile_commands.json", file=sys.stderr)
        return 1
    for output in unguarded:
        print(f"built without {HEADER}: {output}", file=sys.stderr)
    return 1 if unguarded else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))

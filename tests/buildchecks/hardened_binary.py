#!/usr/bin/env python3
"""The program as Debian ships a package: hardening-check (devscripts) passes the built
binary on every line but control-flow integrity, which the C++ and curses libraries linked
into the program do not carry.

    hardened_binary.py BINARY [--unoptimised]

A build that does not optimise cannot have the C library's checked copies (they need the
optimiser), so --unoptimised leaves that one line out."""

import argparse
import shutil
import subprocess
import sys

# hardening-check's lines that must say "yes", by the words each begins with.
REQUIRED = ["Position Independent Executable", "Stack protected", "Fortify Source functions",
            "Read-only relocations", "Immediate binding", "Stack clash protection"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("binary")
    parser.add_argument("--unoptimised", action="store_true")
    args = parser.parse_args()
    tool = shutil.which("hardening-check")
    if tool is None:
        sys.exit("hardened_binary.py: hardening-check is missing: run tools/setup "
                 "(it installs devscripts)")
    report = subprocess.run([tool, args.binary], capture_output=True, text=True).stdout
    print(report, end="")
    lines = {}
    for line in report.splitlines()[1:]:
        name, _, verdict = line.strip().partition(":")
        lines[name] = verdict.strip()
    required = [r for r in REQUIRED if not (args.unoptimised and r.startswith("Fortify"))]
    failed = [r for r in required if not lines.get(r, "").startswith("yes")]
    if failed:
        sys.exit("not hardened: " + ", ".join(failed))


if __name__ == "__main__":
    main()

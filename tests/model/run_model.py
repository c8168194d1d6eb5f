#!/usr/bin/env python3
"""The reference model against the program: the model's own hand-worked cases, then
seeded random portfolios through every planning command, then the properties.

    python3 tests/model/run_model.py MARVO [--seed N --count K] [--keep]
"""

import argparse
import os
import shutil
import sys
import tempfile
import unicodedata

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import differential  # noqa: E402
import properties  # noqa: E402
import scenario  # noqa: E402
import self_check  # noqa: E402
from figures import Mismatch  # noqa: E402

# Enough to meet every kind of loan and option, in well under a minute.
SEEDS = list(range(1, 41))
CHECKS = ("debt", "invest", "networth", "compare", "statement", "what-if", "properties")


def shown(text):
    """A failure as the terminal may show it: the names it quotes hold control bytes."""
    return "".join(ch if ch == "\n" or unicodedata.category(ch) not in ("Cc", "Cf")
                   else "\\u%04x" % ord(ch) for ch in text)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("marvo", help="the marvo binary")
    parser.add_argument("--seed", type=int, help="the first seed to run (default: the fixed list)")
    parser.add_argument("--count", type=int, default=1, help="how many seeds from --seed")
    parser.add_argument("--fixed", type=int, default=len(SEEDS),
                        help="run only the first N of the fixed seeds")
    parser.add_argument("--only", help="the checks to run, by commas: " + ", ".join(CHECKS) +
                        ", or one property by its name")
    parser.add_argument("--keep", action="store_true", help="keep the scratch folders")
    args = parser.parse_args()
    self_check.run()
    seeds = SEEDS[:args.fixed] if args.seed is None else range(args.seed, args.seed + args.count)
    scratch = tempfile.mkdtemp(prefix="marvo-model-")
    only = args.only.split(",") if args.only else None
    failures = 0
    try:
        for seed in seeds:
            sc = scenario.make(seed, os.path.abspath(args.marvo), scratch)
            for part in (differential.run_all, properties.run_all):
                try:
                    part(sc, only)
                except (Mismatch, RuntimeError) as failure:
                    failures += 1
                    print(shown(str(failure)), flush=True)
    finally:
        if args.keep:
            print("the scratch folders are in %s" % scratch)
        else:
            shutil.rmtree(scratch)
    print("%d seeds, %d failures" % (len(seeds), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

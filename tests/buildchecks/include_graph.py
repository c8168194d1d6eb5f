#!/usr/bin/env python3
"""No folder of src/ includes one that includes it back, by any path: the folders are
layers, and a layer reaches only down. The command line's rooms (src/cli/frame,
src/cli/explain, ...) count as folders of their own.

    include_graph.py SRC"""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_of(path):
    """src/cli/frame/x.cpp -> cli/frame; src/amort/x.cpp -> amort; src/main.cpp -> None."""
    parts = path.split("/")
    if len(parts) < 2:
        return None
    return "/".join(parts[:2]) if parts[0] == "cli" and len(parts) > 2 else parts[0]


def include_graph(src):
    edges = {}
    for root, _, files in os.walk(src):
        for name in files:
            path = os.path.relpath(os.path.join(root, name), src)
            source = folder_of(path)
            if source is None:
                continue
            with open(os.path.join(root, name), errors="replace") as f:
                for included in INCLUDE.findall(f.read()):
                    target = folder_of(included)
                    if target and target != source and os.path.exists(os.path.join(src, included)):
                        edges.setdefault(source, set()).add(target)
    return edges


def cycles(edges):
    """The folders that reach themselves again, each with one path that does."""
    found = []
    for start in sorted(edges):
        # The shortest way back to start, breadth first.
        paths = [[start, t] for t in sorted(edges[start])]
        seen = set()
        while paths:
            path = paths.pop(0)
            if path[-1] == start:
                found.append(path)
                break
            if path[-1] in seen:
                continue
            seen.add(path[-1])
            paths += [path + [t] for t in sorted(edges.get(path[-1], ()))]
    return found


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    loops = cycles(include_graph(sys.argv[1]))
    for path in loops:
        print("folders tied both ways: " + " -> ".join(path))
    sys.exit(1 if loops else 0)


if __name__ == "__main__":
    main()

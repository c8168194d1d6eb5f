#!/usr/bin/env python3
"""The measures that keep the screens' resident memory near a C program's (see
src/CMakeLists.txt) still work in the built binary; each one failing names itself.

    memory_measures.py --binary marvo --cli libmarvo_cli.a --screens lib.a... \
        --cxx c++ [--compile-commands compile_commands.json]

--screens names the libraries only the screens link; with --compile-commands, their code and
the command line's are also checked to be built for size."""

import argparse
import json
import os
import re
import subprocess
import sys

# The kernel maps a file's pages in windows of this many bytes around a page touched.
FAULT_AROUND = 64 * 1024


def run(*argv):
    return subprocess.run(argv, capture_output=True, text=True, check=True).stdout


def symbols(path, defined_only=True):
    """(address or None, type letter, name) of each symbol nm lists."""
    out = []
    flags = ["--defined-only"] if defined_only else []
    for line in run("nm", *flags, path).splitlines():
        parts = line.split()
        if len(parts) == 3:
            out.append((int(parts[0], 16), parts[1], parts[2]))
        elif len(parts) == 2:
            out.append((None, parts[0], parts[1]))
    return out


def section(binary, name):
    """(address, size) of a section, or None."""
    for line in run("readelf", "-SW", binary).splitlines():
        m = re.search(r"\]\s+(\S+)\s+\S+\s+([0-9a-f]+)\s+[0-9a-f]+\s+([0-9a-f]+)", line)
        if m and m.group(1) == name:
            return int(m.group(2), 16), int(m.group(3), 16)
    return None


def pointers_in(binary, name):
    """The addresses a list of pointers holds: relocated at load in a position-independent
    binary, written in the file otherwise."""
    place = section(binary, name)
    if place is None:
        return []
    start, size = place
    relocated = {}
    for line in run("readelf", "-rW", binary).splitlines():
        parts = line.split()
        if len(parts) == 4 and parts[2] == "R_X86_64_RELATIVE":
            relocated[int(parts[0], 16)] = int(parts[3], 16)
    if relocated:
        return [relocated[a] for a in range(start, start + size, 8) if a in relocated]
    dump = run("objdump", "-s", "-j", name, binary)
    data = b"".join(bytes.fromhex("".join(line.split()[1:5])) for line in dump.splitlines()
                    if re.match(r"^\s+[0-9a-f]+ ", line))
    return [int.from_bytes(data[i:i + 8], "little") for i in range(0, len(data), 8)]


def text_symbols(path):
    return {name for _, kind, name in symbols(path) if kind in "TtWw"}


def check_deferred_cli_statics(binary, cli, failures):
    names = {}
    for address, kind, name in symbols(binary):
        names.setdefault(address, name)
    ours = {n for n in text_symbols(cli)
            if n.startswith("_GLOBAL__sub_I_") and not n.endswith(".cold")}
    deferred = {names.get(a) for a in pointers_in(binary, "marvo_cli_init")}
    at_start = {names.get(a) for a in pointers_in(binary, ".init_array")}
    if not deferred:
        failures.append("the command line's deferred start-up list is empty")
    if not ours or not ours <= deferred:
        failures.append("the command line's static objects are not all in its deferred list: "
                        + ", ".join(sorted(ours - deferred)))
    if ours & at_start:
        failures.append("the screens' start-up builds the command line's static objects: "
                        + ", ".join(sorted(ours & at_start)))
    # Nor does any other start-up function build a standard stream or a CLI11 object.
    for name in sorted(n for n in at_start if n):
        code = run("objdump", "-d", "--no-show-raw-insn", "--disassemble=" + name, binary)
        for call in re.findall(r"call\s+\S+\s+<([^>]+)>", code):
            if "ios_base4Init" in call or "3CLI" in call:
                failures.append("start-up function %s calls %s" % (name, call))


def check_static_cxx_library(binary, failures):
    needed = re.findall(r"\(NEEDED\).*\[(.*)\]", run("readelf", "-dW", binary))
    if any(lib.startswith("libstdc++") for lib in needed):
        failures.append("the whole C++ library is mapped: " + ", ".join(needed))


def check_own_allocation(binary, failures):
    address = {name: a for a, _, name in symbols(binary)}
    for name in ("_Znwm", "_ZdlPv", "_ZdlPvm"):
        if name not in address or abs(address[name] - address["main"]) >= FAULT_AROUND:
            failures.append("%s does not lie beside main" % name)


def check_cli_code_last(binary, cli, screens, cxx, failures):
    address = {name: a for a, kind, name in symbols(binary) if kind in "TtWw"}
    screens_own = set()
    screens_use = set()
    for lib in screens:
        screens_own |= {n for _, k, n in symbols(lib) if k in "TW"}
        screens_use |= {n for _, k, n in symbols(lib, defined_only=False) if k == "U"}
    # What the screens take from the C++ library that is linked into the program.
    cxx_library = run(cxx, "-print-file-name=libstdc++.a").strip()
    cxx_defines = {n for _, k, n in symbols(cxx_library) if k in "TW"}
    from_cxx = {n for n in screens_use - screens_own if n in address and n in cxx_defines}
    # The command line's own functions: an inline function it shares lies where the first
    # library that has it puts it.
    cli_only = {n for _, k, n in symbols(cli) if k == "T"} - screens_own
    cli_start = min(address[n] for n in cli_only if n in address)
    late = sorted(n for n in screens_own | from_cxx if address.get(n, 0) > cli_start)
    if late:
        failures.append("%d functions the screens use lie after the command line's code, "
                        "as %s" % (len(late), late[0]))


def check_built_for_size(compile_commands, libraries, failures):
    # Not the libraries beneath: the arithmetic of long schedules keeps its speed.
    linked = {os.path.basename(lib)[3:-2] for lib in libraries}
    with open(compile_commands) as f:
        for entry in json.load(f):
            words = entry["command"].split()
            output = words[words.index("-o") + 1] if "-o" in words else ""
            m = re.match(r"src/(?:.*/)?CMakeFiles/([^/]+)\.dir/", output)
            if not m or m.group(1) not in linked:
                continue
            if "-Os" not in words:
                failures.append("not built for size: " + os.path.basename(entry["file"]))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--binary", required=True)
    parser.add_argument("--cli", required=True)
    parser.add_argument("--screens", nargs="+", required=True)
    parser.add_argument("--cxx", required=True)
    parser.add_argument("--compile-commands")
    args = parser.parse_args()
    failures = []
    check_deferred_cli_statics(args.binary, args.cli, failures)
    check_static_cxx_library(args.binary, failures)
    check_own_allocation(args.binary, failures)
    check_cli_code_last(args.binary, args.cli, args.screens, args.cxx, failures)
    if args.compile_commands:
        check_built_for_size(args.compile_commands, args.screens + [args.cli], failures)
    for failure in failures:
        print("memory measure broken:", failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes src/startup_order.ld: the functions the screens run from the start to the first
pull-down, so that the release link lays them side by side at the front of the code.

The kernel maps a program's code in 64 kB windows around each page it first touches, so
code the start runs that lies spread over the binary costs whole windows of resident
memory (the peak that bench/terminal_bytes.py compares with dialog's). This runs the
release binary under valgrind's callgrind in an 80x25 pty with the keys that benchmark
presses, and lists every function of the binary that ran, in the order of their
addresses. A function missing from the list still works; it only lies further away.

    bench/startup_order.py [--binary build/release/src/marvo] [--output src/startup_order.ld]

Run it again after the start-up path changes, and rebuild the release preset.
"""

import argparse
import bisect
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import terminal_bytes as tb  # noqa: E402

ROOT = tb.ROOT
HEADER = """\
/* The functions the screens run before the first pull-down, side by side at the front of
   the code (written by bench/startup_order.py; the release link of marvo reads it). */
SECTIONS
{
  .text.startup_path :
  {
    *crt1.o(.text)
    *crtbegin.o(.text)
    *(.text.startup .text.startup.*)
"""
FOOTER = """\
  }
}
INSERT BEFORE .text;
"""


def executed_addresses(binary, data):
    """The addresses of the instructions of `binary` that ran, from a callgrind run."""
    folder = tb.seeded_folder(data)
    out = os.path.join(tempfile.mkdtemp(prefix="marvo-order-"), "callgrind.out")
    p = tb.Pty(["/usr/bin/env", "valgrind", "--tool=callgrind", "--dump-instr=yes",
                "--callgrind-out-file=" + out, binary], folder)
    try:
        p.read_until_quiet(quiet=3, timeout=60)
        for key in (tb.ENTER, tb.RIGHT, tb.LEFT, tb.ENTER, tb.DOWN):
            p.send(key, quiet=2)
        os.kill(p.pid, signal.SIGTERM)
        for _ in range(50):
            if os.waitpid(p.pid, os.WNOHANG)[0]:
                break
            time.sleep(0.2)
    finally:
        os.close(p.fd)
        shutil.rmtree(folder, ignore_errors=True)
    objects, current, last, found = {}, None, 0, set()
    with open(out) as f:
        for line in f:
            m = re.match(r"(c?ob)=\((\d+)\)(?: (.*))?", line)
            if m:
                if m.group(3):
                    objects[m.group(2)] = m.group(3).strip()
                if m.group(1) == "ob":
                    current = objects[m.group(2)]
                continue
            word = line.split(" ", 1)[0].strip()
            if word.startswith("0x"):
                last = int(word, 16)
            elif word[:1] in "+-" and word[1:].isdigit():
                last += int(word)
            elif word != "*":
                continue
            if current == binary:
                found.add(last)
    shutil.rmtree(os.path.dirname(out), ignore_errors=True)
    return found


def functions_at(binary, addresses):
    """The names of the functions of `binary` that hold the addresses, by address."""
    symbols = []
    nm = subprocess.run(["nm", "-n", "-S", "--defined-only", binary], capture_output=True,
                        text=True, check=True).stdout
    for line in nm.splitlines():
        fields = line.split()
        if len(fields) == 4 and fields[2] in "tTwW":
            symbols.append((int(fields[0], 16), int(fields[1], 16), fields[3]))
    starts = [s[0] for s in symbols]
    names = {}
    for a in addresses:
        i = bisect.bisect_right(starts, a) - 1
        if i >= 0 and symbols[i][0] <= a < symbols[i][0] + symbols[i][1]:
            names[symbols[i][0]] = symbols[i][2]
    return [names[a] for a in sorted(names)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--binary", default=os.path.join(ROOT, "build/release/src/marvo"))
    parser.add_argument("--data", default=None, help="the folder with the default files")
    parser.add_argument("--output", default=os.path.join(ROOT, "src/startup_order.ld"))
    args = parser.parse_args()
    if not shutil.which("valgrind"):
        sys.exit("startup_order.py: valgrind is needed (apt-get install valgrind)")
    binary = os.path.abspath(args.binary)
    data = args.data or os.path.join(os.path.dirname(os.path.dirname(binary)), "data")
    names = functions_at(binary, executed_addresses(binary, data))
    # main and the static constructors are in .text.startup already; the C run-time's own
    # start lies in its objects' .text.
    names = [n for n in names if n != "main" and not n.startswith("_GLOBAL__sub_I")]
    with open(args.output, "w") as out:
        out.write(HEADER)
        for n in names:
            out.write("    *(.text.%s)\n" % n)
        out.write(FOOTER)
    print("%s: %d functions" % (args.output, len(names)))


if __name__ == "__main__":
    sys.exit(main())

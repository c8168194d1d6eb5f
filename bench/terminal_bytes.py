#!/usr/bin/env python3
"""What the terminal layer costs, side by side with dialog(1) in the same kind of pty.

Runs marvo and a dialog menu each in an 80x25 pty (TERM=xterm-256color, a UTF-8 locale)
and prints, for both and as marvo's ratio to dialog:
  - the bytes of the first frame, and the time from the start to its last byte;
  - the bytes of one menu move (Down in a pull-down; for marvo also Right on the bar);
  - the peak resident memory (VmHWM);
  - the wake-ups while idle for 10 seconds waiting for a key (voluntary and involuntary
    context switches from /proc/PID/status);
and for marvo alone the bytes of a schedule's page 1 to page 2 next to the cells that
change between the two pages.

    bench/terminal_bytes.py [--binary build/release/src/marvo] [--idle 10] [--runs 5]

dialog is installed with apt-get when it is missing; the release build is made when the
binary is missing. The schedule page runs in tmux, which tools/setup installs.
"""

import argparse
import fcntl
import os
import pty
import select
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ROWS, COLS = 25, 80
QUIET = 0.4  # seconds without output that end a frame
ENV = {"PATH": "/usr/local/bin:/usr/bin:/bin", "TERM": "xterm-256color", "LANG": "C.UTF-8"}

DOWN, RIGHT, LEFT, ENTER = b"\x1bOB", b"\x1bOC", b"\x1bOD", b"\r"


class Pty:
    """One program in a pty of its own, its output timed as it comes."""

    def __init__(self, argv, cwd):
        self.start = time.monotonic()
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLS, 0, 0))
            os.chdir(cwd)
            os.execve(argv[0], argv, ENV)
        self.last_byte = self.start

    def read_until_quiet(self, quiet=QUIET, timeout=10.0):
        """Every byte until the program has been quiet for `quiet` seconds."""
        out = bytearray()
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            ready, _, _ = select.select([self.fd], [], [], quiet)
            if not ready:
                if out:
                    break
                continue
            try:
                chunk = os.read(self.fd, 65536)
            except OSError:
                break
            if not chunk:
                break
            out += chunk
            self.last_byte = time.monotonic()
        return bytes(out)

    def send(self, data, quiet=QUIET):
        os.write(self.fd, data)
        return self.read_until_quiet(quiet)

    def status(self, field):
        with open("/proc/%d/status" % self.pid) as f:
            for line in f:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
        return 0

    def wakeups(self):
        return self.status("voluntary_ctxt_switches") + self.status("nonvoluntary_ctxt_switches")

    def idle_wakeups(self, seconds):
        before = self.wakeups()
        time.sleep(seconds)
        return self.wakeups() - before

    def end(self):
        try:
            os.kill(self.pid, signal.SIGTERM)
            os.waitpid(self.pid, 0)
        except (ProcessLookupError, ChildProcessError):
            pass
        os.close(self.fd)


def ensure_dialog():
    if shutil.which("dialog"):
        return shutil.which("dialog")
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    subprocess.run(sudo + ["apt-get", "install", "-y", "-qq", "dialog"], check=True,
                   env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"), stdout=subprocess.DEVNULL)
    return shutil.which("dialog")


def seeded_folder(data_dir):
    folder = tempfile.mkdtemp(prefix="marvo-bench-")
    for name in ("ucolors.mrv", "dcolors.mrv", "icolors.mrv", "marvo.hlp", "marvo.ndx"):
        src = os.path.join(data_dir, name)
        if os.path.exists(src):
            shutil.copy(src, folder)
    return folder


def measure(p, idle, moves):
    """The figures of one program in its pty: the first frame, then each move as
    (name, the keys that lead to it, the key measured), the idle wait and the memory."""
    first = p.read_until_quiet()
    figures = {"first frame": len(first), "start-up ms": (p.last_byte - p.start) * 1000}
    for name, before, key in moves:
        for k in before:
            p.send(k)
        figures[name] = len(p.send(key)) if key else None
    figures["idle wake-ups"] = p.idle_wakeups(idle) if idle else None
    figures["peak RSS kB"] = p.status("VmHWM")
    return figures


def measure_marvo(binary, data_dir, idle):
    folder = seeded_folder(data_dir)
    p = Pty([binary], folder)
    try:
        # Past the welcome window, Right on the bar, back, and Down in the Introduction
        # pull-down.
        return measure(p, idle, [("bar move", [ENTER], RIGHT), ("menu move", [LEFT, ENTER], DOWN)])
    finally:
        p.end()
        shutil.rmtree(folder, ignore_errors=True)


def measure_dialog(dialog, idle):
    items = []
    for i, name in enumerate(["Amortize", "Cost", "Duration", "Enter/Edit", "Help", "Load",
                              "Payment", "Payoff", "Save", "Select New"], 1):
        items += [str(i), name]
    folder = tempfile.mkdtemp(prefix="dialog-bench-")
    p = Pty([dialog, "--title", "Loans", "--menu", "Choose one", "20", "60", "10"] + items, folder)
    try:
        return measure(p, idle, [("bar move", [], None), ("menu move", [], DOWN)])
    finally:
        p.end()
        shutil.rmtree(folder, ignore_errors=True)


def debt_record(name, amount, rate, payment):
    return name.ljust(32, b"\0") + struct.pack("<dddddh", amount, rate, payment, 0.0, 0.0, 0)


def looks_changed(a, b):
    """Whether a terminal shows two captured cells differently (a blank shows its
    background only)."""
    if a.char == " " and b.char == " ":
        return (a.fg if a.reverse else a.bg) != (b.fg if b.reverse else b.bg)
    return a.char != b.char or (a.fg, a.bg, a.bold, a.dim, a.blink, a.reverse) != (
        b.fg, b.bg, b.bold, b.dim, b.blink, b.reverse)


def measure_schedule_page(binary, data_dir):
    """The debt schedule of one loan, from its first year's page to the second, in tmux:
    the bytes sent, and the cells whose look changed."""
    sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
    from marvo_tmux import Marvo

    with Marvo(binary, data_dir, name="bench") as m:
        with open(m.file("debt.mrv"), "wb") as out:
            out.write(debt_record(b"Car", 20000.0, 0.005, 400.0) + debt_record(b"UnNamed", 0, 0, 0) * 19)
        m.wait_for("Hello!")
        m.press("Enter")
        m.wait_for(" Introduction ")
        m.press("Right", "Right", "Right", "Enter")
        m.wait_for("Amortize Net Worth")
        m.press("Down", "Down", "Down", "Down", "Enter")  # Load Loans
        m.wait_for("s=select new")
        m.press("Enter")
        m.wait_gone("s=select new")
        m.press("Up", "Up", "Enter")  # Amortize Loans
        m.wait_for("Number of Months: ")
        m.type("36")
        m.press("Enter", "Enter")
        m.wait_for("[Press ENTER to Accept")
        m.press("Enter")
        m.wait_for("Select Debt (Loan) to Enter or Edit")
        m.type("s")
        m.press("Enter")
        m.wait_for("starting Debt is")
        m.press("Enter")
        m.wait_for("Hit any key to continue (q=quit).")
        m.wait_stable()
        page1 = m.cells()
        sent = m.file("page.bin")
        m.tmux("pipe-pane", "-o", "-t", "marvo", "cat > " + sent)
        m.press("Space")
        m.wait_for("YEAR  2")
        m.wait_stable()
        m.tmux("pipe-pane", "-t", "marvo")
        page2 = m.cells()
        changed = sum(1 for r in range(25) for c in range(80) if looks_changed(page1[r][c], page2[r][c]))
        return os.path.getsize(sent), changed


def median_of(runs):
    keys = runs[0].keys()
    out = {}
    for k in keys:
        values = [r[k] for r in runs if r[k] is not None]
        out[k] = statistics.median(values) if values else None
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--binary", default=os.path.join(ROOT, "build/release/src/marvo"))
    parser.add_argument("--data", default=None, help="the folder with the default files")
    parser.add_argument("--idle", type=float, default=10.0, help="seconds of the idle wait")
    parser.add_argument("--runs", type=int, default=5, help="runs of each program (medians)")
    args = parser.parse_args()
    args.binary = os.path.abspath(args.binary)
    if not os.path.exists(args.binary):
        subprocess.run(["cmake", "--preset", "release"], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
        subprocess.run(["cmake", "--build", "--preset", "release", "--target", "marvo"], cwd=ROOT,
                       check=True, stdout=subprocess.DEVNULL)
    data = args.data or os.path.join(os.path.dirname(os.path.dirname(args.binary)), "data")
    dialog = ensure_dialog()

    marvo_runs, dialog_runs = [], []
    for i in range(args.runs):
        idle = args.idle if i == 0 else 0  # the idle wait once: it takes its seconds
        marvo_runs.append(measure_marvo(args.binary, data, idle))
        dialog_runs.append(measure_dialog(dialog, idle))
    m, d = median_of(marvo_runs), median_of(dialog_runs)

    print("%-16s %12s %12s %8s" % ("median of %d" % args.runs, "marvo", "dialog", "ratio"))
    for k in m:
        mv, dv = m[k], d[k]
        ratio = "%.2fx" % (mv / dv) if mv is not None and dv else "-"
        fmt = lambda v: "-" if v is None else ("%.1f" % v if isinstance(v, float) else str(v))  # noqa: E731
        print("%-16s %12s %12s %8s" % (k, fmt(mv), fmt(dv), ratio))
    if shutil.which("tmux"):
        sent, changed = measure_schedule_page(args.binary, data)
        print("schedule page 1 to 2: %d bytes for %d cells that change (%.2f bytes a cell)"
              % (sent, changed, sent / max(changed, 1)))


if __name__ == "__main__":
    sys.exit(main())

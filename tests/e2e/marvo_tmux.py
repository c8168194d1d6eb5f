"""Drives the real marvo binary in a private tmux server at 80x25.

Each journey gets its own tmux server (tmux -L <unique socket>), a fresh working folder
seeded with the default colour and help files the build made, and a pane that runs
marvo between two `stty -g` snapshots and records its exit status. Screens are read with
capture-pane; waits poll for an expected or a stable screen against a deadline.

Later journeys import this module:

    from marvo_tmux import run_journeys

    def loan_payment(ctx):
        with ctx.marvo() as m:
            m.wait_for("Hello!")
            m.press("Enter")
            ...

    if __name__ == "__main__":
        run_journeys({"loan_payment": loan_payment})

and are registered in CMakeLists.txt with marvo_e2e(...).
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import uuid

SEED_FILES = ("ucolors.mrv", "dcolors.mrv", "icolors.mrv", "marvo.hlp", "marvo.ndx")
BEFORE_MARKER = "== shell before marvo =="
AFTER_MARKER = "== shell after marvo =="
WIDTH, HEIGHT = 80, 25
# Passed on to marvo from the test run (the sanitizer build sets them), with a log file.
SANITIZER_OPTIONS = ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS")


class JourneyFailure(AssertionError):
    pass


class Cell:
    """One screen cell as capture-pane -e shows it."""

    __slots__ = ("char", "fg", "bg", "bold", "dim", "blink", "reverse")

    def __init__(self, char, style):
        self.char = char
        self.fg, self.bg, self.bold, self.dim, self.blink, self.reverse = style

    def __repr__(self):
        return "Cell(%r fg=%s bg=%s%s%s%s%s)" % (
            self.char, self.fg, self.bg, " bold" if self.bold else "", " dim" if self.dim else "",
            " blink" if self.blink else "", " reverse" if self.reverse else "")


_SGR = re.compile(r"\x1b\[([0-9;:]*)m")
_OTHER_ESCAPE = re.compile(r"\x1b(\[[0-9;?]*[A-Za-z]|\][^\x07]*\x07|[()][0-9A-Za-z])")


def _apply_sgr(params, style):
    fg, bg, bold, dim, blink, reverse = style
    codes = [int(p) if p else 0 for p in re.split("[;:]", params)] if params else [0]
    i = 0
    while i < len(codes):
        c = codes[i]
        if c == 0:
            fg, bg, bold, dim, blink, reverse = None, None, False, False, False, False
        elif c == 1:
            bold = True
        elif c == 2:
            dim = True
        elif c == 22:
            bold = dim = False
        elif c == 5:
            blink = True
        elif c == 25:
            blink = False
        elif c == 7:
            reverse = True
        elif c == 27:
            reverse = False
        elif 30 <= c <= 37:
            fg = c - 30
        elif 90 <= c <= 97:
            fg = c - 90 + 8
        elif c == 39:
            fg = None
        elif 40 <= c <= 47:
            bg = c - 40
        elif 100 <= c <= 107:
            bg = c - 100 + 8
        elif c == 49:
            bg = None
        elif c in (38, 48) and i + 1 < len(codes):
            if codes[i + 1] == 5 and i + 2 < len(codes):
                value = codes[i + 2]
                i += 2
            elif codes[i + 1] == 2 and i + 4 < len(codes):
                value = tuple(codes[i + 2:i + 5])
                i += 4
            else:
                value = None
            if c == 38:
                fg = value
            else:
                bg = value
        i += 1
    return fg, bg, bold, dim, blink, reverse


# The VT100 line-drawing set, as a terminal draws it after SO or ESC ( 0.
_LINE_DRAWING = dict(zip("lkmjqxtuvwna0~`fg", "┌┐└┘─│├┤┴┬┼▒█·◆°±"))


def parse_styled(lines):
    """Rows of Cells from capture-pane -e -p output; line-drawing characters come out as
    the box characters they show as."""
    rows = []
    style = (None, None, False, False, False, False)
    line_drawing = False
    for line in lines:
        cells = []
        pos = 0
        while pos < len(line):
            ch = line[pos]
            if ch == "\x1b":
                m = _SGR.match(line, pos)
                if m:
                    style = _apply_sgr(m.group(1), style)
                    pos = m.end()
                    continue
                if line.startswith("\x1b(0", pos) or line.startswith("\x1b(B", pos):
                    line_drawing = line[pos + 2] == "0"
                    pos += 3
                    continue
                m = _OTHER_ESCAPE.match(line, pos)
                pos = m.end() if m else pos + 1
                continue
            pos += 1
            if ch in "\x0e\x0f":
                line_drawing = ch == "\x0e"
                continue
            cells.append(Cell(_LINE_DRAWING.get(ch, ch) if line_drawing else ch, style))
        rows.append(cells)
    return rows


class Marvo:
    """One run of marvo in its own tmux server. Use it as a context manager: the server
    is killed and the folder removed at the end, whatever happens."""

    def __init__(self, binary, data_dir, term="xterm-256color", lang="C.UTF-8", seed=SEED_FILES,
                 env=None, name="journey", job_control=False, prepare=None):
        self.binary = os.path.abspath(binary)
        self.data_dir = data_dir
        self.term = term
        self.lang = lang
        self.seed = seed
        self.env = dict(env or {})
        # With job control, marvo runs under an interactive shell as a job of its own, so
        # that Ctrl-Z stops it and "fg" brings it back, as for a user.
        self.job_control = job_control
        # Called with the seeded working folder before marvo starts, to put files in place.
        self.prepare = prepare
        self.socket = "marvo-e2e-%s-%d-%s" % (re.sub(r"\W", "_", name), os.getpid(), uuid.uuid4().hex[:8])
        self.dir = None
        self.started = False
        self.sanitizer_logs = None

    # -- lifetime ---------------------------------------------------------------------

    def __enter__(self):
        try:
            self.start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, exc_type, exc, tb):
        if exc is not None:
            try:
                sys.stderr.write("screen at the failure:\n%s\n" % self.dump())
            except Exception:  # the server may be gone already
                pass
        self.close(keep_folder=exc is not None)
        reports = self.sanitizer_reports()
        if self.sanitizer_logs is not None:
            shutil.rmtree(self.sanitizer_logs, ignore_errors=True)
        if reports and exc is None:
            raise JourneyFailure("the sanitizers reported:\n" + reports)
        if reports:
            sys.stderr.write("the sanitizers reported:\n%s\n" % reports)
        return False

    def start(self):
        self.dir = tempfile.mkdtemp(prefix="marvo-e2e-")
        for f in self.seed:
            src = os.path.join(self.data_dir, f)
            if os.path.exists(src):
                shutil.copy(src, self.dir)
        if self.prepare is not None:
            self.prepare(self.dir)
        conf = os.path.join(self.dir, "tmux.conf")
        with open(conf, "w") as out:
            # No status line: the pane is the whole 80x25 window.
            out.write("set -g status off\nset -g remain-on-exit on\nset -g history-limit 0\n")
        script = os.path.join(self.dir, "run.sh")
        with open(script, "w") as out:
            out.write(
                # Ctrl-C goes to the whole foreground group: the shell keeps going to
                # record marvo's status (a caught signal is default again after exec).
                "trap : INT QUIT\n"
                "stty -g > stty.before\n"
                "printf '%%s\\n' '%s'\n"
                "sh -c 'echo $$ > marvo.pid; exec \"$0\"' '%s'\n"
                "echo $? > status.part && mv status.part status\n"
                "stty -g > stty.after\n"
                "printf '%%s\\n' '%s'\n"
                # A pane whose program has ended loses the screen it had: keep it alive.
                "exec sleep 3600\n" % (BEFORE_MARKER, self.binary, AFTER_MARKER))
        env = {"PATH": "/usr/local/bin:/usr/bin:/bin", "HOME": self.dir, "TERM": self.term}
        env.update(self.sanitizer_options())
        if self.lang:
            env["LANG"] = self.lang
        env.update(self.env)
        if self.job_control:
            env["PS1"] = "$ "
            env["ENV"] = "/dev/null"
        shell = ["sh", "-i"] if self.job_control else ["sh", script]
        command = ["env", "-i"] + ["%s=%s" % kv for kv in env.items()] + shell
        self.tmux("-f", conf, "new-session", "-d", "-s", "marvo", "-x", str(WIDTH), "-y", str(HEIGHT),
                  "-c", self.dir, " ".join(_quote(a) for a in command))
        self.started = True
        if self.job_control:
            self.wait_for("$ ")
            self.type("sh run.sh")
            self.press("Enter")

    def sanitizer_options(self):
        """The sanitizers' options of the test run, each with a log of its own in a folder
        apart, so that any report fails the journey even when the exit status hides it."""
        options = {}
        for name in SANITIZER_OPTIONS:
            if name in os.environ:
                if self.sanitizer_logs is None:
                    self.sanitizer_logs = tempfile.mkdtemp(prefix="marvo-e2e-sanitizer-")
                log = os.path.join(self.sanitizer_logs, name.split("_")[0].lower())
                options[name] = "%s:log_path=%s" % (os.environ[name], log)
        return options

    def sanitizer_reports(self):
        if self.sanitizer_logs is None or not os.path.isdir(self.sanitizer_logs):
            return ""
        reports = []
        for f in sorted(os.listdir(self.sanitizer_logs)):
            with open(os.path.join(self.sanitizer_logs, f), errors="replace") as log:
                reports.append("%s:\n%s" % (f, log.read()))
        return "\n".join(reports)

    def close(self, keep_folder=False):
        if self.started:
            subprocess.run(["tmux", "-L", self.socket, "kill-server"], stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, check=False)
            self.started = False
        if self.dir and not keep_folder:
            shutil.rmtree(self.dir, ignore_errors=True)
        elif self.dir:
            sys.stderr.write("working folder kept: %s\n" % self.dir)

    def tmux(self, *args):
        r = subprocess.run(["tmux", "-L", self.socket] + list(args), stdout=subprocess.PIPE,
                           stderr=subprocess.PIPE, text=True, check=False)
        if r.returncode != 0:
            raise JourneyFailure("tmux %s failed: %s" % (" ".join(args), r.stderr.strip()))
        return r.stdout

    # -- keys and signals -------------------------------------------------------------

    def press(self, *keys):
        """tmux key names: Enter Escape Tab BTab Up Down Left Right Home End PPage NPage
        IC DC BSpace Space F1 C-c ..."""
        for k in keys:
            self.tmux("send-keys", "-t", "marvo", k)

    def type(self, text):
        self.tmux("send-keys", "-t", "marvo", "-l", text)

    def send_bytes(self, data):
        """Bytes as a terminal sends them for one key, whatever tmux would send for its name
        (rxvt's Alt-Up is ESC ESC [ A, tmux's own ESC [ 1 ; 3 A)."""
        self.tmux("send-keys", "-t", "marvo", "-H", *("%02x" % b for b in data))

    def pid(self, timeout=10):
        path = os.path.join(self.dir, "marvo.pid")
        self.wait_until(lambda: os.path.exists(path) and open(path).read().strip(), timeout,
                        "marvo to start")
        return int(open(path).read().strip())

    def send_signal(self, sig):
        os.kill(self.pid(), sig)

    def resize(self, width, height):
        self.tmux("resize-window", "-t", "marvo", "-x", str(width), "-y", str(height))

    # -- the screen -------------------------------------------------------------------

    def lines(self):
        out = self.tmux("capture-pane", "-p", "-N", "-t", "marvo")
        return out.split("\n")[:-1] if out.endswith("\n") else out.split("\n")

    def row(self, r):
        rows = self.lines()
        return rows[r] if r < len(rows) else ""

    def text(self):
        return "\n".join(self.lines())

    def cells(self):
        out = self.tmux("capture-pane", "-p", "-e", "-N", "-t", "marvo")
        return parse_styled(out.split("\n"))

    def dump(self):
        return "\n".join("%2d|%s|" % (i, line) for i, line in enumerate(self.lines()))

    # -- the way in and out --------------------------------------------------------

    def to_bar(self):
        """Past the welcome window to the menu bar, once the screen has settled."""
        self.wait_for("Hello!")
        self.press("Enter")
        self.wait_for(" Introduction ")
        self.wait_stable()

    def leave_from_bar(self):
        """Escape on the bar, a key at the welcome window, and the normal end's status."""
        self.press("Escape")
        self.wait_for("Hello!")
        self.press("Enter")
        expect_eq(self.wait_exit(), 1, "exit status after Escape on the bar")

    # -- waiting ----------------------------------------------------------------------

    def wait_until(self, predicate, timeout=10, what="the expected screen"):
        deadline = time.monotonic() + timeout
        while True:
            value = predicate()
            if value:
                return value
            if time.monotonic() > deadline:
                raise JourneyFailure("timed out waiting for %s" % what)
            time.sleep(0.03)

    def wait_for(self, text, timeout=10):
        """Waits until text shows anywhere on the screen; returns the screen's lines."""
        found = self.wait_until(lambda: text in self.text() and self.lines(), timeout, repr(text))
        return found

    def wait_gone(self, text, timeout=10):
        self.wait_until(lambda: text not in self.text(), timeout, "%r to go" % text)

    def wait_stable(self, quiet=0.3, timeout=10):
        """Waits until the screen has not changed for `quiet` seconds."""
        deadline = time.monotonic() + timeout
        last, since = None, time.monotonic()
        while time.monotonic() < deadline:
            now = self.text()
            if now != last:
                last, since = now, time.monotonic()
            elif time.monotonic() - since >= quiet:
                return self.lines()
            time.sleep(0.03)
        raise JourneyFailure("the screen never settled")

    def wait_exit(self, timeout=10):
        """The exit status of marvo, once it has ended (128 + n after signal n)."""
        path = os.path.join(self.dir, "status")
        self.wait_until(lambda: os.path.exists(path), timeout, "marvo to end")
        self.wait_for(AFTER_MARKER, timeout)
        return int(open(path).read().strip())

    def stty_unchanged(self):
        before = open(os.path.join(self.dir, "stty.before")).read()
        after = open(os.path.join(self.dir, "stty.after")).read()
        return before == after

    def file(self, name):
        return os.path.join(self.dir, name)


def _quote(arg):
    if re.fullmatch(r"[\w@%+=:,./-]+", arg):
        return arg
    return "'" + arg.replace("'", "'\\''") + "'"


def expect(condition, message):
    if not condition:
        raise JourneyFailure(message)


def expect_eq(actual, expected, what):
    if actual != expected:
        raise JourneyFailure("%s: expected %r, got %r" % (what, expected, actual))


class Context:
    """What a journey is given: the build's binary and data, and the terminal type."""

    def __init__(self, args):
        self.binary = args.binary
        self.data = args.data
        self.term = args.term
        self.name = args.journey

    def marvo(self, **overrides):
        options = dict(term=self.term, name=self.name)
        options.update(overrides)
        return Marvo(self.binary, self.data, **options)


def run_journeys(journeys):
    parser = argparse.ArgumentParser(description="marvo end-to-end journeys in tmux")
    parser.add_argument("--binary", required=True)
    parser.add_argument("--data", required=True, help="the folder with the default files")
    parser.add_argument("--term", default="xterm-256color")
    parser.add_argument("journey", choices=sorted(journeys))
    args = parser.parse_args()
    if shutil.which("tmux") is None:
        print("tmux is not installed")
        sys.exit(77)
    try:
        journeys[args.journey](Context(args))
    except JourneyFailure as failure:
        print("FAILED %s (TERM=%s): %s" % (args.journey, args.term, failure))
        sys.exit(1)
    print("passed %s (TERM=%s)" % (args.journey, args.term))

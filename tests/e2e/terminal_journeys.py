"""The terminal as users expect it: Ctrl-S a key, the cursor after a suspend, keys from every
terminfo entry, terminals that cannot show the program, Ctrl-L, the small-terminal
notice, and the terminal given back on every signal that ends the program."""

import fcntl
import os
import pty
import select
import shutil
import signal
import struct
import sys
import tempfile
import termios
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from marvo_tmux import BEFORE_MARKER, Marvo, expect, expect_eq, run_journeys  # noqa: E402
from shell_journeys import by_kill, signal_restores  # noqa: E402

NAME_ROW, NAME_COL = 6, 14  # the loan form's first field
DEBT_ROW = 8
INTRO_ITEMS = {"Message": 6, "Overview": 7, "Set Colors": 8}  # rows of the Introduction pull-down


def item_style(cells, name):
    row = INTRO_ITEMS[name]
    return cells[row][8].fg, cells[row][8].bg


def cursor(m):
    """(shown, column, row) of the pane's hardware cursor."""
    flag, x, y = m.tmux("display", "-p", "-t", "marvo", "#{cursor_flag} #{cursor_x} #{cursor_y}").split()
    return flag == "1", int(x), int(y)


def open_loan_form(m):
    """From the bar to the loan entry form, the cursor in its Name field."""
    m.press("Right", "Right", "Enter")
    m.wait_for("Enter/Edit")
    m.press("Down", "Down", "Down", "Enter")
    m.wait_for("Any key to continue")
    m.press("Space")
    m.wait_for("Name:")
    m.wait_until(lambda: cursor(m) == (True, NAME_COL, NAME_ROW), what="the cursor in the Name field")


def ctrl_s_marks(ctx):
    """Ctrl-S is the S key: it marks the item and moves on, and the screen goes on
    (with XON/XOFF it would freeze until Ctrl-Q)."""
    with ctx.marvo() as m:
        m.to_bar()
        m.press("Enter")
        m.wait_for("Set Colors")
        style = item_style
        before = m.wait_stable() and m.cells()
        expect(style(before, "Overview") == style(before, "Set Colors") != style(before, "Message"),
               "the highlight on Message")
        m.press("C-s")
        m.wait_until(lambda: style(m.cells(), "Overview") == style(before, "Message"),
                     what="the highlight moved on to Overview")
        after = m.cells()
        expect(style(after, "Message") not in (style(before, "Message"), style(after, "Set Colors")),
               "Message marked: %r" % (after[6][8],))
        m.press("Down")
        m.wait_until(lambda: style(m.cells(), "Set Colors") == style(before, "Message"),
                     what="keys after Ctrl-S")
        m.press("Escape")
        m.leave_from_bar()
        expect(m.stty_unchanged(), "flow control is the shell's again")


def suspend_in_a_form(ctx):
    """After Ctrl-Z and fg the cursor shows in the field it was in; after SIGSTOP and
    SIGCONT too."""
    with ctx.marvo(job_control=True) as m:
        m.to_bar()
        open_loan_form(m)
        m.type("abc")
        m.wait_until(lambda: cursor(m) == (True, NAME_COL + 3, NAME_ROW), what="the cursor after abc")
        m.press("C-z")
        m.wait_gone("Name:")
        m.type("fg")
        m.press("Enter")
        m.wait_for("Name: abc")
        m.wait_stable()
        expect_eq(cursor(m), (True, NAME_COL + 3, NAME_ROW), "the cursor after fg")
        m.send_signal(signal.SIGSTOP)
        m.send_signal(signal.SIGCONT)
        m.press("Tab")
        m.wait_until(lambda: cursor(m)[2] == DEBT_ROW, what="keys after SIGCONT")
        expect(cursor(m)[0], "the cursor shown in the Debt field")


def shift_tab_moves_back(ctx):
    """Under TERM=linux, whose entry says Shift-Tab is ESC Tab, the ESC [ Z terminals
    send moves back a field all the same."""
    with ctx.marvo() as m:
        m.to_bar()
        open_loan_form(m)
        m.press("Tab")
        m.wait_until(lambda: cursor(m)[2] == DEBT_ROW, what="the cursor in the Debt field")
        m.press("BTab")
        m.wait_until(lambda: cursor(m) == (True, NAME_COL, NAME_ROW), what="Shift-Tab back to Name")


def alt_keys_as_rxvt_sends_them(ctx):
    """rxvt sends Alt and a key as ESC and the key's sequence: Alt-Down and Alt-Up move in an
    open pull-down, which stays open (no Escape is made up), and Alt-Tab in a form moves on
    to the next field, as Tab does."""
    with ctx.marvo() as m:
        m.to_bar()
        m.press("Enter")
        m.wait_for("Set Colors")
        highlight = item_style(m.wait_stable() and m.cells(), "Message")
        m.send_bytes(b"\x1b\x1b[B")
        m.wait_until(lambda: item_style(m.cells(), "Overview") == highlight, what="Alt-Down to move")
        m.send_bytes(b"\x1b\x1b[A")
        m.wait_until(lambda: item_style(m.cells(), "Message") == highlight, what="Alt-Up to move")
        expect("Set Colors" in "\n".join(m.wait_stable()), "the pull-down still open:\n%s" % m.dump())
        m.press("Escape")
        m.wait_gone("Set Colors")
        open_loan_form(m)
        m.send_bytes(b"\x1b\t")
        m.wait_until(lambda: cursor(m)[2] == DEBT_ROW, what="Alt-Tab to the Debt field")


def ascii_line_pieces_without_the_code_page(ctx):
    """TERM=ansi draws its line pieces as code page 437's bytes; under the C locale a UTF-8
    emulator cannot read them, and the boxes come out in + - | with every letter in place."""
    with ctx.marvo(lang="C") as m:
        m.to_bar()
        rows = m.wait_stable()
        expect(all(" " <= ch <= "~" for row in rows for ch in row), "only ASCII:\n%s" % m.dump())
        expect(any("+----" in row for row in rows) and any("|" in row for row in rows),
               "boxes in + - |:\n%s" % m.dump())
        expect(all(item in rows[4] for item in (" Introduction ", " Investments ", " Loans ")),
               "the bar:\n%s" % m.dump())
        m.press("Escape")
        m.wait_for("Hello!")
        m.press("Enter")
        expect_eq(m.wait_exit(), 1, "exit status after Escape on the bar")


def unusable_terminals(ctx):
    """A terminal type the program cannot use ends the run at once with a message and
    status 2, the terminal untouched."""
    cases = [
        ("nosuchterm", 'marvo: unknown terminal type "nosuchterm" (set TERM to your terminal\'s name)'),
        ("", 'marvo: unknown terminal type "" (set TERM to your terminal\'s name)'),
        ("dumb", 'marvo: terminal type "dumb" cannot position the cursor'),
    ]
    for term, message in cases:
        with Marvo(ctx.binary, ctx.data, term=term, name=ctx.name) as m:
            status = m.wait_exit()
            text = m.text()
            expect_eq(status, 2, "exit status under TERM=%r" % term)
            expect(message in text, "the message under TERM=%r:\n%s" % (term, m.dump()))
            expect(text.index(BEFORE_MARKER) < text.index(message), "the shell's screen kept")
            expect(m.stty_unchanged(), "the tty untouched under TERM=%r" % term)


def ctrl_l_repaints(ctx):
    with ctx.marvo() as m:
        m.to_bar()
        m.press("Enter")
        m.wait_for("Set Colors")
        before = m.wait_stable()
        highlight = item_style(m.cells(), "Message")
        tty = m.tmux("display", "-p", "-t", "marvo", "#{pane_tty}").strip()
        with open(tty, "w") as out:
            out.write("\x1b[H\x1b[2J\x1b[12;30Hline noise\x1b[1;1H")
        m.wait_for("line noise")
        m.press("C-l")
        m.wait_gone("line noise")
        expect_eq(m.wait_stable(), before, "the screen after Ctrl-L")
        expect_eq(cursor(m)[0], False, "the cursor hidden again in the menu")
        m.press("Down")  # Ctrl-L was the terminal's, not the menu's
        m.wait_until(lambda: item_style(m.cells(), "Overview") == highlight, what="the highlight on Overview")
        m.press("Escape")
        m.leave_from_bar()


def small_terminal_drops_keys(ctx):
    with ctx.marvo() as m:
        m.to_bar()
        open_loan_form(m)
        m.type("abc")
        form = m.wait_stable()
        m.resize(70, 20)
        lines = m.wait_for("This terminal is 70x20.")
        expect(any("Keys are ignored until it is 80x25." in line for line in lines), m.dump())
        m.type("xyz")
        m.press("Tab", "Enter", "Escape")
        m.wait_stable()
        m.resize(80, 25)
        expect_eq(m.wait_stable(), form, "the form as it was before the notice")
        expect_eq(cursor(m), (True, NAME_COL + 3, NAME_ROW), "the cursor where it was")
        m.resize(70, 20)
        m.wait_for("This terminal is 70x20.")
        m.press("C-c")
        expect_eq(m.wait_exit(), 128 + signal.SIGINT, "Ctrl-C during the notice")
        expect(m.stty_unchanged(), "the tty given back")


def other_ending_signals_restore(ctx):
    sigs = [signal.SIGUSR2, signal.SIGALRM, signal.SIGPIPE, signal.SIGVTALRM, signal.SIGPROF,
            signal.SIGXCPU, signal.SIGXFSZ, signal.SIGIO, signal.SIGPWR, signal.SIGSYS,
            signal.SIGTRAP, signal.SIGRTMIN, signal.SIGRTMAX]
    for sig in sigs:
        signal_restores(sig, by_kill)(ctx)


def hangup_ends_the_run(ctx):
    """The terminal closed under a run that ignores SIGHUP (as under nohup): the run ends
    with the hangup's status instead of waiting for keys that never come."""
    folder = tempfile.mkdtemp(prefix="marvo-e2e-hangup-")
    # The colour file alone: a folder that was set up, whose missing help index makes the
    # first screen wait for a key. (A folder with none of the files ends before any screen.)
    shutil.copy(os.path.join(ctx.data, "ucolors.mrv"), folder)
    try:
        pid, fd = pty.fork()
        if pid == 0:
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
            os.chdir(folder)
            signal.signal(signal.SIGHUP, signal.SIG_IGN)
            os.execve(ctx.binary, [ctx.binary], {"TERM": "xterm-256color", "LANG": "C.UTF-8"})
        shown = b""
        deadline = time.monotonic() + 10
        while b"Press any key" not in shown and time.monotonic() < deadline:  # no help index here
            if select.select([fd], [], [], 0.1)[0]:
                shown += os.read(fd, 65536)
        expect(b"Press any key" in shown, "marvo waits on its first screen: %r" % shown[-200:])
        os.close(fd)
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            done, status = os.waitpid(pid, os.WNOHANG)
            if done:
                break
            time.sleep(0.05)
        else:
            os.kill(pid, signal.SIGKILL)
            os.waitpid(pid, 0)
            raise AssertionError("marvo went on after its terminal was gone")
        expect_eq(os.waitstatus_to_exitcode(status), 128 + signal.SIGHUP, "exit status after the hangup")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


# The keys the program acts on, as tmux names them, and the {scan, ch} each must reach
# the program as.
EVERY_KEY = [
    ("Enter", "28,13"), ("Tab", "15,9"), ("BTab", "15,0"), ("BSpace", "14,8"), ("Space", "57,32"),
    ("Up", "72,0"), ("Down", "80,0"), ("Left", "75,0"), ("Right", "77,0"), ("Home", "71,0"),
    ("End", "79,0"), ("PPage", "73,0"), ("NPage", "81,0"), ("IC", "82,0"), ("DC", "83,0"),
    ("F1", "59,0"), ("s", "31,115"), ("S", "31,83"), ("C-s", "31,19"), ("M-s", "31,0"),
    ("7", "8,55"), ("Escape", "1,27"),
]
# Keys as a terminal sends them whatever tmux would send for their names: Alt with a function
# key in rxvt's form is that key; Alt-Tab is Tab, or Shift-Tab where the entry says so.
RAW_KEYS = [
    ("Alt-Up", b"\x1b\x1b[A", "72,0"), ("Alt-F1", b"\x1b\x1b[11~", "59,0"),
    ("Alt-Tab", b"\x1b\t", "15,9"),
]
SHIFT_TAB_IS_ESC_TAB = ("linux",)


def every_key_arrives(ctx):
    """Run with the key_echo helper as the binary: each key shows as count:scan,ch."""
    with ctx.marvo() as m:
        m.wait_for("ready")
        count = 0
        raw = [(name, data, "15,0" if name == "Alt-Tab" and ctx.term in SHIFT_TAB_IS_ESC_TAB else shows)
               for name, data, shows in RAW_KEYS]
        for name, data, expected in [(n, None, e) for n, e in EVERY_KEY] + raw + [
                ("C-l", None, None), ("x", None, "45,120")]:
            if data is None:
                m.press(name)
            else:
                m.send_bytes(data)
            if expected is None:
                continue  # Ctrl-L redraws and is no key of the program's
            count += 1
            shown = m.wait_until(lambda: m.row(0).startswith("%d:" % count) and m.row(0), what=name)
            expect_eq(shown.strip(), "%d:%s" % (count, expected), "the key %s" % name)
        m.press("q")
        expect_eq(m.wait_exit(), 0, "exit status")
        expect(m.stty_unchanged(), "the tty given back")


if __name__ == "__main__":
    run_journeys({
        "ctrl_s_marks": ctrl_s_marks,
        "suspend_in_a_form": suspend_in_a_form,
        "shift_tab_moves_back": shift_tab_moves_back,
        "unusable_terminals": unusable_terminals,
        "ctrl_l_repaints": ctrl_l_repaints,
        "small_terminal_drops_keys": small_terminal_drops_keys,
        "sigusr1_restores": signal_restores(signal.SIGUSR1, by_kill),
        "other_ending_signals_restore": other_ending_signals_restore,
        "hangup_ends_the_run": hangup_ends_the_run,
        "every_key_arrives": every_key_arrives,
        "alt_keys_as_rxvt_sends_them": alt_keys_as_rxvt_sends_them,
        "ascii_line_pieces_without_the_code_page": ascii_line_pieces_without_the_code_page,
    })

"""The terminal after disturbances: the shell's text is text after a signal ends a run
that was drawing lines, Ctrl-L repairs the character sets and the insert mode another
writer left before it repaints (on entries that have no string to undo them too) and the
shell goes on where it belongs after it, and a terminal enlarged without a screen of the
program's own gets the shell back at its bottom."""

import os
import signal
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from marvo_tmux import (AFTER_MARKER, BEFORE_MARKER, HEIGHT, JourneyFailure, expect,  # noqa: E402
                        expect_eq, run_journeys)

BAR_ROW = 4
BAR_ITEMS = ("Introduction", "Investments", "Loans")


def shown_text(cells):
    """A row as the terminal shows it: line-drawing characters come out as line pieces."""
    return "".join(c.char for c in cells)


def write_to_terminal(m, text):
    """Writes to the pane's terminal as another program would, behind marvo's back."""
    tty = m.tmux("display", "-p", "-t", "marvo", "#{pane_tty}").strip()
    with open(tty, "w") as out:
        out.write(text)


def sigterm_gives_text_back(ctx):
    """The welcome screen drawn with the line-drawing set (LANG=C), then SIGTERM: the
    shell's next line reads as letters, not as line pieces."""
    with ctx.marvo(lang="C") as m:
        m.wait_for("Hello!")
        m.wait_stable()
        m.send_signal(signal.SIGTERM)
        expect_eq(m.wait_exit(), 128 + signal.SIGTERM, "exit status after SIGTERM")
        rows = [shown_text(r) for r in m.cells()]
        expect(any(AFTER_MARKER in r for r in rows),
               "the shell's line after marvo reads as text:\n%s" % "\n".join(rows))


def bar_reads_right(m):
    row = shown_text(m.cells()[BAR_ROW])
    return all(item in row for item in BAR_ITEMS) and row


def ctrl_l_after(disturbance):
    def journey(ctx):
        """Another writer switches the character set; Ctrl-L brings the bar back as letters."""
        with ctx.marvo(lang="C") as m:
            m.to_bar()
            expect(bar_reads_right(m), "the bar before: %r" % shown_text(m.cells()[BAR_ROW]))
            write_to_terminal(m, disturbance)
            m.press("C-l")
            m.wait_until(lambda: bar_reads_right(m), what="the bar in letters after Ctrl-L")
            m.wait_stable()
            expect(bar_reads_right(m), "the bar after: %r" % shown_text(m.cells()[BAR_ROW]))
            m.leave_from_bar()
    return journey


def look(m):
    """Every cell as it looks: its character and rendition, or for a blank its background."""
    def cell(c):
        if c.char == " ":
            return " ", c.fg if c.reverse else c.bg
        return c.char, c.fg, c.bg, c.bold, c.dim, c.blink, c.reverse
    return [[cell(c) for c in row] for row in m.cells()]


def differences(a, b):
    return [(r, c, a[r][c], b[r][c]) for r in range(min(len(a), len(b)))
            for c in range(min(len(a[r]), len(b[r]))) if a[r][c] != b[r][c]][:5]


def open_pull_down(m):
    """From the start to the Introduction pull-down, settled: how every cell looks then."""
    m.to_bar()
    m.press("Enter")
    m.wait_for("Set Colors")
    m.wait_stable()
    return look(m)


def move_and_back(m, before):
    """Down and Up in the pull-down: every cell as before (in insert mode each cell sent
    would push the row on)."""
    m.press("Down")
    m.wait_until(lambda: look(m) != before, what="the highlight to move")
    m.press("Up")
    m.wait_until(lambda: look(m) == before, what="every cell as it was after a move")


def ctrl_l_after_insert_mode(ctx):
    """Insert mode left on by another writer: after Ctrl-L, moving in a pull-down and back
    leaves every cell as it was."""
    with ctx.marvo() as m:
        before = open_pull_down(m)
        write_to_terminal(m, "\x1b[4h")
        m.press("C-l")
        m.wait_stable()
        expect(look(m) == before, "the screen after Ctrl-L: %r" % differences(look(m), before))
        try:
            move_and_back(m, before)
        except JourneyFailure:
            raise JourneyFailure("not as it was: %r" % differences(look(m), before))
        m.press("Escape")
        m.leave_from_bar()


# What another writer can leave behind.
DISTURBANCES = [
    ("a shift to G1 (SO)", "\x0e"),
    ("the line-drawing set designated as G0", "\x1b(0"),
    ("the line-drawing set designated as G1 and shifted to", "\x1b)0\x0e"),
    ("insert mode", "\x1b[4h"),
]


def has_alternate_screen(term):
    r = subprocess.run(["tput", "-T", term, "smcup"], stdout=subprocess.PIPE, check=False)
    return r.returncode == 0 and r.stdout != b""


def ctrl_l_after_every_disturbance(ctx):
    """Each disturbance in turn, then Ctrl-L: the screen is as before it, and stays so over a
    move and back. After leaving, the shell goes on below its last line (with a screen of the
    program's own: the cursor it saved is still the shell's) or at the bottom, in letters."""
    with ctx.marvo() as m:
        before = open_pull_down(m)
        for what, disturbance in DISTURBANCES:
            write_to_terminal(m, disturbance)
            m.press("C-l")
            try:
                m.wait_until(lambda: look(m) == before, what="the screen after Ctrl-L")
                move_and_back(m, before)
            except JourneyFailure as failure:
                raise JourneyFailure("after %s: %s: %r" % (what, failure, differences(look(m), before)))
        m.press("Escape")
        m.leave_from_bar()
        rows = [shown_text(r) for r in m.cells()]
        after = [i for i, r in enumerate(rows) if AFTER_MARKER in r]
        if has_alternate_screen(ctx.term):
            expected = [i for i, r in enumerate(rows) if BEFORE_MARKER in r][0] + 1
        else:
            expected = HEIGHT - 2  # the prompt on the last row; the marker's newline scrolls
        expect(after == [expected], "the shell's line after marvo in letters at row %d:\n%s"
               % (expected, "\n".join(rows)))


def prompt_at_the_bottom_after_enlarging(ctx):
    """A terminal without a screen of the program's own, enlarged while the program runs:
    the shell goes on at the bottom of its real size, not at row 25."""
    with ctx.marvo() as m:
        m.to_bar()
        m.resize(100, 40)
        m.wait_stable()
        m.leave_from_bar()
        rows = m.lines()
        at = [i for i, r in enumerate(rows) if AFTER_MARKER in r]
        expect(at and at[-1] >= 38, "the shell's line after marvo at the bottom:\n%s" % m.dump())


if __name__ == "__main__":
    run_journeys({
        "sigterm_gives_text_back": sigterm_gives_text_back,
        # xterm's line drawing is its G0 set: a shift to G1 is undone by nothing else.
        "ctrl_l_after_shift_out": ctrl_l_after("\x1b)0\x0e"),
        "ctrl_l_after_line_drawing_set": ctrl_l_after("\x1b(0"),
        "ctrl_l_after_insert_mode": ctrl_l_after_insert_mode,
        "ctrl_l_after_every_disturbance": ctrl_l_after_every_disturbance,
        "prompt_at_the_bottom_after_enlarging": prompt_at_the_bottom_after_enlarging,
    })

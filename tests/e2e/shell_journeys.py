"""Start-up, the menu bar, the way out, and the terminal given back on every way out."""

import os
import signal
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from marvo_tmux import AFTER_MARKER, BEFORE_MARKER, expect, expect_eq, run_journeys  # noqa: E402

EIGHT_COLOUR_TERMS = ("xterm", "screen", "linux")
WHITE = 7
BAR_ROW = 4


def on_bar(m, col):
    """True when the menu bar's highlight is on the item drawn from column col: the menu
    is black on white, the highlight white on black."""
    return m.cells()[BAR_ROW][col].bg != WHITE


def expect_shell_screen_back(m):
    text = m.text()
    expect(BEFORE_MARKER in text and "Torvik's Ledgerine" not in text,
           "the shell's screen is back, marvo's is gone:\n" + m.dump())
    expect(m.stty_unchanged(), "the tty settings are as before marvo started")


def start_move_and_leave(ctx):
    with ctx.marvo() as m:
        lines = m.wait_for("Hello!")
        lines = m.wait_stable()
        expect(" Torvik's Ledgerine " in lines[0], "outer frame title")
        expect(" Marvo Version 2.0 " in lines[1], "second frame title")
        expect(" Go for the Green " in lines[3], "welcome title")
        expect_eq(lines[0][0] + lines[0][79] + lines[24][0] + lines[24][79], "╔╗╚╝", "double-line corners")
        expect_eq(lines[5][4:11], " Hello!", "welcome text")
        expect("Please hit any key to continue." in lines[23], "key prompt")

        hello = m.cells()[5][5]
        expect_eq(hello.char, "H", "cell read")
        if ctx.term in EIGHT_COLOUR_TERMS:
            expect((hello.fg, hello.bold) == (3, True), "yellow is bold brown on 8 colours: %r" % hello)
        else:
            expect((hello.fg, hello.bold) == (11, False), "yellow is colour 11 on 16+ colours: %r" % hello)

        m.press("Enter")
        m.wait_gone("Hello!")
        m.wait_for(" Introduction ")
        lines = m.wait_stable()
        expect_eq(lines[BAR_ROW].index(" Introduction "), 7, "first bar item column")
        expect(on_bar(m, 8) and not on_bar(m, 24), "the bar starts on Introduction")

        # Moving the bar sends the two items that changed, not the screen.
        sent = m.file("sent.bin")
        m.tmux("pipe-pane", "-o", "-t", "marvo", "cat > " + sent)
        m.press("Right")
        m.wait_until(lambda: on_bar(m, 24) and not on_bar(m, 8), what="the bar on Investments")
        m.wait_stable()
        m.tmux("pipe-pane", "-t", "marvo")
        size = os.path.getsize(sent)
        expect(0 < size < 400, "moving the bar sent %d bytes" % size)

        m.press("Right", "Right", "Right")
        m.wait_until(lambda: on_bar(m, 68), what="the bar on Help")
        m.press("Enter")
        lines = m.wait_for("Help on Help")
        expect_eq(lines[6].index("Help on Help"), 63, "help item column")
        expect_eq(lines[13][63:72], "Shareware", "last help item")
        cells = m.cells()
        expect(cells[7][62].bg == WHITE and cells[7][61].bg != WHITE and cells[7][75].bg == WHITE
               and cells[7][76].bg != WHITE, "the Help pull-down covers columns 62 to 75")

        m.press("Escape")
        m.wait_gone("Help on Help")
        m.press("Escape")
        m.wait_for("Hello!")
        m.press("Enter")
        expect_eq(m.wait_exit(), 1, "exit status after a normal end")
        expect_shell_screen_back(m)


def missing_color_file(ctx):
    with ctx.marvo(seed=("dcolors.mrv", "icolors.mrv", "marvo.hlp", "marvo.ndx")) as m:
        lines = m.wait_for("Critical Error")
        expect_eq(lines[23][23:68], " Critical Error -  Could not open color file!", "critical error row")
        m.press("Enter")
        expect_eq(m.wait_exit(), 0, "exit status after a critical error")
        # The line may wrap at the pane's edge.
        expect("(run 'marvo init' to set up this folder)" in "".join(m.lines()),
               "the line after the restore says what to do:\n" + m.dump())
        expect(m.stty_unchanged(), "tty settings restored after a critical error")
        expect(AFTER_MARKER in m.text(), "the shell goes on")


def empty_folder(ctx):
    # No box at all: the line is on the terminal before any screen, and the shell goes on.
    with ctx.marvo(seed=()) as m:
        expect_eq(m.wait_exit(), 2, "exit status in a folder without the program's files")
        text = "".join(m.lines())
        expect("holds none of marvo's files" in text and "run 'marvo init' to set it up" in text,
               "the line says what is missing and what to do:\n" + m.dump())
        expect("Critical Error" not in text, "no critical error:\n" + m.dump())
        expect(m.stty_unchanged(), "tty settings untouched")
        expect(AFTER_MARKER in m.text(), "the shell goes on")


def signal_restores(sig, how):
    def journey(ctx):
        with ctx.marvo() as m:
            m.wait_for("Hello!")
            m.wait_stable()
            how(m, sig)
            expect_eq(m.wait_exit(), 128 + sig, "exit status of a run ended by signal %d" % sig)
            expect_shell_screen_back(m)
    return journey


def by_kill(m, sig):
    m.send_signal(sig)


def by_ctrl_c(m, sig):
    m.press("C-c")


def suspend_and_resume(ctx):
    with ctx.marvo(job_control=True) as m:
        m.wait_for("Hello!")
        m.press("Enter")
        m.wait_for(" Introduction ")
        m.wait_stable()
        m.press("C-z")
        m.wait_gone("Torvik's Ledgerine")
        m.wait_for(BEFORE_MARKER)
        m.type("fg")
        m.press("Enter")
        lines = m.wait_for("Torvik's Ledgerine")
        lines = m.wait_stable()
        # Redrawn completely: every frame, the bar, the highlight where it was.
        expect(" Marvo Version 2.0 " in lines[1] and " Introduction " in lines[BAR_ROW], m.dump())
        expect_eq(lines[24][0] + lines[24][79], "╚╝", "the bottom row redrawn")
        expect(on_bar(m, 8), "the highlight is back on Introduction")
        shown = m.tmux("display", "-p", "-t", "marvo", "#{cursor_flag}").strip()
        expect_eq(shown, "0", "the cursor hidden again on the bar")
        m.press("Right")
        m.wait_until(lambda: on_bar(m, 24), what="keys after resuming")
        m.press("Escape")
        m.wait_for("Hello!")
        m.press("Enter")
        expect_eq(m.wait_exit(), 1, "exit status")


def resize(ctx):
    with ctx.marvo() as m:
        m.wait_for("Hello!")
        m.resize(60, 20)
        lines = m.wait_for("This terminal is 60x20.")
        expect("Marvo needs a terminal of at least 80x25." in lines[0], m.dump())
        m.resize(100, 30)
        lines = m.wait_for("Hello!")
        lines = m.wait_stable()
        expect_eq(lines[0][:1] + lines[24][79:80], "╔╝", "the screen at the top left")
        expect(all(line[80:].strip() == "" for line in lines) and all(not line.strip() for line in lines[25:]),
               "the rest of the larger terminal is blank:\n" + m.dump())
        m.press("Enter")
        m.wait_for(" Introduction ")
        m.resize(80, 25)
        lines = m.wait_stable()
        expect(" Introduction " in lines[BAR_ROW] and lines[24][79] == "╝", m.dump())
        m.press("Escape")
        m.wait_for("Hello!")
        m.press("Enter")
        expect_eq(m.wait_exit(), 1, "exit status")


def plain_locale(ctx):
    with ctx.marvo(lang="C") as m:
        lines = m.wait_for("Hello!")
        lines = m.wait_stable()
        expect(" Torvik's Ledgerine " in lines[0], m.dump())
        top = m.cells()[0]
        corner, edge = top[0].char, top[1].char
        expect(corner in "┌+" and edge in "─-", "line drawing without Unicode: %r %r" % (corner, edge))
        m.press("Enter")
        m.wait_for(" Introduction ")
        m.press("Escape")
        m.wait_for("Hello!")
        m.press("Enter")
        expect_eq(m.wait_exit(), 1, "exit status")


def no_color(ctx):
    with ctx.marvo(env={"NO_COLOR": "1"}) as m:
        m.wait_for("Hello!")
        m.press("Enter")
        m.wait_for(" Introduction ")
        m.wait_stable()
        cells = m.cells()
        expect(all(c.fg is None and c.bg is None for row in cells for c in row), "no colours at all")
        # The menu is black on white, shown reversed; the highlight white on black is not.
        expect(not cells[BAR_ROW][8].reverse and cells[BAR_ROW][24].reverse, repr(cells[BAR_ROW][8:25]))
        m.press("Escape")
        m.wait_for("Hello!")
        m.press("Enter")
        expect_eq(m.wait_exit(), 1, "exit status")


if __name__ == "__main__":
    run_journeys({
        "start_move_and_leave": start_move_and_leave,
        "missing_color_file": missing_color_file,
        "empty_folder": empty_folder,
        "sigterm_restores": signal_restores(signal.SIGTERM, by_kill),
        "sighup_restores": signal_restores(signal.SIGHUP, by_kill),
        "ctrl_c_restores": signal_restores(signal.SIGINT, by_ctrl_c),
        "crash_restores": signal_restores(signal.SIGSEGV, by_kill),
        "suspend_and_resume": suspend_and_resume,
        "resize": resize,
        "plain_locale": plain_locale,
        "no_color": no_color,
    })

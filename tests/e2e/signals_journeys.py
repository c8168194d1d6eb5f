"""Signals in the screens where a user spends time: a form in the middle of an edit, a pause
of a schedule, a page of help. Each fatal signal ends the program with 128 + n and gives
the terminal back as it was (tty settings, the shell's screen, a visible cursor); Ctrl-Z
and fg there bring the screen back as it stood, and the program goes on."""

import os
import signal
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from loans_journey import LoansMenu  # noqa: E402
from marvo_tmux import BEFORE_MARKER, expect, expect_eq, run_journeys  # noqa: E402
from net_worth_journey import ACCEPT, PAUSE, load_both, open_portfolio, seed_registers  # noqa: E402

FATAL = (signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT, signal.SIGABRT,
         signal.SIGSEGV)
HALF_A_NAME = "Mortga"  # a name half typed
HELP_PAGE_PROMPT = "Esc to quit help"


def form_mid_edit(m):
    """The loan entry form with part of a name typed; returns what must show again."""
    menu = LoansMenu(m)
    menu.choose("Enter/Edit")
    m.wait_for("s=select new")
    m.press("Enter")
    m.wait_for("Name: ")
    m.type(HALF_A_NAME)
    m.wait_for("Name: " + HALF_A_NAME)
    return "Name: " + HALF_A_NAME


def schedule_pause(m):
    """The net worth schedule at its first year's pause."""
    seed_registers(m)
    open_portfolio(m)
    load_both(m)
    m.press(*(["Up"] * 5), "Enter")  # "Amortize Net Worth"
    m.wait_for("Number of Months: ")
    m.type("24")
    m.press("Enter", "Enter")
    m.wait_for(ACCEPT)
    m.press("Enter")
    for title in ("Select Debt (Loan) to Enter or Edit", "Select Investment to Enter or Edit"):
        m.wait_for(title)
        m.type("s")
        m.press("Enter")
    m.wait_for("starting Net Worth is:")
    m.press("Enter")
    m.wait_for("Enter New Payment")  # the paid-off loan keeps its payment
    m.press("Enter")
    m.wait_for(ACCEPT)
    m.press("Enter")
    m.wait_for(PAUSE)
    return "YEAR   1"


def help_page(m):
    """The first page of the loans topic of help."""
    m.to_bar()
    m.press("Right", "Right", "Right", "Right", "Enter")
    m.wait_for("Help on Help")
    m.press("Down", "Down", "Down", "Enter")  # "Loans"
    m.wait_for(HELP_PAGE_PROMPT)
    return HELP_PAGE_PROMPT


SCREENS = {"form": form_mid_edit, "schedule_pause": schedule_pause, "help": help_page}


def expect_terminal_given_back(m, sig):
    expect_eq(m.wait_exit(), 128 + sig, "exit status of a run ended by signal %d" % sig)
    expect(m.stty_unchanged(), "the tty settings are as before marvo started")
    flags = m.tmux("display-message", "-p", "-t", "marvo", "#{alternate_on} #{cursor_flag}").split()
    expect_eq(flags, ["0", "1"], "alternate screen off, cursor visible, after signal %d" % sig)
    text = m.text()
    expect(BEFORE_MARKER in text and "Torvik's Ledgerine" not in text,
           "the shell's screen is back after signal %d:\n%s" % (sig, m.dump()))


def signals_in(screen):
    reach = SCREENS[screen]

    def journey(ctx):
        for sig in FATAL:
            with ctx.marvo(name="%s_%d" % (screen, sig)) as m:
                reach(m)
                m.wait_stable(quiet=0.1)
                m.send_signal(sig)
                expect_terminal_given_back(m, sig)
    return journey


def suspend_in(screen):
    reach = SCREENS[screen]

    def journey(ctx):
        with ctx.marvo(job_control=True, name="suspend_" + screen) as m:
            shown = reach(m)
            before = m.wait_stable(quiet=0.2)
            m.press("C-z")
            m.wait_gone("Torvik's Ledgerine")
            m.wait_for(BEFORE_MARKER)
            flags = m.tmux("display-message", "-p", "-t", "marvo", "#{alternate_on} #{cursor_flag}")
            expect_eq(flags.split(), ["0", "1"], "alternate screen off, cursor visible, when stopped")
            m.type("fg")
            m.press("Enter")
            m.wait_for(shown)
            after = m.wait_stable(quiet=0.2)
            expect_eq(after, before, "the screen redrawn as it stood")
            m.send_signal(signal.SIGTERM)
            expect_terminal_given_back(m, signal.SIGTERM)
    return journey


if __name__ == "__main__":
    journeys = {}
    for name in SCREENS:
        journeys["signals_in_" + name] = signals_in(name)
        journeys["suspend_in_" + name] = suspend_in(name)
    run_journeys(journeys)

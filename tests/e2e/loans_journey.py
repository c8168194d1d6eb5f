"""A loan from entry to file and back: enter it, compute its payment, save, start again in
the same folder, load, and see the same loan; a load without a file; a save that cannot
replace the file."""

import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from marvo_tmux import expect, expect_eq, run_journeys  # noqa: E402

ACCEPT = "[Press ENTER to Accept"
SELECT = "s=select new"
LIST_TITLE = "Select Debt (Loan) to Enter or Edit"
PAYMENT_TITLE = "Calculate Loan Payment"
PAYMENT_RESULT = "of $  888.49!"
NAME = "House loan"
# Rows of the Loans pull-down; the bar comes back to the item last chosen.
MENU = {"Enter/Edit": 3, "Load": 5, "Payment": 6, "Payoff": 7, "Save": 8}


class LoansMenu:
    """The Loans pull-down, keeping track of the item its bar is on."""

    def __init__(self, m):
        self.m = m
        self.at = 0
        m.wait_for("Hello!")
        m.press("Enter")
        m.wait_for(" Introduction ")
        m.press("Right", "Right", "Enter")
        m.wait_for("Select New")

    def choose(self, item):
        steps = MENU[item] - self.at
        self.m.press(*(["Down"] * steps if steps > 0 else ["Up"] * -steps))
        self.m.press("Enter")
        self.at = MENU[item]

    def leave(self):
        self.m.press("Escape")
        self.m.wait_gone("Select New")
        self.m.press("Escape")
        self.m.wait_for("Hello!")
        self.m.press("Enter")
        expect_eq(self.m.wait_exit(), 1, "exit status after Escape on the bar")


def has_line(screen, text):
    return any(text in line for line in screen)


def list_lines(m):
    """The twenty loan lines of the selection list, as shown."""
    rows = m.lines()
    return [rows[8 + i % 10][9 + 32 * (i // 10):][:30].rstrip() for i in range(20)]


def pick_first_line(m, current=None, lines=None):
    """At the selection screen (showing the current loan's name, when given): s, then the
    first loan line, once the list shows the given lines."""
    m.wait_for(SELECT)
    if current is not None:
        m.wait_for("  %s " % current)
    m.type("s")
    m.wait_for(LIST_TITLE)
    if lines is not None:
        m.wait_until(lambda: list_lines(m) == lines, what="the list lines %r" % lines)
    m.press("Enter")
    m.wait_gone(LIST_TITLE)


def run_payment(m, shown=()):
    """The payment calculator's form accepted as it stands; returns the result screen."""
    m.wait_for("and duration of: ")
    for text in shown:
        m.wait_for(text)
    m.press("Enter", "Enter", "Enter")
    m.wait_for(ACCEPT)
    m.press("Enter")
    screen = m.wait_for(PAYMENT_RESULT)
    m.press("Enter")  # the key prompt
    m.wait_gone(PAYMENT_TITLE)
    return screen


def enter_loan(m, menu):
    menu.choose("Enter/Edit")
    pick_first_line(m, current="UnNamed", lines=["_"] * 20)
    m.wait_for("Name: ")
    m.type(NAME)
    for typed in ("10000", "12", "50", "", "12"):  # debt, rate, deductible, payment, duration
        m.press("Enter")
        if typed:
            m.type(typed)
    m.press("Enter")
    m.wait_for(ACCEPT)
    m.press("Enter")
    # No payment given: the entry works it out with the payment calculator.
    run_payment(m)
    m.wait_gone("Enter Debt (Loan) Description.")


def save(m, menu, prompt):
    menu.choose("Save")
    m.wait_for(prompt)
    m.press("Enter")
    m.wait_gone(prompt.strip())
    m.wait_for("Select New")


def restart_in_same_folder(m):
    """Runs marvo again in the pane, in the folder and with the environment of the first run."""
    os.remove(m.file("status"))
    os.remove(m.file("marvo.pid"))
    m.tmux("respawn-pane", "-k", "-c", m.dir, "-t", "marvo")


def decode_debt(record):
    name = record[:32]
    amount, rate, payment, deductible, cost, duration = struct.unpack("<dddddh", record[32:])
    return name, amount, rate, payment, deductible, cost, duration


def expect_saved_loan(saved):
    expect_eq(len(saved), 1480, "size of debt.mrv")
    name, amount, rate, payment, deductible, cost, duration = decode_debt(saved[:74])
    expect_eq(name, NAME.encode().ljust(28) + b"\0" * 4, "the name in record 0")
    expect_eq((amount, duration, cost), (10000.0, 12, 0.0), "amount, duration and cost")
    expect(abs(rate - 0.01) < 1e-12 and abs(deductible - 0.5) < 1e-12,
           "rate %r and deductible %r in their stored units" % (rate, deductible))
    expect(abs(payment - 888.4878867) < 1e-6, "the computed payment %r" % payment)
    expect_eq(decode_debt(saved[74:148])[0], b"UnNamed".ljust(32, b"\0"), "record 1 untouched")


def loan_save_and_load(ctx):
    with ctx.marvo() as m:
        menu = LoansMenu(m)
        enter_loan(m, menu)
        menu.choose("Payment")
        screen = run_payment(m)
        expect(has_line(screen, "will require a payment"), "the payment sentence")
        save(m, menu, " Portfolio saved. Any key continues")
        menu.leave()
        saved = open(m.file("debt.mrv"), "rb").read()
        expect_saved_loan(saved)

        restart_in_same_folder(m)
        menu = LoansMenu(m)
        menu.choose("Load")
        # Every line comes from the file: the loan's name and nineteen "UnNamed".
        pick_first_line(m, current=NAME, lines=[NAME] + ["UnNamed"] * 19)
        # The texts come from the loaded record; blanks in a field show as its fill.
        menu.choose("Payment")
        run_payment(m, shown=("in the amount of: $__10000.00", "with interest rate of: %12.00",
                              "and duration of: ___12"))
        menu.leave()
        expect_eq(open(m.file("debt.mrv"), "rb").read(), saved, "debt.mrv after the second run")


def load_without_file(ctx):
    with ctx.marvo() as m:
        menu = LoansMenu(m)
        menu.choose("Load")
        # The critical error box: a one-row window from column 23 of row 23.
        box = " Critical Error -  Could not open debt file! "
        m.wait_until(lambda: m.row(23)[23:].startswith(box), what="the critical error")
        m.press("Enter")
        expect_eq(m.wait_exit(), 0, "exit status after a critical error")
        expect(not os.path.exists(m.file("debt.mrv")), "no debt.mrv made")


def save_cannot_replace(ctx):
    with ctx.marvo() as m:
        # Something that a file cannot be renamed over, even by root: a folder with a file.
        os.mkdir(m.file("debt.mrv"))
        kept = m.file(os.path.join("debt.mrv", "old"))
        with open(kept, "wb") as out:
            out.write(b"old content")
        menu = LoansMenu(m)
        before = sorted(os.listdir(m.dir))
        save(m, menu, " Loans NOT saved! Any key goes on.")
        expect_eq(open(kept, "rb").read(), b"old content", "what debt.mrv held")
        expect_eq(sorted(os.listdir(m.dir)), before, "the folder after the failed save")
        expect_eq(os.listdir(m.file("debt.mrv")), ["old"], "inside debt.mrv")

        # The program goes on: with the way clear, the next save works.
        os.remove(kept)
        os.rmdir(m.file("debt.mrv"))
        save(m, menu, " Portfolio saved. Any key continues")
        expect_eq(os.path.getsize(m.file("debt.mrv")), 1480, "size of debt.mrv")
        menu.leave()


def comma_locale_keeps_points(ctx):
    """Under a locale whose decimal mark is a comma: the computed payment shows with a
    point, the payoff form reads it back as shown (888.49 pays off 10000.02), and the save
    keeps its cents."""
    with ctx.marvo(lang="de_DE.UTF-8") as m:
        menu = LoansMenu(m)
        enter_loan(m, menu)  # the payment shown as "of $  888.49!"
        menu.choose("Payoff")
        m.wait_for("Calculate Loan Payoff")
        m.wait_for("888.49")
        m.press("Enter", "Enter", "Enter")
        m.wait_for(ACCEPT)
        m.press("Enter")
        m.wait_for("The payoff is $  10000.02")
        m.press("Enter")
        m.wait_gone("Calculate Loan Payoff")
        save(m, menu, " Portfolio saved. Any key continues")
        menu.leave()
        payment = decode_debt(open(m.file("debt.mrv"), "rb").read()[:74])[3]
        expect(abs(payment - 888.49) < 1e-9, "the payment saved with its cents: %r" % payment)


if __name__ == "__main__":
    run_journeys({"loan_save_and_load": loan_save_and_load, "load_without_file": load_without_file,
                  "save_cannot_replace": save_cannot_replace,
                  "comma_locale_keeps_points": comma_locale_keeps_points})

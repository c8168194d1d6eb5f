"""The net worth schedule over a loan and an investment loaded from their files: flag both,
run 24 months, keep the payment when the loan is paid off, quit at the second pause, read
the totals, and see that the schedule left the loan register as it was."""

import struct

from marvo_tmux import expect, expect_eq, run_journeys

ACCEPT = "[Press ENTER to Accept"
PAUSE = "Hit any key to continue (q=quit)."
CARRY_ON = "Please hit any key to continue."


def debt_record(name, amount, rate, payment):
    return name.ljust(32, b"\0") + struct.pack("<dddddh", amount, rate, payment, 0.0, 0.0, 0)


def invest_record(name, capital, rate, contribution):
    return (name.ljust(32, b"\0")
            + struct.pack("<10d", capital, rate, contribution, 0.0, 0.0, 0.0, 0.0, 0.0, capital, 0.0)
            + struct.pack("<hhh", 0, 12, 0) + b"yd")


def seed_registers(m):
    loans = debt_record(b"Car loan", 500.0, 0.0, 100.0) + debt_record(b"UnNamed", 0, 0, 0) * 19
    invests = invest_record(b"Savings", 1000.0, 0.0, 50.0) + invest_record(b"", 0, 0, 0) * 19
    expect_eq(len(loans), 1480, "size of the seeded debt.mrv")
    expect_eq(len(invests), 2400, "size of the seeded invest.mrv")
    with open(m.file("debt.mrv"), "wb") as out:
        out.write(loans)
    with open(m.file("invest.mrv"), "wb") as out:
        out.write(invests)
    return loans


def open_portfolio(m):
    m.wait_for("Hello!")
    m.press("Enter")
    m.wait_for(" Introduction ")
    m.press("Right", "Right", "Right", "Enter")
    m.wait_for("Amortize Net Worth")


def load_both(m):
    for _ in range(4):  # to "Load Loans"
        m.press("Down")
    m.press("Enter")
    m.wait_for("s=select new")
    m.press("Enter")
    m.wait_gone("s=select new")
    m.press("Down", "Enter")  # "Load Investments"
    m.wait_for("s=select new")
    m.press("Enter")
    m.wait_gone("s=select new")


def run_net_worth(m):
    for _ in range(5):  # back up to "Amortize Net Worth"
        m.press("Up")
    m.press("Enter")
    m.wait_for("Number of Months: ")
    m.type("24")
    m.press("Enter", "Enter")
    m.wait_for(ACCEPT)
    m.press("Enter")

    m.wait_for("Select Debt (Loan) to Enter or Edit")
    m.type("s")
    m.press("Enter")
    m.wait_for("Select Investment to Enter or Edit")
    m.type("s")
    m.press("Enter")

    screen = m.wait_for("starting Net Worth is: $    500.00")
    m.press("Enter")

    # Month 5 pays the loan off: keep the payment, which then goes into Capital.
    screen = m.wait_for("Enter New Payment")
    expect(any("Car loan" in line for line in screen), "the paid-off loan is named")
    m.press("Enter")
    m.wait_for(ACCEPT)
    m.press("Enter")
    m.wait_gone("Enter New Payment")

    screen = m.wait_for(PAUSE)
    expect(any("YEAR   1" in line for line in screen), "the first year line")
    expect(any("  12    2300.00    2300.00" in line for line in screen),
           "month 12 with the freed payment in Capital")
    m.press("Space")

    screen = m.wait_for("YEAR   2")
    m.wait_for(PAUSE)
    expect(any("  24    4100.00    4100.00       0.00       0.00       0.00       0.00" in line
               for line in screen), "month 24")
    m.type("q")

    screen = m.wait_for("Net Return")
    expect(any("Total Contribution $1200.00, Matching $0.00, Payment $2400.00" in line
               for line in screen), "the closing totals")
    expect(any("Net Worth $4100.00 - Total Paid $3600.00 = Net Return $500.00" in line
               for line in screen), "the net return")
    m.wait_for(CARRY_ON)
    m.press("Enter")
    m.wait_gone("Net Worth Amortization.")


def save_loans_and_leave(m):
    for _ in range(6):  # "Amortize Net Worth" to "Save Loans"
        m.press("Down")
    m.press("Enter")
    m.wait_for("Portfolio saved. Any key continues")
    m.press("Enter")
    m.wait_gone("Portfolio saved")
    m.press("Escape")
    m.wait_gone("Amortize Net Worth")
    m.press("Escape")
    m.wait_for("Hello!")
    m.press("Enter")
    expect_eq(m.wait_exit(), 1, "exit status after Escape on the bar")


def net_worth_over_two_years(ctx):
    with ctx.marvo() as m:
        loans = seed_registers(m)
        open_portfolio(m)
        load_both(m)
        run_net_worth(m)
        save_loans_and_leave(m)
        saved = open(m.file("debt.mrv"), "rb").read()
    expect_eq(saved, loans, "the loan register after the schedule")


if __name__ == "__main__":
    run_journeys({"net_worth_over_two_years": net_worth_over_two_years})

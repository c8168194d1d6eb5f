"""An investment from entry to file and back: enter it, compute its future value, save,
start again in the same folder, load, and see the same figures."""

from marvo_tmux import expect, expect_eq, run_journeys

ACCEPT = "[Press ENTER to Accept"
INPUT_FIELDS = 12  # of the entry form; its help line is not edited


def open_investments(m):
    m.wait_for("Hello!")
    m.press("Enter")
    m.wait_for(" Introduction ")
    m.press("Right", "Enter")
    m.wait_for("Compound Rate")


def leave(m):
    m.press("Escape")
    m.wait_gone("Compound Rate")
    m.press("Escape")
    m.wait_for("Hello!")
    m.press("Enter")
    expect_eq(m.wait_exit(), 1, "exit status after Escape on the bar")


def clear_field(m, width):
    m.press("Home")
    for _ in range(width):
        m.press("DC")


def enter_and_compute(m):
    m.press("Down", "Down", "Enter")  # Enter/Edit
    m.wait_for("s=select new")
    m.type("s")
    m.wait_for("Select Investment to Enter or Edit")
    m.press("Enter")  # the first line
    m.wait_for("Name: ")
    m.type("Nest egg")
    m.press("Enter")
    m.type("1000")
    m.press("Enter")
    clear_field(m, 5)
    m.type("12")
    for _ in range(INPUT_FIELDS - 2):
        m.press("Enter")
    m.wait_for(ACCEPT)
    m.press("Enter")
    m.wait_gone("Name: ")

    m.press("Down", "Enter")  # Future Value
    m.wait_for("cashed in after: ")
    m.press("Enter")
    clear_field(m, 5)
    m.type("12")
    m.press("Enter", "Enter")
    m.wait_for(ACCEPT)
    m.press("Enter")
    screen = m.wait_for("is $   1126.83")
    expect(any("given an interest rate: %12" in line for line in screen),
           "the typed rate stays in its field")
    m.press("Enter")  # the key prompt
    m.wait_gone("Calculate Future Value")

    for _ in range(8):  # Future Value to Save
        m.press("Down")
    m.press("Enter")
    m.wait_for("Portfolio saved. Any key continues")
    m.press("Enter")
    m.wait_gone("Portfolio saved")


def load_and_look(m):
    for _ in range(7):  # Amortize to Load
        m.press("Down")
    m.press("Enter")
    m.wait_for("s=select new")
    m.type("s")
    screen = m.wait_for("Nest egg")
    expect(any("Select Investment to Enter or Edit" in line for line in screen),
           "the list shows the loaded names")
    m.press("Enter")
    m.wait_gone("Select Investment to Enter or Edit")

    for _ in range(4):  # Load up to Future Value
        m.press("Up")
    m.press("Enter")
    screen = m.wait_for("cashed in after: ")
    # The texts refreshed from the loaded record; blanks in a field show as its fill.
    for shown in ("The value of: $___1000.00", "cashed in after: ___12",
                  "given an interest rate: %12.00"):
        expect(any(shown in line for line in screen), "%r after the load" % shown)
    m.press("Enter", "Enter", "Enter")
    m.wait_for(ACCEPT)
    m.press("Enter")
    m.wait_for("is $   1126.83")
    m.press("Enter")
    m.wait_gone("Calculate Future Value")


def invest_save_and_load(ctx):
    with ctx.marvo() as first:
        open_investments(first)
        enter_and_compute(first)
        leave(first)
        saved = open(first.file("invest.mrv"), "rb").read()
    expect_eq(len(saved), 2400, "size of invest.mrv")
    expect_eq(saved[0:9], b"Nest egg ", "the name in record 0")

    with ctx.marvo() as second:
        # A new run in a folder that holds the saved register.
        with open(second.file("invest.mrv"), "wb") as out:
            out.write(saved)
        open_investments(second)
        load_and_look(second)
        leave(second)


if __name__ == "__main__":
    run_journeys({"invest_save_and_load": invest_save_and_load})

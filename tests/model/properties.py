"""Properties of the program's answers, program against program, over the scenarios."""

import json
import random
import unicodedata

from figures import READ_ERRORS, Mismatch, csv_rows, failure, money_close
from report_check import report_matches_its_commands

LONG = 9999  # months: every plan that ends, ends within them
HORIZON = 1200  # months over which more extra is judged: long enough for most plans to end


def debt_args(sc, extra, months, paid_off=True):
    args = ["schedule", "debt", "--months", str(months), "--tax-rate", "%g" % sc.opts.tax_percent,
            *sc.loan_args, *(sc.paid_off_args if paid_off else [])]
    return args + (["--extra", extra] if extra is not None else [])


def debt_run(sc, extra, months, paid_off=True):
    """(debt-free month or None, total interest, months of paid-off events)."""
    sc.current = [*debt_args(sc, extra, months, paid_off), "--format", "csv"]
    rows = csv_rows(sc.run(*sc.current).stdout.decode())
    months = [r for r in rows if r["kind"] == "month"]
    free = next((r["month"] for r in months if r["Debt"] == 0 and
                 all(later["Debt"] == 0 for later in months[r["month"]:])), None)
    events = sorted(r["month"] for r in months
                    for _ in range(r.get("note", "").count("Loan Paid Off")))
    return free, rows[-1]["Interest"], events


def more_extra_never_costs_more(sc, rng):
    """With each paid-off loan's payment kept in the budget. (An answer below the payment
    makes its own case: a loan paid off a month sooner takes its payment out of the plan a
    month sooner, and loans that never end lose that month's residue.)"""
    low = rng.randint(0, 50000)
    high = low + rng.choice([1, rng.randint(1, 100000)])
    steps = [None if low == 0 else "%.2f" % (low / 100), "%.2f" % (high / 100)]
    (free_low, interest_low, _), (free_high, interest_high, _) = (
        debt_run(sc, e, HORIZON, paid_off=False) for e in steps)
    later = free_low is not None and (free_high is None or free_high > free_low)
    if later or interest_high > interest_low + 1e-9 * abs(interest_low):
        raise Mismatch("--extra %s: debt-free month %s, interest %r; --extra %s: month %s, "
                       "interest %r" % (steps[0], free_low, interest_low, steps[1], free_high,
                                        interest_high))


def extra_zero_changes_nothing(sc, rng):
    months = str(sc.opts.months)
    for command in (["schedule", "debt", "--format", rng.choice(["text", "csv", "json"])],
                    ["chart", "debt"],
                    ["compare-payoff", "--format", rng.choice(["text", "json"])]):
        args = [*command, *sc.loan_args, "--tax-rate", "%g" % sc.opts.tax_percent]
        if command[0] != "compare-payoff":
            args += ["--months", months, *sc.paid_off_args]
        sc.current = [*args, "--extra", "0"]
        without, zero = sc.run(*args, check=False), sc.run(*sc.current, check=False)
        if (without.returncode, without.stdout) != (zero.returncode, zero.stdout):
            raise Mismatch("--extra 0 prints other bytes than no --extra")


def extra_in_whole_cents(sc, rng):
    """--extra takes 0 to 999999.99 in whole cents; anything else is a usage error."""
    bad = rng.choice(["0.001", "0.000000000000000000000000000001", "12.345", "1000000", "-1"])
    for command in (["schedule", "debt"], ["compare-payoff"]):
        sc.current = [*command, *sc.loan_args, "--extra", bad]
        if sc.run(*sc.current, check=False).returncode != 2:
            raise Mismatch("--extra %s is taken" % bad)


def schedule_is_list_order(sc, rng):
    extra = "%.2f" % (rng.randint(0, 50000) / 100)
    sc.current = ["compare-payoff", "--format", "json", "--extra", extra,
                  "--tax-rate", "%g" % sc.opts.tax_percent, *sc.loan_args]
    done = sc.run(*sc.current, check=False)
    if done.returncode != 0:
        return  # no loan to compare: the differential part judges that
    answer = json.loads(done.stdout)
    if answer["left_out"]:
        return  # the schedule pays a loan left out of the comparison: not the same budget
    listed = answer["orders"][0]
    # The schedule runs as long as the comparison's list order, or 9999 months.
    free, interest, events = debt_run(sc, extra, listed["months"] or LONG, paid_off=False)
    paid = sorted(p["month"] for p in listed["paid_off"] if p["month"] is not None)
    if (free, events) != (listed["months"], paid) or not money_close(interest, listed["interest"]):
        raise Mismatch("schedule debt: free of debt in month %s, interest %r, "
                       "paid off in %r; compare-payoff's list order: %s, %r, %r" % (
                           free, interest, events, listed["months"], listed["interest"], paid))


def deferral_buys_nothing_at_equal_rates(sc, rng):
    sc.current = ["what-if", "deferral", "--format", "json", "--months", str(sc.opts.months),
                  "--tax-rate", "%g" % sc.opts.tax_percent, *sc.invest_args]
    done = sc.run(*sc.current, check=False)
    if done.returncode != 0:
        return
    for row in json.loads(done.stdout)["rows"]:
        after = row.get("After-tax Difference")
        if not row["note"] and (after is None or abs(after) >= 0.005):
            raise Mismatch("%s, %s: after tax %r at the same tax rate on withdrawal" % (
                row["Holding"], row["Switched"], after))


def nothing_unescaped(sc, rng):
    """No control byte (but the line feed), bidi control or other invisible format
    character reaches an output raw, whatever the names hold."""
    for args, out in sc.outputs:
        text = out.decode("utf-8", errors="strict")
        for ch in text:
            if ch != "\n" and unicodedata.category(ch) in ("Cc", "Cf"):
                sc.current = args
                raise Mismatch("U+%04X reaches the output raw" % ord(ch))


def run_all(sc, only=None):
    rng = random.Random(sc.seed * 104729)
    for prop in PROPERTIES:
        if only and "properties" not in only and prop.__name__ not in only:
            continue
        try:
            prop(sc, rng)
        except READ_ERRORS as error:
            raise failure(sc, prop.__name__ + ": ", error) from None


PROPERTIES = (more_extra_never_costs_more, extra_zero_changes_nothing, extra_in_whole_cents,
              schedule_is_list_order,
              deferral_buys_nothing_at_equal_rates, report_matches_its_commands, nothing_unescaped)

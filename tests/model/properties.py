"""Properties of the program's answers, program against program, over the scenarios."""

import json
import random
import unicodedata

import report_tables

from figures import Mismatch, csv_rows, money_close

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
    events = sorted(r["month"] for r in months for _ in range(r.get("note", "").count("Loan Paid Off")))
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
                    ["chart", "debt"], ["compare-payoff", "--format", rng.choice(["text", "json"])]):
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
        except (Mismatch, KeyError, ValueError, TypeError) as m:
            if not isinstance(m, Mismatch):  # an answer without the field or form it should have
                m = "the output does not read as expected: %s %s" % (type(m).__name__, m)
            raise Mismatch("seed %d: %s: %s (in %s)\n  %s" % (
                sc.seed, prop.__name__, sc.line(sc.current), sc.folder, m)) from None


def numbers(value):
    """Every number in a JSON document or row."""
    if isinstance(value, dict):
        return [n for v in value.values() for n in numbers(v)]
    if isinstance(value, list):
        return [n for v in value for n in numbers(v)]
    if isinstance(value, (int, float)) and not isinstance(value, bool):
        return [float(value)]
    return []


def check_table(where, table, candidates_of):
    """Each figure of each row is one of the figures its command gives for that row."""
    header = table[0]
    for row in table[1:]:
        candidates = candidates_of(header, row)
        for label, cell in zip(header, row):
            value = report_tables.figure(cell)
            if value is None or candidates is None:
                continue
            if not any(abs(round(c, 2) - value) <= 0.0051 for c in candidates):
                raise Mismatch("%s, row %r, %s: %s is none of its command's figures" % (
                    where, row[0], label, cell))


def by_month(rows):
    out = {}
    for row in rows:
        out.setdefault(row["month"], []).extend(numbers(
            {k: v for k, v in row.items() if k not in ("kind", "month")}))
    return out


def schedule_candidates(text):
    if text is None:
        return lambda header, row: None  # the command refuses: judged on its own
    rows = csv_rows(text)
    months, total = by_month(rows), numbers(rows[-1])

    def candidates(header, row):
        if "Month" not in header:
            return total
        at = header.index("Month")
        if at >= len(row) or not row[at].isdigit():
            return None  # a row that spans the table: a guard's or an event's words
        return months.get(int(row[at]), [])
    return candidates


def statement_candidates(statements):
    """Per statement table, per year: the year's sums and its last balance."""
    tables = []
    for s in statements:
        years = {}
        for m in s.get("months", []):
            y = years.setdefault((m["month"] - 1) // 12 + 1, [0.0, 0.0, 0.0, 0.0])
            y[0] += m["payment"]; y[1] += m["interest"]; y[2] += m["principal"]
            y[3] = m["balance"]
        tables.append(years)
    return tables


def report_matches_its_commands(sc, rng):
    options = ["--months", str(sc.opts.months), "--tax-rate", "%g" % sc.opts.tax_percent,
               *sc.loan_args, *sc.invest_args]
    extra = [] if sc.opts.extra_arg is None else ["--extra", sc.opts.extra_arg]
    sc.current = ["report", *options, *sc.paid_off_args, *extra]
    done = sc.run(*sc.current, check=False)
    if done.returncode != 0:
        return  # a run the commands refuse (no loan to compare): judged by them
    page = report_tables.sections(done.stdout.decode("utf-8"))

    def command(*args):
        done = sc.run(*args, check=False)
        return done.stdout.decode("utf-8") if done.returncode == 0 else None

    loan_opts = [*options[:4], *sc.loan_args, *sc.paid_off_args]
    owners = {
        "Debt schedule": schedule_candidates(command(
            "schedule", "debt", *loan_opts, *extra, "--format", "csv")),
        "Investment schedule": schedule_candidates(command(
            "schedule", "invest", *options[:4], *sc.invest_args, "--format", "csv")),
        "Net worth schedule": schedule_candidates(command(
            "schedule", "networth", *loan_opts, *sc.invest_args, "--format", "csv")),
    }
    for heading, args in (("Payoff comparison", ["compare-payoff", *options[2:4], *sc.loan_args, *extra]),
                          ("Deferral what-if", ["what-if", "deferral", *options[:4], *sc.invest_args])):
        out = command(*args, "--format", "json")
        found = numbers(json.loads(out)) if out else None
        owners[heading] = lambda header, row, found=found: found
    for heading, candidates in owners.items():
        for k, table in enumerate(page.get(heading, [])):
            check_table("%s table %d" % (heading, k + 1), table, candidates)
    out = command("statement", *sc.loan_args, "--format", "json")
    loans = statement_candidates(json.loads(out)["statements"]) if out else []
    for k, table in enumerate(page.get("Each loan's own statement", [])):
        # A loan's table is the statement of one of the loans: tried against each, the
        # mismatch told against the statement whose place it takes.
        tries = [lambda h, row, y=years: y.get(int(row[0]), []) if row[0].isdigit() else None
                 for years in loans]
        failures = []
        for candidates in tries:
            try:
                check_table("statement table %d" % (k + 1), table, candidates)
                break
            except Mismatch as m:
                failures.append(m)
        else:
            if failures:
                raise failures[min(k, len(failures) - 1)]


PROPERTIES = (more_extra_never_costs_more, extra_zero_changes_nothing, extra_in_whole_cents,
              schedule_is_list_order,
              deferral_buys_nothing_at_equal_rates, report_matches_its_commands, nothing_unescaped)

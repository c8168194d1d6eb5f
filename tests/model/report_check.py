"""The property that every figure of `marvo report` is one its owning command gives:
each schedule's year and total tables, the payoff comparison, the deferral what-if and
each loan's statement. Money is read whether written 1959510.42 or $1,959,510.42."""

import json

import report_tables
from figures import Mismatch, csv_rows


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
    for heading, args in (
            ("Payoff comparison", ["compare-payoff", *options[2:4], *sc.loan_args, *extra]),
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

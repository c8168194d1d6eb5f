"""Each command's figures against the model, over one scenario."""

import dataclasses
import json
import random
from decimal import Decimal

import deferral
import statement
from figures import (READ_ERRORS, Mismatch, check_figure, check_schedule, csv_rows, failure,
                     json_rows, same_figures)
from payoff_orders import compare_payoff
from scenario import common_args
from schedules import debt_schedule, invest_schedule, networth_schedule


def program_rows(sc, args, fmt):
    sc.current = [*args, "--format", fmt]
    out = sc.run(*args, "--format", fmt).stdout.decode("utf-8")
    return csv_rows(out) if fmt == "csv" else json_rows(out)


def planned(sc):
    """The scenario's options with its plan's events, for the schedules that take them."""
    return dataclasses.replace(sc.opts, events=sc.events)


def says_rules_differ(sc, rows, screens_rows, program):
    """The start row's note names the screens' rule exactly when the screens' rule would
    give other figures for the same run (the screens pay no extra: a debt schedule with
    one is not judged; nor a run with a plan, which the screens do not know)."""
    if sc.events:
        return
    differ = not same_figures(rows, screens_rows())
    if bool(program[0].get("note")) != differ:
        raise Mismatch("the screens' rule gives %s figures; the start row's note is %r" % (
            "other" if differ else "the same", program[0].get("note")))


def debt(sc, fmt):
    args = ["schedule", "debt", *common_args(sc.opts, extra=True), *sc.loan_args,
            *sc.paid_off_args, *sc.plan_args]
    rows, program = debt_schedule(sc.loans, planned(sc)), program_rows(sc, args, fmt)
    check_schedule(rows, program)
    if not sc.opts.extra:
        says_rules_differ(sc, rows, lambda: debt_schedule(sc.loans, sc.opts, screens=True),
                          program)


def invest(sc, fmt):
    args = ["schedule", "invest", *common_args(sc.opts), *sc.invest_args, *sc.plan_args]
    check_schedule(invest_schedule(sc.holdings, planned(sc)), program_rows(sc, args, fmt))


def networth(sc, fmt):
    args = ["schedule", "networth", *common_args(sc.opts), *sc.loan_args, *sc.paid_off_args,
            *sc.invest_args, *sc.plan_args]
    rows = networth_schedule(sc.holdings, sc.loans, planned(sc))
    program = program_rows(sc, args, fmt)
    check_schedule(rows, program)
    says_rules_differ(sc, rows, lambda: networth_schedule(sc.holdings, sc.loans, sc.opts,
                                                          screens=True), program)


def compare(sc):
    args = ["compare-payoff", "--tax-rate", "%g" % sc.opts.tax_percent, *sc.loan_args,
            *sc.plan_args]
    if sc.opts.extra_arg is not None:
        args += ["--extra", sc.opts.extra_arg]
    sc.current = [*args, "--format", "json"]
    left_out, runs = compare_payoff(sc.loans, sc.opts.extra, sc.opts.tax_rate, sc.events)
    done = sc.run(*args, "--format", "json", check=len(left_out) < len(sc.loans))
    if len(left_out) == len(sc.loans):
        if done.returncode != 1:
            raise Mismatch("no loan to compare: status %d, not 1" % done.returncode)
        return
    answer = json.loads(done.stdout)
    owes_nothing = sorted(sc.loans[i].amount <= 0 for i in left_out)
    told = sorted("nothing" in loan["why"] for loan in answer["left_out"])
    if told != owes_nothing:  # as many for owing nothing, as many for never ending
        raise Mismatch("left out: model %r (owing nothing: %r), program %r" % (
            left_out, owes_nothing, answer["left_out"]))
    for mine, theirs in zip(runs, answer["orders"]):
        where = theirs["order"]
        if where != mine.order or theirs["months"] != mine.months:
            raise Mismatch("%s: months model %r, program %r" % (
                where, mine.months, theirs["months"]))
        check_figure(where + ", interest", mine.interest, theirs["interest"])
        check_figure(where + ", tax saving", mine.tax_saving, theirs["tax_saving"])
        check_figure(where + ", after-tax interest", mine.after_tax_interest(),
                     theirs["after_tax_interest"])
        months = [p["month"] for p in theirs["paid_off"]]
        if months != mine.paid_off:
            raise Mismatch("%s: paid off in months model %r, program %r" % (
                where, mine.paid_off, months))


def cents_exactly(label, model, program):
    if model is None or program is None:
        if model is not program:
            raise Mismatch("%s: model %r, program %r" % (label, model, program))
    elif Decimal(model) != Decimal(program):
        raise Mismatch("%s: model %s, program %s" % (label, model, program))


def statements(sc):
    args = ["statement", *sc.loan_args, *sc.plan_args]
    sc.current = [*args, "--format", "json"]
    if not sc.loans:  # no loan to state: the command fails, as the man page says
        done = sc.run(*sc.current, check=False)
        if done.returncode != 1:
            raise Mismatch("no loan to state: status %d, not 1" % done.returncode)
        return
    answer = json.loads(sc.run(*sc.current).stdout, parse_float=Decimal)
    given = answer["statements"]
    if len(given) != len(sc.loans):
        raise Mismatch("%d statements for %d loans" % (len(given), len(sc.loans)))
    for k, (loan, theirs) in enumerate(zip(sc.loans, given)):
        events = [e for e in sc.events if e.on_loan() and e.entry == k and e.month >= 1]
        one_statement("statement %d" % (k + 1), loan, theirs, events)


def one_statement(where, loan, theirs, events=()):
    mine = statement.state(loan, events)
    stated = bool(theirs.get("months"))
    if mine is None or not stated:
        if (mine is None) == stated:
            raise Mismatch("%s: model %s, program %r" % (
                where, "none" if mine is None else "a statement", theirs.get("note")))
        return
    if len(mine.months) != len(theirs["months"]):
        raise Mismatch("%s: model %d payments, program %d" % (
            where, len(mine.months), len(theirs["months"])))
    for row, them in zip(mine.months, theirs["months"]):
        for value, name in zip(row, ("month", "payment", "interest", "principal", "balance")):
            cents_exactly("%s, month %d, %s" % (where, row[0], name), value, them[name])
    n = mine.payments()
    for name, value in (("payments", n), ("final_payment", mine.final_payment()),
                        ("total_interest", mine.total_interest), ("balance", mine.balance),
                        ("percent", mine.percent)):
        cents_exactly("%s, %s" % (where, name), value, theirs[name])
    month, interest, owed = statement.unrounded_schedule(loan, n, events)
    term = loan.duration if loan.duration > 0 else None
    for name, value in (("schedule_month", month), ("term", term),
                        ("percent_as_typed", mine.as_typed)):
        if theirs[name] != value:
            raise Mismatch("%s: %s model %r, program %r" % (where, name, value, theirs[name]))
    for name, value in (("schedule_interest", interest), ("schedule_balance", owed),
                        ("cost_calculator", statement.cost_calculator(loan, n)),
                        ("payoff_calculator", statement.payoff_calculator(loan, n))):
        program = theirs[name]
        check_figure("%s, %s" % (where, name), value,
                     None if program is None else float(program))


def what_if(sc):
    args = ["what-if", "deferral", "--months", str(sc.opts.months), "--tax-rate",
            "%g" % sc.opts.tax_percent, "--withdrawal-tax-rate", "%g" % sc.withdrawal,
            *sc.invest_args, *sc.plan_args]
    base, rows = deferral.what_if(sc.holdings, planned(sc), sc.withdrawal / 100)
    sc.current = [*args, "--format", "json"]
    done = sc.run(*args, "--format", "json", check=bool(rows))
    if not rows:
        if done.returncode != 1:
            raise Mismatch("nothing to switch: status %d, not 1" % done.returncode)
        return
    answer = json.loads(done.stdout)
    if answer["withdrawal_tax_rate"] != sc.withdrawal:
        raise Mismatch("withdrawal_tax_rate %r, given %r" % (
            answer["withdrawal_tax_rate"], sc.withdrawal))
    if answer["month"] != base.month or len(answer["rows"]) != len(rows):
        raise Mismatch("month model %d, program %r; rows model %d, program %d" % (
            base.month, answer["month"], len(rows), len(answer["rows"])))
    for (k, what, end, before, after), theirs in zip(rows, answer["rows"]):
        where = "row %s %s" % ("all" if k is None else k + 1, what)
        if theirs["Switched"] != what:
            raise Mismatch("%s: the program switches %r" % (where, theirs["Switched"]))
        w = sc.withdrawal / 100
        for name, value in (("Net Worth", base.net_worth), ("Tax Defer", base.tax_defer),
                            ("Switched Net Worth", end.net_worth),
                            ("Switched Tax Defer", end.tax_defer), ("Difference", before),
                            ("After-tax Net Worth", base.after_tax(w)),
                            ("Switched After-tax Net Worth", end.after_tax(w)),
                            ("After-tax Difference", after)):
            check_figure("%s, %s" % (where, name), value, theirs.get(name))


def run_all(sc, only=None):
    """Every command of the scenario against the model: the first mismatch is raised
    with the seed and the command line that shows it."""
    rng = random.Random(sc.seed * 7919)
    checks = {"debt": lambda: debt(sc, rng.choice(["csv", "json"])),
              "invest": lambda: invest(sc, rng.choice(["csv", "json"])),
              "networth": lambda: networth(sc, rng.choice(["csv", "json"])),
              "compare": lambda: compare(sc), "statement": lambda: statements(sc),
              "what-if": lambda: what_if(sc)}
    for name, check in checks.items():
        if only and name not in only:
            continue
        try:
            check()
        except READ_ERRORS as error:
            raise failure(sc, "", error) from None

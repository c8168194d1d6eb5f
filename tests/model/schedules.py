"""The rows of the three schedules as `marvo schedule --format csv|json` names them:
start, month, year and total rows, each a dict of its figures; `events` counts what the
row's note tells (paid-off loans, advisories, guards)."""

import copy
from dataclasses import dataclass, field

from calendar_real import month_date, real
from debt_plan import DebtPlan
from invest_walk import InvestRun
from networth import NetWorthRun
from plan_events import Withdrawals, apply_to_loans
from screens_rule import ScreensPlan


@dataclass
class Options:
    months: int = 360
    tax_rate: float = 0.0  # a fraction
    extra: float = 0.0
    start: tuple = None  # (year, month) of month 1
    inflation: float = None  # per cent a year
    answers: list = None  # paid-off answer per chosen loan, None keeps the payment
    events: list = None  # a plan's dated events (plan_events.Event)
    tax_percent: float = 0.0  # as the command line takes it
    extra_arg: str = None  # --extra as given, None when left out


@dataclass
class Row:
    kind: str
    month: int
    figures: dict
    date: str = None
    events: dict = field(default_factory=dict)


def last_date(opts, last):
    """The totals carry the date of their last month; a run of no months has none."""
    return month_date(opts.start, last) if last > 0 else None


def aat_rate(interest, tax_saving, debt, principal):
    """The after-tax interest as a per cent of the average balance; none without one."""
    base = debt + principal / 2
    return None if base == 0 else 100 * (interest - tax_saving) / base


def add_real(figures, names, opts, month):
    if opts.inflation is not None:
        for name in names:
            figures["Real " + name] = real(figures[name], opts.inflation, month)


def only_real(figures):
    return {k: v for k, v in figures.items() if k.startswith("Real ")}


def plan_events_of(opts):
    return opts.events or []


def debt_schedule(loans, opts, screens=False):
    """screens: the figures the screens' rule would give for the same run."""
    events = plan_events_of(opts)
    loans = [copy.copy(loan) for loan in loans]  # the plan's events change the run's own
    if screens:
        plan = ScreensPlan(loans, opts.extra, opts.tax_rate, opts.answers)
    else:
        plan = DebtPlan(loans, list(range(len(loans))), opts.extra, opts.tax_rate, opts.answers)
    rows = [Row("start", 0, {"Debt": plan.debt()})]
    names = ("Payment", "Principle", "Interest", "Tax Saving")
    year = dict.fromkeys(names, 0.0)
    run = dict.fromkeys(names, 0.0)
    last = {"Debt": plan.debt()}
    add_real(last, ["Debt"], opts, 0)
    hooks = [lambda p, month: apply_to_loans(p, events, month)] if events else []
    for m in plan.walk(opts.months, hooks):
        f = {"Debt": m.debt, "Payment": m.payment, "Principle": m.principal,
             "Interest": m.interest, "Tax Saving": m.tax_saving,
             "AAT Rate": aat_rate(m.interest, m.tax_saving, m.debt, m.principal)}
        add_real(f, ["Debt"], opts, m.month)
        date = month_date(opts.start, m.month)
        rows.append(Row("month", m.month, f, date, {"Loan Paid Off": len(m.paid_off)}))
        for name in names:
            year[name] += f[name]
            run[name] += f[name]
        last = f
        if m.month % 12 == 0:
            y = dict(year, Debt=m.debt)
            y["AAT Rate"] = aat_rate(y["Interest"], y["Tax Saving"], m.debt, y["Principle"])
            add_real(y, ["Debt"], opts, m.month)
            rows.append(Row("year", m.month, y, date))
            year = dict.fromkeys(names, 0.0)
    total = dict(run, Debt=last["Debt"])
    total.update(only_real(last))
    rows.append(Row("total", opts.months, total, last_date(opts, opts.months)))
    return rows


def invest_figures(run):
    return {"Net Worth": run.net_worth(), "Capital": run.capital, "Matching": run.matching,
            "Tax Defer": run.tax_defer}


def walk_with_guards(run, opts, month_row, before_month=()):
    """Months until the period ends or a limit is passed; month_row(m) gives its rows.
    Each hook may change the run before its month (a dated event, a varying return)."""
    rows, last = [], 0
    for month in range(1, opts.months + 1):
        for hook in before_month:
            hook(run, month)
        step = run.step(month)
        guards = run.guards()
        rows.extend(month_row(month, step, guards))
        last = month
        if guards:
            break
    return rows, last


def guarded_rows(run, opts, figures, real_names, events, before_month=()):
    """The rows of a schedule whose months a limit can end: the investment and net worth
    schedules. figures(run) gives a month's balances, events(step, guards) its note."""
    rows = [Row("start", 0, {"Net Worth": figures(run)["Net Worth"]})]
    final = figures(run)
    add_real(final, real_names, opts, 0)

    def month_row(month, step, guards):
        nonlocal final
        final = figures(run, step)
        add_real(final, real_names, opts, month)
        date = month_date(opts.start, month)
        out = [Row("month", month, final, date, events(step, guards))]
        if month % 12 == 0:
            out.append(Row("year", month, only_real(final), date))
        return out

    body, last = walk_with_guards(run, opts, month_row, before_month)
    return rows + body, last, only_real(final)


def invest_figures(run, step=None):
    f = {"Net Worth": run.net_worth(), "Capital": run.capital, "Matching": run.matching,
         "Tax Defer": run.tax_defer}
    if step is not None:
        f["Contrib"], f["Interest"] = step.contribution, step.interest
    return f


def invest_schedule(holdings, opts):
    run = InvestRun(holdings, opts.tax_rate)
    events, taking = plan_events_of(opts), Withdrawals()
    rows, last, real_final = guarded_rows(
        run, opts, invest_figures, ["Net Worth", "Capital", "Matching"],
        lambda step, guards: {"Advisory": step.advisories, "over": len(guards),
                              "Shortfall": taking.short_now},
        [lambda r, month: taking.apply(r, events, month)])
    total = {"Net Worth": run.net_worth(), "Total Contribution": run.total_contribution,
             "Total Matching": run.total_matching, "Total Paid": run.total_contribution,
             "Net Return": run.net_worth() - run.total_contribution}
    total.update(real_final)
    rows.append(Row("total", last, total, last_date(opts, last)))
    return rows


def networth_figures(run, step=None):
    inv = run.invest
    return {"Net Worth": run.net_worth(), "Capital": inv.capital, "Matching": inv.matching,
            "Tax Defer": inv.tax_defer, "Debt": run.plan.debt(), "Tax Saving": run.tax_saving()}


def networth_schedule(holdings, loans, opts, screens=False):
    loans = [copy.copy(loan) for loan in loans]  # the plan's events change the run's own
    run = NetWorthRun(holdings, loans, opts.tax_rate, opts.answers, screens)
    events, taking = plan_events_of(opts), Withdrawals()

    def before_month(r, month):
        apply_to_loans(r.plan, events, month)
        r.total_payment += r.plan.lump  # paid in from outside the plan, and counted
        taking.apply(r.invest, events, month)

    def networth_events(step, guards):
        irow, drow = step
        return {"Advisory": irow.advisories, "Loan Paid Off": len(drow.paid_off),
                "over": len(guards), "Shortfall": taking.short_now}

    rows, last, real_final = guarded_rows(run, opts, networth_figures, ["Net Worth", "Debt"],
                                          networth_events, [before_month] if events else [])
    tc, tp = run.invest.total_contribution, run.total_payment
    total = {"Net Worth": run.net_worth(), "Total Contribution": tc,
             "Total Matching": run.invest.total_matching, "Total Payment": tp,
             "Total Paid": tc + tp, "Net Return": run.net_worth() - tc - tp}
    total.update(real_final)
    rows.append(Row("total", last, total, last_date(opts, last)))
    return rows

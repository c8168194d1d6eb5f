"""compare-payoff: three orders of paying the chosen loans on an equal budget."""

import dataclasses
from dataclasses import dataclass

from debt_plan import DebtPlan
from plan_events import apply_to_loans

MAX_MONTHS = 9999


@dataclass
class OrderRun:
    order: str
    months: int  # until free of debt; None when not within 9999 months
    interest: float
    tax_saving: float
    paid_off: list  # per loan in list order: its month, or None

    def after_tax_interest(self):
        return self.interest - self.tax_saving


def orders(loans, tax_rate):
    """List order; Avalanche: the highest after-tax rate first; Snowball: the smallest
    starting balance first. Ties keep list order."""
    listed = list(range(len(loans)))

    def after_tax_rate(i):
        return loans[i].rate * (1 - loans[i].deductible * tax_rate)

    return [("List order", listed),
            ("Avalanche", sorted(listed, key=lambda i: -after_tax_rate(i))),
            ("Snowball", sorted(listed, key=lambda i: loans[i].amount))]


def run_order(name, loans, order, extra, tax_rate, events=()):
    plan = DebtPlan(loans, order, extra, tax_rate)
    interest = tax_saving = 0.0
    months = None
    hooks = [lambda p, month: apply_to_loans(p, events, month)] if events else []
    for row in plan.walk(MAX_MONTHS, hooks):
        interest += row.interest
        tax_saving += row.tax_saving
        if plan.debt() == 0:
            months = row.month
            break
    return OrderRun(name, months, interest, tax_saving, list(plan.paid_off_month))


def compare_payoff(loans, extra, tax_rate, events=()):
    """The loans left out (owing nothing, or paid off by no order) and the three runs
    over the rest, each order with the plan's loan events on the loans it runs. Returns
    (left_out indices, runs)."""
    chosen = [i for i, loan in enumerate(loans) if loan.amount > 0]
    while True:
        kept = [loans[i] for i in chosen]
        mine = [dataclasses.replace(e, entry=chosen.index(e.entry)) for e in events
                if e.on_loan() and e.entry in chosen]
        runs = [run_order(n, kept, o, extra, tax_rate, mine) for n, o in orders(kept, tax_rate)]
        never = [chosen[k] for k in range(len(kept))
                 if all(r.paid_off[k] is None for r in runs)]
        if not never:
            left_out = [i for i in range(len(loans)) if i not in chosen]
            return left_out, runs
        chosen = [i for i in chosen if i not in never]

"""compare-payoff: three orders of paying the chosen loans on an equal budget."""

from dataclasses import dataclass

from debt_plan import DebtPlan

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


def run_order(name, loans, order, extra, tax_rate):
    plan = DebtPlan(loans, order, extra, tax_rate)
    interest = tax_saving = 0.0
    months = None
    for row in plan.walk(MAX_MONTHS):
        interest += row.interest
        tax_saving += row.tax_saving
        if plan.debt() == 0:
            months = row.month
            break
    return OrderRun(name, months, interest, tax_saving, list(plan.paid_off_month))


def compare_payoff(loans, extra, tax_rate):
    """The loans left out (owing nothing, or paid off by no order) and the three runs
    over the rest. Returns (left_out indices, runs)."""
    chosen = [i for i, loan in enumerate(loans) if loan.amount > 0]
    while True:
        kept = [loans[i] for i in chosen]
        runs = [run_order(n, kept, o, extra, tax_rate) for n, o in orders(kept, tax_rate)]
        never = [chosen[k] for k in range(len(kept))
                 if all(r.paid_off[k] is None for r in runs)]
        if not never:
            left_out = [i for i in range(len(loans)) if i not in chosen]
            return left_out, runs
        chosen = [i for i in chosen if i not in never]

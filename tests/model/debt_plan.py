"""The command line's debt plan: the chosen loans paid from one monthly budget, in an order.

Written from the plan rules as the manual states them, apart from the C++, so that the
two can disagree. Plain floats, as the schedules compute in doubles.
"""

import copy
from dataclasses import dataclass, field

HALF_CENT = 0.005


@dataclass
class Loan:
    name: bytes
    amount: float
    rate: float  # per month, a fraction
    payment: float
    deductible: float  # a fraction
    duration: int = 0


@dataclass
class DebtMonth:
    """What the loans took in one month, and who was paid off in it."""

    month: int
    debt: float = 0.0
    payment: float = 0.0
    principal: float = 0.0
    interest: float = 0.0
    tax_saving: float = 0.0
    unneeded: float = 0.0  # budget no loan needed: not paid, not counted
    paid_off: list = field(default_factory=list)  # indices into the plan's loans


def kept_payment(loan):
    """'keep' answers the paid-off window with the payment as its field shows it."""
    return float("%.2f" % loan.payment)


class DebtPlan:
    """The one-budget walk. `order` lists loan indices: who takes the rest of the budget
    first. `answers[i]` is the paid-off answer for loan i: None keeps the payment."""

    def __init__(self, loans, order, extra, tax_rate, answers=None):
        # Its own copies: a paid-off answer, and a plan's events, change a loan's payment.
        self.loans = [copy.copy(loan) for loan in loans]
        self.order = order
        self.tax_rate = tax_rate
        self.balance = [loan.amount for loan in loans]
        self.budget = sum(loan.payment for loan in loans) + extra
        self.answers = answers or [None] * len(loans)
        self.budget_change = 0.0  # from a paid-off answer, counted from the next month
        self.paid_off_month = [None] * len(loans)
        # A plan's lump sums this month (paid besides the budget) and the loans they paid off.
        self.lump = 0.0
        self.lump_paid_off = []

    def owes(self, i):
        return self.balance[i] > 0.0

    def debt(self):
        return sum(self.balance)

    def step(self, month):
        self.budget += self.budget_change
        self.budget_change = 0.0
        row = DebtMonth(month)
        owing = [i for i in range(len(self.loans)) if self.owes(i)]
        interest = {i: self.balance[i] * self.loans[i].rate for i in owing}
        paid = {i: 0.0 for i in owing}
        left = self.budget
        for i in owing:  # each loan its own payment, in list order
            need = self.balance[i] + interest[i]
            paid[i] = max(0.0, min(self.loans[i].payment, need, left))
            left -= paid[i]
        for i in self.order:  # the rest to the first in the order that still owes
            if i in paid and left > 0.0:
                more = min(left, self.balance[i] + interest[i] - paid[i])
                if more > 0.0:
                    paid[i] += more
                    left -= more
        for i in owing:
            rest = self.balance[i] + interest[i] - paid[i]
            if rest < HALF_CENT:  # a balance below half a cent is paid off with its loan
                paid[i] += rest
                rest = 0.0
            self.balance[i] = rest
            row.payment += paid[i]
            row.interest += interest[i]
            row.principal += paid[i] - interest[i]
            row.tax_saving += self.loans[i].deductible * self.tax_rate * interest[i]
            if rest == 0.0:
                self.paid_off_month[i] = month
                row.paid_off.append(i)
                answer = self.answers[i]
                new = kept_payment(self.loans[i]) if answer is None else answer
                self.budget_change += new - self.loans[i].payment
                self.loans[i].payment = new  # its part of the budget from now on
        row.payment += self.lump  # a lump sum counts as paid, all of it principal
        row.principal += self.lump
        row.paid_off = self.lump_paid_off + row.paid_off
        self.lump, self.lump_paid_off = 0.0, []
        row.unneeded = max(0.0, left)
        row.debt = self.debt()
        return row

    def walk(self, months, before_month=()):
        """One month after another; each hook may change the plan before its month
        (a dated event, a varying return)."""
        for month in range(1, months + 1):
            for hook in before_month:
                hook(self, month)
            yield self.step(month)

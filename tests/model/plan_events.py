"""A plan file's dated events, as the manual's PLAN FILES states them: each applied at the
start of its month, before the month's interest, in the file's order within a month; a
withdrawal taken from the capital each month from then on, never below 0."""

import math
from dataclasses import dataclass

from debt_plan import HALF_CENT, kept_payment

LOAN_KINDS = ("lump-sum", "rate", "payment")


@dataclass
class Event:
    month: int  # of the run, from 1; below 1 is before the start, not applied
    kind: str  # lump-sum, rate, payment, contribution, withdraw
    entry: int  # the chosen loan's or investment's index
    amount: float  # dollars; for a rate the yearly per cent
    recast: bool = False

    def on_loan(self):
        return self.kind in LOAN_KINDS


def up_to_the_cent(dollars):
    """Rounded up to the cent; a figure within a millionth of a cent of a whole cent is
    that cent."""
    return math.ceil(round(dollars * 100, 6)) / 100


def recast_payment(balance, rate, months):
    """The level payment over the months left, rounded up to the cent."""
    n = max(months, 1)
    if balance <= 0:
        return 0.0
    return up_to_the_cent(balance / n if rate == 0 else balance * rate / (1 - (1 + rate) ** -n))


def due(events, month):
    return [e for e in events if e.month == month]


def set_payment(plan, i, payment):
    """A loan's payment is its part of the one budget."""
    plan.budget += payment - plan.loans[i].payment
    plan.loans[i].payment = payment


def apply_to_loans(plan, events, month):
    """The loan events of the month on a DebtPlan (its loans are the run's own copies)."""
    for e in due(events, month):
        if not e.on_loan():
            continue
        i, loan = e.entry, plan.loans[e.entry]
        if e.kind == "lump-sum":
            if plan.balance[i] <= 0:
                continue
            paid = min(e.amount, plan.balance[i])
            plan.balance[i] -= paid
            if plan.balance[i] < HALF_CENT:
                plan.balance[i] = 0.0
            plan.lump += paid
            if plan.balance[i] == 0.0:
                # Paid off by the lump sum: its paid-off answer holds from this month on.
                plan.paid_off_month[i] = month
                plan.lump_paid_off.append(i)
                answer = plan.answers[i]
                set_payment(plan, i, kept_payment(loan) if answer is None else answer)
        elif e.kind == "rate":
            loan.rate = e.amount / 1200
            if e.recast:
                left = loan.duration - month + 1
                set_payment(plan, i, recast_payment(plan.balance[i], loan.rate, left))
        else:
            set_payment(plan, i, e.amount)


class Withdrawals:
    """The investments' withdrawals, set by the plan's withdraw events, and their
    shortfalls."""

    def __init__(self):
        self.amount = {}
        self.short_months = 0
        self.short_now = 0  # holdings short this month

    def apply(self, invest, events, month):
        for e in due(events, month):
            if e.kind == "contribution":
                invest.holdings[e.entry].contribution = e.amount
            elif e.kind == "withdraw":
                self.amount[e.entry] = e.amount
        self.short_now = 0
        for k, wanted in self.amount.items():
            if wanted <= 0:
                continue
            h = invest.holdings[k]
            taken = min(max(h.capital, 0.0), wanted)
            h.capital -= taken
            invest.capital -= taken  # it leaves the plan: Capital and Net Worth fall
            if wanted - taken >= HALF_CENT:
                self.short_now += 1
        if self.short_now:
            self.short_months += 1

"""The lender's statement: per loan, its own payment, in exact decimal cents."""

import dataclasses
from dataclasses import dataclass, field
from decimal import ROUND_HALF_UP, Decimal

from debt_plan import DebtPlan
from plan_events import apply_to_loans, recast_payment

CENT = Decimal("0.01")
MAX_MONTHS = 9999


def cents(value):
    """To the cent, half away from zero (ROUND_HALF_UP in decimal is away from zero)."""
    return Decimal(value).quantize(CENT, rounding=ROUND_HALF_UP)


def typed_percent(rate):
    """The shortest decimal, at most 6 decimals, that divided by 1200 as a double gives
    the register's monthly rate: the yearly per cent as the form took it. Where none
    does (a rate undump wrote), the rate times 1200 to 6 decimals, and False."""
    exact = Decimal(rate) * 1200
    for places in range(7):
        step = Decimal(1).scaleb(-places)
        near = exact.quantize(step)
        for candidate in (near, near - step, near + step):
            if float(candidate) / 1200 == rate:
                return candidate.normalize(), True
    return exact.quantize(Decimal("0.000001"), rounding=ROUND_HALF_UP).normalize(), False


@dataclass
class Statement:
    percent: Decimal
    as_typed: bool
    months: list = field(default_factory=list)  # (month, payment, interest, principal, balance)
    total_interest: Decimal = Decimal(0)
    balance: Decimal = Decimal(0)

    def payments(self):
        return len(self.months)

    def final_payment(self):
        return self.months[-1][1] if self.months else None


def state(loan, events=()):
    """The statement, or None where the command prints a line instead of one. `events`
    are the plan's events on this loan, as the manual's PLAN FILES states them for a
    statement: in whole cents, at the start of their month."""
    percent, as_typed = typed_percent(loan.rate)
    balance, payment = cents(repr(loan.amount)), cents(repr(loan.payment))
    if balance <= 0 or payment < 0:
        return None
    if not events and loan.duration <= 0 and payment <= cents(balance * percent / 1200):
        return None  # without a term, a payment that never pays more than the interest
    s = Statement(percent, as_typed)
    s.initial_percent = percent
    term = loan.duration if loan.duration > 0 else MAX_MONTHS
    for month in range(1, min(term, MAX_MONTHS) + 1):
        lump = Decimal(0)
        for e in (e for e in events if e.month == month):
            if e.kind == "lump-sum":
                paid = min(cents(repr(e.amount)), balance)
                balance -= paid
                lump += paid
            elif e.kind == "rate":
                percent = Decimal(repr(e.amount))
                if e.recast:
                    payment = cents(repr(recast_payment(float(balance), e.amount / 1200,
                                                        loan.duration - month + 1)))
            else:
                payment = cents(repr(e.amount))
        if lump > 0 and balance == 0:  # the lump sum paid it off: that month alone
            s.months.append((month, lump, Decimal(0), lump, Decimal(0)))
            break
        interest = cents(balance * percent / 1200)
        if (loan.duration <= 0 and payment <= interest and events
                and not any(e.month > month for e in events)):
            # No event to come: the payment never covers the interest; the statement ends
            # with the months before (none: no statement).
            if not s.months:
                return None
            s.balance = s.months[-1][4]  # what the last month stated left
            return s
        due = balance + interest
        paid = due if (due <= payment or month == loan.duration) else payment
        balance = due - paid
        s.total_interest += interest
        s.months.append((month, paid + lump, interest, paid + lump - interest, balance))
        if balance == 0:
            break
    s.balance = balance
    return s


def unrounded_schedule(loan, months, events=()):
    """What the debt schedule makes of the loan alone over the statement's months: the
    month it pays the loan off (None when it still owes after them), the interest in
    them, and what it still owes; with the loan's own plan events."""
    plan = DebtPlan([loan], [0], 0.0, 0.0)
    interest = 0.0
    mine = [dataclasses.replace(e, entry=0) for e in events]
    hooks = [lambda p, month: apply_to_loans(p, mine, month)] if mine else []
    for row in plan.walk(months, hooks):
        interest += row.interest
        if row.paid_off:
            return row.month, interest, 0.0
    return None, interest, plan.debt()


def cost_calculator(loan, payments):
    return payments * loan.payment - loan.amount


def payoff_calculator(loan, payments):
    r = loan.rate
    if r == 0:
        return None
    return (1 - (1 + r) ** (-payments)) / r * loan.payment

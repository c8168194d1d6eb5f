"""The screens' Amortize rule, which the command line names when its one-budget plan
figures otherwise: each loan pays its own payment whatever its balance; a final
payment's overshoot is taken back; a paid-off loan's answered payment goes to the first
loan that owes more than it (the debt schedule) or into the investments (net worth)."""

from debt_plan import DebtMonth, kept_payment


class ScreensPlan:
    def __init__(self, loans, extra, tax_rate, answers=None, into_capital=False):
        assert extra == 0, "the screens pay no extra"
        self.loans = loans
        self.tax_rate = tax_rate
        self.balance = [loan.amount for loan in loans]
        self.payment = [loan.payment for loan in loans]
        self.answers = answers or [None] * len(loans)
        self.into_capital = into_capital
        self.budget = 0.0  # what the loans' payments came to this month

    def debt(self):
        return sum(self.balance)

    def step(self, month):
        row = DebtMonth(month)
        self.budget = 0.0
        for i, loan in enumerate(self.loans):
            self.budget += self.payment[i]
            if self.balance[i] <= 0:
                row.payment += self.payment[i]
                row.unneeded += self.payment[i]
                continue
            interest = self.balance[i] * loan.rate
            row.interest += interest
            row.tax_saving += loan.deductible * self.tax_rate * interest
            principal = self.payment[i] - interest
            self.balance[i] -= principal
            row.payment += self.payment[i]
            if self.balance[i] < 0:  # the overshoot of a last payment is taken back
                principal += self.balance[i]
                row.unneeded -= self.balance[i]
                self.balance[i] = 0.0
            row.principal += principal
            if self.balance[i] == 0:
                row.paid_off.append(i)
                self.paid_off(i)
        row.debt = self.debt()
        if not self.into_capital:
            row.unneeded = 0.0  # the debt schedule counts the whole payment as paid
        return row

    def paid_off(self, i):
        answer = self.answers[i]
        new = float("%.2f" % self.payment[i]) if answer is None else answer
        if self.into_capital:
            self.payment[i] = new
            return
        if new > 0:
            k = next((k for k in range(len(self.loans)) if self.balance[k] > new), None)
            if k is not None:
                self.payment[k] += new
        self.payment[i] = 0.0

    def walk(self, months, before_month=()):
        for month in range(1, months + 1):
            for hook in before_month:
                hook(self, month)
            yield self.step(month)

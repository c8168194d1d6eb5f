"""The net worth schedule: the investments' month and the debt plan in one month; what
the budget leaves once no loan owes goes into the investments' capital."""

from debt_plan import DebtPlan
from invest_walk import InvestRun
from screens_rule import ScreensPlan


class NetWorthRun:
    def __init__(self, holdings, loans, tax_rate, answers=None, screens=False):
        self.invest = InvestRun(holdings, tax_rate)
        if screens:  # the screens' rule: a paid-off loan's payment goes into the capital
            self.plan = ScreensPlan(loans, 0.0, tax_rate, answers, into_capital=True)
        else:
            self.plan = DebtPlan(loans, list(range(len(loans))), 0.0, tax_rate, answers)
        self.loan_tax_saving = 0.0
        self.total_payment = 0.0

    def tax_saving(self):
        return self.invest.tax_adjust + self.loan_tax_saving

    def net_worth(self):
        inv = self.invest
        return inv.capital - self.plan.debt() + inv.matching + self.tax_saving()

    def step(self, month):
        irow = self.invest.step(month)
        drow = self.plan.step(month)
        self.invest.capital += drow.unneeded
        self.loan_tax_saving += drow.tax_saving
        self.total_payment += self.plan.budget
        return irow, drow

    def guards(self):
        fired = []
        if self.net_worth() > 999999999.0:
            fired.append("Net Worth now over 1 billion.")
        if self.invest.capital > 999999999.0:
            fired.append("Capital now over 1 billion.")
        if self.invest.matching > 99999999.0:
            fired.append("Matching fund now over 100 millions.")
        if self.tax_saving() > 99999999.0:
            fired.append("Tax Savings now over 100 millions.")
        return fired

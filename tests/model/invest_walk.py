"""The investment schedule's month: interest, contributions and their tax, the matching
funds, the yearly growth of the contribution, and the limits that end a run."""

import copy
from dataclasses import dataclass, field

ADVISORY_TAX = 40.0


@dataclass
class Holding:
    name: bytes
    capital: float
    rate: float  # per month
    contribution: float
    growth: float  # per year, a fraction
    matched_fund: float
    matching: float  # share of the contribution matched
    matching_rate: float  # per month
    before_tax: str  # only a lower-case "y" is before tax
    tax_status: str  # only a lower-case "d" or "n" defers the tax

    def taxable(self):
        return self.tax_status not in ("d", "n")

    def after_tax_contribution(self):
        return self.before_tax != "y"


@dataclass
class InvestMonth:
    month: int
    contribution: float = 0.0
    interest: float = 0.0
    advisories: int = 0


class InvestRun:
    """The running amounts of one run over working copies of the holdings."""

    def __init__(self, holdings, tax_rate):
        self.holdings = [copy.copy(h) for h in holdings]
        self.tax_rate = tax_rate
        self.capital = sum(h.capital for h in holdings)
        self.matching = sum(h.matched_fund for h in holdings)
        self.tax_adjust = 0.0  # taxes charged now, as a negative amount
        self.tax_defer = 0.0
        self.total_contribution = 0.0
        self.total_matching = 0.0
        # Money that will owe tax on withdrawal: deferred holdings' interest, before-tax
        # contributions and the matching funds' additions ("n" interest never owes tax).
        self.untaxed = 0.0
        self.advised = set()

    def net_worth(self):
        return self.capital + self.matching + self.tax_adjust

    def step_holding(self, h, k, month, row):
        t = self.tax_rate
        m = h.contribution
        self.total_contribution += m
        row.contribution += m
        self.total_matching += m * h.matching
        interest = h.capital * h.rate
        row.interest += interest
        self.capital += interest + m
        self.charge(interest * t, h.taxable(), (k, "capital"), row)
        if h.tax_status == "d":
            self.untaxed += interest
        self.charge(m * t, h.after_tax_contribution(), (k, "contribution"), row)
        if not h.after_tax_contribution():
            self.untaxed += m
        h.capital = h.capital * (1 + h.rate) + m
        matched = m * h.matching
        fund_interest = h.matched_fund * h.matching_rate
        self.tax_defer += t * (fund_interest + matched)
        h.matched_fund += fund_interest + matched
        self.matching += fund_interest + matched
        self.untaxed += fund_interest + matched
        if month % 12 == 0:
            h.contribution = m * (1 + h.growth)

    def charge(self, tax, taxed_now, advisory, row):
        if not taxed_now:
            self.tax_defer += tax
            return
        self.tax_adjust -= tax
        if tax > ADVISORY_TAX and advisory not in self.advised:
            self.advised.add(advisory)
            row.advisories += 1

    def step(self, month):
        row = InvestMonth(month)
        for k, h in enumerate(self.holdings):
            self.step_holding(h, k, month, row)
        return row

    def guards(self):
        """The limits passed this month: each ends the run after the month."""
        fired = []
        if self.net_worth() > 999999999.0:
            fired.append("Net Worth now over 1 billion.")
        if self.capital > 999999999.0:
            fired.append("Capital now over 1 billion.")
        if self.matching > 99999999.0:
            fired.append("Matching fund now over 100 millions.")
        return fired

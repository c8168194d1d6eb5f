"""what-if deferral: the investment schedule as it is and with holdings switched to tax
deferral, and what each switch is worth before and after the tax still owed."""

import copy
from dataclasses import dataclass

from schedules import walk_with_guards
from invest_walk import InvestRun
from plan_events import Withdrawals


@dataclass
class RunEnd:
    month: int
    net_worth: float
    tax_defer: float
    untaxed: float  # what will owe tax on withdrawal

    def after_tax(self, withdrawal_rate):
        return self.net_worth - withdrawal_rate * self.untaxed


def run_to_end(holdings, opts):
    """With the plan's contribution and withdraw events, when the options carry them."""
    run = InvestRun(holdings, opts.tax_rate)
    events, taking = opts.events or [], Withdrawals()
    hooks = [lambda r, month: taking.apply(r, events, month)] if events else []
    _, last = walk_with_guards(run, opts, lambda *_: [], hooks)
    return RunEnd(last, run.net_worth(), run.tax_defer, run.untaxed)


def switches(holdings):
    """(holding index or None for all, what is switched, the switched holdings)."""
    out = []
    for k, h in enumerate(holdings):
        if h.taxable():
            out.append((k, "tax deferred", switched(holdings, [(k, "tax_status", "d")])))
        if h.after_tax_contribution() and h.contribution != 0:
            out.append((k, "before tax", switched(holdings, [(k, "before_tax", "y")])))
    if out:
        every = [(k, "tax_status", "d") for k, h in enumerate(holdings) if h.taxable()]
        every += [(k, "before_tax", "y") for k, h in enumerate(holdings)
                  if h.after_tax_contribution() and h.contribution != 0]
        out.append((None, "every switch", switched(holdings, every)))
    return out


def switched(holdings, changes):
    out = [copy.copy(h) for h in holdings]
    for k, attr, value in changes:
        setattr(out[k], attr, value)
    return out


def what_if(holdings, opts, withdrawal_rate):
    """The run as it is, and one row per switch: (index, switched, its run end,
    difference, difference after tax)."""
    base = run_to_end(holdings, opts)
    rows = []
    for k, what, changed in switches(holdings):
        end = run_to_end(changed, opts)
        after = end.after_tax(withdrawal_rate) - base.after_tax(withdrawal_rate)
        rows.append((k, what, end, end.net_worth - base.net_worth, after))
    return base, rows

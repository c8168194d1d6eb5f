"""Cases worked by hand, checked on the model before it judges the program."""

from decimal import Decimal

import deferral
import statement
from debt_plan import DebtPlan, Loan
from invest_walk import Holding
from payoff_orders import compare_payoff, orders
from screens_rule import ScreensPlan
from schedules import Options, debt_schedule, invest_schedule, networth_schedule


def near(a, b, tol=0.005):
    return a is not None and abs(a - b) <= tol


def month_rows(rows):
    return [r for r in rows if r.kind == "month"]


def loan(amount, percent, payment, deductible=0.0, duration=0, name=b"L"):
    return Loan(name, amount, percent / 1200, payment, deductible, duration)


def holding(capital, rate, contribution, before_tax="y", tax_status="d", **kw):
    fields = dict(growth=0.0, matched_fund=0.0, matching=0.0, matching_rate=0.0)
    fields.update(kw)
    return Holding(b"H", capital, rate, contribution, before_tax=before_tax,
                   tax_status=tax_status, **fields)


def check_statement():
    card = statement.state(loan(4200.00, 21.99, 160.38, duration=36))
    assert statement.typed_percent(21.99 / 1200) == (Decimal("21.99"), True)
    assert statement.typed_percent(6.125 / 1200) == (Decimal("6.125"), True)
    assert statement.typed_percent(0.0123456789) == (Decimal("14.814815"), False)
    assert card.months[0][2] == Decimal("76.97"), card.months[0]  # 76.965 away from zero
    home = statement.state(loan(250000, 6.5, 1580.17, duration=360))
    assert home.payments() == 360 and home.final_payment() == Decimal("1580.55")
    # A loan paid off before its term ends early; the final payment is balance and interest.
    short = statement.state(loan(100, 12, 60, duration=12))
    assert [m[1] for m in short.months] == [Decimal("60.00"), Decimal("41.41")]
    # 100 cents at 1.5 per cent a month earn 2 cents (1.5 exactly, half away from zero).
    assert statement.cents(Decimal("1.00") * Decimal(18) / 1200) == Decimal("0.02")
    assert statement.state(loan(1000, 12, 10)) is None  # never pays more than interest
    # Within a term a payment below the interest is paid; the last month pays it all.
    growing = statement.state(loan(1000, 12, 5, duration=3))
    assert [m[4] for m in growing.months] == [Decimal("1005.00"), Decimal("1010.05"), 0]


def check_debt_plan():
    single = month_rows(debt_schedule([loan(1000, 12, 100)], Options(months=1)))[0]
    assert near(single.figures["Interest"], 10) and near(single.figures["Debt"], 910)
    assert near(single.figures["AAT Rate"], 100 * 10 / 955, 1e-9)
    taxed = month_rows(debt_schedule([loan(1000, 12, 100, 1.0)],
                                     Options(months=1, tax_rate=0.28)))[0]
    assert near(taxed.figures["Tax Saving"], 2.80)
    assert near(taxed.figures["AAT Rate"], 100 * 7.20 / 955, 1e-9)
    # A final payment takes what the balance and its interest need: Payment is Principal
    # plus Interest, and the loan is paid off in the same month.
    last = DebtPlan([loan(50, 12, 100)], [0], 0.0, 0.0).step(1)
    assert near(last.payment, 50.50) and near(last.principal, 50) and last.debt == 0
    assert last.paid_off == [0]
    # Big and Small: Small is paid off in month 11, and its 100.00 moves on to Big at once.
    pair = [loan(10000, 6, 200, name=b"Big"), loan(1000, 12, 100, name=b"Small")]
    with_cent = debt_schedule(pair, Options(months=400, extra=0.01))
    without = debt_schedule(pair, Options(months=400))
    assert near(month_rows(with_cent)[11].figures["Payment"], 300.01)
    cent_interest = with_cent[-1].figures["Interest"]
    assert 0 < without[-1].figures["Interest"] - cent_interest < 0.10
    # The sample portfolio: the Credit card's 160.38 moves on in month 36, so month 37
    # pays the whole budget and the extra cent. The cent saves at most what it pays in, and
    # the Mortgage is still paid off in month 223 (compare-payoff's list order).
    sample = [loan(240000, 6.5, 1516.96, 1.0), loan(18000, 7.9, 364.11),
              loan(4200, 21.99, 160.38)]
    cent = debt_schedule(sample, Options(months=400, extra=0.01))
    none = debt_schedule(sample, Options(months=400))
    assert near(month_rows(cent)[36].figures["Payment"], 2041.46)
    assert 0 < none[-1].figures["Interest"] - cent[-1].figures["Interest"] < 223 * 0.01
    assert [r.month for r in month_rows(cent) if r.events["Loan Paid Off"]] == [36, 61, 223]
    # A loan that owes nothing keeps its payment in the budget for the others.
    idle = debt_schedule([loan(0, 5, 50), loan(1000, 12, 100)], Options(months=1))
    assert near(month_rows(idle)[0].figures["Payment"], 150)
    # 0: the payment leaves the plan from the next month, the residue moves on at once.
    answered = DebtPlan(pair, [0, 1], 0.0, 0.0, [None, 0.0])
    rows = list(answered.walk(12))
    assert near(rows[10].payment, 300) and near(rows[11].payment, 200)


def check_screens_rule():
    # The screens count a final payment whole and take its overshoot back from principal.
    last = ScreensPlan([loan(50, 12, 100)], 0.0, 0.0).step(1)
    assert near(last.payment, 100) and near(last.interest, 0.50) and near(last.principal, 50)
    assert last.debt == 0 and last.paid_off == [0]
    # A new payment of 100 goes to the first loan owing more than it, in the same month.
    pair = [loan(50, 12, 100), loan(1000, 12, 10)]
    row = ScreensPlan(pair, 0.0, 0.0, [100.0, None]).step(1)
    assert near(row.principal, 50 + 110 - 10)
    # When no loan owes more than the new payment, it is lost.
    lost = ScreensPlan([loan(50, 12, 100), loan(60, 12, 10)], 0.0, 0.0)
    lost.step(1)
    assert lost.payment == [0.0, 10]


def check_payoff_orders():
    pair = [loan(10000, 6, 200, name=b"Big"), loan(1000, 12, 100, name=b"Small")]
    left_out, runs = compare_payoff(pair + [loan(0, 5, 10)], 0.0, 0.0)
    assert left_out == [2]
    listed, avalanche, snowball = runs
    assert avalanche.paid_off == snowball.paid_off and listed.paid_off[1] == 11
    assert avalanche.interest <= listed.interest
    # Avalanche ranks by the after-tax rate: 10 % fully deductible at 30 % tax is 7 %,
    # below 8 % that is not deductible; Snowball by the smallest starting balance.
    taxed = [loan(5000, 10, 100, 1.0), loan(6000, 8, 100), loan(4000, 9, 100)]
    assert [o for _, o in orders(taxed, 0.30)] == [[0, 1, 2], [2, 1, 0], [2, 0, 1]]


def check_invest():
    one = holding(1000, 0.01, 100, matching=0.5, matching_rate=0.005)
    rows = month_rows(invest_schedule([one], Options(months=2, tax_rate=0.25)))
    want = [(1160.00, 1110.00, 100.00, 10.00, 50.00, 40.00),
            (1321.35, 1221.10, 100.00, 11.10, 100.25, 80.34)]
    for row, figures in zip(rows, want):
        got = [row.figures[k] for k in
               ("Net Worth", "Capital", "Contrib", "Interest", "Matching", "Tax Defer")]
        assert all(near(g, w) for g, w in zip(got, figures)), (got, figures)
    taxed = holding(1000, 0.01, 100, "n", "t", matching=0.5, matching_rate=0.005)
    rows = month_rows(invest_schedule([taxed], Options(months=2, tax_rate=0.25)))
    assert near(rows[0].figures["Net Worth"], 1132.50)
    assert near(rows[1].figures["Net Worth"], 1266.07)
    assert near(rows[0].figures["Tax Defer"], 12.50) and near(rows[1].figures["Tax Defer"], 25.06)
    total = invest_schedule([one], Options(months=2, tax_rate=0.25))[-1].figures
    assert near(total["Total Contribution"], 200) and near(total["Net Return"], 1121.35)
    grows = month_rows(invest_schedule([holding(0, 0, 100, growth=0.10)], Options(months=13)))
    assert near(grows[11].figures["Contrib"], 100) and near(grows[12].figures["Contrib"], 110)
    advised = month_rows(invest_schedule([holding(100000, 0.01, 0, "n", "t")],
                                         Options(months=3, tax_rate=0.5)))
    assert [r.events["Advisory"] for r in advised] == [1, 0, 0]
    huge = invest_schedule([holding(999000000, 0.01, 0)], Options(months=24))
    assert huge[-1].month == 1 and month_rows(huge)[0].events["over"] == 2


def check_networth():
    none = networth_schedule([holding(500, 0, 0)], [loan(100, 0, 10)], Options(months=0))
    assert none[-1].figures["Net Return"] == none[0].figures["Net Worth"] == 400
    idle = networth_schedule([holding(0, 0, 0)], [loan(0, 5, 25)], Options(months=2))
    assert near(idle[-1].figures["Net Worth"], 50) and near(idle[-1].figures["Total Payment"], 50)
    # The last payment's overshoot goes into Capital; then the whole payment does.
    over = month_rows(networth_schedule([holding(0, 0, 0)], [loan(50, 12, 100)],
                                        Options(months=2)))
    assert near(over[0].figures["Capital"], 49.50) and over[0].figures["Debt"] == 0
    assert over[0].events["Loan Paid Off"] == 1 and near(over[1].figures["Capital"], 149.50)


def check_deferral():
    holdings = [holding(10000, 0.005, 200, "n", "t"), holding(5000, 0.004, 100, "n", "n")]
    base, rows = deferral.what_if(holdings, Options(months=120, tax_rate=0.28), 0.28)
    assert [(k, what) for k, what, *_ in rows] == [
        (0, "tax deferred"), (0, "before tax"), (1, "before tax"), (None, "every switch")]
    for _, _, end, before, after in rows:
        assert before > 1 and abs(after) < 0.005, (before, after)
    _, rows = deferral.what_if(holdings, Options(months=120, tax_rate=0.28), 0.10)
    assert all(after > 0 for *_, after in rows)


def run():
    for check in (check_statement, check_debt_plan, check_screens_rule, check_payoff_orders,
                  check_invest,
                  check_networth, check_deferral):
        check()


if __name__ == "__main__":
    run()
    print("the model's hand-worked cases hold")

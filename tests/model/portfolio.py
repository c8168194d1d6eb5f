"""Seeded random portfolios, and the register text `marvo undump` reads."""

import random

from debt_plan import Loan
from invest_walk import Holding

# Pieces of names of every kind: spaces, commas, quotes, backslashes, non-ASCII, control
# bytes, invalid UTF-8, bidi controls and zero-width characters.
NAME_PIECES = [b"Car", b"Home loan", b"a,b", b'"quoted"', b"back\\slash", b"caf\xc3\xa9",
               "\u65e5\u672c".encode(), "\U0001f4b0".encode(), b"\x1b[31m", b"tab\there",
               b"\x7f", b"\xff\xfe", "\u202eevil".encode(), "zero\u200bwidth".encode(),
               b"'", b"<b>", b" ", b"\x01"]


def random_name(rng):
    name = b"".join(rng.choice(NAME_PIECES) for _ in range(rng.randint(1, 3)))
    return name[:28].rstrip(b" ") or b"x"


def cents(rng, low, high):
    return rng.randint(round(low * 100), round(high * 100)) / 100


def typed_percent(rng, high):
    """A rate as a form takes it: at most three decimals, as 21.99 or 6.125."""
    return round(rng.uniform(0, high), rng.choice([0, 1, 2, 2, 3]))


def level_payment(amount, percent, months):
    r = percent / 1200
    return amount / months if r == 0 else amount * r / (1 - (1 + r) ** -months)


def random_loan(rng):
    amount = 0.0 if rng.random() < 0.1 else cents(rng, 1, rng.choice([5000, 50000, 400000]))
    percent = 0.0 if rng.random() < 0.05 else typed_percent(rng, 30)
    term = rng.randint(1, 480)
    # Paid off early, late or never: a payment about the level one, more, or too little.
    payment = level_payment(max(amount, 100), percent, term) * rng.choice([0.3, 0.9, 1, 1.5, 3])
    payment = 0.0 if rng.random() < 0.05 else min(round(payment, 2), 99999.99)
    deductible = rng.choice([0.0, 100.0, typed_percent(rng, 100)])
    duration = rng.choice([0, term, rng.randint(1, 480)])
    rate = percent / 1200
    if rng.random() < 0.1:  # a rate no form gives, as undump may write it: no typed per cent
        rate, percent = rng.uniform(0, 0.025), None
    loan = Loan(random_name(rng), amount, rate, payment, deductible / 100, duration)
    return loan, percent, deductible


def random_holding(rng):
    h = Holding(random_name(rng), capital=cents(rng, 0, rng.choice([1000, 100000, 2000000])),
                rate=typed_percent(rng, 15) / 1200,
                contribution=0.0 if rng.random() < 0.3 else cents(rng, 0, 3000),
                growth=rng.choice([0.0, typed_percent(rng, 10)]) / 100,
                matched_fund=rng.choice([0.0, cents(rng, 0, 50000)]),
                matching=rng.choice([0.0, typed_percent(rng, 100)]) / 100,
                matching_rate=rng.choice([0.0, typed_percent(rng, 10)]) / 1200,
                before_tax=rng.choice("yynY"), tax_status=rng.choice("ddnttDN"))
    if rng.random() < 0.1:
        h.capital = h.contribution = h.matched_fund = 0.0
    return h


def random_portfolio(rng):
    loans = [random_loan(rng) for _ in range(rng.randint(2, 20))]
    holdings = [random_holding(rng) for _ in range(rng.randint(2, 20))]
    return loans, holdings


def quoted(data):
    out = []
    for byte in data:
        if byte in (0x22, 0x5C):
            out.append("\\" + chr(byte))
        elif 0x20 <= byte < 0x7F:
            out.append(chr(byte))
        else:
            out.append("\\x%02x" % byte)
    return '"' + "".join(out) + '"'


def debt_text(loans):
    """loans: (Loan, percent, deductible per cent) as generated; 20 records."""
    lines = ["kind debt"]
    for k in range(20):
        if k < len(loans):
            loan, percent, deductible = loans[k]
            name, amount, payment, duration = loan.name, loan.amount, loan.payment, loan.duration
        else:
            name, amount, percent, payment, deductible, duration = b"UnNamed", 0, 0, 0, 0, 0
            loan = None
        lines += ["record %d" % (k + 1), "  name " + quoted(name), "  amount %r" % amount,
                  ("  rate %r" % loan.rate if percent is None else "  rate %r %% a year" % percent),
                  "  payment %r" % payment,
                  "  deductible %r %%" % deductible, "  cost 0", "  duration %d" % duration]
    return "\n".join(lines) + "\n"


def invest_text(holdings):
    lines = ["kind invest"]
    for k in range(20):
        h = holdings[k] if k < len(holdings) else Holding(b"", 0, 0, 0, 0, 0, 0, 0, "y", "d")
        lines += ["record %d" % (k + 1), "  name " + quoted(h.name), "  capital %r" % h.capital,
                  "  rate %r" % h.rate, "  contribution %r" % h.contribution,
                  "  growth %r" % h.growth, "  matched_fund %r" % h.matched_fund,
                  "  matching %r" % h.matching, "  matching_rate %r" % h.matching_rate,
                  "  alt_rate 0", "  present_value %r" % h.capital, "  future_value 0",
                  "  period 0", "  periods_per_year 12", "  cycle 0",
                  "  before_tax " + quoted(h.before_tax.encode()),
                  "  tax_status " + quoted(h.tax_status.encode())]
    return "\n".join(lines) + "\n"

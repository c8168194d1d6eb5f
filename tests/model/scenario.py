"""One seeded scenario: a random portfolio in a scratch folder, random options, and the
command lines that put it to the program."""

import os
import random
import shlex
import subprocess
from dataclasses import dataclass, field

from plan_events import Event
from portfolio import cents, debt_text, invest_text, random_portfolio, typed_percent
from schedules import Options


@dataclass
class Scenario:
    seed: int
    folder: str
    binary: str
    loans: list  # the chosen loans, in register order
    holdings: list  # the chosen investments
    all_loans: list
    opts: Options
    loan_args: list  # --loans, when the scenario chooses
    paid_off_args: list
    invest_args: list
    withdrawal: float  # per cent
    events: list = field(default_factory=list)  # the plan's, when the scenario has one
    plan_args: list = field(default_factory=list)  # --plan FILE, when it has one
    outputs: list = field(default_factory=list)  # (arguments, standard output) of each run

    def run(self, *args, check=True):
        cmd = [self.binary, *args]
        done = subprocess.run(cmd, cwd=self.folder, capture_output=True, timeout=120)
        self.outputs.append((list(args), done.stdout))
        if check and done.returncode != 0:
            raise RuntimeError("seed %d: %s ended with %d: %s" % (
                self.seed, self.line(args), done.returncode, done.stderr.decode(errors="replace")))
        return done

    def line(self, args):
        return "marvo " + " ".join(shlex.quote(a) for a in args)


def pick(rng, count):
    """A --loans/--investments list of positions, or None for the default choice."""
    if rng.random() < 0.6:
        return None
    return sorted(rng.sample(range(1, count + 1), rng.randint(1, count)))


def random_options(rng):
    months = rng.choice([0, 1, 12, 13, 60, 240, 360, 480, rng.randint(0, 600), rng.randint(0, 600)])
    percent = rng.choice([0, 28, round(rng.uniform(0, 99.99), 2)])
    opts = Options(months=months, tax_rate=percent / 100)
    opts.tax_percent = percent
    if rng.random() < 0.3:
        opts.start = (rng.randint(1900, 2200), rng.randint(1, 12))
    if rng.random() < 0.3:
        opts.inflation = round(rng.uniform(0, 99.99), rng.choice([0, 1, 2]))
    return opts


def paid_off_items(rng, positions):
    items = []
    for _ in range(rng.choice([0, 0, 1, 2])):
        kind = rng.random()
        amount = "%.2f" % rng.choice([0, rng.randint(0, 200000) / 100])
        if kind < 0.2:
            items.append("keep")
        elif kind < 0.5:
            items.append(amount)
        else:
            items.append("%d=%s" % (rng.choice(positions), amount))
    return items


def answers(items, positions):
    """The paid-off answer of each chosen loan (by register position): None keeps."""
    out = {p: None for p in positions}
    for item in items:
        if item == "keep":
            out = {p: None for p in positions}
        elif "=" in item:
            p, amount = item.split("=")
            if int(p) in out:
                out[int(p)] = float(amount)
        else:
            out = {p: float(item) for p in positions}
    return [out[p] for p in positions]


def random_plan(rng, opts, loans, holdings, loan_positions, invest_positions):
    """Events of every kind on the chosen loans and investments, named by list position:
    several in one month, some before the start or after the end, lump sums larger than
    the balance. Returns the events and the plan file's text."""
    months = [rng.randint(-3, opts.months + 3) for _ in range(3)]
    events, lines = [], ["# a random plan", "start %04d-%02d" % opts.start]
    for _ in range(rng.randint(1, 8)):
        kinds = (["lump-sum", "rate", "payment"] if loans else []) + (
            ["contribution", "withdraw"] if holdings else [])
        if not kinds:
            break
        kind = rng.choice(kinds)
        month = rng.choice(months + [rng.randint(-3, opts.months + 3)])
        index = opts.start[0] * 12 + opts.start[1] - 1 + month - 1
        year, month_of_year = index // 12, index % 12 + 1
        if not 1900 <= year <= 2200:
            continue
        on_loan = kind in ("lump-sum", "rate", "payment")
        entry = rng.randrange(len(loans) if on_loan else len(holdings))
        position = (loan_positions if on_loan else invest_positions)[entry]
        recast = False
        if kind == "lump-sum":
            amount = cents(rng, 0, rng.choice([100, 5000, 999999.99]))
            figure = "%.2f" % amount
        elif kind == "rate":
            amount = typed_percent(rng, 30)
            recast = loans[entry].duration > 0 and rng.random() < 0.6
            figure = "%g %s" % (amount, "recast" if recast else "keep-payment")
        else:
            amount = cents(rng, 0, rng.choice([50, 3000]))
            figure = "%.2f" % amount
        target = "loan" if on_loan else "invest"
        lines.append("%04d-%02d %s %s %d %s" % (year, month_of_year, kind, target, position,
                                                figure))
        events.append(Event(month, kind, entry, amount, recast))
    return events, "\n".join(lines) + "\n"


def make(seed, binary, scratch):
    rng = random.Random(seed)
    generated, holdings = random_portfolio(rng)
    folder = os.path.join(scratch, "seed-%d" % seed)
    os.makedirs(folder, exist_ok=True)
    for kind, text in (("debt", debt_text(generated)), ("invest", invest_text(holdings))):
        path = os.path.join(folder, kind + ".txt")
        with open(path, "w", encoding="ascii") as f:
            f.write(text)
        subprocess.run([binary, "undump", "-f", path, "-o", os.path.join(folder, kind + ".mrv")],
                       check=True, capture_output=True)
    loans = [g[0] for g in generated]
    opts = random_options(rng)
    loan_pick = pick(rng, len(loans))
    if loan_pick is not None and not any(loans[p - 1].amount > 0 for p in loan_pick):
        loan_pick = None
    loan_positions = loan_pick or [p for p in range(1, len(loans) + 1) if loans[p - 1].amount != 0]
    invest_pick = pick(rng, len(holdings))
    invest_positions = invest_pick or [  # by default each with capital, contribution or fund
        p for p, h in enumerate(holdings, 1) if h.capital or h.contribution or h.matched_fund]
    loan_args = ["--loans", ",".join(map(str, loan_pick))] if loan_pick else []
    invest_args = ["--investments", ",".join(map(str, invest_pick))] if invest_pick else []
    items = paid_off_items(rng, loan_positions)
    paid_off_args = [a for item in items for a in ("--paid-off", item)]
    opts.answers = answers(items, loan_positions)
    extra = rng.choice([None, 0, 0.01, rng.randint(1, 300000) / 100])
    opts.extra = extra or 0.0
    opts.extra_arg = None if extra is None else ("%.2f" % extra if extra else "0")
    withdrawal = opts.tax_percent if rng.random() < 0.5 else round(rng.uniform(0, 99.99), 2)
    sc = Scenario(seed, folder, binary, [loans[p - 1] for p in loan_positions],
                  [holdings[p - 1] for p in invest_positions], loans, opts,
                  loan_args, paid_off_args, invest_args, withdrawal)
    if rng.random() < 0.5:  # a plan file of dated events, which needs a start
        if not opts.start:
            opts.start = (rng.randint(1900, 2100), rng.randint(1, 12))
        sc.events, text = random_plan(rng, opts, sc.loans, sc.holdings, loan_positions,
                                      invest_positions)
        with open(os.path.join(folder, "plan.txt"), "w", encoding="ascii") as f:
            f.write(text)
        sc.plan_args = ["--plan", "plan.txt"]
    return sc


def common_args(opts, extra=False):
    args = ["--months", str(opts.months), "--tax-rate", "%g" % opts.tax_percent]
    if opts.start:
        args += ["--start", "%04d-%02d" % opts.start]
    if opts.inflation is not None:
        args += ["--inflation", "%g" % opts.inflation]
    if extra and opts.extra_arg is not None:
        args += ["--extra", opts.extra_arg]
    return args

"""Reading the program's CSV and JSON, and comparing its figures with the model's."""

import csv
import io
import json
import math

META = ("kind", "month", "date", "note")
EVENT_WORDS = {"Loan Paid Off": "Loan Paid Off", "Advisory": "Tax Deferral Advisory",
               "over": "now over", "Shortfall": "Shortfall:"}


class Mismatch(Exception):
    pass


# A mismatch, or an answer that lacks a field or the form it should have.
READ_ERRORS = (Mismatch, KeyError, ValueError, TypeError)


def failure(sc, label, error):
    """The first mismatch of a scenario, with what replays it: the seed and the command."""
    if not isinstance(error, Mismatch):
        error = "the output does not read as expected: %s %s" % (type(error).__name__, error)
    return Mismatch("seed %d: %s%s\n  %s" % (sc.seed, label, sc.line(sc.current), error))


def money_close(model, program):
    """To half a cent, or a relative 1e-9 where that is larger."""
    return abs(model - program) <= max(0.005, 1e-9 * max(abs(model), abs(program)))


def csv_rows(text):
    rows = []
    for record in csv.DictReader(io.StringIO(text, newline="")):
        row = {k: v for k, v in record.items() if v != ""}
        for k in list(row):
            if k not in META:
                row[k] = float(row[k])
        row["month"] = int(row["month"])
        rows.append(row)
    return rows


def json_rows(text):
    return json.loads(text)


def check_figure(label, model, program):
    if model is None:  # a figure the rules leave open (an AAT Rate over no balance)
        return
    if not math.isfinite(model):  # JSON writes it as null, CSV as inf or nan
        if program is None or not math.isfinite(program) and (program == model or model != model):
            return
        raise Mismatch("%s: model %r, program %r" % (label, model, program))
    if program is None or not money_close(model, program):
        raise Mismatch("%s: model %r, program %r" % (label, model, program))


def check_schedule(model_rows, program_rows):
    if len(model_rows) != len(program_rows):
        kinds = lambda rows: [(r.kind, r.month) if hasattr(r, "kind") else
                              (r["kind"], r["month"]) for r in rows]
        first = next((i for i, (a, b) in enumerate(zip(kinds(model_rows), kinds(program_rows)))
                      if a != b), min(len(model_rows), len(program_rows)))
        raise Mismatch("row %d: model has %d rows, program %d (model %s, program %s)" % (
            first, len(model_rows), len(program_rows), kinds(model_rows)[first:first + 1],
            kinds(program_rows)[first:first + 1]))
    for mine, theirs in zip(model_rows, program_rows):
        where = "%s row of month %d" % (mine.kind, mine.month)
        if (theirs["kind"], theirs["month"]) != (mine.kind, mine.month):
            raise Mismatch("%s: the program's row is %s %s" % (
                where, theirs["kind"], theirs["month"]))
        if theirs.get("date") != mine.date:
            raise Mismatch("%s: date model %r, program %r" % (where, mine.date, theirs.get("date")))
        for name, value in theirs.items():
            if name in META:
                continue
            if name not in mine.figures:
                raise Mismatch("%s: the program shows %r, which the model does not know" % (
                    where, name))
            check_figure("%s, %s" % (where, name), mine.figures[name], value)
        note = theirs.get("note", "")
        for event, count in mine.events.items():
            if note.count(EVENT_WORDS[event]) != count:
                raise Mismatch("%s: model has %d %r, the note says %r" % (
                    where, count, event, note))


def same_figures(rows, others):
    """Whether two runs of the model show the same figures (to half a cent: a loan left
    with less than that is paid off in one rule and not the other, the same to the cent)."""
    if [(r.kind, r.month) for r in rows] != [(r.kind, r.month) for r in others]:
        return False
    for a, b in zip(rows, others):
        for name, value in a.figures.items():
            other = b.figures.get(name)
            if (value is None) != (other is None):
                return False
            if value is not None and not money_close(value, other):
                return False
    return True

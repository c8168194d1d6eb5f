#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets (run from this folder; the seeds are committed)."""
import os
import random
import struct

ENTER, ESC, UP, DOWN, RIGHT, TAB = 0, 4, 5, 6, 9, 10
S_LOWER, Q_LOWER, DIGIT_1, DIGIT_2, DIGIT_5, DOT = 20, 22, 30, 31, 33, 27


def part(data):
    return struct.pack("<H", len(data)) + data


def debt_record(name, amount, rate, payment, deductible, cost, duration):
    raw = name.ljust(32, b"\0")[:32]
    return raw + struct.pack("<5dh", amount, rate, payment, deductible, cost, duration)


def invest_record(name, numbers, period, ppy, cycle, before, status):
    raw = name.ljust(32, b"\0")[:32]
    return raw + struct.pack("<10d3h", *numbers, period, ppy, cycle) + before + status


def walk(menu_index, items):
    """Open a bar menu, then visit every item with Enters and a few typed figures."""
    keys = [ENTER] + [RIGHT] * menu_index + [ENTER]
    for _ in range(items):
        keys += [S_LOWER, DOWN, S_LOWER, ENTER] + [DIGIT_1, DIGIT_2, ENTER, DIGIT_5, DOT, ENTER]
        keys += [ENTER] * 14 + [Q_LOWER, ESC, ENTER, ENTER, DOWN]
    return bytes(keys + [ESC, ESC, ENTER])


def main():
    random.seed(437)
    nan, inf = float("nan"), float("inf")
    good_debts = b"".join(
        debt_record(b"Car loan", 10000.0, 0.01, 888.49, 0.5, 661.85, 12) for _ in range(20))
    hostile_debts = b"".join(
        debt_record(b"X" * 32, v, v, v, v, v, d)
        for v, d in [(nan, -1), (inf, 32767), (-inf, -32768), (1e308, 9999)] * 5)
    good_invests = b"".join(
        invest_record(b"Pension", [1000.0, 0.01, 100.0, 0.1, 500.0, 0.5, 0.005, 0.0, 1000.0,
                                   2000.0], 24, 12, 0, b"y", b"d") for _ in range(20))
    hostile_invests = b"".join(
        invest_record(b"Y" * 32, [v] * 10, p, p, p, b"\0", b"D")
        for v, p in [(nan, -1), (inf, 32767), (-1e308, -32768), (5e-324, 9999)] * 5)

    session = {
        "intro_and_colours": (b"", b"", walk(0, 3)),
        "invest_menu": (b"", b"", walk(1, 15)),
        "invest_loaded_hostile": (b"", hostile_invests, walk(1, 15)),
        "loans_menu": (b"", b"", walk(2, 10)),
        "loans_loaded_hostile": (hostile_debts, b"", walk(2, 10)),
        "portfolio": (good_debts, good_invests, walk(3, 9)),
        "portfolio_hostile": (hostile_debts[:777], hostile_invests[:1111], walk(3, 9)),
        "help_topics": (b"", b"", walk(4, 8)),
        "random_keys": (good_debts, good_invests, bytes(random.randrange(256) for _ in range(600))),
    }
    os.makedirs("corpus/fuzz_session", exist_ok=True)
    for name, (debts, invests, keys) in session.items():
        with open(f"corpus/fuzz_session/{name}", "wb") as f:
            f.write(part(debts) + part(invests) + keys)

    # The command line: which command and schedule, the months, tax rate, format, paid-off
    # answer, extra and loans, one byte each after the two files.
    def options(command, kind, months, tax, second, answer, extra, loans):
        return bytes([command, kind, months & 255, months >> 8, tax, second, answer, extra, loans])

    command_line = {
        "schedule_text": (good_debts, good_invests, options(0, 2, 360, 70, 0, 0, 0, 0)),
        "schedule_csv_hostile": (hostile_debts[:777], hostile_invests[:1111],
                                 options(0, 2, 9999, 249, 1, 1, 0, 1)),
        "chart_monthly": (good_debts, good_invests, options(1, 1, 24, 10, 1, 2, 0, 0)),
        "chart_hostile": (hostile_debts, hostile_invests, options(1, 0, 600, 0, 0, 3, 0, 1)),
        "compare_payoff": (good_debts, b"", options(2, 0, 0, 70, 0, 0, 40, 0)),
        "compare_hostile": (hostile_debts, b"", options(2, 0, 0, 200, 0, 0, 255, 1)),
        "missing_files": (b"", b"", options(0, 2, 12, 0, 0, 0, 0, 0)),
        "out_of_range": (good_debts, good_invests, options(0, 0, 10000, 251, 0, 0, 0, 0)),
    }
    os.makedirs("corpus/fuzz_command_line", exist_ok=True)
    for name, (debts, invests, rest) in command_line.items():
        with open(f"corpus/fuzz_command_line/{name}", "wb") as f:
            f.write(part(debts) + part(invests) + rest)

    index = b"%debt\r\n0\r\n%port\n  +12\n%long-key-line-that-goes-on-and-on-past-24\n-5\n"
    text = (b"Page one\r\n" * 30 + b".cp\n" + b"x" * 200 + b"\n*END*\n" + b"tail\n")
    helps = {
        "small": bytes([128]) + index + text,
        "no_end": bytes([40]) + b"%debt\n0\n" + b"line\n" * 700,
        "binary": bytes([90]) + bytes(random.randrange(256) for _ in range(400)),
    }
    os.makedirs("corpus/fuzz_help_files", exist_ok=True)
    for name, data in helps.items():
        with open(f"corpus/fuzz_help_files/{name}", "wb") as f:
            f.write(data)

    texts = {
        "debt_record": b"kind debt\n# a comment\n\nrecord 1\n  name \"Car \\\"A\\\" \\xe9\"\n"
                       b"  after_name \"\\x00z\"\n  amount 10000\n  rate 0.01\n  payment -0\n"
                       b"  deductible nan(0x0000000000001)\n  cost -inf\n  duration -32768\n"
                       b"rest 00ff\n",
        "colors": b"kind colors\n  border 7\n  borderbkgrnd 0\n  character 2\n  field 14\n"
                  b"  header 7\n  highlight 3\n  answer 2\n  background 0\n  title 10\n"
                  b"  menu_bdrbk 1\n  menu_backgr 7\n  menu_border 7\n  menu_char 0\n",
        "invest_cut": b"kind invest\r\nrecord 1\r\n  name \"\"\r\n  capital 1e308\r\n  rate",
        "binary": bytes(range(256)),
    }
    os.makedirs("corpus/fuzz_register_text", exist_ok=True)
    for name, data in texts.items():
        with open(f"corpus/fuzz_register_text/{name}", "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()

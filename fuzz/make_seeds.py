#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets (run from this folder; the seeds are committed).

Each session seed is one journey a user could make; the deep ones run the three schedules
over 9999 months with every entry flagged, through the paid-off windows, the rollover of a
freed payment, both tax advisories, and the saves that fail."""
import os
import random
import struct

# The session target's key table: a byte stands for the key at its index (modulo 40).
KEY_TABLE = (["ENTER"] * 4 + ["ESC", "UP", "DOWN", "DOWN", "LEFT", "RIGHT", "TAB", "BTAB", "SPACE",
             "BS", "DEL", "INS", "HOME", "END", "PGUP", "F1"]
             + list("sSqydnx.-0123579 A") + ["PGDN", "ENTER"])
INDEX = {}
for i, name in enumerate(KEY_TABLE):
    INDEX.setdefault(name, i)

# The shape byte: below 224 every file is as the parts give it; from 224 on, one of the
# seven files is replaced by a FIFO, a folder, a dangling link or nothing.
FILES = ["debt.mrv", "invest.mrv", "ucolors.mrv", "dcolors.mrv", "icolors.mrv", "marvo.ndx",
         "marvo.hlp"]
SPECIAL = ["fifo", "folder", "dangling_link", "missing"]


def shape(file_name=None, special=None):
    if file_name is None:
        return 0
    return 224 + SPECIAL.index(special) * len(FILES) + FILES.index(file_name)


def keys(*items):
    """Key names and typed texts (one key a character) as the target's bytes."""
    out = []
    for item in items:
        if item in INDEX:
            out.append(INDEX[item])
        else:
            out.extend(INDEX[c] for c in item)
    return bytes(out)


def part(data):
    return struct.pack("<H", len(data)) + data


def session(files_shape, debts=b"", invests=b"", ucolors=b"", dcolors=b"", icolors=b"",
            key_bytes=b""):
    return (bytes([files_shape]) + part(debts) + part(invests) + part(ucolors) + part(dcolors)
            + part(icolors) + key_bytes)


def debt_record(name, amount, rate, payment, deductible=0.0, cost=0.0, duration=0):
    raw = name.ljust(32, b"\0")[:32]
    return raw + struct.pack("<5dh", amount, rate, payment, deductible, cost, duration)


def invest_record(name, numbers, period, ppy, cycle, before, status):
    raw = name.ljust(32, b"\0")[:32]
    return raw + struct.pack("<10d3h", *numbers, period, ppy, cycle) + before + status


def colors(*entries):
    return struct.pack("<13h", *entries)


def walk(menu_index, items):
    """Open a bar menu, then visit every item with Enters and a few typed figures."""
    out = keys("ENTER", *["RIGHT"] * menu_index, "ENTER")
    for _ in range(items):
        out += keys("s", "DOWN", "s", "ENTER", "12", "ENTER", "5.", "ENTER")
        out += keys(*["ENTER"] * 14, "q", "ESC", "ENTER", "ENTER", "DOWN")
    return out + keys("ESC", "ESC", "ENTER")


# -- the schedules -------------------------------------------------------------------------

def to_portfolio():
    return keys("ENTER", "RIGHT", "RIGHT", "RIGHT", "ENTER")


def load_both():
    """From "Amortize Net Worth": Load Loans and Load Investments, each list left as it is."""
    return keys("DOWN", "DOWN", "DOWN", "DOWN", "ENTER", "x", "DOWN", "ENTER", "x")


def params(months, rate):
    return keys(months, "ENTER", rate, "ENTER", "ENTER")


def flag_all():
    """Every line of a flagging list marked (s marks and moves on), then Enter."""
    return keys(*["s"] * 20, "ENTER")


def through_the_run(blocks):
    """Keys for the pauses and windows of a long run: a freed payment of 100 typed into any
    paid-off form met, Enter to accept it, and any key at the pauses (never q)."""
    return keys(*(["1", "0", "0", "ENTER", "ENTER", "SPACE"] * blocks))


def schedules(good_debts, taxed_invests, quiet_invests):
    # Loans that pay off at different times, so that freed payments roll over into others.
    amort_loans = (to_portfolio() + load_both() + keys("UP", "UP", "UP", "ENTER")
                   + params("9999", "50") + flag_all() + keys("ENTER") + through_the_run(170))
    amort_invests = (to_portfolio() + load_both() + keys("UP", "UP", "UP", "UP", "ENTER")
                     + params("9999", "50") + flag_all() + keys("ENTER") + through_the_run(170))
    net_worth = (to_portfolio() + load_both() + keys("UP", "UP", "UP", "UP", "UP", "ENTER")
                 + params("9999", "50") + flag_all() + flag_all() + keys("ENTER")
                 + through_the_run(170))
    # Heavily taxed investments raise both advisories and grow until a guard stops the run;
    # quiet ones run the whole 9999 months.
    return {
        "amortize_loans_9999": session(0, good_debts, taxed_invests, key_bytes=amort_loans),
        "amortize_invests_advisories": session(0, good_debts, taxed_invests,
                                               key_bytes=amort_invests),
        "amortize_invests_9999": session(0, good_debts, quiet_invests, key_bytes=amort_invests),
        "net_worth_advisories": session(0, good_debts, taxed_invests, key_bytes=net_worth),
        "net_worth_9999": session(0, good_debts, quiet_invests, key_bytes=net_worth),
    }


# -- saves that fail -------------------------------------------------------------------------

def failed_saves():
    loans_save = keys("ENTER", "RIGHT", "RIGHT", "ENTER", *["DOWN"] * 8, "ENTER", "ENTER", "ESC")
    invests_save = keys("ENTER", "RIGHT", "ENTER", *["DOWN"] * 11, "ENTER", "ENTER", "ESC")
    portfolio_saves = to_portfolio() + keys(*["DOWN"] * 6, "ENTER", "ENTER", "DOWN", "ENTER",
                                            "ENTER", "ESC")
    colour_save = keys("ENTER", "ENTER", "DOWN", "DOWN", "ENTER", "ENTER", *["ENTER"] * 14,
                       "s", "ENTER", "ESC", "ESC")
    return {
        "loans_save_into_folder": session(shape("debt.mrv", "folder"), key_bytes=loans_save),
        "invests_save_into_folder": session(shape("invest.mrv", "folder"), key_bytes=invests_save),
        "portfolio_saves_into_folder": session(shape("debt.mrv", "folder"),
                                               key_bytes=portfolio_saves),
        "portfolio_saves_over_a_fifo": session(shape("invest.mrv", "fifo"),
                                               key_bytes=portfolio_saves),
        "colour_save_into_folder": session(shape("dcolors.mrv", "folder"), key_bytes=colour_save),
    }


# -- special and hostile files -------------------------------------------------------------------

def special_files():
    """Each of the seven files as each special kind, with the keys that reach its reading."""
    reach = {
        "debt.mrv": keys("ENTER", "RIGHT", "RIGHT", "ENTER", *["DOWN"] * 5, "ENTER", "ENTER"),
        "invest.mrv": keys("ENTER", "RIGHT", "ENTER", *["DOWN"] * 7, "ENTER", "ENTER"),
        "ucolors.mrv": keys("ENTER"),
        "dcolors.mrv": keys("ENTER", "RIGHT", "RIGHT", "ENTER", "ENTER"),
        "icolors.mrv": keys("ENTER", "RIGHT", "ENTER", "ENTER"),
        "marvo.ndx": keys("ENTER", "ENTER", "LEFT", "ENTER", "ENTER", "ENTER", "ENTER"),
        "marvo.hlp": keys("ENTER", "LEFT", "ENTER", "ENTER", "ENTER", "ENTER"),
    }
    return {"special_%s_%s" % (kind, name.replace(".", "_")):
            session(shape(name, kind), key_bytes=reach[name])
            for kind in ("fifo", "folder", "dangling_link") for name in FILES}


def hostile_colours():
    every_bit = colors(*[-1] * 13)
    large = colors(*[32767, -32768, 255, 256, 99, 0x7F0F, 16, 128, 0x1FF, 9, 15, 30, 200])
    short = b"\x07\x00\x00"
    walk_all = keys("ENTER", "ENTER", "ENTER", "ESC", "RIGHT", "ENTER", "ENTER", "ESC", "RIGHT",
                    "ENTER", "ENTER", "ESC", "RIGHT", "ENTER", "ENTER", "ESC", "ESC", "ENTER")
    return {
        "colours_every_bit": session(0, ucolors=every_bit, dcolors=every_bit, icolors=every_bit,
                                     key_bytes=walk_all),
        "colours_large": session(0, ucolors=large, dcolors=large, icolors=large,
                                 key_bytes=walk(0, 3)),
        "colours_short": session(0, ucolors=short, dcolors=short[:1], icolors=short + short,
                                 key_bytes=walk_all),
    }


def main():
    random.seed(437)
    nan, inf = float("nan"), float("inf")
    good_debts = b"".join(
        debt_record(b"Loan %d" % i, 500.0 + 400.0 * i, 0.01, 100.0 + 5 * i, 0.5) for i in range(20))
    hostile_debts = b"".join(
        debt_record(b"X" * 32, v, v, v, v, v, d)
        for v, d in [(nan, -1), (inf, 32767), (-inf, -32768), (1e308, 9999)] * 5)
    # Taxed capital and contributions large enough for both advisories at a 50 per cent rate.
    taxed_invests = b"".join(
        invest_record(b"Fund %d" % i, [100000.0, 0.01, 1000.0, 0.1, 500.0, 0.5, 0.005, 0.0,
                                       1000.0, 2000.0], 24, 12, 0, b"n", b"t")
        for i in range(20))
    quiet_invests = b"".join(
        invest_record(b"Quiet %d" % i, [100.0, 0.0001, 1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 100.0, 0.0],
                      24, 12, 0, b"y" if i % 2 else b"n", b"d" if i % 3 else b"t")
        for i in range(20))
    hostile_invests = b"".join(
        invest_record(b"Y" * 32, [v] * 10, p, p, p, b"\0", b"D")
        for v, p in [(nan, -1), (inf, 32767), (-1e308, -32768), (5e-324, 9999)] * 5)

    seeds = {
        "intro_and_colours": session(0, key_bytes=walk(0, 3)),
        "invest_menu": session(0, key_bytes=walk(1, 15)),
        "invest_loaded_hostile": session(0, invests=hostile_invests, key_bytes=walk(1, 15)),
        "loans_menu": session(0, key_bytes=walk(2, 10)),
        "loans_loaded_hostile": session(0, debts=hostile_debts, key_bytes=walk(2, 10)),
        "portfolio": session(0, good_debts, taxed_invests, key_bytes=walk(3, 9)),
        "portfolio_hostile": session(0, hostile_debts[:777], hostile_invests[:1111],
                                     key_bytes=walk(3, 9)),
        "help_topics": session(0, key_bytes=walk(4, 8)),
        # A help topic paged on and back, and back once more than there are pages.
        "help_pages_back": session(0, key_bytes=keys("ENTER", *["RIGHT"] * 4, "ENTER", "DOWN",
                                                     "ENTER", "PGDN", "PGUP", "PGUP", "ESC")),
        "random_keys": session(0, good_debts, taxed_invests,
                               key_bytes=bytes(random.randrange(256) for _ in range(600))),
    }
    seeds.update(schedules(good_debts, taxed_invests, quiet_invests))
    seeds.update(failed_saves())
    seeds.update(special_files())
    seeds.update(hostile_colours())
    write_corpus("fuzz_session", seeds)

    # The command line: which command and schedule, the months, tax rate, format, paid-off
    # answer, extra and loans, one byte each after the two files.
    def options(command, kind, months, tax, second, answer, extra, loans):
        return bytes([command, kind, months & 255, months >> 8, tax, second, answer, extra, loans])

    # The command line's seeds keep a portfolio of their own: one loan and one pension, twenty
    # times over.
    cli_debts = b"".join(
        debt_record(b"Car loan", 10000.0, 0.01, 888.49, 0.5, 661.85, 12) for _ in range(20))
    cli_invests = b"".join(
        invest_record(b"Pension", [1000.0, 0.01, 100.0, 0.1, 500.0, 0.5, 0.005, 0.0, 1000.0,
                                   2000.0], 24, 12, 0, b"y", b"d") for _ in range(20))
    command_line = {
        "schedule_text": (cli_debts, cli_invests, options(0, 2, 360, 70, 0, 0, 0, 0)),
        "schedule_csv_hostile": (hostile_debts[:777], hostile_invests[:1111],
                                 options(0, 2, 9999, 249, 1, 1, 0, 1)),
        "chart_monthly": (cli_debts, cli_invests, options(1, 1, 24, 10, 1, 2, 0, 0)),
        "chart_hostile": (hostile_debts, hostile_invests, options(1, 0, 600, 0, 0, 3, 0, 1)),
        "compare_payoff": (cli_debts, b"", options(2, 0, 0, 70, 0, 0, 40, 0)),
        "compare_hostile": (hostile_debts, b"", options(2, 0, 0, 200, 0, 0, 255, 1)),
        "missing_files": (b"", b"", options(0, 2, 12, 0, 0, 0, 0, 0)),
        "out_of_range": (cli_debts, cli_invests, options(0, 0, 10000, 251, 0, 0, 0, 0)),
        # The plans read the bytes past the other commands' options (left 0 here): the
        # command (1 statement, 2 what-if, 3 report), then --start (1), --inflation (2),
        # --extra (4) and JSON (8), then the year, the month, the inflation and the extra.
        "plan_debt": (cli_debts, b"", options(0, 0, 360, 70, 0, 0, 0, 0) + bytes(5) +
                      bytes([0, 1 | 2 | 4, 127, 0, 8, 5])),
        "plan_networth_json": (cli_debts, cli_invests, options(0, 2, 240, 70, 0, 1, 0, 0) +
                               bytes(5) + bytes([0, 2 | 8, 0, 0, 8])),
        "chart_real": (cli_debts, cli_invests, options(1, 2, 360, 70, 0, 0, 0, 0) + bytes(5) +
                       bytes([0, 1 | 2, 127, 0, 8])),
        "statement": (cli_debts, b"", options(0, 0, 12, 0, 0, 0, 0, 0) + bytes(5) +
                      bytes([1, 0])),
        "statement_csv_hostile": (hostile_debts, b"", options(0, 0, 12, 0, 0, 0, 0, 0) +
                                  bytes(5) + bytes([1, 16])),
        "what_if": (b"", cli_invests, options(0, 0, 240, 70, 0, 0, 0, 0) + bytes(5) +
                    bytes([2, 8])),
        # The report, plain and with a start and an inflation.
        "report": (cli_debts, cli_invests, options(0, 2, 360, 70, 0, 1, 40, 0) + bytes(5) +
                   bytes([3, 0])),
        "report_hostile": (hostile_debts, hostile_invests,
                           options(0, 2, 9999, 249, 0, 3, 255, 0) + bytes(5) + bytes([3, 1])),
        # A simulation (command 4) of the net worth, in today's dollars, as JSON.
        "simulate_networth": (cli_debts, cli_invests, options(0, 1, 240, 70, 7, 2, 9, 0) +
                              bytes(5) + bytes([4, 2 | 8, 0, 0, 8])),
    }
    # Then the other commands and the folder they meet: the command (dump, undump, undump
    # --force, explain, init, init --force), what is planted (a FIFO, a folder, a dangling
    # link, a loop, another user's link to a secret outside or to a new name there, a device,
    # a file over 16 MiB, a link of the user's own, a killed save's leftover, a socket) in place of which
    # file, the --dir, the file the command is pointed at, and whether the output is full
    # (1), the disk fails to sync the saved file (2) or its folder (4), and the process has
    # no descriptor left to open (32);
    # the rest is the text undump reads. The number (the last byte of the options above)
    # picks the record to explain, the kind to dump, and with 2 the named file as undump's
    # text (with 4 undump writes over its own text; with 8 it reads text.txt as its standard
    # input).
    names = ["debt.mrv", "invest.mrv", "ucolors.mrv", "dcolors.mrv", "icolors.mrv",
             "marvo.hlp", "marvo.ndx", "text.txt"]
    plants = {"nothing": 0, "fifo": 1, "folder": 2, "dangling": 3, "loop": 4, "secret_link": 5,
              "new_name_link": 6, "device": 7, "too_large": 8, "trusted_link": 9,
              "dead_leftover": 10, "socket": 11, "others_fifo": 12, "full_device": 13,
              "no_size": 14, "unreadable": 15}
    dirs = {"here": 0, "sub": 1, "missing": 2, "loop": 3, "file": 4, "long": 5, "locked": 6,
            "proc_sys": 7}
    commands = {"dump": 1, "undump": 2, "undump_force": 3, "explain": 4, "init": 5,
                "init_force": 6}

    # With sub_link, the folder "sub" is another user's link to the folder outside.
    def scene(command, planted="nothing", on="debt.mrv", folder="here", file="debt.mrv",
              number=1, text=b"", full=0, more=0, sub_link=False):
        return (options(0, 0, 12, 0, 0, 0, more, number) +
                bytes([commands[command], plants[planted] | names.index(on) << 4,
                       dirs[folder] | (8 if sub_link else 0), names.index(file), full]) + text)

    loan_text = (b"kind debt\nrecord 1\n  name \"Car\"\n  amount 10000\n  rate 0.01\n"
                 b"  payment 888.49\n  deductible 0.5\n  cost 661.85\n  duration 12\n")
    colour_text = (b"kind colors\n  border 7\n  borderbkgrnd 0\n  character 2\n")
    command_line.update({
        "dump_debt": (cli_debts, b"", scene("dump")),
        "dump_colours_hostile": (hostile_debts, b"", scene("dump", file="ucolors.mrv", number=2)),
        "dump_fifo": (cli_debts, b"", scene("dump", "fifo")),
        "dump_device": (b"", b"", scene("dump", "device", "ucolors.mrv", file="ucolors.mrv")),
        "dump_secret_link": (cli_debts, b"", scene("dump", "secret_link")),
        "dump_loop_dir": (cli_debts, b"", scene("dump", folder="loop")),
        "undump_kept": (cli_debts, b"", scene("undump", text=loan_text)),
        "undump_new": (b"", b"", scene("undump", text=loan_text)),
        "undump_force": (cli_debts, b"", scene("undump_force", text=loan_text)),
        "undump_colours_into_sub": (b"", b"", scene("undump_force", folder="sub",
                                                    file="ucolors.mrv", text=colour_text)),
        "undump_bad_text": (b"", b"", scene("undump_force", text=b"kind debt\nrecord 99\n")),
        "undump_over_secret_link": (b"", b"", scene("undump_force", "secret_link",
                                                    text=loan_text)),
        "undump_over_new_name_link": (b"", b"", scene("undump_force", "new_name_link",
                                                      text=loan_text)),
        "undump_over_fifo": (b"", b"", scene("undump_force", "fifo", text=loan_text)),
        "undump_over_device": (b"", b"", scene("undump_force", "device", text=loan_text)),
        "undump_from_fifo": (b"", b"", scene("undump_force", "fifo", "text.txt")),
        "undump_into_missing": (b"", b"", scene("undump_force", folder="missing",
                                                text=loan_text)),
        "undump_long_name": (b"", b"", scene("undump_force", folder="long", text=loan_text)),
        "explain_loan": (cli_debts, cli_invests, scene("explain", number=1)),
        "explain_investment": (cli_debts, cli_invests, scene("explain", number=2)),
        "explain_hostile": (hostile_debts, hostile_invests, scene("explain", number=3)),
        "explain_dir_loop": (cli_debts, b"", scene("explain", folder="loop")),
        "explain_dir_locked": (cli_debts, b"", scene("explain", folder="locked")),
        "explain_dir_long": (cli_debts, b"", scene("explain", folder="long")),
        "explain_dir_file": (cli_debts, b"", scene("explain", folder="file")),
        "explain_secret_link": (b"", b"", scene("explain", "secret_link")),
        "init_sub": (b"", b"", scene("init", folder="sub")),
        "init_through_a_planted_folder_link": (b"", b"", scene("init_force", folder="sub",
                                                               more=1, sub_link=True)),
        "undump_through_a_planted_folder_link": (b"", b"", scene("undump_force", folder="sub",
                                                                 text=loan_text,
                                                                 sub_link=True)),
        "explain_through_a_planted_folder_link": (cli_debts, b"", scene("explain",
                                                                        folder="sub",
                                                                        sub_link=True)),
        "init_here_secret_help": (b"", b"", scene("init", "secret_link", "marvo.hlp")),
        "init_force_new_name_colours": (b"", b"", scene("init_force", "new_name_link",
                                                        "ucolors.mrv")),
        "init_force_fifo_index": (b"", b"", scene("init_force", "fifo", "marvo.ndx")),
        "init_folder_help": (b"", b"", scene("init_force", "folder", "marvo.hlp")),
        "init_into_file": (b"", b"", scene("init", folder="file")),
        "init_into_missing": (b"", b"", scene("init", folder="missing")),
        "init_into_long_name": (b"", b"", scene("init", folder="long")),
        "init_keeps_colours": (b"", b"", scene("init", "trusted_link", "ucolors.mrv")),
        "dump_loop": (b"", b"", scene("dump", "loop")),
        "undump_from_standard_input": (b"", b"", scene("undump", number=8, text=loan_text)),
        "undump_standard_input_is_a_folder": (b"", b"", scene("undump", "folder", "text.txt",
                                                              number=8)),
        "undump_standard_input_too_large": (b"", b"", scene("undump", "too_large", "text.txt",
                                                            number=8)),
        "dump_too_large": (b"", b"", scene("dump", "too_large")),
        "dump_socket": (b"", b"", scene("dump", "socket")),
        "undump_over_socket": (b"", b"", scene("undump_force", "socket", text=loan_text)),
        "dump_kind_by_name": (cli_debts, b"", scene("dump", file="icolors.mrv", number=2)),
        "dump_kind_unknown": (cli_debts, b"", scene("dump", file="text.txt", number=2)),
        "dump_socket_less_folder": (b"", b"", scene("dump", "folder", number=2)),
        "undump_text_too_large": (b"", b"", scene("undump_force", "too_large", "text.txt",
                                                  number=2, file="text.txt")),
        "undump_text_is_a_folder": (b"", b"", scene("undump_force", "folder", number=2)),
        "undump_text_is_a_device": (b"", b"", scene("undump_force", "device", number=2)),
        "undump_through_own_link": (b"", b"", scene("undump_force", "trusted_link",
                                                    text=loan_text)),
        "undump_over_its_text": (b"", b"", scene("undump_force", number=4, text=loan_text)),
        "undump_clears_a_dead_leftover": (b"", b"", scene("undump_force", "dead_leftover",
                                                          text=loan_text)),
        "undump_output_full": (b"", b"", scene("undump_force", text=loan_text, full=1)),
        "init_output_full": (b"", b"", scene("init_force", full=1)),
        "undump_file_sync_fails": (b"", b"", scene("undump_force", text=loan_text, full=2)),
        "init_folder_sync_fails": (b"", b"", scene("init_force", full=4)),
        "schedule_dir_loop": (cli_debts, b"", options(0, 0, 12, 0, 0, 0, 0, 0) +
                              bytes([0, 0, dirs["loop"], 0, 0])),
        "schedule_dir_long": (cli_debts, b"", options(0, 0, 12, 0, 0, 0, 0, 0) +
                              bytes([0, 0, dirs["long"], 0, 0])),
        "schedule_secret_link": (cli_debts, b"", options(0, 0, 12, 0, 0, 0, 0, 0) +
                                 bytes([0, plants["secret_link"], 0, 0, 0])),
        "schedule_too_large": (cli_debts, b"", options(0, 0, 12, 0, 0, 0, 0, 0) +
                               bytes([0, plants["too_large"], 0, 0, 0])),
        "networth_dangling_invest": (cli_debts, cli_invests, options(0, 2, 12, 0, 0, 0, 0, 0) +
                                     bytes([0, plants["dangling"] | 1 << 4, 0, 0, 0])),
    })
    # The schedules and the report given their registers as files (the byte after the
    # folder's, which names the file for the other commands): --debt (1), --invest (2) or both
    # naming debt.mrv, invest.mrv, text.txt, -, dump.txt, what was planted, a missing file or
    # a folder (bits 2 to 4), with dump.txt a dump of the debts part as loans, of the
    # investments part, of the debts part as colours, or as loans with CR LF (bits 5 and 6);
    # and the report's -o (bits 3 and 4 of the last byte): a new file, what was planted, -.
    # The plants past the socket: another user's FIFO, a link to /dev/full, to a file of
    # /proc that tells no size, to one of /proc not even the superuser may read.
    sources = ["debt.mrv", "invest.mrv", "text.txt", "-", "dump.txt", "planted", "missing.mrv",
               "sub"]
    dump_kinds = ["debt", "invest", "colors", "debt_crlf"]
    outputs = {"none": 0, "new_file": 1, "planted": 2, "standard_output": 3}

    def given(option, source, dump="debt"):
        return {"debt": 1, "invest": 2, "both": 3}[option] | sources.index(source) << 2 | \
            dump_kinds.index(dump) << 5

    def run_with(kind, files=0, planted="nothing", on="debt.mrv", output="none", plan=b"",
                 full=0):
        return (options(0, kind, 24, 70, 0, 0, 0, 0) +
                bytes([0, plants[planted] | names.index(on) << 4, 0, files,
                       outputs[output] << 3 | full]) + plan)

    report_plan = bytes([3, 0])
    colour_sized = colors(*range(13))
    command_line.update({
        "debt_from_its_dump": (cli_debts, b"", run_with(0, given("debt", "dump.txt"))),
        "invest_from_its_dump": (b"", cli_invests, run_with(1, given("invest", "dump.txt",
                                                                     "invest"))),
        "debt_dump_with_cr_lf": (cli_debts, b"", run_with(0, given("debt", "dump.txt",
                                                                   "debt_crlf"))),
        "both_from_a_loans_dump": (cli_debts, cli_invests, run_with(2, given("both", "dump.txt"))),
        "debt_from_a_colours_dump": (cli_debts, b"", run_with(0, given("debt", "dump.txt",
                                                                       "colors"))),
        "debt_given_the_investments": (cli_debts, cli_invests,
                                       run_with(0, given("debt", "invest.mrv"))),
        "invest_given_the_loans": (cli_debts, cli_invests,
                                   run_with(1, given("invest", "debt.mrv"))),
        "invest_given_a_colour_file": (colour_sized, b"", run_with(1, given("invest", "debt.mrv"))),
        "debt_named_file": (cli_debts, b"", run_with(0, given("debt", "debt.mrv"))),
        "debt_missing": (b"", b"", run_with(0, given("debt", "missing.mrv"))),
        "debt_a_folder": (b"", b"", run_with(0, given("debt", "sub"))),
        "debt_planted_fifo": (b"", b"", run_with(0, given("debt", "planted"), "fifo",
                                                 "marvo.hlp")),
        "debt_binary_on_standard_input": (b"", b"", run_with(0, given("debt", "-"),
                                                             plan=bytes(6) + cli_debts)),
        "statement_from_a_dump": (cli_debts, b"", run_with(0, given("debt", "dump.txt"),
                                                           plan=bytes([1, 0]))),
        "what_if_from_a_dump": (b"", cli_invests, run_with(0, given("invest", "dump.txt",
                                                                    "invest"),
                                                           plan=bytes([2, 0]))),
        "compare_from_a_dump": (cli_debts, b"", options(2, 0, 0, 70, 0, 0, 40, 0) +
                                bytes([0, 0, 0, given("debt", "dump.txt"), 0])),
        # The text of these is also the plan's bytes: "k" of its kind line asks for the
        # report (with "i", a start and an inflation).
        "report_debt_dump_on_standard_input": (b"", cli_invests,
                                               run_with(0, given("debt", "-"),
                                                        plan=loan_text)),
        "report_debt_text_refused": (b"", cli_invests,
                                     run_with(0, given("debt", "text.txt"),
                                              plan=b"kind debt\nrecord 99\n")),
        "report_to_a_new_file": (cli_debts, cli_invests, run_with(2, output="new_file",
                                                                  plan=report_plan)),
        "report_chosen_entries": (cli_debts, cli_invests, options(0, 2, 24, 70, 0, 0, 0, 3) +
                                  bytes(5) + report_plan),
        "report_to_standard_output": (cli_debts, cli_invests,
                                      run_with(2, output="standard_output", plan=report_plan)),
        # And the other commands' byte past the plans': dump a file holding the debts part
        # (1), the standard input (2), with an unknown kind (4); undump to the standard
        # output (1); init --example (1).
        "init_example": (b"", b"", scene("init", more=1)),
        "init_example_keeps_registers": (cli_debts, cli_invests, scene("init_force", more=1)),
        "init_example_into_sub": (b"", b"", scene("init", folder="sub", more=1)),
        "init_example_over_dangling_link": (b"", b"", scene("init", "dangling", more=1)),
        "dump_colours_by_name": (colour_sized, b"", scene("dump", file="ucolors.mrv", number=2,
                                                          more=1)),
        "dump_investments_by_name": (b"", cli_invests, scene("dump", file="invest.mrv",
                                                             number=2)),
        "dump_standard_input_without_kind": (b"", b"", scene("dump", number=2, more=2)),
        "dump_standard_input": (b"", b"", scene("dump", more=2, text=cli_debts)),
        "dump_standard_input_too_large": (b"", b"", scene("dump", "too_large", "text.txt",
                                                          more=2)),
        "dump_unknown_kind": (cli_debts, b"", scene("dump", more=4)),
        "dump_file_without_size": (b"", b"", scene("dump", "no_size")),
        "dump_unreadable_file": (b"", b"", scene("dump", "unreadable")),
        "undump_to_standard_output": (b"", b"", scene("undump", text=loan_text, more=1)),
        "undump_force_to_standard_output": (b"", b"", scene("undump_force", text=loan_text,
                                                            more=1)),
        "explain_loan_from_standard_input": (b"", b"", scene("explain", number=1, more=1,
                                                             text=cli_debts)),
        "explain_investment_from_standard_input": (b"", b"", scene("explain", number=2, more=1,
                                                                   text=cli_invests)),
        "init_into_a_folder_none_may_write": (b"", b"", scene("init", folder="proc_sys",
                                                              more=1)),
        # 32 in the last byte: a process that has used every descriptor it may open.
        "schedule_without_descriptors": (cli_debts, b"", run_with(0, full=32)),
        "dump_without_descriptors": (cli_debts, b"", scene("dump", full=32)),
        "undump_without_descriptors": (b"", b"", scene("undump_force", text=loan_text, full=32)),
        "init_without_descriptors": (b"", b"", scene("init", full=32)),
        "undump_named_as_investments": (b"", b"", scene("undump", file="invest.mrv",
                                                        text=loan_text)),
        "undump_into_others_fifo": (b"", b"", scene("undump_force", "others_fifo",
                                                    text=loan_text)),
        "init_over_a_full_device": (b"", b"", scene("init_force", "full_device", "ucolors.mrv")),
    })
    # The report's -o naming what was planted: a FIFO of the user's own (which the target
    # reads), another user's, /dev/null, /dev/full, a socket, a folder, another user's link
    # to a secret, or the loans register itself.
    for planted, on in [("fifo", "marvo.hlp"), ("others_fifo", "marvo.hlp"),
                        ("device", "marvo.ndx"), ("full_device", "marvo.ndx"),
                        ("socket", "marvo.ndx"), ("folder", "marvo.ndx"),
                        ("secret_link", "marvo.ndx"), ("nothing", "debt.mrv")]:
        command_line["report_into_%s_%s" % (planted, on.replace(".", "_"))] = (
            cli_debts, cli_invests, run_with(2, 0, planted, on, "planted", report_plan))
    write_corpus("fuzz_command_line", {
        name: part(debts) + part(invests) + rest
        for name, (debts, invests, rest) in command_line.items()})

    index = b"%debt\r\n0\r\n%port\n  +12\n%long-key-line-that-goes-on-and-on-past-24\n-5\n"
    text = (b"Page one\r\n" * 30 + b".cp\n" + b"x" * 200 + b"\n*END*\n" + b"tail\n")
    write_corpus("fuzz_help_files", {
        "small": bytes([128]) + index + text,
        "no_end": bytes([40]) + b"%debt\n0\n" + b"line\n" * 700,
        "binary": bytes([90]) + bytes(random.randrange(256) for _ in range(400)),
    })

    # Kind, width, decimals, fill, the initial text's length, the text, then keys (0xF0 and
    # up: Enter, Tab, Shift-Tab, Backspace, Up, Down, Left, Right, Home, End, Ins, Del, ...).
    def field(kind, width, decimals, fill, initial, typed):
        return bytes([kind, width, decimals, ord(fill), len(initial)]) + initial + typed
    write_corpus("fuzz_fields", {
        "integer_typed": field(0, 5, 0, "_", b"  12", b"-34\xf0"),
        "real_on_point": field(1, 10, 2, "_", b"  1234.50", b"\xf8\xf8" + b"9.999\xf0"),
        "real_too_long": field(1, 6, 2, " ", b"123456789", b"\xfb\xf3\xf3" + b"1e5.5.5\xf1"),
        "text_edits": field(2, 12, 0, "_", b"Car\0junk", b"\xf9\xfa\xf3\xf3 x\xf8\xfb\xf2"),
        "signs_and_blanks": field(0, 8, 0, "*", b" - +  7", b"\xf8\xf8\xf3+-+-\xf0"),
    })

    # Characters, 0xFF with a function-key code (two bytes, low first), 0xFE with a number of
    # milliseconds, 0xFD for a poll.
    esc = b"\x1b"
    write_corpus("fuzz_key_decoder", {
        "arrows_and_keypad": esc + b"[A" + esc + b"OB" + esc + b"[1;5C" + esc + b"[3~",
        "linux_function_keys": esc + b"[[A" + esc + b"[[E" + esc + b"[11~",
        "lone_escapes": esc + b"\xfe\x64\xfd" + esc + esc + b"\xfe\x10" + esc + b"x",
        "overlong": esc + b"[" + b"1;" * 40 + b"~" + esc + b"[" + b"9" * 30,
        # A number past any int in a function key's sequence once overflowed the decoder.
        "long_number": esc + b"[99999999999~" + esc + b"[4294967297;5~",
        "function_codes": b"\xff\x03\x01\xff\x09\x01\xff\x52\x01\xff\xff\x0f" + b"abc\r\t\x7f",
        # rxvt's Alt with a function key (curses hands over the Escape, then the key), at
        # once and after the delay; Alt-Tab; Alt with keys curses did not match.
        "alt_function_keys": esc + b"\xff\x03\x01" + esc + esc + b"\xff\x09\x01" + esc
                             + b"\xfe\x30\xff\x02\x01" + esc + b"\t" + esc + esc + b"[1;5A"
                             + esc + esc + b"Oa" + esc + esc + esc + b"\xfe\x30x",
        "noise": bytes(random.randrange(256) for _ in range(300)),
    })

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
        # Rates and shares as the forms show them, upper-case escapes and hexadecimal.
        "as_the_forms_show": b"kind debt\nrecord 1\n  name \"Car \\xC9\"\n  amount 10000\n"
                             b"  rate 6.5 % a year\n  payment 888.49\n  deductible 100 %\n"
                             b"  cost 661.85\n  duration 12\nrecord 2\n  name \"Van\"\n"
                             b"  amount 5\n  rate 7.9%\n  payment 1\n  deductible 50%\n"
                             b"  cost 0\n  duration 1\nrest 0aFFbC\n",
        "invest_letters": b"kind invest\nrecord 1\n  name \"Fund\"\n  capital 1\n"
                          b"  rate 6 % a year\n  contribution 2\n  growth 3 % a year\n"
                          b"  matched_fund 0\n  matching 50 %\n  matching_rate 0 % a year\n"
                          b"  alt_rate 1 % a year\n  present_value 1\n  future_value 2\n"
                          b"  period 120\n  periods_per_year 12\n  cycle 0\n"
                          b"  before_tax \"n\"\n  tax_status \"t\"\n",
    }
    # Texts refused, one fault each: on the line it is on, saying what was expected.
    record = b"kind debt\nrecord 1\n"
    fields = b"  amount 1\n  rate 0\n  payment 1\n  deductible 0\n  cost 0\n  duration 1\n"
    invest_head = (b"kind invest\nrecord 1\n  name \"F\"\n" + b"".join(
        b"  %s 0\n" % f for f in (b"capital", b"rate", b"contribution", b"growth",
                                   b"matched_fund", b"matching", b"matching_rate", b"alt_rate",
                                   b"present_value", b"future_value", b"period",
                                   b"periods_per_year", b"cycle")))
    refused = {
        "empty": b"",
        "name_unquoted": record + b"  name Car\n" + fields,
        "name_quote_inside": record + b"  name \"Ca\"r\"\n" + fields,
        "name_bad_escape": record + b"  name \"Car\\q\"\n" + fields,
        "name_bad_hex_escape": record + b"  name \"Car\\xZ1\"\n" + fields,
        "name_too_long": record + b"  name \"" + b"N" * 33 + b"\"\n" + fields,
        "after_name_too_long": record + b"  name \"" + b"N" * 30 + b"\"\n  after_name \"xy\"\n"
                               + fields,
        "name_missing": record + fields,
        "number_not_a_number": record + b"  name \"C\"\n  amount ten\n" + fields[11:],
        "percent_without_number": record + b"  name \"C\"\n  amount 1\n  rate % a year\n",
        "percent_not_finite": record + b"  name \"C\"\n  amount 1\n  rate inf % a year\n",
        "percent_sign_inside": record + b"  name \"C\"\n  amount 1\n  rate 5 % 3\n",
        "whole_number_too_large": record + b"  name \"C\"\n" + fields[:-13] + b"  duration 40000\n",
        "letter_too_long": invest_head + b"  before_tax \"ny\"\n  tax_status \"t\"\n",
        "letter_missing": invest_head + b"  tax_status \"t\"\n",
        "rest_odd": b"kind colors\nrest 0a0\n",
        "rest_not_hex": b"kind colors\nrest 0g\n",
    }
    texts.update({"refused_" + name: text for name, text in refused.items()})
    write_corpus("fuzz_register_text", texts)

    # The frame writer: the mode (colours, and bit 2 for the line-drawing set, bit 3 for a
    # terminal without repeats, bits 4 and 5 for a terminal that wraps at once with the
    # margins turned off (1), ich (2) or insert mode (3), 64 for a larger terminal with el
    # and ed, 128 for a cursor that cannot be hidden), then edits of six bytes: what (text,
    # area, cursor, another program's drawing, the notice (with glyph 1 the way out after
    # it), one cell), row, column, size, glyph, attribute. Another program's drawing leaves,
    # by its glyph byte modulo 5, nothing, a shift (SO), the line-drawing set as G0, as G1
    # shifted to, or insert mode; Ctrl-L's repair follows it.
    def edits(*items):
        return b"".join(bytes(item) for item in items)

    menu = edits((1, 0, 0, 0xFF, 0xCD, 0x1E), (0, 0, 30, 20, 0x41, 0x1B), (0, 5, 10, 9, 0x20, 0x70),
                 (0, 6, 10, 10, 0x4F, 0x07), (2, 15, 25, 1, 0, 0), (0, 15, 20, 10, 0x31, 0x70),
                 (2, 15, 21, 1, 0, 0), (5, 24, 79, 0, 0x23, 0x2A), (3, 5, 5, 0, 0, 0),
                 (1, 3, 30, 0x8F, 0xB0, 0x4F), (4, 0, 0, 19, 0, 0), (0, 10, 4, 14, 0x43, 0xCC),
                 (0, 12, 4, 0x8F, 0xC0, 0x08), (2, 0, 0, 0, 0, 0))
    random_frames = bytes(random.randrange(256) for _ in range(601))
    # The bottom-right corner changed with the cell before it, and then alone.
    corner = edits((5, 24, 78, 0, 0x41, 0x1E), (5, 24, 79, 0, 0x42, 0x2A),
                   (5, 24, 79, 0, 0x43, 0x1B), (0, 24, 60, 20, 0x61, 0x4F))
    every_glyph = b"".join(
        bytes([0, r, 0, 0x80 | 79, (r * 11) & 255, (r * 37) & 255]) for r in range(25))
    write_corpus("fuzz_frame_writer", {
        "sixteen_colours": bytes([0]) + menu,
        "eight_colours_line_drawing": bytes([1 | 4]) + menu,
        "monochrome": bytes([2]) + menu,
        "no_bce_no_repeats": bytes([3 | 8]) + menu,
        "every_glyph_and_attribute": bytes([0]) + every_glyph,
        "every_glyph_line_drawing": bytes([4]) + every_glyph,
        "wraps_at_once_margins_off": bytes([1 << 4]) + menu + corner,
        "wraps_at_once_ich": bytes([1 | 2 << 4]) + menu + corner + every_glyph,
        "wraps_at_once_insert_mode": bytes([4 | 3 << 4]) + menu + corner,
        "larger_terminal_erases": bytes([64]) + menu + corner,
        "larger_terminal_no_bce": bytes([3 | 64]) + menu,
        "cursor_cannot_hide": bytes([2 | 128]) + menu + corner,
        # On a larger terminal the grid's corner is none of the screen's: the first real run
        # found the cell before it pushed in there, and the corner pushed out beyond the grid.
        "larger_terminal_wraps_at_once": bytes([2 << 4 | 64]) + menu + corner,
        "larger_terminal_insert_mode_no_civis": bytes([3 << 4 | 64 | 128]) + menu + corner,
        "notice_and_the_way_out": bytes([0]) + menu + edits((4, 0, 0, 30, 1, 0),
                                                            (0, 3, 3, 9, 0x41, 0x1E)),
        # Its mode keeps to the bits the terminal had before the last column and the sizes.
        "random": bytes([random_frames[0] & 15]) + random_frames[1:],
        # Each thing another program can leave, in Unicode and with the line-drawing set.
        "disturbed_and_repaired": bytes([0]) + menu + edits(*[(3, 4, 9, 0, k, 0) for k in range(5)])
                                  + menu,
        "disturbed_and_repaired_line_drawing": bytes([4 | 3 << 4]) + menu + edits(
            *[(3, 4, 9, 0, k, 0) for k in range(5)]) + menu + corner,
        # A blank over a no-break space (glyph 0xFF) changes nothing that shows.
        "no_break_space_then_blank": bytes([0]) + edits((5, 5, 24, 0, 0xFF, 0),
                                                        (5, 5, 24, 0, 0, 0)),
    })


def write_corpus(target, seeds):
    folder = os.path.join("corpus", target)
    os.makedirs(folder, exist_ok=True)
    for name in os.listdir(folder):
        os.remove(os.path.join(folder, name))
    for name, data in seeds.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()

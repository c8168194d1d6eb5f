"""The help viewer from the Help pull-down: a topic's first page, paging on, back to the
pull-down with its bar where it was, and topics that end on their first page."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from marvo_tmux import expect, expect_eq, run_journeys  # noqa: E402

MORE = " Esc to quit help, PgUp for previous screen, any other key to continue..."
END = " End of help, PgUp for previous screen, any other key to continue..."
PROMPT_ROW = 23  # the viewer's row 22, inside its border
PULL_DOWN_ROW, PULL_DOWN_COL = 6, 63  # the Help pull-down's first item on the screen
HELP_ITEMS = ("Help on Help", "Investments", "License", "Loans", "Order Form", "Overview",
              "Portfolio", "Shareware")


def topic_pages(data_dir, key):
    """The pages of a topic as the viewer shows them: lists of lines, page breaks and the
    end line left out."""
    with open(os.path.join(data_dir, "marvo.hlp"), encoding="ascii") as text:
        lines = text.read().split("\n")
    start = lines.index(key) + 1
    pages, page = [], []
    for line in lines[start:]:
        if line.startswith("*END*"):
            break
        if line.startswith(".cp"):
            pages.append(page)
            page = []
        else:
            page.append(line)
    pages.append(page)
    return pages


def shows_page(m, page, prompt):
    """True when the viewer shows the page's lines from its first row on, blank rows under
    them (nothing left of a longer page before), and the prompt."""
    rows = m.lines()
    if len(rows) <= PROMPT_ROW or not rows[PROMPT_ROW][1:].startswith(prompt):
        return False
    shown = [row[1:79].rstrip() for row in rows[1:PROMPT_ROW]]
    return shown == [line.rstrip() for line in page] + [""] * (PROMPT_ROW - 1 - len(page))


def wait_page(m, page, prompt, what):
    m.wait_until(lambda: shows_page(m, page, prompt), what=what)


def bar_row(m):
    """The Help pull-down item the highlight is on: white on black in a black-on-white
    menu."""
    cells = m.cells()
    on = [name for i, name in enumerate(HELP_ITEMS)
          if cells[PULL_DOWN_ROW + i][PULL_DOWN_COL].bg != 7]
    return on[0] if len(on) == 1 else None


def open_help_menu(m):
    m.wait_for("Hello!")
    m.press("Enter")
    m.wait_for(" Introduction ")
    m.press("Right", "Right", "Right", "Right", "Enter")
    m.wait_for("Help on Help")
    m.wait_until(lambda: bar_row(m) == "Help on Help", what="the bar on Help on Help")


def choose(m, steps, item):
    m.press(*(["Down"] * steps if steps > 0 else ["Up"] * -steps))
    m.wait_until(lambda: bar_row(m) == item, what="the bar on %r" % item)
    m.press("Enter")


def back_on_menu(m, item):
    m.wait_for("Help on Help")
    m.wait_until(lambda: bar_row(m) == item, what="the bar back on %r" % item)


def help_topics(ctx):
    loans = topic_pages(ctx.data, "%debt")
    shareware = topic_pages(ctx.data, "%shareware")
    order = topic_pages(ctx.data, "%order")
    expect(len(loans) >= 2 and len(order) >= 2 and len(shareware) == 1,
           "the help text has the pages this journey reads")
    with ctx.marvo() as m:
        open_help_menu(m)

        choose(m, 3, "Loans")
        wait_page(m, loans[0], MORE, "the first page of the loans topic")
        m.press("Space")
        wait_page(m, loans[1], MORE, "the second page of the loans topic")
        m.press("Escape")
        back_on_menu(m, "Loans")

        # The bar stayed on the topic: Enter opens it again from its first page.
        m.press("Enter")
        wait_page(m, loans[0], MORE, "the loans topic opened again")
        m.press("Escape")
        back_on_menu(m, "Loans")

        # A topic that ends on its first page: any key closes it.
        choose(m, 4, "Shareware")
        wait_page(m, shareware[0], END, "the shareware topic")
        m.press("Space")
        back_on_menu(m, "Shareware")

        choose(m, -3, "Order Form")
        wait_page(m, order[0], MORE, "the first page of the order form")
        m.press("Escape")
        back_on_menu(m, "Order Form")

        m.press("Escape")
        m.wait_gone("Help on Help")
        m.press("Escape")
        m.wait_for("Hello!")
        m.press("Enter")
        expect_eq(m.wait_exit(), 1, "exit status after Escape on the bar")


if __name__ == "__main__":
    run_journeys({"help_topics": help_topics})

"""The figures of `marvo report`'s tables, section by section, read whether money is
written as 1959510.42 or as $1,959,510.42 and −$13,786.48."""

import re
from html.parser import HTMLParser

FIGURE = re.compile(r"^([\u2212-])?\$?(\d[\d,]*\.\d+)( ?%)?$")


def figure(cell):
    """The cell's money or per cent as a float; None for a word, a name or a count."""
    m = FIGURE.match(cell.strip())
    if not m:
        return None
    value = float(m.group(2).replace(",", ""))
    return -value if m.group(1) else value


class Tables(HTMLParser):
    """sections: heading text -> list of tables, each a list of rows of cell texts."""

    def __init__(self):
        super().__init__()
        self.sections, self.heading, self.text = {}, None, None
        self.row = None

    def handle_starttag(self, tag, attrs):
        if tag == "h2":
            self.text = []
        elif tag == "table" and self.heading:
            self.sections[self.heading].append([])
        elif tag == "tr":
            self.row = []
        elif tag in ("td", "th") and self.row is not None:
            self.text = []

    def handle_endtag(self, tag):
        if tag == "h2" and self.text is not None:
            self.heading = "".join(self.text).strip()
            self.sections.setdefault(self.heading, [])
            self.text = None
        elif tag in ("td", "th") and self.row is not None and self.text is not None:
            self.row.append("".join(self.text).strip())
            self.text = None
        elif tag == "tr" and self.row is not None:
            if self.heading and self.sections[self.heading]:
                self.sections[self.heading][-1].append(self.row)
            self.row = None

    def handle_data(self, data):
        if self.text is not None:
            self.text.append(data)


def sections(page):
    parser = Tables()
    parser.feed(page)
    return parser.sections

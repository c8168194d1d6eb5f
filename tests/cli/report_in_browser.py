#!/usr/bin/env python3
"""`marvo report` in a real browser: the page passes tidy, fetches nothing, shows its
charts at 1280x900 and at 390x844 in headless Chromium, and its chart text keeps its ink in
a dark style and under a browser's forced dark mode; it prints on Letter and on A4 with the
answers on page one, no page but the last more than 60 % blank, no chart cut, page numbers
and the plan's name on every page, and the printed text holds the final net worth and the
hostile name as written and no path of the folder it was made in.

Usage: report_in_browser.py --binary MARVO. Exits 77 (skipped) when chromium, tidy or
pdftotext is missing."""
import argparse
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

HOSTILE = '<script>alert(1)</script> & "x"'
TITLE = "Household plan"
SECTIONS = ["The answers", "Over the years", "Portfolio", "Each loan's own statement",
            "Payoff comparison", "Deferral what-if", "Debt schedule", "Investment schedule",
            "Net worth schedule", "Assumptions"]
# Each chart's title, and the start of the caption under it.
CHARTS = [("Debt, by loan", "What each loan still owes"),
          ("Capital with matching", "The investments' capital"),
          ("Net worth", "Capital and matching funds less the debt")]

def loan(number, name, amount, rate, payment, deductible):
    return (f'record {number}\n  name "{name}"\n  amount {amount}\n  rate {rate}\n  payment {payment}\n'
            f'  deductible {deductible}\n  cost 0\n  duration 0\n')


def investment(number, name, capital, rate, contribution, growth, fund, matching, fund_rate,
               before_tax, status):
    return (f'record {number}\n  name "{name}"\n  capital {capital}\n  rate {rate}\n'
            f'  contribution {contribution}\n  growth {growth}\n  matched_fund {fund}\n'
            f'  matching {matching}\n  matching_rate {fund_rate}\n  alt_rate 0\n'
            f'  present_value 0\n  future_value 0\n  period 0\n  periods_per_year 12\n'
            f'  cycle 0\n  before_tax "{before_tax}"\n  tax_status "{status}"\n')


LOANS = ("kind debt\n" + loan(1, "Car", 9000, 0.006, 300, 0) +
         loan(2, HOSTILE.replace('"', '\\"'), 150000, 0.004, 1100, 1) +
         loan(3, "Card", 4000, 0.015, 150, 0))
INVESTMENTS = ("kind invest\n" + investment(1, "Fund", 20000, 0.005, 200, 0.02, 0, 0, 0, "n", "t") +
               investment(2, "Plan", 35000, 0.006, 400, 0.03, 8000, 0.5, 0.005, "y", "d"))


def png_pixels(path):
    """The width, height and rows of (r, g, b) of an 8-bit RGB or RGBA PNG."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    at, idat, width, height, kind = 8, b"", 0, 0, 0
    while at < len(data):
        length, tag = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if tag == b"IHDR":
            width, height, depth, kind, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and kind in (2, 6) and interlace == 0, (depth, kind)
        elif tag == b"IDAT":
            idat += body
        at += 12 + length
    step = 3 if kind == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * step
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        f, row = line[0], bytearray(line[1:])
        for i in range(stride):
            a = row[i - step] if i >= step else 0
            b = previous[i]
            c = previous[i - step] if i >= step else 0
            if f == 1:
                row[i] = (row[i] + a) & 255
            elif f == 2:
                row[i] = (row[i] + b) & 255
            elif f == 3:
                row[i] = (row[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(row[x * step:x * step + 3]) for x in range(width)])
        previous = row
    return width, height, rows


def blank_share(path):
    """The share of a page's pixel rows that hold no ink at all."""
    _, height, rows = png_pixels(path)
    return sum(1 for row in rows if all(min(p) > 245 for p in row)) / height


def lightness(pixel):
    r, g, b = pixel
    return (0.2126 * r + 0.7152 * g + 0.0722 * b) / 255


def inked_text_pixels(with_text, without_text):
    """How many pixels the charts' text changes by more than a quarter of the way from
    black to white: text that is drawn but cannot be told from what is under it does not
    count."""
    _, _, a = png_pixels(with_text)
    _, _, b = png_pixels(without_text)
    return sum(1 for ra, rb in zip(a, b) for pa, pb in zip(ra, rb)
               if abs(lightness(pa) - lightness(pb)) > 0.25)


def chart_pixels(path):
    """How many pixels are strongly coloured: only the charts' areas are, the text and the
    tables are black, grey and white."""
    _, _, rows = png_pixels(path)
    return sum(1 for row in rows for (r, g, b) in row if max(r, g, b) - min(r, g, b) > 60)


def chromium(folder, *args):
    """Chromium with a profile of its own in the test's folder, so that it neither reads
    nor writes the user's and runs where HOME is missing or cannot be written."""
    return subprocess.run(["chromium", "--headless", "--no-sandbox", "--disable-gpu",
                           "--hide-scrollbars", "--no-first-run", "--disable-extensions",
                           "--user-data-dir=" + os.path.join(folder, "chromium-profile"),
                           *args], capture_output=True, text=True, timeout=120,
                          stdin=subprocess.DEVNULL)


def run(cmd, cwd, **kw):
    return subprocess.run(cmd, cwd=cwd, capture_output=True, text=True,
                          stdin=subprocess.DEVNULL, **kw)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    options = parser.parse_args()
    binary = os.path.abspath(options.binary)
    for tool in ("chromium", "tidy", "pdftotext", "pdfinfo", "pdftoppm"):
        if shutil.which(tool) is None:
            print(f"{tool} is missing: skipped (tools/setup installs it)")
            return 77
    failures = []

    def check(ok, what):
        if not ok:
            failures.append(what)
            print("FAILED:", what)

    with tempfile.TemporaryDirectory(prefix="marvo-report-") as folder:
        for name, text in (("loans.txt", LOANS), ("invests.txt", INVESTMENTS)):
            with open(os.path.join(folder, name), "w") as f:
                f.write(text)
        for text, file in (("loans.txt", "debt.mrv"), ("invests.txt", "invest.mrv")):
            made = run([binary, "undump", text, "-o", file], folder)
            assert made.returncode == 0, made.stderr
        args = ["--months", "360", "--tax-rate", "28", "--start", "2027-01"]
        report = run([binary, "report", *args, "--title", TITLE, "-o", "report.html"], folder)
        assert report.returncode == 0, report.stderr
        page_path = os.path.join(folder, "report.html")
        html = open(page_path, encoding="utf-8").read()

        # A validator from Debian finds no error (warnings, status 1, are not errors).
        tidy = run(["tidy", "-errors", "-q", "-utf8", page_path], folder)
        check(tidy.returncode in (0, 1) and "Error:" not in tidy.stderr,
              "tidy finds errors: " + tidy.stderr)
        # Nothing fetched, nothing run.
        for outside in ("http:", "https:", "<script", "<link", "<img", "@import", "url("):
            check(outside not in html.lower(), f"the page holds {outside}")
        check(re.search(r"<script[^>]*\ssrc", html, re.I) is None, "a <script src>")
        check("&lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;x&quot;" in html,
              "the hostile name is not escaped")

        csv = run([binary, "schedule", "networth", *args, "--format", "csv"], folder)
        total = csv.stdout.strip().splitlines()[-1].split(",")
        final_net_worth = "${:,.2f}".format(float(total[3]))  # after kind, month, date
        check(folder not in html and os.path.realpath(folder) not in html,
              "the page holds the folder's path")

        # A phone's screen is long: the charts follow page one's answers.
        for width, height in ((1280, 900), (390, 2400)):
            shot = os.path.join(folder, f"report-{width}.png")
            done = chromium(folder, f"--window-size={width},{height}", f"--screenshot={shot}",
                            "file://" + page_path)
            check(os.path.exists(shot), f"no screenshot at {width}x{height}: {done.stderr}")
            if os.path.exists(shot):
                w, h, _ = png_pixels(shot)
                check((w, h) == (width, height), f"the screenshot is {w}x{h}")
                coloured = chart_pixels(shot)
                check(coloured > width * 20, f"no chart shows at {width}x{height} ({coloured})")
                if os.environ.get("MARVO_KEEP_SHOTS"):
                    shutil.copy(shot, os.environ["MARVO_KEEP_SHOTS"])

        # The chart text has ink in the page's own dark style and under a browser's forced
        # darkening: rendered with and without it, the text must change pixels a reader can
        # see, not dark ink on a page turned dark.
        hidden_path = os.path.join(folder, "report-no-chart-text.html")
        with open(hidden_path, "w", encoding="utf-8") as f:
            f.write(html.replace("</head>", "<style>svg text { visibility: hidden; }</style></head>", 1))
        for mode, flag in (("dark style", "--force-dark-mode"),
                           ("forced dark", "--blink-settings=forceDarkModeEnabled=true")):
            shots = []
            for page_file in (page_path, hidden_path):
                shot = os.path.join(folder, f"dark-{len(shots)}.png")
                chromium(folder, "--window-size=1280,1400", flag, f"--screenshot={shot}",
                         "file://" + page_file)
                shots.append(shot)
            if all(os.path.exists(shot) for shot in shots):
                inked = inked_text_pixels(*shots)
                check(inked > 4000, f"the chart text has no ink in {mode} ({inked} pixels)")
                if os.environ.get("MARVO_KEEP_SHOTS"):
                    shutil.copy(shots[0], os.environ["MARVO_KEEP_SHOTS"] + "." + mode[:6])
            else:
                check(False, f"no screenshot in {mode}")

        # Chromium prints on Letter; a copy that asks for A4 prints on A4.
        a4_path = os.path.join(folder, "report-a4.html")
        with open(a4_path, "w", encoding="utf-8") as f:
            f.write(html.replace("</head>", "<style>@page { size: A4; }</style></head>", 1))
        for paper, page_file, size in (("Letter", page_path, "(letter)"),
                                       ("A4", a4_path, "(A4)")):
            pdf = os.path.join(folder, f"report-{paper}.pdf")
            done = chromium(folder, "--no-pdf-header-footer", f"--print-to-pdf={pdf}",
                            "file://" + page_file)
            check(os.path.exists(pdf), f"no {paper} PDF: " + done.stderr)
            if not os.path.exists(pdf):
                continue
            info = run(["pdfinfo", pdf], folder).stdout
            check(size in info, f"the {paper} PDF is not on {paper}: {info}")
            pages = int(re.search(r"Pages:\s+(\d+)", info).group(1))
            page_texts = []
            for p in range(1, pages + 1):
                text = run(["pdftotext", "-f", str(p), "-l", str(p), pdf, "-"], folder).stdout
                page_texts.append(" ".join(line.strip() for line in text.splitlines()
                                           if line.strip()))
            # Page one answers: the month free of debt, the interest and the end's worth.
            first = page_texts[0]
            check(first.startswith(TITLE), f"{paper} page 1 does not start with the title")
            check(re.search(r"Free of debt [A-Z][a-z]{2} \d{4}", first) is not None,
                  f"{paper} page 1 has no month free of debt: {first[:400]}")
            for answer in ("Interest paid $", "Net Worth at the end $", "Cheapest payoff order"):
                check(answer in first, f"{paper} page 1 lacks {answer}")
            # Each page numbered and headed with the plan's name.
            for p, text in enumerate(page_texts, 1):
                check(f"Page {p} of {pages}" in text, f"{paper} page {p} has no number")
                check(TITLE in text, f"{paper} page {p} has no running title")
            # Sections run on: no page but the last is mostly blank.
            images = os.path.join(folder, f"page-{paper}")
            run(["pdftoppm", "-r", "40", "-png", pdf, images], folder)
            shares = [blank_share(os.path.join(folder, name)) for name in
                      sorted(n for n in os.listdir(folder) if n.startswith(f"page-{paper}"))]
            check(len(shares) == pages, f"{len(shares)} {paper} page images for {pages}")
            for p, share in enumerate(shares[:-1], 1):
                check(share <= 0.6, f"{paper} page {p} is {share:.0%} blank")
            # No chart is cut: its title and the caption under it are on one page.
            for title, caption in CHARTS:
                whole = [p for p, t in enumerate(page_texts) if title in t and caption in t]
                check(len(whole) == 1, f"the {paper} chart {title} is cut across pages")
            text = " ".join(page_texts)
            for heading in SECTIONS:
                check(heading in text, f"the {paper} PDF lacks the section {heading}")
            check(final_net_worth in text,
                  f"the {paper} PDF lacks the final net worth {final_net_worth}")
            check(HOSTILE in text, f"the {paper} PDF does not show the hostile name as written")
            check(folder not in text and os.path.realpath(folder) not in text,
                  f"the {paper} PDF holds the folder's path")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

"""--start's calendar months and --inflation's today's dollars."""


def month_date(start, month):
    """start is (year, month) of month 1, or None."""
    if start is None:
        return None
    index = start[0] * 12 + start[1] - 1 + month - 1
    return "%04d-%02d" % (index // 12, index % 12 + 1)


def real(value, inflation, month):
    """A figure of month `month` in today's dollars, at `inflation` per cent a year."""
    return value / (1 + inflation / 1200) ** month

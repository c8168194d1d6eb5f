#include "cli/report/report_sections.hpp"

#include <cstdio>

#include "cli/schedules/entry_selection.hpp"

namespace {

std::string fixed(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::string flag_text(char flag) {
    if (flag >= 0x20 && flag < 0x7F)
        return std::string(1, flag);
    char text[8];
    std::snprintf(text, sizeof text, "\\x%02x", static_cast<unsigned char>(flag));
    return text;
}

report_table loan_table(const schedule_input& input) {
    report_table table{"Loans",
                       {"Name", "Amount", "Rate, % a year", "Payment", "Deductible, %"},
                       {false, true, true, true, true},
                       {},
                       {}};
    for (int e = 0; e <= input.last_debt; ++e) {
        const amort_debt& d = input.debts[static_cast<std::size_t>(e)];
        table.rows.push_back({entry_name(d.name), fixed(d.amount), fixed(d.rate * 1200),
                              fixed(d.payment), fixed(d.deductible * 100)});
    }
    return table;
}

report_table investment_table(const schedule_input& input) {
    report_table table{
        "Investments",
        {"Name", "Capital", "Rate, % a year", "Contribution", "Growth, % a year", "Matched fund",
         "Matching, %", "Matching rate, % a year", "Before tax", "Tax status"},
        {false, true, true, true, true, true, true, true, false, false},
        {},
        {}};
    for (int e = 0; e <= input.last_invest; ++e) {
        const amort_invest& v = input.invests[static_cast<std::size_t>(e)];
        table.rows.push_back({entry_name(v.name), fixed(v.capital), fixed(v.rate * 1200),
                              fixed(v.contribution), fixed(v.growth * 100), fixed(v.matched_fund),
                              fixed(v.matching * 100), fixed(v.matching_rate * 1200),
                              flag_text(v.before_tax), flag_text(v.tax_status)});
    }
    return table;
}

const char* schedule_heading(schedule_kind kind) {
    switch (kind) {
        case schedule_kind::debt:
            return "Debt schedule";
        case schedule_kind::invest:
            return "Investment schedule";
        case schedule_kind::net_worth:
            break;
    }
    return "Net worth schedule";
}

const char* schedule_id(schedule_kind kind) {
    switch (kind) {
        case schedule_kind::debt:
            return "debt";
        case schedule_kind::invest:
            return "invest";
        case schedule_kind::net_worth:
            break;
    }
    return "networth";
}

// The points of a chart: the start, the end of each year, and the last month when the run
// ends inside a year.
std::vector<const year_point*> chart_points(const year_figures& figures) {
    std::vector<const year_point*> points{&figures.start};
    for (const year_point& p : figures.years)
        points.push_back(&p);
    if (figures.last_month && figures.last_month->record.month > points.back()->record.month)
        points.push_back(&*figures.last_month);
    return points;
}

std::vector<double> years_of(const std::vector<const year_point*>& points) {
    std::vector<double> years;
    for (const year_point* p : points)
        years.push_back(p->record.month / 12.0);
    return years;
}

// Figure `column` of each point; the start shows only the first figure, so another column
// takes its start from `at_start`.
chart_series series_of(std::string name, const std::vector<const year_point*>& points,
                       std::size_t column, double at_start = 0.0) {
    chart_series s{std::move(name), {}};
    for (const year_point* p : points)
        s.values.push_back(p->record.figure(column).value_or(at_start));
    return s;
}

report_chart debt_chart(const year_figures& debt, const schedule_input& input) {
    const std::vector<const year_point*> points = chart_points(debt);
    report_chart chart{"Debt, by loan",
                       "What each loan still owes at the start and at the end of each year, the "
                       "loans stacked in the order of the portfolio.",
                       years_of(points),
                       {},
                       {},
                       false};
    for (int e = 0; e <= input.last_debt; ++e) {
        const auto loan = static_cast<std::size_t>(e);
        chart_series s{entry_name(input.debts[loan].name), {}};
        for (const year_point* p : points)
            s.values.push_back(loan < p->loans.size() ? p->loans[loan] : 0.0);
        chart.areas.push_back(std::move(s));
    }
    return chart;
}

report_chart capital_chart(const year_figures& invest, const schedule_input& input) {
    // The walk starts from the net worth alone; the capital and the matching funds it
    // starts from are the portfolio's own.
    double capital = 0.0;
    double matching = 0.0;
    for (int e = 0; e <= input.last_invest; ++e) {
        capital += input.invests[static_cast<std::size_t>(e)].capital;
        matching += input.invests[static_cast<std::size_t>(e)].matched_fund;
    }
    const std::vector<const year_point*> points = chart_points(invest);
    report_chart chart{"Capital with matching",
                       "The investments' capital, and the employer's matching funds stacked on it, "
                       "at the start and at the end of each year.",
                       years_of(points),
                       {},
                       {},
                       false};
    chart.areas.push_back(series_of("Capital", points, 1, capital));
    chart.areas.push_back(series_of("Matching", points, 4, matching));
    return chart;
}

report_chart net_worth_chart(const year_figures& net_worth) {
    const std::vector<const year_point*> points = chart_points(net_worth);
    report_chart chart{"Net worth",
                       "Capital and matching funds less the debt, with the tax saved, at the start "
                       "and at the end of each year; the dotted line is zero, and years below it "
                       "owe more than they hold.",
                       years_of(points),
                       {},
                       {},
                       true};
    chart.lines.push_back(series_of("Net worth", points, 0));
    return chart;
}

}  // namespace

std::string report_figure(std::optional<double> value) {
    return value ? fixed(*value) : std::string();
}

report_section portfolio_section(const schedule_input& input) {
    report_section section{"portfolio", "Portfolio", {}, {}, {}};
    section.paragraphs.push_back(
        "The loans and investments this report runs on, as the registers hold them, in the "
        "units the entry forms show.");
    section.tables.push_back(loan_table(input));
    section.tables.push_back(investment_table(input));
    return section;
}

report_section charts_section(const report_run& run) {
    report_section section{"charts", "Over the years", {}, {}, {}};
    section.charts.push_back(debt_chart(run.debt, run.input));
    section.charts.push_back(capital_chart(run.invest, run.input));
    section.charts.push_back(net_worth_chart(run.net_worth));
    return section;
}

report_section schedule_section(const year_figures& figures) {
    const std::vector<std::string_view> names = schedule_columns(figures.kind);
    report_section section{schedule_id(figures.kind), schedule_heading(figures.kind), {}, {}, {}};
    // The figures a year line holds: the first six; the totals hold their own.
    constexpr std::size_t year_columns = 6;
    report_table years{"At the end of each year", {"Year", "Month"}, {true, true}, {}, {}};
    for (std::size_t c = 0; c < year_columns; ++c) {
        years.columns.emplace_back(names[c]);
        years.figure_columns.push_back(true);
    }
    std::vector<const schedule_record*> rows;
    for (const year_point& p : figures.years)
        rows.push_back(&p.record);
    if (figures.kind != schedule_kind::debt && figures.last_month)
        rows.push_back(&figures.last_month->record);
    for (const schedule_record* r : rows) {
        std::vector<std::string> cells{r->month % 12 == 0 ? std::to_string(r->month / 12) : "",
                                       std::to_string(r->month)};
        for (std::size_t c = 0; c < year_columns; ++c)
            cells.push_back(report_figure(r->figure(c)));
        years.rows.push_back(std::move(cells));
    }
    if (figures.kind != schedule_kind::debt && figures.last_month &&
        figures.last_month->record.month % 12 != 0)
        section.paragraphs.push_back("The last row is the run's last month, inside a year.");
    section.tables.push_back(std::move(years));

    report_table totals{"Totals of the run (" + std::to_string(figures.totals.month) + " months)",
                        {"", "Total"},
                        {false, true},
                        {},
                        {}};
    for (std::size_t c = 0; c < names.size(); ++c)
        if (figures.totals.figures[c])
            totals.rows.push_back(
                {std::string(names[c]), report_figure(figures.totals.figures[c])});
    section.tables.push_back(std::move(totals));
    report_table events{"What happened on the way", {"Month", "Event"}, {true, false}, {}, {}};
    for (const dated_event& e : figures.events) {
        events.rows.push_back({std::to_string(e.month), e.event.text});
        if (e.event.kind == event_kind::guard)
            section.paragraphs.push_back("The run stopped in month " + std::to_string(e.month) +
                                         ": " + e.event.text);
    }
    section.tables.push_back(std::move(events));
    return section;
}

report_section assumptions_section(const schedule_input& input) {
    report_section section{"assumptions", "Assumptions", {}, {}, {}};
    char rate[64];
    std::snprintf(rate, sizeof rate, "%.2f", input.tax_rate * 100);
    section.paragraphs = {
        "Every figure is worked month by month over " + std::to_string(input.months) +
            " months: a yearly rate is divided by 1200 and compounded each month, for the loans, "
            "the investments and the matching funds alike; a contribution grows by its yearly "
            "growth once every twelve months.",
        std::string("The marginal tax rate is ") + rate +
            " per cent. The deductible share of a loan's interest saves tax at that rate; the "
            "interest of a taxable investment and a contribution made after tax are taxed at it, "
            "while a tax-deferred or non-taxable investment and a contribution made before tax "
            "count that tax as deferred (Tax Defer), as do the matching funds' growth and the "
            "employer's contributions.",
        "When a loan is paid off, its payment is not lost: in the debt schedule it is added to the "
        "payment of a loan still owing, in the net worth schedule it goes on into the "
        "investments. The report answers every paid-off loan as the options say (by default "
        "with the payment it had).",
        "The three schedules run apart, each on the same loans and investments; none of them "
        "changes the registers."};
    return section;
}

report_page report_of(const report_run& run) {
    report_page page{"Marvo report", run.made, run.command, {}};
    page.sections.push_back(portfolio_section(run.input));
    page.sections.push_back(charts_section(run));
    page.sections.push_back(schedule_section(run.debt));
    page.sections.push_back(schedule_section(run.invest));
    page.sections.push_back(schedule_section(run.net_worth));
    page.sections.push_back(assumptions_section(run.input));
    return page;
}

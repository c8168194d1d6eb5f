// The report's charts from the walks' figures: the debt by loan, the capital with
// matching, the net worth; with a line in today's dollars when the run has an inflation.
#include <initializer_list>

#include "cli/report/report_sections.hpp"
#include "cli/schedules/entry_selection.hpp"

namespace {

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

// Where a point is on the x axis: years from the start, or calendar years when the run
// has a start (month 1 is then the start month's first day, at its fraction of the year).
std::vector<double> years_of(const std::vector<const year_point*>& points, calendar_month start) {
    const double origin = start.given() ? start.year + (start.month - 1) / 12.0 : 0.0;
    std::vector<double> years;
    for (const year_point* p : points)
        years.push_back(origin + p->record.month / 12.0);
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

// The sum of the real figures `ks` of each point, in today's dollars; the start is today,
// so its figure is the nominal `at_start`.
chart_series real_series_of(std::string name, const std::vector<const year_point*>& points,
                            std::initializer_list<std::size_t> ks, double at_start) {
    chart_series s{std::move(name), {}, true};
    for (const year_point* p : points) {
        if (p->record.kind == record_kind::start) {
            s.values.push_back(at_start);
            continue;
        }
        double sum = 0.0;
        for (std::size_t k : ks)
            sum += p->record.real_figure(k).value_or(0.0);
        s.values.push_back(sum);
    }
    return s;
}

report_chart chart_over(const report_run& run, const year_figures& figures, std::string title,
                        std::string description, bool mark_zero,
                        std::vector<const year_point*>& points) {
    points = chart_points(figures);
    report_chart chart{
        std::move(title), std::move(description), years_of(points, run.input.start), {}, {},
        mark_zero};
    if (run.input.start.given())
        chart.x_label = "Year";
    if (run.input.inflation)
        chart.description += " The dashed line is in today's dollars.";
    return chart;
}

const char* today_suffix = ", in today's dollars";

report_chart debt_chart(const report_run& run) {
    std::vector<const year_point*> points;
    report_chart chart = chart_over(run, run.debt, "Debt, by loan",
                                    "What each loan still owes at the start and at the end of "
                                    "each year, the loans stacked in the order of the portfolio.",
                                    false, points);
    const schedule_input& input = run.input;
    for (int e = 0; e <= input.last_debt; ++e) {
        const auto loan = static_cast<std::size_t>(e);
        chart_series s{entry_name(input.debts[loan].name), {}};
        for (const year_point* p : points)
            s.values.push_back(loan < p->loans.size() ? p->loans[loan] : 0.0);
        chart.areas.push_back(std::move(s));
    }
    if (input.inflation)
        chart.lines.push_back(real_series_of(std::string("Debt") + today_suffix, points, {0},
                                             points.front()->record.figures[0]));
    return chart;
}

report_chart capital_chart(const report_run& run) {
    // The walk starts from the net worth alone; the capital and the matching funds it
    // starts from are the portfolio's own.
    double capital = 0.0;
    double matching = 0.0;
    for (int e = 0; e <= run.input.last_invest; ++e) {
        capital += run.input.invests[static_cast<std::size_t>(e)].capital;
        matching += run.input.invests[static_cast<std::size_t>(e)].matched_fund;
    }
    std::vector<const year_point*> points;
    report_chart chart = chart_over(run, run.invest, "Capital with matching",
                                    "The investments' capital, and the employer's matching "
                                    "funds stacked on it, at the start and at the end of each "
                                    "year.",
                                    false, points);
    chart.areas.push_back(series_of("Capital", points, 1, capital));
    chart.areas.push_back(series_of("Matching", points, 4, matching));
    // Capital and Matching are the second and third balances of the investment schedule.
    if (run.input.inflation)
        chart.lines.push_back(real_series_of(std::string("Capital with matching") + today_suffix,
                                             points, {1, 2}, capital + matching));
    return chart;
}

report_chart net_worth_chart(const report_run& run) {
    std::vector<const year_point*> points;
    report_chart chart = chart_over(run, run.net_worth, "Net worth",
                                    "Capital and matching funds less the debt, with the tax "
                                    "saved, at the start and at the end of each year; the dotted "
                                    "line is zero, and years below it owe more than they hold.",
                                    true, points);
    chart.lines.push_back(series_of("Net worth", points, 0));
    if (run.input.inflation)
        chart.lines.push_back(real_series_of(std::string("Net worth") + today_suffix, points, {0},
                                             points.front()->record.figures[0]));
    return chart;
}

}  // namespace

report_section charts_section(const report_run& run) {
    report_section section{"charts", "Over the years", {}, {}, {}};
    section.charts.push_back(debt_chart(run));
    section.charts.push_back(capital_chart(run));
    section.charts.push_back(net_worth_chart(run));
    return section;
}

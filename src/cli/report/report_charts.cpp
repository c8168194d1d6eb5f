// The report's charts from the walks' figures: the debt by loan, the capital with
// matching, the net worth; with a line in today's dollars when the run has an inflation.
#include <algorithm>
#include <initializer_list>
#include <numeric>

#include "cli/report/html_text.hpp"
#include "cli/report/money_text.hpp"
#include "cli/report/report_sections.hpp"
#include "cli/schedules/entry_selection.hpp"

namespace {

// A chart shows this many loans; the smallest of the rest are drawn together as "Other".
constexpr std::size_t most_areas = 8;

// The points of a chart up to `last_month`: the start, the end of each year, and the last
// month when the run ends inside a year.
std::vector<const year_point*> chart_points(const year_figures& figures, int last_month) {
    std::vector<const year_point*> points{&figures.start};
    for (const year_point& p : figures.years)
        if (p.record.month <= last_month)
            points.push_back(&p);
    if (figures.last_month && figures.last_month->record.month > points.back()->record.month &&
        figures.last_month->record.month <= last_month)
        points.push_back(&*figures.last_month);
    return points;
}

// The month the charts end: the year after the last month anything changes in any of the
// three schedules, and a tenth more, so that a debt gone in year 5 of 833 is not drawn as a
// line along the axis; never past the run.
int charts_end(const report_run& run) {
    int changed = 0;
    int longest = 0;
    for (const year_figures* f : {&run.debt, &run.invest, &run.net_worth}) {
        changed = std::max(changed, f->last_change);
        longest = std::max(longest, f->totals.month);
    }
    const int after = changed + std::max(12, changed / 10);
    int end = std::min(longest, (after + 11) / 12 * 12);
    // Past what can be reckoned there is nothing to draw.
    for (const year_figures* f : {&run.debt, &run.invest, &run.net_worth})
        if (f->unreckoned > 0)
            end = std::min(end, f->unreckoned - 1);
    return end;
}

// The schedule whose figures first pass what can be reckoned, if any does.
const year_figures* unreckoned_first(const report_run& run) {
    const year_figures* first = nullptr;
    for (const year_figures* f : {&run.debt, &run.invest, &run.net_worth})
        if (f->unreckoned > 0 && (first == nullptr || f->unreckoned < first->unreckoned))
            first = f;
    return first;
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

double year_of(int month, calendar_month start) {
    const double origin = start.given() ? start.year + (start.month - 1) / 12.0 : 0.0;
    return origin + month / 12.0;
}

// The debt-free month on a chart, when the debt is gone by the end.
void mark_debt_free(report_chart& chart, const report_run& run) {
    const year_figures& debt = run.debt;
    const double left = debt.last_month      ? debt.last_month->record.figures[0]
                        : debt.years.empty() ? debt.start.record.figures[0]
                                             : debt.years.back().record.figures[0];
    if (run.input.last_debt >= 0 && debt.zero_crossing > 0 && left == 0.0)
        chart.marks.push_back({year_of(debt.zero_crossing, run.input.start),
                               "debt-free " + month_of_run(debt.zero_crossing, run.input.start)});
}

report_chart chart_over(const report_run& run, const year_figures& figures, std::string title,
                        std::string description, bool mark_zero,
                        std::vector<const year_point*>& points) {
    const int end = charts_end(run);
    points = chart_points(figures, end);
    report_chart chart{
        std::move(title), std::move(description), years_of(points, run.input.start), {}, {},
        mark_zero};
    chart.x_last = year_of(end, run.input.start);
    if (run.input.start.given())
        chart.x_label = "Year";
    if (run.input.inflation)
        chart.description += " The dashed line is in today's dollars.";
    if (const year_figures* past = unreckoned_first(run))
        chart.description += " The figures pass what can be reckoned in " +
                             month_of_run(past->unreckoned, run.input.start) +
                             "; the chart stops there.";
    else if (end < figures.totals.month)
        chart.description += " Nothing changes after " + month_of_run(end, run.input.start) +
                             ", where the chart ends.";
    return chart;
}

// The last value of a line or stack, as its end is labelled.
std::string end_label(const std::vector<double>& values) {
    return values.empty() ? std::string() : money_text(values.back());
}

const char* today_suffix = ", in today's dollars";

report_chart debt_chart(const report_run& run) {
    std::vector<const year_point*> points;
    report_chart chart = chart_over(run, run.debt, "Debt, by loan",
                                    "What each loan still owes at the start and at the end of "
                                    "each year, the loans stacked in the order of the portfolio, "
                                    "each named with the month the debt schedule pays it off.",
                                    false, points);
    const schedule_input& input = run.input;
    std::vector<std::size_t> loans(static_cast<std::size_t>(input.last_debt + 1));
    std::iota(loans.begin(), loans.end(), std::size_t{0});
    // The largest loans by what they owe at the start keep their own area.
    std::vector<std::size_t> by_size = loans;
    std::stable_sort(by_size.begin(), by_size.end(), [&](std::size_t a, std::size_t b) {
        return input.debts[a].amount > input.debts[b].amount;
    });
    std::vector<bool> own(loans.size(), loans.size() <= most_areas);
    for (std::size_t k = 0; k < by_size.size() && k + 1 < most_areas; ++k)
        own[by_size[k]] = true;
    chart_series other{"", std::vector<double>(points.size(), 0.0)};
    std::size_t others = 0;
    for (const std::size_t loan : loans) {
        std::vector<double> values;
        for (const year_point* p : points)
            values.push_back(loan < p->loans.size() ? p->loans[loan] : 0.0);
        if (!own[loan]) {
            ++others;
            for (std::size_t i = 0; i < values.size(); ++i)
                other.values[i] += values[i];
            continue;
        }
        std::string name = shortened(entry_name(input.debts[loan].name), 18);
        const int paid = loan < run.debt.paid_off.size() ? run.debt.paid_off[loan] : 0;
        name += paid > 0 ? ", paid off " + month_of_run(paid, input.start) : ", still owing";
        chart.areas.push_back({std::move(name), std::move(values)});
    }
    if (others > 0) {
        other.name = "Other (" + std::to_string(others) + ")";
        chart.areas.push_back(std::move(other));
    }
    if (input.inflation)
        chart.lines.push_back(real_series_of(std::string("Debt") + today_suffix, points, {0},
                                             points.front()->record.figures[0]));
    mark_debt_free(chart, run);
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
    std::vector<double> top(chart.years.size(), 0.0);
    for (const chart_series& area : chart.areas)
        for (std::size_t i = 0; i < top.size() && i < area.values.size(); ++i)
            top[i] += area.values[i];
    chart.end_labels.push_back(end_label(top));
    for (const chart_series& line : chart.lines)
        chart.end_labels.push_back(end_label(line.values));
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
    mark_debt_free(chart, run);
    const year_figures& worth = run.net_worth;
    if (worth.zero_crossing > 0 && worth.zero_crossing != run.debt.zero_crossing &&
        worth.zero_crossing <= charts_end(run))
        chart.marks.push_back(
            {year_of(worth.zero_crossing, run.input.start),
             std::string(worth.totals.figure(0).value_or(0.0) >= 0.0 ? "above zero "
                                                                     : "below zero ") +
                 month_of_run(worth.zero_crossing, run.input.start)});
    for (const chart_series& line : chart.lines)
        chart.end_labels.push_back(end_label(line.values));
    return chart;
}

}  // namespace

report_section charts_section(const report_run& run) {
    report_section section{"charts", "Over the years", {}, {}, {}};
    if (run.input.last_debt >= 0)
        section.charts.push_back(debt_chart(run));
    if (run.input.last_invest >= 0)
        section.charts.push_back(capital_chart(run));
    section.charts.push_back(net_worth_chart(run));
    // Each chart marks the plan's events on what it draws: the debt chart the loans', the
    // capital chart the investments', the net worth chart all of them.
    for (report_chart& chart : section.charts) {
        const bool worth = &chart == &section.charts.back();
        const bool loans = worth || (run.input.last_debt >= 0 && &chart == &section.charts[0]);
        const std::vector<chart_mark> marks = plan_marks(run, loans, worth || !loans);
        chart.marks.insert(chart.marks.end(), marks.begin(), marks.end());
    }
    return section;
}

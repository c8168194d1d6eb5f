/*
 * Turns a simulation into one section of the report and into one sentence for page one.
 * simulate_for_report comes first: it reads the source, refuses what cannot be run, and hands back
 * a simulation_report that the other two functions only read. Both of them take Net Worth from
 * spreads[0], whose nominal figures stand in rising order of percentile: 5, 25, 50, 75, 95. So
 * index 2 is the median, 1 and 3 bound the middle half, and 0 and 4 bound nine paths in ten.
 */
#include "cli/report/simulation_section.hpp"

#include <cmath>
#include <cstdio>
#include <optional>

#include "cli/frame/cli_command.hpp"
#include "cli/frame/version.hpp"
#include "cli/report/fan_chart.hpp"
#include "cli/report/html_text.hpp"
#include "cli/report/money_text.hpp"
#include "cli/report/report_sections.hpp"
#include "cli/simulate/returns_option.hpp"
#include "cli/simulate/simulate_output.hpp"
#include "cli/simulate/simulated_run.hpp"

namespace {

std::string years_text(int month) {
    char text[32];
    // Month 120 gives "10" and month 18 gives "1.5". One decimal never rounds a part year to a
    // whole one: 11 months give "0.9" and 13 give "1.1".
    if (month % 12 == 0)
        std::snprintf(text, sizeof text, "%d", month / 12);
    else
        std::snprintf(text, sizeof text, "%.1f", month / 12.0);
    return text;
}

std::string runs_text(const simulation_report& run) {
    const std::string count = std::to_string(run.summary.paths);
    // The flag is tested before the source's text, so a replayed table is called a history
    // whatever its name begins with.
    if (run.history)
        return count + " cycles of history replayed from " + run.source + " (every start row)";
    // The prefix is ten characters long, which substr(10) drops: "lognormal:15" reads "15 % a
    // year".
    if (run.source.starts_with("lognormal:"))
        return count + " paths of returns drawn lognormal around each investment's own rate, " +
               run.source.substr(10) + " % a year (an assumption, not a forecast)";
    return count + " paths of whole rows sampled from " + run.source;
}

}  // namespace

report_section simulation_section(const simulation_report& run) {
    const simulation_summary& s = run.summary;
    report_section section;
    // plan_chance_answer on page one names this id as its section, so the two must change
    // together.
    section.id = "simulation";
    section.heading = "Simulated returns";
    // With no year to show the section keeps only its id and heading; back() below needs at least
    // one spread.
    if (s.spreads[0].empty())
        return section;
    const year_spread& last = s.spreads[0].back();
    section.paragraphs.push_back("Over " + runs_text(run) + ", after " + years_text(last.month) +
                                 " years the median Net Worth is " + money_text(last.nominal[2]) +
                                 ": half the paths end between " + money_text(last.nominal[1]) +
                                 " and " + money_text(last.nominal[3]) + ", nine in ten between " +
                                 money_text(last.nominal[0]) + " and " +
                                 money_text(last.nominal[4]) + ".");
    section.paragraphs.push_back(
        "Each year's percentiles rank the paths anew (they are pointwise): no one path follows "
        "the edge of a band. The dashed line is one real path, the one whose last Net Worth is "
        "the median. Contributions, matching, taxes and the loans run as in the net worth "
        "schedule; only the investments' returns vary.");
    std::string made = "Made by marvo " + std::string(marvo_version);
    // A history replays every start row, so a seed is named only for drawn or sampled paths.
    if (!run.history)
        made += " with seed " + std::to_string(run.seed);
    if (!run.sha256.empty())
        made += "; the table's SHA-256 is " + run.sha256;
    section.paragraphs.push_back(made +
                                 ". The same command gives the same figures on any "
                                 "machine.");

    fan_chart chart;
    chart.title =
        "Net Worth over " + std::to_string(s.paths) + (run.history ? " cycles" : " paths");
    chart.description =
        "The middle 90 % and the middle half of the paths' Net Worth at each "
        "year's end, the median, and the median path.";
    // The fan opens from the start, where every path stands at the same Net Worth.
    chart.years.push_back(0.0);
    // Five equal figures make a band of no width at year 0, from which the first year's band
    // widens.
    chart.bands.push_back({s.start_net_worth, s.start_net_worth, s.start_net_worth,
                           s.start_net_worth, s.start_net_worth});
    chart.median_path.push_back(s.start_net_worth);
    report_table table;
    table.caption = "Net Worth at each year's end: pointwise percentiles";
    table.columns = {"Year", "5 %", "25 %", "Median", "75 %", "95 %", "Median path"};
    // One flag for each column: the year is a label, the other six are figures. Each row below
    // fills the same seven places: the year, five percentiles, the median path.
    table.figure_columns = {false, true, true, true, true, true, true};
    // years, bands and median_path grow together, so an index means the same moment in all three.
    // The chart has one point more than the table has rows, the start.
    for (const year_spread& y : s.spreads[0]) {
        chart.years.push_back(y.month / 12.0);
        chart.bands.push_back(y.nominal);
        chart.median_path.push_back(y.median_path);
        std::vector<std::string> row{years_text(y.month)};
        for (const double p : y.nominal)
            row.push_back(money_text(p));
        row.push_back(money_text(y.median_path));
        table.rows.push_back(row);
    }
    // The description goes into raw markup here, so it is escaped first; the chart's SVG is markup
    // already and is joined as it is.
    section.figures_html.push_back("<figure>" + fan_chart_svg(chart, "fan-chart") + "<figcaption>" +
                                   html_escaped(chart.description) + "</figcaption></figure>");
    section.tables.push_back(table);
    return section;
}

simulation_report simulate_for_report(const std::string& source, const schedule_request& request) {
    const returns_choice returns = read_returns_choice(source, std::nullopt);
    // last_invest is the index of the last investment, so a negative one means there is none.
    if (request.input.last_invest < 0)
        throw cli_failure{cli_could_not,
                          "--simulate varies the investments' returns, and no investment takes "
                          "part; name some with --investments"};
    // A replay needs a start row with the whole run after it: for 360 months, a table covering 300
    // has none.
    if (returns.model.method == return_method::history &&
        history_cycles(returns.model.table, request.input.months) == 0)
        throw cli_failure{cli_could_not, returns.source + " is shorter than " +
                                             std::to_string(request.input.months) +
                                             " months: give a longer table or fewer --months"};
    simulation_setup setup;
    setup.returns = returns.model;
    // An index of 2 means three investments, hence the + 1; each gets a share of 1.0.
    setup.stock_shares.assign(static_cast<std::size_t>(request.input.last_invest + 1), 1.0);
    setup.threads = all_cores();
    setup.failure.withdrawals = plan_withdraws(request.input);
    // Only the copy's kind changes, so the caller's request keeps its own.
    schedule_request net_worth = request;
    net_worth.input.kind = schedule_kind::net_worth;
    simulation_report run;
    run.summary = simulate_request(net_worth, setup);
    run.source = returns.source;
    run.sha256 = returns.sha256;
    run.history = returns.model.method == return_method::history;
    // No seed is set above, so this is the setup's default, recorded for the section to print.
    run.seed = setup.seed;
    return run;
}

std::string simulation_answer(const simulation_report& run) {
    const simulation_summary& s = run.summary;
    // A plan with a chance to tell is answered before the spreads are looked at, so it needs no
    // year to show.
    if (s.held)
        return "in " + chance_text(s) + (run.history ? " cycles" : " paths");
    if (s.spreads[0].empty())
        return "no year to show";
    const year_spread& last = s.spreads[0].back();
    return "Net Worth ends between " + money_text(last.nominal[0]) + " and " +
           money_text(last.nominal[4]) + " in nine of ten " + (run.history ? "cycles" : "paths") +
           ", the median " + money_text(last.nominal[2]);
}

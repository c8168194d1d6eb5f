// The report's sections from one run's figures: the portfolio, the charts, the year tables
// and the assumptions, in the order the page shows them.
#pragma once

#include <optional>
#include <string>

#include "cli/report/report_page.hpp"
#include "cli/report/year_figures.hpp"
#include "cli/schedules/deferral_runs.hpp"
#include "cli/schedules/payoff_verdict.hpp"

// What one report run produced, all from the same walk of each schedule.
struct report_run {
    std::string made;
    std::string command;
    schedule_input input;  // the entries and parameters every schedule ran on
    year_figures debt;
    year_figures invest;
    year_figures net_worth;
    compared_payoffs payoffs;  // the loans' payoff orders on an equal budget, with the extra
    deferral_runs deferral;    // the investment schedule again with holdings switched
    std::optional<report_section> simulation{};  // with --simulate
};

report_section portfolio_section(const schedule_input& input);
report_section charts_section(const report_run& run);
// One schedule's year lines with its totals apart.
report_section schedule_section(const year_figures& figures);
// The three payoff orders side by side, and the verdict.
report_section comparison_section(const compared_payoffs& payoffs, double extra);
// What switching holdings to tax deferral would give, one at a time and all together.
report_section deferral_section(const deferral_runs& deferral);
report_section assumptions_section(const schedule_input& input);

report_page report_of(const report_run& run);

// A figure as the report's tables show it, "%.2f"; an empty cell for none.
std::string report_figure(std::optional<double> value);

// The report's sections from one run's figures: the portfolio, the charts, the year tables
// and the assumptions, in the order the page shows them.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "cli/report/report_page.hpp"
#include "cli/report/simulation_section.hpp"
#include "cli/report/year_figures.hpp"
#include "cli/schedules/deferral_runs.hpp"
#include "cli/schedules/payoff_verdict.hpp"

// What one report run produced, all from the same walk of each schedule.
struct report_run {
    std::string title;  // the plan's name
    std::string version;
    std::string made;
    std::string command;
    schedule_input input;  // the entries and parameters every schedule ran on
    // Each loan entry's remaining term in months (0: none), which its statement keeps to.
    std::array<int, amort_entry_count> loan_terms{};
    year_figures debt;
    year_figures invest;
    year_figures net_worth;
    compared_payoffs payoffs;  // the loans' payoff orders on an equal budget, with the extra
    deferral_runs deferral;    // the investment schedule again with holdings switched
    // The plan's events dated before the start, not applied (its applied ones are the
    // input's events).
    std::vector<std::pair<int, std::string>> plan_left_out{};
    std::optional<simulation_report> simulation{};  // with --simulate
};

// Page one: the answers, each with a link to the section that shows why.
report_section summary_section(const report_run& run);
report_section portfolio_section(const schedule_input& input);
// The three charts over one x range, ending a little after the last month anything
// changes.
report_section charts_section(const report_run& run);
// The plan's dated events, when the run has a plan: when each applies and what it does.
report_section plan_section(const report_run& run);
// The plan's events as marks on a chart of the loans, of the investments, or of both.
std::vector<chart_mark> plan_marks(const report_run& run, bool loans, bool investments);
// Each loan's statement as its lender prints it, year by year.
report_section statements_section(const report_run& run);
// One schedule's year lines with its totals apart; months by name from `start`.
report_section schedule_section(const year_figures& figures, calendar_month start);
// The three payoff orders side by side, and the verdict.
report_section comparison_section(const compared_payoffs& payoffs, double extra,
                                  calendar_month start);
// What switching holdings to tax deferral would give, one at a time and all together.
report_section deferral_section(const deferral_runs& deferral);
report_section assumptions_section(const schedule_input& input);

report_page report_of(const report_run& run);

// A schedule's figure as the report's tables show it: money, or a rate in per cent; an
// empty cell for none.
std::string report_figure(const schedule_field& field, std::optional<double> value);

// A schedule's column name in plain words ("AAT Rate" is "After-tax rate").
std::string plain_heading(const std::string& name);

// "In the debt schedule, Debt passes $1e+300 in month 8600 and can no longer be reckoned...",
// where the schedule's figures pass what a page can reckon with; empty where they do not.
std::string unreckoned_text(const year_figures& figures, calendar_month start);

// "15 %, the tax rate on withdrawal (the tax rate while saving is 28 %)", or "28 %, the tax
// rate" when the two are one: the rate the what-if's deferred tax is paid at.
std::string withdrawal_rate_text(const deferral_runs& deferral);

// What a switch of the deferral what-if adds to Net Worth at the last month. The one place
// the report reads that figure, for its section and for page one alike.
double deferral_gain(const deferral_runs& deferral, const switched_run& run);

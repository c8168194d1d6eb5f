// The options the schedule, chart and compare-payoff commands share, checked as the
// parameters form and the paid-off window check what is typed into them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "amort/schedule_walk.hpp"
#include "cli/schedules/plan_options.hpp"

namespace CLI {
class App;
class Option;
}  // namespace CLI

struct run_options {
    std::string dir = ".";
    std::string debt_file;    // --debt: the loans from this file instead of debt.mrv in dir
    std::string invest_file;  // --invest: the investments instead of invest.mrv
    int months = 360;
    double tax_percent = 0.0;
    std::vector<std::string> loans;
    std::vector<std::string> investments;
    std::vector<std::string> paid_off;
    plan_options plan;
    std::string plan_file;  // --plan: dated events
    std::string only_loan;  // not empty: this loan alone takes part, whatever --loans says
    const CLI::Option* loans_option = nullptr;
    const CLI::Option* investments_option = nullptr;
};

// --dir, --debt and --loans: the loans a command works on.
void add_loan_choice_options(CLI::App& app, run_options& options);
// --tax-rate besides: what every command over the loans' schedule takes.
void add_loan_options(CLI::App& app, run_options& options);
// --dir, --tax-rate, --months, --invest and --investments: the investment schedule's choices.
void add_investment_options(CLI::App& app, run_options& options);
// --months, --invest, --investments and --paid-off besides, and --extra, --start,
// --inflation and --plan: what the schedule and chart commands take.
void add_schedule_options(CLI::App& app, run_options& options);
// --plan: a plan file of dated events.
void add_plan_option(CLI::App& app, run_options& options);
// --start and --plan, for a command whose only use of a calendar month is the plan's.
void add_start_and_plan_options(CLI::App& app, run_options& options);

// The tax rate as a fraction; a per cent outside 0 to 99.99 is a usage failure.
double checked_tax_rate(double per_cent);

// An amount of the paid-off window, 0 to 999999.99; nothing when the text is not one.
std::optional<double> payment_amount(std::string_view text);

// The payment as the paid-off window's field shows it ("%#8.2lf" in 8 places) and reads it
// back when Enter accepts it; nothing when the field would refuse it.
std::optional<double> payment_as_shown(double payment);

// What the paid-off window is answered for one loan: the payment it shows, or a new one.
struct payoff_answer {
    bool keep = true;
    double payment = 0.0;
};

// A schedule run from the command line: its input, with the paid-off answers of each loan
// entry.
struct schedule_request {
    schedule_input input;
    std::array<payoff_answer, amort_entry_count> answers{};
    // The plan's events dated before month 1, told before the run and not applied: each
    // one's line of the plan, and how a run names the event.
    std::vector<std::pair<int, std::string>> before_the_start;
    // Each working loan's remaining term in months, as its record holds it (0: none).
    std::array<int, amort_entry_count> loan_terms{};
    // Each working investment's position in its register, as --investments names it.
    std::array<int, amort_entry_count> invest_positions{};
};

// Reads the register files the schedule needs from the folder and chooses the entries.
schedule_request read_schedule_request(schedule_kind kind, const run_options& options);

// "debt", "invest" or "networth"; anything else is a usage failure.
schedule_kind schedule_kind_named(std::string_view name);

// The options the schedule, chart and compare-payoff commands share, checked as the
// parameters form and the paid-off window check what is typed into them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "amort/amort_records.hpp"

namespace CLI {
class App;
class Option;
}  // namespace CLI

enum class schedule_kind { debt, invest, net_worth };

struct run_options {
    std::string dir = ".";
    std::string debt_file;    // --debt: the loans from this file instead of debt.mrv in dir
    std::string invest_file;  // --invest: the investments instead of invest.mrv
    int months = 360;
    double tax_percent = 0.0;
    std::vector<std::string> loans;
    std::vector<std::string> investments;
    std::vector<std::string> paid_off;
    const CLI::Option* loans_option = nullptr;
    const CLI::Option* investments_option = nullptr;
};

// --dir, --debt, --tax-rate and --loans: what every command over the loans takes.
void add_loan_options(CLI::App& app, run_options& options);
// --months, --invest, --investments and --paid-off besides: what the schedule and chart commands
// take.
void add_schedule_options(CLI::App& app, run_options& options);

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

// Everything one schedule run needs: the parameters and both working copies (loans and
// investments the schedule does not read stay empty), with the paid-off answers of each
// loan entry.
struct schedule_input {
    schedule_kind kind = schedule_kind::debt;
    int months = 0;
    double tax_rate = 0.0;
    debt_work debts{};
    int last_debt = -1;
    invest_work invests{};
    int last_invest = -1;
    std::array<payoff_answer, amort_entry_count> answers{};
    // Each working loan's position in its register, 1 to 20, as --loans and --paid-off
    // name it.
    std::array<int, amort_entry_count> loan_positions{};
};

// Reads the register files the schedule needs from the folder and chooses the entries.
schedule_input read_schedule_input(schedule_kind kind, const run_options& options);

// "debt", "invest" or "networth"; anything else is a usage failure.
schedule_kind schedule_kind_named(std::string_view name);

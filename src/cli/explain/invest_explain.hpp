// How the eight investment calculators get their answers, step by step, for
// `marvo explain`.
#pragma once

#include "cli/explain/explanation.hpp"

#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "cli/register_text/register_files.hpp"

enum class invest_calculator {
    compound_rate,
    future_value,
    fv_of_deposits,
    deposits_for_fv,
    present_value,
    pv_of_payments,
    withdrawals,
    shrinking_fund,
};

struct invest_calculator_name {
    invest_calculator calculator;
    const char* command;  // the menu item in lower case with hyphens
    const char* summary;
};
std::span<const invest_calculator_name> invest_calculator_names();

// The inputs in the units the screens take them (the rate in per cent a year, as typed);
// what is left out reads as its field's text (from `investment`, 1 to 20, of the source), or 0.
struct invest_inputs {
    std::optional<double> present_value;
    std::optional<double> future_value;
    std::optional<double> contribution;
    std::optional<double> rate;
    std::optional<double> months;
    int investment = 0;
    register_source source;
};

// Which options a calculator's form takes, by their names without the dashes.
bool invest_calculator_takes(invest_calculator calculator, const char* option);

// Throws cli_failure: status 2 for an input its form would refuse, 1 for an unreadable
// register.
explanation explain_investment(invest_calculator calculator, const invest_inputs& inputs);

// How the eight investment calculators get their answers, step by step, for
// `marvo explain`.
#pragma once

#include "cli/explain/explanation.hpp"

#include <filesystem>
#include <optional>
#include <string>

#include "cli/register_text/register_files.hpp"
#include "invest/invest_calculator_rows.hpp"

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

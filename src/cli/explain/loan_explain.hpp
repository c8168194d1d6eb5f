// How the four loan calculators get their answers, step by step, for `marvo explain`.
#pragma once

#include "cli/explain/explanation.hpp"

#include <filesystem>
#include <optional>
#include <string>

#include "cli/register_text/register_files.hpp"

enum class loan_calculator { payment, duration, payoff, cost };

// The inputs in the units the screens take them (the rate in per cent a year, as typed);
// what is left out reads as its field's text (from `loan`, 1 to 20, of the source), or as 0.
struct loan_inputs {
    std::optional<double> amount;
    std::optional<double> rate;
    std::optional<double> payment;
    std::optional<double> months;
    int loan = 0;
    register_source source;
};

// Throws cli_failure: status 2 for an input its form would refuse, 1 for an unreadable
// register.
explanation explain_loan(loan_calculator calculator, const loan_inputs& inputs);

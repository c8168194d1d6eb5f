// The small portfolio `marvo init --example` writes, so that a newcomer can run every
// command at once: a mortgage, a car loan and a credit card; a taxable investment and a
// tax-deferred one with employer matching; and a plan of dated events over them.
#pragma once

#include <string_view>

#include "invest/investment.hpp"
#include "loans/debt.hpp"

debt_register example_loans();
investment_register example_investments();

// The file name of the sample plan, beside the registers.
constexpr const char* example_plan_name = "plan.txt";
// The sample plan: one event of every kind on the sample portfolio, from a start line.
std::string_view example_plan_text();

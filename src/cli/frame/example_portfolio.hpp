// The small portfolio `marvo init --example` writes, so that a newcomer can run every
// command at once: a mortgage, a car loan and a credit card; a taxable investment and a
// tax-deferred one with employer matching.
#pragma once

#include "invest/investment.hpp"
#include "loans/debt.hpp"

debt_register example_loans();
investment_register example_investments();

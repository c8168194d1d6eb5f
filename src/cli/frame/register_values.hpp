// The one rule of the command line for register values no entry form would ever hold: a
// number that is not finite (nan, inf), or one so far beyond every form's range that no
// answer made from it means anything (1e308 dollars, a rate of 790 % a month). Every command
// meets it as it reads a register, before any output; the screens keep their own ways.
#pragma once

#include <string>

#include "invest/investment.hpp"
#include "loans/debt.hpp"

// Throw cli_failure (status 1) with one line that names the file, the entry and the field
// ("debt.mrv: loan 3 (Car): its rate is nan; ..."), for the first such value in the
// register.
void refuse_absurd_values(const debt_register& loans, const std::string& file);
void refuse_absurd_values(const investment_register& invests, const std::string& file);

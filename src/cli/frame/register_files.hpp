// The loan and investment registers read from a folder for the command line, as Load
// reads them: the file's bytes laid over a register at its start values.
#pragma once

#include <filesystem>

#include "invest/investment.hpp"
#include "loans/debt.hpp"

// Throw cli_failure (status 1) with a line that names the file and says what to do when
// it cannot be read.
debt_register read_debt_register(const std::filesystem::path& dir);
investment_register read_invest_register(const std::filesystem::path& dir);

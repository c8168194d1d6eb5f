// --returns, --correlation and --asset of `marvo simulate`: where the returns come from
// and what each investment follows, checked, with the table read and named by its digest.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "amort/return_model.hpp"
#include "amort/schedule_walk.hpp"

struct returns_choice {
    return_model model;
    std::string source;  // as the header states it: lognormal:15, history:FILE ...
    std::string sha256;  // of the table's file; empty for lognormal
};

// lognormal:SD (0 to 100), bootstrap:FILE[,block=N] (N 1 to 100 years) or history:FILE;
// anything else is a usage failure, a table that cannot be read a failure of status 1.
// The correlation (0 to 1) is for lognormal returns only.
returns_choice read_returns_choice(const std::string& text,
                                   const std::optional<double>& correlation);

// Each working investment's share of stocks from the NAME=stock|bond|MIX% items (MIX the
// per cent of stocks, the rest bonds), 1 for those not named. An item that names no
// investment, or one for lognormal returns (which follow no column), is a usage failure.
// `positions` are the working investments' places in their register, 1 to 20.
std::vector<double> read_stock_shares(const std::vector<std::string>& items,
                                      const schedule_input& input, std::span<const int> positions,
                                      return_method method);

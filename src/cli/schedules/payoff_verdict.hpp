// The three payoff orders compared over a run's loans, and the verdict on them, for
// compare-payoff and the report alike.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "amort/payoff_orders.hpp"
#include "amort/schedule_walk.hpp"

// The longest the parameters form allows.
constexpr int longest_payoff = 9999;

// The orders' names, in the order of payoff_comparison::ways.
constexpr std::array<const char*, 3> way_names{"List order", "Avalanche", "Snowball"};

struct compared_payoffs {
    // Each loan left out, with why ("it owes nothing").
    std::vector<std::pair<std::string, std::string>> left_out;
    payoff_comparison comparison;
};

// The input's loans that owe something, compared on an equal budget with the extra.
compared_payoffs compare_payoffs(const schedule_input& input, double extra);

// The order that costs least after tax among those free of debt within the period, against
// the next cheapest; orders that cost the same are named together.
std::string verdict(const payoff_comparison& c);

// What `marvo simulate` prints: its header (program, schedule, paths, seed, returns and
// the table's digest), each year's pointwise percentiles, the median path and the chance
// the plan held, as text within 80 columns, as CSV, or as JSON.
#pragma once

#include <string>

#include "amort/simulation_summary.hpp"
#include "cli/frame/output_format.hpp"

struct simulation_header {
    std::string schedule;  // invest or networth
    int months = 0;
    std::uint64_t seed = 1;
    return_method method = return_method::lognormal;
    std::string source;  // shown as the user may read it, file names escaped
    std::string sha256;
    bool assumed = true;       // the default returns, not chosen by the user
    double correlation = 1.0;  // lognormal only
    std::string real_from;     // what deflates: "--inflation 3 %", "the table's cpi"; empty: none
    std::optional<double> floor;
    bool withdrawals = false;  // the plan withdraws, and a path fails once it runs short
};

// The chance the plan held, "k of N (p %, 95 % interval a–b %)"; for a summary with
// failure rules.
std::string chance_text(const simulation_summary& s);

void print_simulation(const simulation_header& header, const simulation_summary& summary,
                      output_format format);

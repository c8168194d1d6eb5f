// The report's section of a simulation: the answer in words, the fan chart of Net Worth and
// the table of each year's percentiles with the median path, and how the figures were made.
#pragma once

#include <cstdint>
#include <string>

#include "amort/simulation_summary.hpp"
#include "cli/report/report_page.hpp"
#include "cli/schedules/run_options.hpp"

struct simulation_report {
    simulation_summary summary;
    std::string source;  // as --simulate gave it, file names shown escaped
    std::string sha256;  // of a returns table; empty for lognormal
    bool history = false;
    std::uint64_t seed = 1;
};

report_section simulation_section(const simulation_report& run);

// The figures of `report --simulate SOURCE`: the net worth request simulated over 10000
// paths with seed 1 (a history over its cycles), as `marvo simulate networth` runs it.
simulation_report simulate_for_report(const std::string& source, const schedule_request& request);

// Page one's answer of a simulation: the chance the plan held when it has failure rules,
// else where Net Worth ends in nine paths of ten.
std::string simulation_answer(const simulation_report& run);

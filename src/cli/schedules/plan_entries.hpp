// A plan file's events found in the run's registers: each named loan or investment that
// takes part gets its events, at their month of the run.
#pragma once

#include <string>
#include <vector>

#include "cli/schedules/plan_file.hpp"
#include "cli/schedules/run_options.hpp"

// The entries of one register a run takes part with; no names when the run does not read
// that register, whose events then do not concern it.
struct plan_entries {
    std::vector<std::string> names;  // every record's, in register order
    std::vector<int> chosen;         // the records taking part, by working entry
};

// The run's start from the plan's start line when --start gives none; a plan with events
// and no start is a usage failure.
void start_the_plan(const plan_file& plan, schedule_input& input);

// The plan's events on the chosen entries, into the run's input in month order (the file's
// order within a month); those before month 1 are named in the request, not applied. A name
// that matches no record, or a recast of a loan without a term, is a usage failure
// `FILE:LINE: what is wrong`.
void add_plan_events(const plan_file& plan, const plan_entries& loans, const plan_entries& invests,
                     schedule_request& request);

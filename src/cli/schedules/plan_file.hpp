// The plan file of --plan: one dated event a line, `#` comments, perhaps a `start YYYY-MM`
// line; read in full before anything runs, a line that cannot be read one usage failure
// `FILE:LINE: what is wrong`.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "amort/plan_events.hpp"
#include "amort/schedule_walk.hpp"

// One event line as written: what it changes is named, not yet found in a register.
struct plan_line {
    int line = 0;
    calendar_month date{};
    plan_event_kind kind = plan_event_kind::payment;
    std::string name;  // a loan's or an investment's, or a list position 1 to 20
    double amount = 0.0;
    bool recast = false;
};

struct plan_file {
    std::string path;
    std::optional<calendar_month> start;
    std::vector<plan_line> lines;
};

// Reads the plan from text; `path` names it in the messages.
plan_file parse_plan(std::string_view text, const std::string& path);
// Reads the plan file at path; one that cannot be read is a failure of status 1.
plan_file read_plan_file(const std::string& path);

// How a run names the line's event, its name as read: "Plan 2027-03: lump sum 5000.00 on
// Car loan".
std::string plan_line_text(const plan_line& l);

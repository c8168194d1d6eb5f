// The deferral what-if's runs over the investments of a run, for what-if and the report.
#pragma once

#include <string>
#include <vector>

#include "amort/deferral_what_if.hpp"

// One line of the what-if: a switch and where the schedule ends with it.
struct switched_run {
    std::string holding;
    std::string switched;
    schedule_horizon horizon;
};

struct deferral_runs {
    schedule_horizon as_is;
    // Each switch of deferral_changes, then all of them together; empty when nothing can
    // be switched.
    std::vector<switched_run> runs;
};

// The investment schedule over the input's investments, as it is and switched.
deferral_runs run_deferral_what_if(const schedule_input& input);

// A simulation of a command-line schedule request: its paths walked with the request's
// paid-off answers, and summarised; what `simulate` prints and `report --simulate` draws.
#pragma once

#include "amort/simulation.hpp"
#include "amort/simulation_summary.hpp"
#include "cli/schedules/run_options.hpp"

// Every core the machine has, 1 to 1024.
int all_cores();

// Runs the setup's paths (its input replaced by the request's) and summarises them.
simulation_summary simulate_request(const schedule_request& request, simulation_setup setup);

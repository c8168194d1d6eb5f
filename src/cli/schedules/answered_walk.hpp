// A schedule run from the command line: the walk the screens run, with every paid-off
// window answered from the options and what the screens show in windows told as events.
#pragma once

#include "amort/schedule_walk.hpp"
#include "cli/schedules/run_options.hpp"

// A paid-off answer of `keep` that the window would refuse (a payment the field cannot
// hold) is a failure that names the loan.
void walk_answered(const schedule_request& request, schedule_observer& observer);

// The same over another input with the request's answers: a simulated path's.
void walk_answered(const schedule_request& request, const schedule_input& input,
                   schedule_observer& observer);

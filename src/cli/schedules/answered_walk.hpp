// A schedule run from the command line: the walk the screens run, with every paid-off
// window answered from the options and what the screens show in windows told as events.
#pragma once

#include "amort/schedule_walk.hpp"
#include "cli/schedules/run_options.hpp"

// A paid-off answer of `keep` that the window would refuse (a payment the field cannot
// hold) is a failure that names the loan.
void walk_answered(const schedule_request& request, schedule_observer& observer);

// The payment the paid-off window of the loan (its index in the run) is answered with:
// the one --paid-off gives, or the one it shows; the failure above when it cannot.
double paid_off_payment(const schedule_request& request, int loan, const amort_debt& entry);

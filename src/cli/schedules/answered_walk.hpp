// A schedule run from the command line: the one walk, its loans paid from one budget, with
// every paid-off event answered from the options and what the screens show in windows told
// as events.
#pragma once

#include <optional>
#include <string_view>

#include "amort/schedule_walk.hpp"
#include "cli/schedules/run_options.hpp"

// The one line a run prints when its figures are not those the screens' Amortize would show
// for it: the command line pays its loans from one budget. Within the output window's 70
// columns, as every line of a schedule without dates.
constexpr std::string_view one_budget_notice =
    "One budget: freed money pays the next loan at once; Amortize differs.";

// Whether the run's figures differ, by half a cent or more on any line, from those of the
// same run paid by the paid-off windows' rule (with the extra, if any, on the first loan
// owing), as the screens pay it.
bool differs_from_the_screens(const schedule_request& request);

// The payment a loan just paid off carries on with, as the walk's paid-off events are
// answered: --paid-off's, or the one it has (on the one budget), or on the screens' rule the
// one the window shows; nothing when that window could not take it.
std::optional<double> paid_off_payment(const schedule_request& request, int loan,
                                       const amort_debt& entry);

// The walk, its observer told first of the notice when the run differs from the screens.
void walk_answered(const schedule_request& request, schedule_observer& observer);

// The walk with the paid-off answers, and no notice: for a caller that runs it many times
// and shows none of its lines (a solver).
void walk_quietly(const schedule_request& request, schedule_observer& observer);

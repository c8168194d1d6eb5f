/*
 * Turns a plan's dated, named lines into events tied to a month number and a working entry of the
 * run. start_the_plan must settle the start first, because add_plan_events counts its months from
 * it. A line can yield several events when its name fits several chosen records, or none when no
 * chosen record matches.
 */
#include "cli/schedules/plan_entries.hpp"

#include <algorithm>

#include "cli/frame/cli_command.hpp"
#include "cli/frame/shown_name.hpp"
#include "cli/schedules/entry_selection.hpp"

namespace {

cli_failure line_failure(const plan_file& plan, const plan_line& l, const std::string& what) {
    return usage_failure(shown_name(plan.path) + ":" + std::to_string(l.line) + ": " + what);
}

// The start month itself is month 1: from 2026-11, the date 2027-02 gives 24326 - 24323 + 1 = 4,
// and a date before the start gives 0 or less.
int month_of_run(calendar_month start, calendar_month date) {
    return (date.year * 12 + date.month) - (start.year * 12 + start.month) + 1;
}

}  // namespace

void start_the_plan(const plan_file& plan, schedule_input& input) {
    // A start already in the input wins over the plan's own.
    if (!input.start.given() && plan.start)
        input.start = *plan.start;
    if (!input.start.given() && !plan.lines.empty())
        throw usage_failure(shown_name(plan.path) +
                            ": the plan's events need a start: give --start YYYY-MM, or a line "
                            "'start YYYY-MM' in the plan");
}

void add_plan_events(const plan_file& plan, const plan_entries& loans, const plan_entries& invests,
                     schedule_request& request) {
    schedule_input& input = request.input;
    for (const plan_line& l : plan.lines) {
        const bool loan = on_a_loan(l.kind);
        const plan_entries& entries = loan ? loans : invests;
        if (entries.names.empty())
            continue;
        const std::vector<int> records = records_named(l.name, entries.names);
        // The name is checked before the date, so an unknown name fails even on a line that lies
        // before the start.
        if (records.empty())
            throw line_failure(plan, l,
                               std::string("no ") + (loan ? "loan" : "investment") + " is named '" +
                                   shown_name(l.name) +
                                   "' (give a list position 1 to 20, or a name as it is shown)");
        const int month = month_of_run(input.start, l.date);
        if (month < 1) {
            request.before_the_start.emplace_back(l.line, plan_line_text(l));
            continue;
        }
        // The event stores e, the position in chosen, not the register's record number; loan_terms
        // is indexed the same way. A record that matches but was not chosen gets no event.
        for (std::size_t e = 0; e < entries.chosen.size(); ++e) {
            if (std::find(records.begin(), records.end(), entries.chosen[e]) == records.end())
                continue;
            // Named as the register names it, also when the line gives a position.
            plan_line named = l;
            named.name = entries.names[static_cast<std::size_t>(entries.chosen[e])];
            plan_event event{month,    l.kind, static_cast<int>(e),  l.amount,
                             l.recast, 0,      plan_line_text(named)};
            if (loan) {
                event.term = request.loan_terms[e];
                // Recasting spreads the balance over a term, so a loan with none is refused here,
                // before any event of this line is added for it.
                if (l.recast && event.term <= 0)
                    throw line_failure(plan, l,
                                       "'" + shown_name(l.name) +
                                           "' has no term to recast over: give keep-payment, "
                                           "or give the loan a duration");
            }
            input.events.push_back(std::move(event));
        }
    }
    // Lines may stand in any date order in the file; the stable sort keeps events of one month as
    // they were added.
    std::stable_sort(input.events.begin(), input.events.end(),
                     [](const plan_event& a, const plan_event& b) { return a.month < b.month; });
}

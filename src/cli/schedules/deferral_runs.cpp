/*
 * Runs the investment schedule as it is, once for each possible switch and once with all of them,
 * and collects where each run ends. With nothing to switch it returns the plain run alone.
 */
#include "cli/schedules/deferral_runs.hpp"

#include "cli/schedules/entry_selection.hpp"

namespace {

const char* switch_text(deferral_switch what) {
    return what == deferral_switch::tax_deferred ? "tax deferred" : "before tax";
}

}  // namespace

deferral_runs run_deferral_what_if(const schedule_input& input) {
    deferral_runs result;
    const std::vector<deferral_change> changes = deferral_changes(input);
    result.as_is = investment_horizon(input);
    if (changes.empty())
        return result;
    for (const deferral_change& change : changes)
        result.runs.push_back(
            {entry_name(input.invests[static_cast<std::size_t>(change.entry)].name),
             switch_text(change.what), investment_horizon(switched_input(input, change, changes))});
    // The empty change picks no single switch, so all the changes apply at once.
    result.runs.push_back(
        {"All together", "every switch", investment_horizon(switched_input(input, {}, changes))});
    return result;
}

/*
 * Runs the investment schedule once unchanged and once for each possible switch, then turns the
 * results into a one-paragraph verdict. run_deferral_what_if fills a deferral_runs, and
 * deferral_verdict ranks its runs by the after-tax difference that struct computes. Rates travel
 * as fractions; per cent appears only in checked_withdrawal_rate's argument and per_cent_text's
 * result.
 */
#include "cli/schedules/deferral_runs.hpp"

#include <cmath>
#include <cstdio>

#include "cli/frame/cli_command.hpp"
#include "cli/frame/exact_number.hpp"
#include "cli/schedules/entry_selection.hpp"
#include "cli/schedules/report_text.hpp"

namespace {

const char* switch_text(deferral_switch what) {
    return what == deferral_switch::tax_deferred ? "tax deferred" : "before tax";
}

bool to_the_cent_zero(double dollars) {
    return std::fabs(dollars) < 0.005;
}

}  // namespace

// The decimal point stops the zero trimming from reaching the whole part: 0.1 gives "10.00", then
// "10.", then "10", while 0.125 gives "12.5".
std::string per_cent_text(double rate) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", rate * 100);
    std::string shown = text;
    shown.erase(shown.find_last_not_of('0') + 1);
    if (shown.back() == '.')
        shown.pop_back();
    return shown + " %";
}

double checked_withdrawal_rate(double per_cent) {
    // The negated test also refuses a NaN, for which both comparisons are false.
    if (!(per_cent >= 0.0 && per_cent <= 99.99))
        throw usage_failure("--withdrawal-tax-rate " + exact_double(per_cent) +
                            " is out of range: the tax rate on withdrawal is 0 to 99.99 per cent");
    return per_cent / 100.0;
}

deferral_runs run_deferral_what_if(const schedule_input& input, double withdrawal_rate) {
    deferral_runs result;
    result.tax_rate = input.tax_rate;
    result.withdrawal_rate = withdrawal_rate;
    const std::vector<deferral_change> changes = deferral_changes(input);
    result.as_is = investment_horizon(input);
    // With nothing to switch, runs stays empty, and deferral_verdict answers that with an empty
    // string.
    if (changes.empty())
        return result;
    for (const deferral_change& change : changes)
        result.runs.push_back(
            {entry_name(input.invests[static_cast<std::size_t>(change.entry)].name),
             switch_text(change.what), investment_horizon(switched_input(input, change, changes))});
    // The combined run goes last, so on a tie the verdict names a single switch rather than this
    // one.
    result.runs.push_back(
        {"All together", "every switch", investment_horizon(switched_input(input, {}, changes))});
    return result;
}

std::string deferral_verdict(const deferral_runs& what_if,
                             std::string (*show)(std::string_view name)) {
    const std::string paid =
        "After the deferred tax is paid at withdrawal at " + per_cent_text(what_if.withdrawal_rate);
    bool all_nothing = true;
    const switched_run* best = nullptr;
    for (const switched_run& r : what_if.runs) {
        all_nothing = all_nothing && to_the_cent_zero(what_if.after_tax_difference(r));
        // The strict comparison keeps the earliest of equal runs.
        if (best == nullptr ||
            what_if.after_tax_difference(r) > what_if.after_tax_difference(*best))
            best = &r;
    }
    if (best == nullptr)
        return {};
    // The explanation holds only at equal rates, so zero differences at other rates go on to the
    // figures below.
    if (all_nothing && what_if.withdrawal_rate == what_if.tax_rate)
        return paid +
               ", the tax rate, every switch is worth $0.00: deferral buys nothing in this "
               "model. A taxable holding's tax is taken from Net Worth each month but never from "
               "the capital that earns interest, so switched or not the capital grows the same, "
               "and deferring only moves when the tax is paid.";
    const double after_tax = what_if.after_tax_difference(*best);
    const std::string which = show(best->holding) + ", " + best->switched;
    // Even the best switch gains less than half a cent here, so its sign is turned to word the
    // result as a loss.
    if (after_tax < 0.005)
        return paid + ", no switch gives more Net Worth than as it is: the best, " + which +
               ", gives " + money(-after_tax) + " less (the schedule counts " +
               money(what_if.difference(*best)) + " before that tax).";
    return paid + ", the most is " + which + ": " + money(after_tax) +
           " more Net Worth than as it is (the schedule counts " +
           money(what_if.difference(*best)) + " before that tax).";
}

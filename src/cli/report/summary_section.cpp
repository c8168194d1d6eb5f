// Page one: what a reader came for, each answer from the figures of the section it links
// to, so that page one and the tables never disagree.
#include <cmath>
#include <optional>

#include "cli/report/money_text.hpp"
#include "cli/report/report_sections.hpp"

namespace {

// Tries the latest point first. A run of 225 months has its end in last_month, while years stops
// at month 216; a run that ends on a year's end has no last_month, and one with no points kept
// falls back to the start. The result refers into the figures passed in, which must outlive it.
const year_point& last_point(const year_figures& figures) {
    if (figures.last_month)
        return *figures.last_month;
    return figures.years.empty() ? figures.start : figures.years.back();
}

// "Sep 2045 (month 225)", or "month 225 (18 years 9 months)" for a run without a start.
std::string when(int month, calendar_month start) {
    if (start.given())
        return month_of_run(month, start) + " (month " + std::to_string(month) + ")";
    // Month 225 splits into 18 years and 9 months. A part that is zero is left out, so 12 gives "1
    // year" and 9 gives "9 months". Month 0 would leave the brackets empty; the caller passes only
    // months above 0.
    const int years = month / 12;
    const int months = month % 12;
    std::string span;
    if (years > 0)
        span = std::to_string(years) + (years == 1 ? " year" : " years");
    if (months > 0)
        span += (span.empty() ? "" : " ") + std::to_string(months) +
                (months == 1 ? " month" : " months");
    return "month " + std::to_string(month) + " (" + span + ")";
}

report_answer debt_free_answer(const report_run& run) {
    const year_figures& debt = run.debt;
    // This must come first: the points kept stop before the month named here, so the last of them
    // would pass off an earlier balance as the final one.
    if (debt.unreckoned > 0)
        return {"Free of debt",
                "never: " + debt.unreckoned_figure + " passes what can be reckoned in " +
                    month_of_run(debt.unreckoned, run.input.start),
                "debt"};
    const double left = last_point(debt).record.figures[0];
    // Both tests are needed. zero_crossing is the last crossing in either direction, so alone it
    // could be a month when debt began again; a balance of exactly zero at the end shows that it
    // was a fall. Debt cleared in month 100, taken up in 150 and cleared in 200 is answered with
    // 200.
    if (left == 0.0 && debt.zero_crossing > 0)
        return {"Free of debt", when(debt.zero_crossing, run.input.start), "debt"};
    return {"Free of debt",
            "not within the run's " + std::to_string(debt.totals.month) +
                " months: " + money_text(left) + " is still owed at the end",
            "debt"};
}

report_answer interest_answer(const report_run& run) {
    // The debt schedule's totals: Interest, then Tax Saving.
    const schedule_record& totals = run.debt.totals;
    // A total that is absent counts as zero, so a run without a tax saving shows the same interest
    // before and after it.
    const double interest = totals.figure(3).value_or(0.0);
    const double saved = totals.figure(4).value_or(0.0);
    // One test covers both figures: if either is infinite the difference is infinite, and infinity
    // less infinity is not a number, which fails as well.
    if (!std::isfinite(interest - saved))
        return {"Interest paid",
                "more than can be reckoned: the interest passes $1e+300 before the run ends",
                "debt"};
    return {"Interest paid",
            money_text(interest) + " in all; " + money_text(interest - saved) +
                " after the tax saving of " + money_text(saved),
            "debt"};
}

report_answer net_worth_answer(const report_run& run) {
    const schedule_record& totals = run.net_worth.totals;
    // The observer stores the totals even when a figure has passed the limit, so this has to be
    // asked before they are shown.
    if (run.net_worth.unreckoned > 0)
        return {"Net Worth at the end",
                "not reckoned: " + run.net_worth.unreckoned_figure +
                    " passes what can be reckoned in " +
                    month_of_run(run.net_worth.unreckoned, run.input.start),
                "networth"};
    std::string answer = money_text(totals.figure(0).value_or(0.0)) + " in " +
                         month_of_run(totals.month, run.input.start);
    // A guard ends the schedule early, so the month given above is where it stopped; the guard's
    // own text says why.
    for (const dated_event& e : run.net_worth.events)
        if (e.event.kind == event_kind::guard)
            answer += ", where the schedule stopped (" + e.event.text + ")";
    if (const std::optional<double> real = totals.real_figure(0))
        answer += "; " + money_text(*real) + " in today's dollars";
    else
        answer += " (no inflation given: --inflation PERCENT tells it in today's dollars)";
    return {"Net Worth at the end", answer, "networth"};
}

report_answer cheapest_order_answer(const report_run& run) {
    // Keeps verdict from being asked about an empty comparison.
    if (run.payoffs.comparison.loans.empty())
        return {"Cheapest payoff order", "no loan to compare", "compare"};
    return {"Cheapest payoff order", with_money_as_money(verdict(run.payoffs.comparison)),
            "compare"};
}

report_answer deferral_answer(const report_run& run) {
    const deferral_runs& deferral = run.deferral;
    // Also guards back() below, which needs at least one run.
    if (deferral.runs.empty())
        return {"Tax deferral",
                "nothing to switch: no investment is taxable or has an after-tax contribution",
                "deferral"};
    // The last run is every switch together.
    const switched_run& all = deferral.runs.back();
    const double gain = deferral_gain(deferral, all);
    // A single run is named by its holding; with more, the last run stands for all of them. A gain
    // within half a cent either way counts as none, so 0.004 reads "the same Net Worth", and the
    // remark on one tax rate is added only if the two rates are equal. Otherwise the sign becomes
    // a word: a gain of -250 is told as 250 "less".
    return {
        "Tax deferral",
        std::string(deferral.runs.size() == 1 ? "Switching " + all.holding + " to " + all.switched
                                              : "Every switch together") +
            " ends " + month_of_run(all.horizon.month, run.input.start) + " with " +
            (std::fabs(gain) < 0.005
                 ? "the same Net Worth once the deferred tax is paid at withdrawal at " +
                       withdrawal_rate_text(deferral) +
                       (deferral.withdrawal_rate == deferral.tax_rate
                            ? ": at one tax rate, deferral only moves when the tax is paid"
                            : "")
                 : money_text(gain < 0 ? -gain : gain) + (gain < 0 ? " less" : " more") +
                       " Net Worth after the deferred tax is paid at withdrawal at " +
                       withdrawal_rate_text(deferral)),
        "deferral"};
}

// The chance the plan holds, from the simulation when the run has one; the one place page
// one asks for it.
std::optional<report_answer> plan_chance_answer(const report_run& run) {
    if (!run.simulation)
        return std::nullopt;
    // simulation_answer makes the same choice on held, so the title and the sentence under it
    // agree: a chance under "The plan holds", a range of Net Worth under "Simulated returns".
    return report_answer{run.simulation->summary.held ? "The plan holds" : "Simulated returns",
                         simulation_answer(*run.simulation), "simulation"};
}

}  // namespace

report_section summary_section(const report_run& run) {
    report_section section{"summary", "The answers", {}, {}, {}};
    const schedule_input& input = run.input;
    // Both indexes are negative only when there is neither a loan nor an investment. Returning
    // here means that each answer below has at least one of them to tell of.
    if (input.last_debt < 0 && input.last_invest < 0) {
        section.paragraphs.push_back(
            "No loans and no investments: the registers hold none that owes or holds anything, "
            "so there is nothing to project.");
        return section;
    }
    // These paragraphs name each schedule that passed the limit, whether or not an answer below
    // mentions it.
    for (const year_figures* f : {&run.debt, &run.invest, &run.net_worth})
        if (f->unreckoned > 0)
            section.paragraphs.push_back(unreckoned_text(*f, input.start));
    if (input.last_debt >= 0) {
        section.answers.push_back(debt_free_answer(run));
        section.answers.push_back(interest_answer(run));
    } else {
        section.paragraphs.push_back("No loans: none in the register owes anything.");
    }
    // Net Worth is answered for loans alone and for investments alone too, so it stands outside
    // both tests.
    section.answers.push_back(net_worth_answer(run));
    // The loans are tested a second time only to keep the order of the answers: debt, interest,
    // Net Worth, then payoff order.
    if (input.last_debt >= 0)
        section.answers.push_back(cheapest_order_answer(run));
    if (input.last_invest >= 0)
        section.answers.push_back(deferral_answer(run));
    else
        section.paragraphs.push_back(
            "No investments: none in the register has capital, a contribution or a matched fund.");
    // A run without a simulation adds no answer here, and no paragraph in its place.
    if (std::optional<report_answer> chance = plan_chance_answer(run))
        section.answers.push_back(std::move(*chance));
    section.paragraphs.push_back(
        "These figures are projections from the assumptions stated at the end of this report, "
        "not promises: rates, payments and taxes will differ.");
    return section;
}

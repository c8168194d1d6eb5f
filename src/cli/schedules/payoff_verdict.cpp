/*
 * Filters a run's loans for the comparison of payoff orders and words its outcome. compare_payoffs
 * passes on the loans that owe, with their events renumbered to match, and collects the names of
 * those left out; verdict then ranks the orders that finish. Costs are ranked in whole cents, so
 * amounts that print alike count as ties.
 */
#include "cli/schedules/payoff_verdict.hpp"

#include <algorithm>
#include <cmath>

#include "cli/schedules/entry_selection.hpp"
#include "cli/schedules/report_text.hpp"

namespace {

// The after-tax interest to the cent: costs that show alike cost the same.
long long cents(double value) {
    return std::llround(value * 100.0);
}

}  // namespace

std::string verdict(const payoff_comparison& c) {
    std::vector<std::size_t> finished;
    // A month count above zero marks an order that pays everything off; the others take no part in
    // the ranking.
    for (std::size_t w = 0; w < c.ways.size(); ++w)
        if (c.ways[w].months > 0)
            finished.push_back(w);
    if (finished.empty())
        return "No order is free of debt within " + std::to_string(longest_payoff) + " months.";
    const auto cost = [&](std::size_t w) { return cents(c.ways[w].after_tax_interest()); };
    // A stable sort leaves orders of equal cost in the sequence of way_names, which is how the
    // sentence lists them.
    std::stable_sort(finished.begin(), finished.end(),
                     [&](std::size_t a, std::size_t b) { return cost(a) < cost(b); });
    if (finished.size() == 1)
        return std::string(way_names[finished[0]]) + " costs least after tax: it alone is free " +
               "of debt within " + std::to_string(longest_payoff) + " months.";
    std::vector<std::size_t> cheapest{finished[0]};
    // After the sort, equal costs stand next to each other, so the first dearer order ends the
    // group.
    while (cheapest.size() < finished.size() &&
           cost(finished[cheapest.size()]) == cost(finished[0]))
        cheapest.push_back(finished[cheapest.size()]);
    if (cheapest.size() > 1) {
        std::string names = way_names[cheapest[0]];
        for (std::size_t k = 1; k < cheapest.size(); ++k)
            names +=
                (k + 1 == cheapest.size() ? " and " : ", ") + std::string(way_names[cheapest[k]]);
        std::string text =
            names + " cost the same after tax: " + money(c.ways[cheapest[0]].after_tax_interest());
        if (cheapest.size() < finished.size()) {
            const std::size_t next = finished[cheapest.size()];
            // The gap is taken between rounded costs, so it agrees with the printed figures:
            // 100.004 and 100.006 become 10000 and 10001 cents, a gap of 0.01.
            text += ", " + money(static_cast<double>(cost(next) - cost(cheapest[0])) / 100.0) +
                    " less than " + way_names[next];
        }
        return text + ".";
    }
    // At least two orders finished and the first has no equal, so finished[1] exists and costs
    // more.
    return std::string(way_names[finished[0]]) + " costs least after tax: " +
           money(static_cast<double>(cost(finished[1]) - cost(finished[0])) / 100.0) +
           " less than " + way_names[finished[1]] + ".";
}

compared_payoffs compare_payoffs(const schedule_input& input, double extra) {
    compared_payoffs compared;
    std::vector<amort_debt> owing;
    // Amounts of 0, 500 and 300 give -1, 0 and 1: the first loan is left out and the others move
    // up.
    std::vector<int> owing_entry(amort_entry_count, -1);  // by input entry: its index in owing
    for (int e = 0; e <= input.last_debt; ++e) {
        const amort_debt& loan = input.debts[static_cast<std::size_t>(e)];
        if (loan.amount <= 0.0) {
            compared.left_out.emplace_back(entry_name(loan.name), "it owes nothing");
        } else {
            owing_entry[static_cast<std::size_t>(e)] = static_cast<int>(owing.size());
            owing.push_back(loan);
        }
    }
    // The plan's loan events, on the loans that owe, renumbered as they are.
    std::vector<plan_event> events;
    for (const plan_event& e : input.events) {
        // The kind is tested first because an investment event's entry does not index the loans.
        if (!on_a_loan(e.kind) || owing_entry[static_cast<std::size_t>(e.entry)] < 0)
            continue;
        // The copy is renumbered, so the caller's input keeps its own entry numbers.
        events.push_back(e);
        events.back().entry = owing_entry[static_cast<std::size_t>(e.entry)];
    }
    compared.comparison =
        compare_payoff_orders(owing, extra, input.tax_rate, longest_payoff, events);
    // These indices count within owing, not within the input's debts, so the names must come from
    // owing.
    for (std::size_t i : compared.comparison.left_out)
        compared.left_out.emplace_back(entry_name(owing[i].name),
                                       "no order pays it off within 9999 months");
    return compared;
}

/*
 * Keeps one amount that fails and one that passes, doubling the passing candidate from 100 cents
 * until it meets the goal, then halves the gap to one cent and probes above the result.
 */
#include "cli/schedules/cents_search.hpp"

#include <algorithm>

search_answer search_cents(const std::function<bool(std::int64_t)>& meets) {
    if (meets(0))
        return {search_end::already_met, 0, 0};
    std::int64_t fails = 0;
    std::int64_t met = 100;
    while (!meets(met)) {
        if (met == largest_cents)
            return {search_end::unreachable, largest_cents, 0};
        fails = met;
        met = std::min(met * 2, largest_cents);
    }
    // meets(met) and not meets(fails): the answer is in (fails, met].
    while (met - fails > 1) {
        const std::int64_t mid = fails + (met - fails) / 2;
        if (meets(mid))
            met = mid;
        else
            fails = mid;
    }
    // With met at largest_cents both probes are skipped, as neither is in range and above it.
    for (const std::int64_t above : {met + 1, largest_cents})
        if (above <= largest_cents && above > met && !meets(above))
            return {search_end::not_monotone, met, above};
    return {search_end::found, met, 0};
}

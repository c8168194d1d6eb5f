// The solver's search over whole cents against a linear scan, on the debt walk's own step
// function, and its answers where a goal is not monotone.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "amort/payoff_orders.hpp"
#include "amort/schedule_walk.hpp"
#include "cli/schedules/cents_search.hpp"

namespace {

// The month a loan of 300.00 at 1 % paying 10.00 is debt-free with an extra, 0 when not
// within the months.
int debt_free_month(std::int64_t extra_cents, int months) {
    schedule_input input{.kind = schedule_kind::debt, .months = months};
    input.debts[0].amount = 300.0;
    input.debts[0].rate = 0.01;
    input.debts[0].payment = 10.0;
    input.last_debt = 0;
    input.payoff_order = list_order(1);
    input.extra = static_cast<double>(extra_cents) / 100.0;
    struct watch final : schedule_observer {
        int month = 0;
        walk_step row(const schedule_record& r) override {
            if (r.figures[0] != 0.0)
                return walk_step::go_on;
            month = r.month;
            return walk_step::stop;
        }
    } w;
    schedule_handler keep;
    walk_schedule(input, keep, w);
    return w.month;
}

TEST(cents_search, agrees_with_a_linear_scan_over_cents_on_the_walks_step_function) {
    for (const int by : {1, 2, 3, 5}) {
        const auto meets = [by](std::int64_t cents) {
            const int month = debt_free_month(cents, by);
            return month != 0 && month <= by;
        };
        std::int64_t scanned = 0;
        while (!meets(scanned))
            ++scanned;
        const search_answer found = search_cents(meets);
        EXPECT_EQ(found.end, search_end::found) << by;
        EXPECT_EQ(found.cents, scanned) << by;
    }
}

TEST(cents_search, tells_the_answers_that_are_not_an_amount) {
    struct case_of {
        const char* what;
        std::function<bool(std::int64_t)> meets;
        search_end end;
        std::int64_t cents;
        std::int64_t other;
    };
    const std::vector<case_of> cases{
        {"met at 0", [](std::int64_t) { return true; }, search_end::already_met, 0, 0},
        {"never met", [](std::int64_t) { return false; }, search_end::unreachable, largest_cents,
         0},
        {"met only at the largest amount", [](std::int64_t c) { return c == largest_cents; },
         search_end::found, largest_cents, 0},
        {"met from one cent", [](std::int64_t c) { return c >= 1; }, search_end::found, 1, 0},
        // A window of amounts that meet it: the search lands in it, and the amount above that
        // fails is named.
        {"met from 150.00 on but not at 150.01",
         [](std::int64_t c) { return c >= 15000 && c != 15001; }, search_end::not_monotone, 15000,
         15001},
        {"met up to 5000.00 only", [](std::int64_t c) { return c >= 4000 && c <= 500000; },
         search_end::not_monotone, 4000, largest_cents},
    };
    for (const case_of& c : cases) {
        const search_answer a = search_cents(c.meets);
        EXPECT_EQ(a.end, c.end) << c.what;
        EXPECT_EQ(a.cents, c.cents) << c.what;
        EXPECT_EQ(a.other, c.other) << c.what;
    }
}

}  // namespace

// A plan's events in the one walk, worked by hand: a recast that ends the loan in its last
// month, a lump sum that is the register lowered that month, a withdrawal that runs dry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "amort/payoff_orders.hpp"
#include "amort/schedule_walk.hpp"
#include "amort_fixtures.hpp"

namespace {

struct kept_walk final : schedule_observer, schedule_handler {
    std::vector<schedule_record> months;
    std::vector<std::pair<int, schedule_event>> events;  // with the month they came before
    schedule_record totals_line{};

    void event(const schedule_event& e) override {
        events.emplace_back(static_cast<int>(months.size()) + 1, e);
    }
    walk_step row(const schedule_record& r) override {
        months.push_back(r);
        return walk_step::go_on;
    }
    void totals(const schedule_record& r) override { totals_line = r; }
    int free_of_debt() const {
        for (const schedule_record& r : months)
            if (r.figures[0] == 0.0)
                return r.month;
        return 0;
    }
    std::vector<int> months_of(event_kind kind) const {
        std::vector<int> found;
        for (const auto& [month, e] : events)
            if (e.kind == kind)
                found.push_back(month);
        return found;
    }
};

schedule_input debts_of(const std::vector<amort_debt>& loans, int months,
                        std::vector<plan_event> events) {
    schedule_input input{.kind = schedule_kind::debt, .months = months};
    std::copy(loans.begin(), loans.end(), input.debts.begin());
    input.last_debt = static_cast<int>(loans.size()) - 1;
    input.payoff_order = list_order(loans.size());
    input.events = std::move(events);
    return input;
}

kept_walk walked(const schedule_input& input) {
    kept_walk kept;
    walk_schedule(input, kept, kept);
    return kept;
}

constexpr double mortgage_rate = 6.5 / 1200.0;

TEST(plan_events, a_recast_at_month_13_of_360_pays_the_loan_off_in_month_360_exactly) {
    // Falling and rising rates: the payment is the level one over the 348 months left,
    // rounded up to the cent, so the last month pays what is left and no month 361 follows.
    for (const double percent : {4.25, 5.25, 8.0, 0.0}) {
        const schedule_input input =
            debts_of({loan("Mortgage", 250000.0, mortgage_rate, 1580.17)}, 400,
                     {{13, plan_event_kind::rate, 0, percent, true, 360, "rate"}});
        const kept_walk run = walked(input);
        EXPECT_EQ(run.free_of_debt(), 360) << percent;
        const double last = run.months[359].figures[1];
        const double level = run.months[358].figures[1];
        EXPECT_GT(last, 0.0) << percent;
        EXPECT_LE(last, level) << percent;
        // Month 13 already pays at the new rate: interest is the balance times percent/1200.
        const double balance_12 = run.months[11].figures[0];
        EXPECT_NEAR(run.months[12].figures[3], balance_12 * percent / 1200.0, 1e-9) << percent;
    }
}

TEST(plan_events, keep_payment_changes_the_rate_and_not_the_payment) {
    const kept_walk run =
        walked(debts_of({loan("Mortgage", 250000.0, mortgage_rate, 1580.17)}, 24,
                        {{13, plan_event_kind::rate, 0, 5.0, false, 360, "rate"}}));
    EXPECT_DOUBLE_EQ(run.months[12].figures[1], 1580.17);
    EXPECT_NEAR(run.months[12].figures[3], run.months[11].figures[0] * 5.0 / 1200.0, 1e-9);
}

TEST(plan_events, a_lump_sum_at_month_3_is_the_register_with_its_balance_lowered_that_month) {
    const std::vector<amort_debt> loans{loan("Car loan", 18000.0, 7.9 / 1200.0, 364.11),
                                        loan("Card", 4200.0, 21.99 / 1200.0, 160.38)};
    const kept_walk planned =
        walked(debts_of(loans, 120, {{3, plan_event_kind::lump_sum, 0, 5000.0, false, 0, "lump"}}));
    // The same loans run two months, the car loan's balance then lowered by 5000, run on.
    schedule_input two = debts_of(loans, 2, {});
    struct last_loans final : schedule_observer {
        std::vector<amort_debt> loans;
        walk_step row(const schedule_record& r) override {
            loans.assign(r.debts.begin(), r.debts.end());
            return walk_step::go_on;
        }
    } after_two;
    schedule_handler keep;
    walk_schedule(two, keep, after_two);
    std::vector<amort_debt> lowered = after_two.loans;
    lowered[0].amount -= 5000.0;
    const kept_walk by_hand = walked(debts_of(lowered, 118, {}));
    ASSERT_EQ(planned.free_of_debt(), by_hand.free_of_debt() + 2);
    for (std::size_t m = 2; m < planned.months.size(); ++m) {
        EXPECT_NEAR(planned.months[m].figures[0], by_hand.months[m - 2].figures[0], 1e-6) << m;
        // Month 3 pays the 5000 besides: Payment and Principal both count it.
        const double lump = m == 2 ? 5000.0 : 0.0;
        EXPECT_NEAR(planned.months[m].figures[1], by_hand.months[m - 2].figures[1] + lump, 1e-6)
            << m;
        EXPECT_NEAR(planned.months[m].figures[2], by_hand.months[m - 2].figures[2] + lump, 1e-6)
            << m;
    }
}

TEST(plan_events, a_lump_sum_larger_than_the_balance_pays_it_off_and_names_the_rest) {
    const kept_walk run = walked(debts_of(
        {loan("Card", 1000.0, 0.01, 100.0), loan("Car", 5000.0, 0.0, 100.0)}, 3,
        {{2, plan_event_kind::lump_sum, 0, 2000.0, false, 0, "Plan: lump sum 2000.00 on Card"}}));
    const double owed = 1000.0 * 1.01 - 100.0;                  // after month 1
    EXPECT_NEAR(run.months[1].figures[1], owed + 200.0, 1e-9);  // the lump and both payments
    const auto& told = run.events.front();
    EXPECT_EQ(told.first, 2);
    EXPECT_EQ(told.second.kind, event_kind::plan);
    char rest[64];
    std::snprintf(rest, sizeof rest, "Plan: it pays the loan off, %.2f of it not needed",
                  2000.0 - owed);
    EXPECT_EQ(run.events.at(1).second.text, rest);
    // The card's payment stays in the budget and pays the car loan from month 2 on.
    EXPECT_NEAR(run.months[1].figures[0], 5000.0 - 100.0 - 200.0, 1e-9);
}

amort_invest holding(const char* name, double capital, double rate, double contribution) {
    amort_invest e;
    std::snprintf(e.name.data(), e.name.size(), "%s", name);
    e.capital = capital;
    e.rate = rate;
    e.contribution = contribution;
    return e;
}

TEST(plan_events, a_withdrawal_that_runs_dry_names_the_first_shortfall_month_and_counts_them) {
    // 1000 at 0 %, 300 a month from month 2: months 2, 3, 4 take 900, month 5 finds 100
    // (200 short), months 6 and 7 nothing (300 short each).
    for (const schedule_kind kind : {schedule_kind::invest, schedule_kind::net_worth}) {
        schedule_input input{.kind = kind, .months = 7};
        input.invests[0] = holding("Savings", 1000.0, 0.0, 0.0);
        input.last_invest = 0;
        input.start = {2030, 1};
        input.events = {{2, plan_event_kind::withdraw, 0, 300.0, false, 0, "withdraw"}};
        const kept_walk run = walked(input);
        EXPECT_EQ(run.months_of(event_kind::shortfall), (std::vector<int>{5, 6, 7}));
        for (const schedule_record& r : run.months)
            EXPECT_GE(r.figures[1], 0.0) << r.month;  // Capital never below 0
        EXPECT_DOUBLE_EQ(run.months[3].figures[1], 100.0);
        EXPECT_DOUBLE_EQ(run.months[4].figures[1], 0.0);
        const std::string closing = run.events.back().second.text;
        EXPECT_EQ(closing,
                  "Withdrawn: 1000.00 in all, short by 800.00 in 3 months, the first month 5 "
                  "(2030-05)");
    }
}

TEST(plan_events, a_contribution_change_and_same_month_events_apply_in_the_plans_order) {
    schedule_input input{.kind = schedule_kind::invest, .months = 3};
    input.invests[0] = holding("Savings", 0.0, 0.0, 100.0);
    input.last_invest = 0;
    input.events = {{2, plan_event_kind::contribution, 0, 500.0, false, 0, "first"},
                    {2, plan_event_kind::contribution, 0, 250.0, false, 0, "second"}};
    const kept_walk run = walked(input);
    EXPECT_DOUBLE_EQ(run.months[0].figures[2], 100.0);
    EXPECT_DOUBLE_EQ(run.months[1].figures[2], 250.0);  // the later line wins
    EXPECT_DOUBLE_EQ(run.months[2].figures[1], 600.0);
}

TEST(plan_events, recast_payment_is_rounded_up_to_the_cent) {
    EXPECT_DOUBLE_EQ(recast_payment(250000.0, mortgage_rate, 360), 1580.18);
    EXPECT_DOUBLE_EQ(recast_payment(1200.0, 0.0, 12), 100.0);
    EXPECT_DOUBLE_EQ(recast_payment(1000.0, 0.0, 3), 333.34);
    EXPECT_DOUBLE_EQ(recast_payment(500.0, 0.01, 0), 505.0);  // no month left: all at once
}

}  // namespace

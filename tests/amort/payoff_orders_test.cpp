// The rollover, avalanche and snowball payoffs over small cases worked by hand.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <vector>

#include "amort/payoff_orders.hpp"
#include "amort_fixtures.hpp"

namespace {

// Every paid-off window kept as it stands (these payments show to the cent).
struct keep_as_is final : debt_payoff_handler {
    void paid_off(amort_debt&) override {}
};

struct payoff_case {
    const char* what;
    std::vector<amort_debt> loans;
    double extra;
    double tax_rate;
    std::vector<int> avalanche;
    payoff_outcome rollover, by_avalanche, by_snowball;
};

void expect_outcome(const payoff_outcome& got, const payoff_outcome& want, const char* way) {
    EXPECT_EQ(got.months, want.months) << way;
    EXPECT_NEAR(got.interest, want.interest, 1e-9) << way;
    EXPECT_NEAR(got.tax_saving, want.tax_saving, 1e-9) << way;
    EXPECT_EQ(got.paid_off_month, want.paid_off_month) << way;
}

class payoff_orders : public ::testing::TestWithParam<payoff_case> {};

TEST_P(payoff_orders, cost_what_was_worked_by_hand) {
    const payoff_case& c = GetParam();
    keep_as_is keep;
    EXPECT_EQ(avalanche_order(c.loans, c.tax_rate), c.avalanche);
    expect_outcome(run_rollover(c.loans, c.extra, c.tax_rate, 9999, keep), c.rollover, "rollover");
    expect_outcome(run_payoff_order(c.loans, c.avalanche, c.extra, c.tax_rate, 9999),
                   c.by_avalanche, "avalanche");
    expect_outcome(run_payoff_order(c.loans, snowball_order(c.loans), c.extra, c.tax_rate, 9999),
                   c.by_snowball, "snowball");
}

INSTANTIATE_TEST_SUITE_P(
    amort, payoff_orders,
    ::testing::Values(
        // Snowball clears A (the smaller) in month 1, avalanche puts the extra on B (10 % a
        // month) first; the rollover puts A's whole 150 on B in A's last month as well.
        payoff_case{"the orders differ",
                    {loan("A", 100, 0.0, 50), loan("B", 200, 0.1, 50)},
                    100,
                    0.0,
                    {1, 0},
                    {2, 22.0, 0.0, {1, 2}},
                    {2, 20.0 + 7.0, 0.0, {2, 2}},
                    {2, 20.0 + 12.0, 0.0, {1, 2}}},
        // At 50 % tax A's 2 % deductible costs 1 % after tax, less than B's 1.5 %: avalanche
        // pays B first. Snowball, with the balances alike, keeps A first. The rollover's
        // 150 from A finds no loan owing more and is lost.
        payoff_case{"a deductible loan changes the avalanche order",
                    {loan("A", 100, 0.02, 50, 1.0), loan("B", 100, 0.015, 50)},
                    100,
                    0.5,
                    {1, 0},
                    {3, 2.0 + 1.5 + 0.7725 + 0.0340875, 1.0, {1, 3}},
                    {2, 2.0 + 1.5 + 0.07, 1.0 + 0.035, {2, 1}},
                    {2, 2.0 + 1.5 + 0.0525, 1.0, {1, 2}}},
        payoff_case{"without the tax the dearer rate comes first",
                    {loan("A", 100, 0.02, 50, 1.0), loan("B", 100, 0.015, 50)},
                    100,
                    0.0,
                    {0, 1},
                    {3, 2.0 + 1.5 + 0.7725 + 0.0340875, 0.0, {1, 3}},
                    {2, 2.0 + 1.5 + 0.0525, 0.0, {1, 2}},
                    {2, 2.0 + 1.5 + 0.0525, 0.0, {1, 2}}}),
    [](const auto& test) {
        std::string name = test.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST(payoff_orders, a_loan_covers_its_interest_only_with_more_than_the_interest) {
    EXPECT_FALSE(covers_interest(loan("Flat", 1000, 0.01, 10)));
    EXPECT_TRUE(covers_interest(loan("Down", 1000, 0.01, 10.01)));
    EXPECT_FALSE(covers_interest(loan("Odd", 1000, std::numeric_limits<double>::quiet_NaN(), 10)));
}

TEST(payoff_orders, a_payoff_beyond_the_period_is_not_reached) {
    const std::vector<amort_debt> slow{loan("Slow", 1000, 0.0, 1)};
    keep_as_is keep;
    const payoff_outcome rollover = run_rollover(slow, 0, 0, 12, keep);
    EXPECT_EQ(rollover.months, 0);
    EXPECT_EQ(rollover.paid_off_month, std::vector<int>{0});
    const payoff_outcome ordered = run_payoff_order(slow, std::vector<int>{0}, 0, 0, 12);
    EXPECT_EQ(ordered.months, 0);
    EXPECT_EQ(ordered.paid_off_month, std::vector<int>{0});
}

}  // namespace

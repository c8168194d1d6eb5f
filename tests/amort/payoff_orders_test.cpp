// The list order, avalanche and snowball payoffs on an equal budget, over small cases
// worked by hand.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <vector>

#include "amort/payoff_orders.hpp"
#include "amort_fixtures.hpp"

namespace {

struct payoff_case {
    const char* what;
    std::vector<amort_debt> loans;
    double extra;
    double tax_rate;
    std::vector<int> avalanche;
    payoff_outcome in_list_order, by_avalanche, by_snowball;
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
    EXPECT_EQ(avalanche_order(c.loans, c.tax_rate), c.avalanche);
    expect_outcome(run_payoff_order(c.loans, list_order(c.loans.size()), c.extra, c.tax_rate, 9999),
                   c.in_list_order, "list order");
    expect_outcome(run_payoff_order(c.loans, c.avalanche, c.extra, c.tax_rate, 9999),
                   c.by_avalanche, "avalanche");
    expect_outcome(run_payoff_order(c.loans, snowball_order(c.loans), c.extra, c.tax_rate, 9999),
                   c.by_snowball, "snowball");
}

INSTANTIATE_TEST_SUITE_P(
    amort, payoff_orders,
    ::testing::Values(
        // 200 a month. Snowball (and the list) clear A in month 1 with its own 50 and 50 of
        // the extra; B's 20 of interest, 50 and the other 50 leave 120, then 12 of interest.
        // Avalanche puts the extra on B (10 % a month) first: 20, then 7.
        payoff_case{"the orders differ",
                    {loan("A", 100, 0.0, 50), loan("B", 200, 0.1, 50)},
                    100,
                    0.0,
                    {1, 0},
                    {2, 20.0 + 12.0, 0.0, {1, 2}},
                    {2, 20.0 + 7.0, 0.0, {2, 2}},
                    {2, 20.0 + 12.0, 0.0, {1, 2}}},
        // At 50 % tax A's 2 % deductible costs 1 % after tax, less than B's 1.5 %: avalanche
        // pays B first. Snowball, with the balances alike, keeps A first, as the list does.
        payoff_case{"a deductible loan changes the avalanche order",
                    {loan("A", 100, 0.02, 50, 1.0), loan("B", 100, 0.015, 50)},
                    100,
                    0.5,
                    {1, 0},
                    {2, 2.0 + 1.5 + 0.0525, 1.0, {1, 2}},
                    {2, 2.0 + 1.5 + 0.07, 1.0 + 0.035, {2, 1}},
                    {2, 2.0 + 1.5 + 0.0525, 1.0, {1, 2}}},
        payoff_case{"without the tax the dearer rate comes first",
                    {loan("A", 100, 0.02, 50, 1.0), loan("B", 100, 0.015, 50)},
                    100,
                    0.0,
                    {0, 1},
                    {2, 2.0 + 1.5 + 0.0525, 0.0, {1, 2}},
                    {2, 2.0 + 1.5 + 0.0525, 0.0, {1, 2}},
                    {2, 2.0 + 1.5 + 0.0525, 0.0, {1, 2}}},
        // A's 5 never covers its 10 of interest, but the budget of 115 does: month 1 leaves
        // it 110 - 5 - 60 = 45 (B pays itself off), month 2 its 4.50 and the rest.
        payoff_case{"a loan whose payment does not cover its interest takes part",
                    {loan("A", 100, 0.1, 5), loan("B", 50, 0.0, 50)},
                    60,
                    0.0,
                    {0, 1},
                    {2, 10.0 + 4.5, 0.0, {2, 1}},
                    {2, 10.0 + 4.5, 0.0, {2, 1}},
                    {2, 10.0 + 4.5, 0.0, {2, 1}}},
        // What A's final payment does not need goes on to B in the same month: 330 - 50 - 100
        // = 180, 198 - 50 - 100 = 48, then 52.80 - 50 leaves 97.20 of the 150 for B's 50.
        payoff_case{"a final payment's rest goes on in the same month",
                    {loan("A", 300, 0.1, 50), loan("B", 200, 0.0, 50)},
                    100,
                    0.0,
                    {0, 1},
                    {3, 30.0 + 18.0 + 4.8, 0.0, {3, 3}},
                    {3, 30.0 + 18.0 + 4.8, 0.0, {3, 3}},
                    {3, 30.0 + 28.0 + 15.8, 0.0, {3, 2}}}),
    [](const auto& test) {
        std::string name = test.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST(payoff_orders, a_loan_no_order_pays_off_is_left_out_and_the_rest_compared_without_it) {
    // Huge's 1000 of interest a month outgrows the whole budget of 60 in every order.
    const std::vector<amort_debt> loans{loan("A", 100, 0.0, 50), loan("Huge", 100000, 0.01, 10),
                                        loan("B", 50, 0.0, 10)};
    const payoff_comparison c = compare_payoff_orders(loans, 0.0, 0.0, 9999);
    EXPECT_EQ(c.left_out, std::vector<std::size_t>{1});
    ASSERT_EQ(c.loans.size(), 2u);
    EXPECT_EQ(c.loans[1].amount, 50.0);
    // Without Huge the budget is 60: A pays itself off in month 2, B pays 10, 10 and then
    // its last 30 out of A's freed 50 in month 3.
    for (const payoff_outcome& way : c.ways) {
        EXPECT_EQ(way.months, 3);
        EXPECT_EQ(way.paid_off_month, (std::vector<int>{2, 3}));
    }
    const std::vector<amort_debt> hopeless{loan("Huge", 100000, 0.01, 10)};
    EXPECT_TRUE(compare_payoff_orders(hopeless, 0.0, 0.0, 9999).loans.empty());
}

TEST(payoff_orders, a_payoff_beyond_the_period_is_not_reached) {
    const std::vector<amort_debt> slow{loan("Slow", 1000, 0.0, 1)};
    const payoff_outcome ordered = run_payoff_order(slow, std::vector<int>{0}, 0, 0, 12);
    EXPECT_EQ(ordered.months, 0);
    EXPECT_EQ(ordered.paid_off_month, std::vector<int>{0});
}

}  // namespace

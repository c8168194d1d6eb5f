// The loan formulas: payment, payoff, duration (truncated and kept inside its field), cost
// and the default duration.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "loans/loan_math.hpp"

namespace {

// The two money formats of the loan texts.
std::string amount_text(double value) {
    char text[64];
    // Right-aligned in ten places: 661.85 gets four blanks in front. Longer figures widen the text
    // instead of being cut to ten.
    std::snprintf(text, sizeof text, "%#10.2lf", value);
    return text;
}
std::string payment_text(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%#8.2lf", value);
    return text;
}

TEST(loan_formulas, payment_payoff_and_cost_of_a_year_at_twelve_per_cent) {
    const double payment = loan_payment(10000, 0.01, 12);
    EXPECT_NEAR(payment, 888.487887, 1e-6);
    EXPECT_EQ(payment_text(payment), "  888.49");
    // Starts from the payment rounded up to 888.49, so the payoff comes out 0.02 above the loan.
    EXPECT_EQ(amount_text(loan_payoff(888.49, 0.01, 12)), "  10000.02");
    // Takes the unrounded payment: 12 * 888.487887 - 10000 is 661.85, whereas 888.49 would give
    // 661.88.
    EXPECT_EQ(amount_text(loan_cost(12, payment, 10000)), "    661.85");
    EXPECT_EQ(loan_payoff(888.49, 0.01, 0), 0.0);
}

struct duration_case {
    double amount, rate, payment;
    int months;
};

class loan_duration_cases : public ::testing::TestWithParam<duration_case> {};

TEST_P(loan_duration_cases, stays_a_whole_number_of_months_inside_the_field) {
    const auto& c = GetParam();
    EXPECT_EQ(loan_duration(c.amount, c.rate, c.payment), c.months)
        << c.amount << " at " << c.rate << " paying " << c.payment;
}

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    loans, loan_duration_cases,
    ::testing::Values(duration_case{10000, 0.01, 888.49, 11},  // 11.99997 truncates
                      duration_case{10000, 0.01, 200, 69},     // 69.66
                      duration_case{10000, 0.01, 100, 9999},   // only the interest: never paid
                      duration_case{10000, 0.0001, 1.0000001, 9999},  // longer than the field
                      duration_case{10000, 0.01, 50, 9999},           // below the interest
                      duration_case{0, 0.01, 200, 0}, duration_case{1200, 0.0, 100, 12},
                      duration_case{nan, 0.01, 200, 0}, duration_case{10000, nan, 200, 0},
                      duration_case{inf, 0.01, 200, 9999}, duration_case{10000, 0.01, inf, 0},
                      duration_case{1e300, 1e-300, 1e-300, 9999}));

TEST(loan_formulas, default_duration_by_amount) {
    // Pairs lie on both sides of a limit, and the limit itself belongs to the longer duration:
    // 4999.99 gives 36 months, 5000 gives 48.
    const struct {
        double amount;
        int months;
    } cases[] = {{0, 36},         {4999.99, 36}, {5000, 48},      {9999.99, 48}, {10000, 120},
                 {19999.99, 120}, {20000, 240},  {99999.99, 240}, {100000, 360}, {1e12, 360}};
    for (const auto& c : cases)
        EXPECT_EQ(default_duration(c.amount), c.months) << c.amount;
}

}  // namespace

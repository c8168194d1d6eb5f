// The time-value formulas, as a table of cases in the figures a user would type.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "invest/invest_math.hpp"

namespace {

// Checks the time-value formulas to the cent by comparing text instead of doubles. A row of the
// table holds a formula, its three arguments and the text expected; the parameterised test calls
// the formula through its pointer, turns the answer into text with this helper and compares.
// Answers without a figure become words here, so overflow and missing months sit in the same table
// as ordinary amounts. compound_rate is tested apart, because it takes two amounts and gives back
// a rate.
std::string money(const invest_answer& a) {
    // The kind is looked at before the value, so a figure is printed only for an answer that is
    // neither of these two kinds.
    if (a.kind == answer_kind::too_large)
        return "too large";
    if (a.kind == answer_kind::no_months)
        return "no months";
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", a.value);
    return text;
}

constexpr double per_cent_a_year(double p) {
    // 1200 is 100 for the per cent times 12 for the months: 12 a year becomes 0.01 a month.
    return p / 1200;
}

struct formula_case {
    const char* what;
    invest_answer (*formula)(double, double, int);
    double amount;
    double rate;  // monthly fraction
    int months;
    const char* expected;
};

class invest_formulas : public ::testing::TestWithParam<formula_case> {};

TEST_P(invest_formulas, give_the_figures_a_user_expects) {
    const formula_case& c = GetParam();
    EXPECT_EQ(money(c.formula(c.amount, c.rate, c.months)), c.expected) << c.what;
}

const double twelve = per_cent_a_year(12);

// The "back" rows feed in a figure already rounded to the cent, so the result can be off by a
// little: 888.49 stands for 888.4879, and the extra 0.0021 over twelve months adds about 0.02,
// giving 10000.02. The last rows use 9999 months to overflow the power, yet a formula that divides
// by it still has an answer: 12000 * 99.99 / 1200 is 999.90. At 400 months the result fits a
// double and must be refused all the same.
INSTANTIATE_TEST_SUITE_P(
    table, invest_formulas,
    ::testing::Values(
        formula_case{"future value", future_value_of, 1000.0, twelve, 12, "1126.83"},
        formula_case{"present value back", present_value_of, 1126.83, twelve, 12, "1000.00"},
        formula_case{"a period of 0 gives FV = PV", future_value_of, 1000.0, twelve, 0, "1000.00"},
        formula_case{"FV of deposits, start of month", future_value_of_deposits, 100.0, twelve, 12,
                     "1280.93"},
        formula_case{"deposits back", deposits_for_future_value, 1280.93, twelve, 12, "100.00"},
        formula_case{"PV of payments", present_value_of_payments, 100.0, twelve, 12, "1125.51"},
        formula_case{"withdrawals", shrinking_fund_withdrawals, 10000.0, twelve, 12, "888.49"},
        formula_case{"shrinking fund back", shrinking_fund_for, 888.49, twelve, 12, "10000.02"},
        formula_case{"withdrawals without interest", shrinking_fund_withdrawals, 1200.0, 0.0, 12,
                     "100.00"},
        formula_case{"withdrawals over no months", shrinking_fund_withdrawals, 1200.0, twelve, 0,
                     "no months"},
        formula_case{"no rate and no months", shrinking_fund_withdrawals, 1200.0, 0.0, 0,
                     "no months"},
        formula_case{"fund without interest", shrinking_fund_for, 100.0, 0.0, 12, "1200.00"},
        formula_case{"fund for no months", shrinking_fund_for, 100.0, twelve, 0, "0.00"},
        formula_case{"a power past a double", future_value_of, 99999999.0, per_cent_a_year(99.99),
                     9999, "too large"},
        formula_case{"deposits past a double", future_value_of_deposits, 999999.0,
                     per_cent_a_year(99.99), 9999, "too large"},
        formula_case{"a sum no field holds", future_value_of, 99999999.0, per_cent_a_year(99.99),
                     400, "too large"},
        formula_case{"an overflowed power still withdraws the interest", shrinking_fund_withdrawals,
                     12000.0, per_cent_a_year(99.99), 9999, "999.90"},
        formula_case{"an overflowed power discounts to nothing", present_value_of, 99999999.0,
                     per_cent_a_year(99.99), 9999, "0.00"}));

TEST(compound_rate, finds_one_per_cent_a_month_and_falls_below_zero_for_a_loss) {
    const invest_answer up = compound_rate(1000.0, 1126.83, 12);
    ASSERT_EQ(up.kind, answer_kind::number);
    char text[32];
    // 1126.83 is itself rounded, so the rate is close to 0.01 but not equal to it; two decimals
    // hide the difference.
    std::snprintf(text, sizeof text, "%#2.2lf %#2.2lf", up.value * 100, up.value * 1200);
    EXPECT_STREQ(text, "1.00 12.00");

    const invest_answer down = compound_rate(1000.0, 0.0, 12);
    ASSERT_EQ(down.kind, answer_kind::number);
    // Nothing is left of the 1000, so the growth factor is 0 and the rate exactly -1, which allows
    // a comparison without tolerance.
    EXPECT_EQ(down.value, -1.0);
}

}  // namespace

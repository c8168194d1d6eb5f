// The four loan calculators on the screen: what each form stores, the result written into
// the record and its text, the sentence shown, and which calculators the cost one runs.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "loans/loan_calculators.hpp"
#include "loans_fixture.hpp"
#include "screen/form.hpp"
#include "screen_watch.hpp"

namespace {

struct loan_calculators_test : loans_fixture {
    loan_calculators_test() {
        kit_attach(watch);
        std::memcpy(current().name.data(), "Car", 4);
    }
    void SetUp() override {
        form* probe = wm_frmopen(1);
        if (probe == nullptr)
            GTEST_SKIP() << "the form editor is not in this build";
        wm_frmclose(probe);
    }
    // The record as the selection screen leaves it: its texts refreshed from it.
    void select(double amount, double annual_rate, double payment, std::int16_t duration) {
        current().amount = amount;
        current().rate = annual_rate / 1200;
        current().payment = payment;
        current().duration = duration;
        refresh_debt_texts();
    }
    // Accepts a three-field calculator form as shown, then answers its key prompt.
    void accept_calculator() {
        for (int i = 0; i < 4; ++i)
            term.press(keys::enter);
        term.type("x");
    }
    std::string shown(int r, int c, int count) const { return term.text(r, c, count); }

    watching_terminal watch{term};
};

TEST_F(loan_calculators_test, payment_of_a_year_at_twelve_per_cent) {
    dcolors[borderbkgrnd] = 1;  // the payment title is Title over the border background
    select(10000, 12, 0, 12);
    accept_calculator();
    calc_loan_payment();
    EXPECT_NEAR(current().payment, 888.487887, 1e-6);
    EXPECT_DOUBLE_EQ(current().rate, 0.01);
    EXPECT_STREQ(debt_texts.payment.data(), "  888.49");
    EXPECT_STREQ(debt_texts.rate.data(), "12.00");  // the per cent stays as typed
    EXPECT_EQ(watch.log(), waits(5, "P"));
    EXPECT_TRUE(term.script.empty());

    EXPECT_EQ(shown(7, 10, 24), " Calculate Loan Payment ");
    EXPECT_EQ(term.attr(7, 10), 0x15);
    EXPECT_EQ(term.attr(7, 4), 0x17);
    EXPECT_EQ(shown(9, 5, 17), "   Your loan to: ");
    EXPECT_EQ(shown(10, 5, 8), "   Car, ");
    EXPECT_EQ(term.attr(10, 8), 12);
    EXPECT_NE(term.row(14).find(" months,"), std::string::npos);
    EXPECT_EQ(shown(16, 5, 26), "   will require a payment ");
    EXPECT_EQ(shown(17, 5, 17), "   of $  888.49! ");
    EXPECT_EQ(term.attr(17, 11), 7);   // the result in Answer
    EXPECT_EQ(term.attr(17, 20), 4);   // "!" in Character
    EXPECT_EQ(term.attr(12, 27), 14);  // the input area in Field
}

struct duration_case {
    double payment;
    std::int16_t months;
    const char* text;
    const char* months_line;
    const char* years_line;
};

class loan_duration_screen : public loan_calculators_test,
                             public ::testing::WithParamInterface<duration_case> {};

TEST_P(loan_duration_screen, truncates_to_whole_months_and_years) {
    const auto& c = GetParam();
    select(10000, 12, c.payment, 0);
    accept_calculator();
    calc_loan_duration();
    EXPECT_EQ(current().duration, c.months);
    EXPECT_STREQ(debt_texts.duration.data(), c.text);
    EXPECT_EQ(watch.log(), waits(5, "D"));
    EXPECT_EQ(shown(7, 11, 25), " Calculate Loan Duration ");
    EXPECT_EQ(term.attr(7, 11), 5);
    EXPECT_EQ(shown(16, 5, 36), c.months_line);
    EXPECT_EQ(shown(17, 5, 36), c.years_line);
}

INSTANTIATE_TEST_SUITE_P(
    loans, loan_duration_screen,
    ::testing::Values(duration_case{888.49, 11, "   11", "   will be paid off in  11 months,  ",
                                    "   or   0 years!                    "},
                      duration_case{200, 69, "   69", "   will be paid off in  69 months,  ",
                                    "   or   5 years!                    "},
                      // only the interest: never paid off, so the longest the field holds
                      duration_case{100, 9999, " 9999", "   will be paid off in 9999 months, ",
                                    "   or 833 years!                    "}));

TEST_F(loan_calculators_test, duration_form_comes_back_silently_while_the_payment_is_short) {
    select(10000, 12, 99.99, 7);  // the first month's interest is 100
    for (int i = 0; i < 8; ++i)
        term.press(keys::enter);  // two passes through the form
    EXPECT_THROW(calc_loan_duration(), script_exhausted);
    EXPECT_EQ(watch.log(), waits(9, "D"));              // still in the form, a third time
    EXPECT_EQ(text(23, 41, 35), std::string(35, ' '));  // no prompt, no message
    EXPECT_EQ(text(24, 0, 40), std::string(40, ' '));
    EXPECT_EQ(current().duration, 7);
}

struct payoff_case {
    std::int16_t months;
    const char* text;
};

class loan_payoff_screen : public loan_calculators_test,
                           public ::testing::WithParamInterface<payoff_case> {};

TEST_P(loan_payoff_screen, replaces_the_amount_with_what_the_payments_pay_off) {
    select(5, 12, 888.49, GetParam().months);
    accept_calculator();
    calc_loan_payoff();
    EXPECT_STREQ(debt_texts.amount.data(), GetParam().text);
    char amount[32];
    std::snprintf(amount, sizeof amount, "%#10.2lf", current().amount);
    EXPECT_STREQ(amount, GetParam().text);  // the loan's amount is replaced, not only its text
    EXPECT_EQ(watch.log(), waits(5, "V"));
    EXPECT_EQ(shown(15, 5, 29), std::string("   The payoff is $") + GetParam().text + "!");
}

INSTANTIATE_TEST_SUITE_P(loans, loan_payoff_screen,
                         ::testing::Values(payoff_case{12, "  10000.02"},
                                           payoff_case{0, "      0.00"}));

struct cost_case {
    double amount;
    double payment;
    std::int16_t duration;
    std::string log;              // the calculators that run before the cost is shown
    std::int16_t final_duration;  // what the payment calculator was given
};

class loan_cost_screen : public loan_calculators_test,
                         public ::testing::WithParamInterface<cost_case> {};

TEST_P(loan_cost_screen, completes_the_record_before_the_cost) {
    const auto& c = GetParam();
    select(c.amount, 12, c.payment, c.duration);
    if (c.log.front() == 'D')
        accept_calculator();
    accept_calculator();
    term.type("x");  // the cost's own prompt
    calc_loan_cost();
    const std::string runs =
        c.log.front() == 'D' ? then(waits(5, "CD"), waits(5, "CP")) : waits(5, "CP");
    EXPECT_EQ(watch.log(), then(runs, "C"));
    EXPECT_TRUE(term.script.empty());
    EXPECT_EQ(current().duration, c.final_duration);
    char expected[32];
    std::snprintf(expected, sizeof expected, "%5u", static_cast<unsigned>(c.final_duration));
    EXPECT_STREQ(debt_texts.duration.data(), expected);
    EXPECT_DOUBLE_EQ(current().cost, current().duration * current().payment - current().amount);
}

INSTANTIATE_TEST_SUITE_P(
    loans, loan_cost_screen,
    ::testing::Values(cost_case{10000, 0, 12, "P", 12},    // a duration: payment only
                      cost_case{10000, 200, 0, "DP", 69},  // a payment: its duration first
                      cost_case{4999.99, 0, 0, "P", 36},   // neither: the default duration
                      cost_case{5000, 0, 0, "P", 48}, cost_case{100000, 0, 0, "P", 360},
                      cost_case{5000, 0, -5, "P", 48}));  // negative, as from a file

TEST_F(loan_calculators_test, cost_sentence_of_a_year_at_twelve_per_cent) {
    select(10000, 12, 0, 12);
    accept_calculator();
    term.type("x");
    calc_loan_cost();
    EXPECT_EQ(shown(6, 10, 21), " Calculate Loan Cost ");
    EXPECT_EQ(term.attr(6, 10), 5);
    EXPECT_EQ(shown(8, 4, 33), "  For your loan to:              ");
    EXPECT_EQ(shown(9, 4, 6), "  Car ");
    EXPECT_EQ(term.attr(9, 6), 12);
    EXPECT_EQ(shown(10, 4, 33), "  in the amount of $  10000.00,  ");
    EXPECT_EQ(shown(11, 4, 33), "  paid off in  12 months,        ");
    EXPECT_EQ(shown(12, 4, 33), "  with a payment of $  888.49,   ");
    EXPECT_EQ(shown(14, 4, 33), "  the cost will be $    661.85!  ");
    EXPECT_EQ(term.attr(14, 23), 7);
    EXPECT_EQ(term.attr(14, 34), 4);
}

}  // namespace

// The entry form: what it stores and lists, and which calculators its completion checks run.
#include <gtest/gtest.h>

#include <cstring>

#include "loans/debt_form.hpp"
#include "loans_fixture.hpp"
#include "screen/form.hpp"
#include "screen_watch.hpp"

namespace {

struct debt_form_test : loans_fixture {
    debt_form_test() { kit_attach(watch); }
    void SetUp() override {
        form* probe = wm_frmopen(1);
        if (probe == nullptr)
            GTEST_SKIP() << "the form editor is not in this build";
        wm_frmclose(probe);
    }
    // The texts as the user leaves them in the form.
    void typed(const char* amount, const char* rate, const char* deductible, const char* payment,
               const char* duration) {
        std::strcpy(debt_texts.amount.data(), amount);
        std::strcpy(debt_texts.rate.data(), rate);
        std::strcpy(debt_texts.deductible.data(), deductible);
        std::strcpy(debt_texts.payment.data(), payment);
        std::strcpy(debt_texts.duration.data(), duration);
    }
    // Keeps the current loan at the selection screen, then accepts the six fields.
    void accept_entry_form() {
        term.type("x");
        for (int i = 0; i < 7; ++i)
            term.press(keys::enter);
    }
    void accept_calculator() {
        for (int i = 0; i < 4; ++i)
            term.press(keys::enter);
        term.type("x");
    }
    watching_terminal watch{term};
};

TEST_F(debt_form_test, stores_the_padded_name_the_list_line_and_the_units) {
    std::memcpy(current().name.data(), "Car", 4);
    typed("  15000.00", " 9.00", "100.00", "  200.00", "  120");
    accept_entry_form();
    enter_debt();
    const std::string padded = "Car" + std::string(25, ' ');
    EXPECT_EQ(std::string(current().name.data()), padded);
    EXPECT_EQ(std::string(debt_lines[0].data()), padded);
    EXPECT_DOUBLE_EQ(current().amount, 15000);
    EXPECT_DOUBLE_EQ(current().rate, 0.0075);
    EXPECT_DOUBLE_EQ(current().deductible, 1.0);
    EXPECT_DOUBLE_EQ(current().payment, 200);
    EXPECT_EQ(current().duration, 120);
    EXPECT_EQ(watch.log(), then("ES", waits(7, "E")));  // covered and complete: no calculator
    EXPECT_TRUE(term.script.empty());
}

struct completion_case {
    const char* amount;
    const char* rate;
    const char* payment;
    const char* duration;
    const char* calculator;  // "P", "D" or "" for none
    std::int16_t duration_after;
};

class debt_completion_test : public debt_form_test,
                             public ::testing::WithParamInterface<completion_case> {};

TEST_P(debt_completion_test, runs_exactly_the_calculators_the_record_needs) {
    const auto& c = GetParam();
    typed(c.amount, c.rate, "  0.00", c.payment, c.duration);
    accept_entry_form();
    const std::string calc = c.calculator;
    if (!calc.empty())
        accept_calculator();
    enter_debt();
    EXPECT_EQ(watch.log(),
              then(then("ES", waits(7, "E")), calc.empty() ? "" : waits(5, "E" + calc)));
    EXPECT_TRUE(term.script.empty());
    EXPECT_EQ(current().duration, c.duration_after);
}

INSTANTIATE_TEST_SUITE_P(loans, debt_completion_test,
                         ::testing::Values(
                             // neither payment nor duration: the default duration, then the payment
                             completion_case{"  15000.00", " 9.00", "    0.00", "    0", "P", 120},
                             // a payment without a duration: the duration from it
                             completion_case{"  15000.00", " 9.00", "  200.00", "    0", "D", 110},
                             // a payment below the first month's interest (112.50): a new payment
                             completion_case{"  15000.00", " 9.00", "  100.00", "  120", "P", 120},
                             // no interest at all: nothing to work out
                             completion_case{"  15000.00", " 0.00", "    0.00", "  120", "", 120},
                             // nothing owed: still the default duration and a payment (of 0),
                             // and no second payment form (a rate the payment form accepts)
                             completion_case{"      0.00", " 9.00", "    0.00", "    0", "P", 36}));

TEST_F(debt_form_test, the_default_duration_is_shown_in_the_payment_calculator) {
    typed("  15000.00", " 9.00", "  0.00", "    0.00", "    0");
    accept_entry_form();
    term.press(keys::enter);
    EXPECT_THROW(enter_debt(), script_exhausted);  // stop inside the payment calculator
    EXPECT_STREQ(debt_texts.duration.data(), "  120");
    const std::string row = term.row(14);
    const auto at = row.find("and duration of: ");
    ASSERT_NE(at, std::string::npos) << row;
    EXPECT_EQ(row.substr(at + 17 + 2, 3), "120") << row;
}

struct refusal_case {
    const char* deductible;
    const char* duration;
    int enters;  // up to the refused field
    const char* error;
};

class debt_form_refusal_test : public debt_form_test,
                               public ::testing::WithParamInterface<refusal_case> {};

TEST_P(debt_form_refusal_test, refuses_out_of_range_values_with_the_field_error) {
    const auto& c = GetParam();
    typed("  15000.00", " 9.00", c.deductible, "  200.00", c.duration);
    term.type("x");
    for (int i = 0; i < c.enters; ++i)
        term.press(keys::enter);
    EXPECT_THROW(enter_debt(), script_exhausted);  // stop while the error is shown
    const std::string error = c.error;
    EXPECT_EQ(text(24, 0, static_cast<int>(error.size())), error);
    EXPECT_EQ(attr(24, 0), 0x70);
}

INSTANTIATE_TEST_SUITE_P(
    loans, debt_form_refusal_test,
    ::testing::Values(refusal_case{"100.01", "  120", 4, " You must enter a valid value. "},
                      refusal_case{"100.00", "10000", 6, " # MUST be between 0 & 9999 "}));

}  // namespace

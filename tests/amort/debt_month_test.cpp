// The debt schedule's month: interest on the opening balance, the overshoot taken back,
// the paid-off event and the rollover of the freed payment.
#include <gtest/gtest.h>

#include <cmath>

#include "amort/debt_schedule_math.hpp"
#include "amort/net_worth_math.hpp"
#include "amort_fixtures.hpp"

namespace {

// One loan, a tax rate, and the first month's row as it should print. The figures are held as
// text, so they are compared at two decimals and binary rounding in the last places does not
// matter.
struct one_loan_case {
    const char* what;
    amort_debt entry;
    double tax_rate;
    const char* debt;
    const char* payment;
    const char* principal;
    const char* interest;
    const char* tax_saving;
    const char* aat;
    int paid_off_events;
};

class debt_first_month : public ::testing::TestWithParam<one_loan_case> {};

// Puts the loan at index 0, passes 0 as the last index in use, and compares a single step. The
// expected AAT figures agree with interest less tax saving, in per cent of the mean of opening and
// closing balance: for the plain loan 10 / ((1000 + 910) / 2) gives 1.05.
TEST_P(debt_first_month, shows_the_balance_and_the_split_of_the_payment) {
    const one_loan_case& c = GetParam();
    debt_work work{};
    work[0] = c.entry;
    debt_run run = start_debt_run(work, 0, c.tax_rate);
    recording_handler handler;
    const debt_month_row row = step_debt_month(run, handler);

    EXPECT_EQ(shown(row.debt), c.debt);
    EXPECT_EQ(shown(row.month.payment), c.payment);
    EXPECT_EQ(shown(row.month.principal), c.principal);
    EXPECT_EQ(shown(row.month.interest), c.interest);
    EXPECT_EQ(shown(row.month.tax_saving), c.tax_saving);
    EXPECT_EQ(shown(row.aat_rate), c.aat);
    EXPECT_EQ(static_cast<int>(handler.events.size()), c.paid_off_events);
}

// The deductible loan saves 10.00 * 1.0 * 0.28 = 2.80 of tax, which brings its rate down to 7.20 /
// 955, or 0.75 per cent.
INSTANTIATE_TEST_SUITE_P(
    cases, debt_first_month,
    ::testing::Values(
        one_loan_case{"plain", loan("Car", 1000, 0.01, 100), 0.0, "910.00", "100.00", "90.00",
                      "10.00", "0.00", "1.05", 0},
        one_loan_case{"deductible", loan("Home", 1000, 0.01, 100, 1.0), 0.28, "910.00", "100.00",
                      "90.00", "10.00", "2.80", "0.75", 0},
        // The overshoot of the last payment is taken back: the principal is what was owed.
        one_loan_case{"overshoot", loan("Card", 50, 0.01, 100), 0.0, "0.00", "100.00", "50.00",
                      "0.50", "0.00", "2.00", 1},
        // Nothing owed: the payment still counts, and no paid-off event.
        one_loan_case{"nothing owed", loan("Done", 0, 0.01, 100), 0.28, "0.00", "100.00", "0.00",
                      "0.00", "0.00", "0.00", 0},
        // The payment does not cover the interest: the balance grows.
        one_loan_case{"growing", loan("Deep", 1000, 0.02, 10), 0.0, "1010.00", "10.00", "-10.00",
                      "20.00", "0.00", "1.99", 0}),
    [](const auto& test) {
        // googletest accepts letters, digits and underscores in a case name, so "nothing owed" has
        // to become nothing_owed.
        std::string name = test.param.what;
        for (char& ch : name)
            if (ch == ' ')
                ch = '_';
        return name;
    });

// With interest 50.50 is owed, so the payment of 100 overshoots by 49.50. The checks are against
// exact zero, since a printed 0.00 could hide a small remainder on either side of it.
TEST(debt_month, overshoot_leaves_the_balance_and_the_debt_at_exactly_zero) {
    debt_work work{};
    work[0] = loan("Card", 50, 0.01, 100);
    debt_run run = start_debt_run(work, 0, 0.0);
    recording_handler handler;
    step_debt_month(run, handler);
    EXPECT_EQ(run.entries[0].amount, 0.0);
    EXPECT_EQ(run.debt, 0.0);
    EXPECT_EQ(handler.events, std::vector<std::string>{"paid off Card"});
    // Kept at the event, the payment carried nowhere (no loan owes more): it is dropped.
    EXPECT_EQ(run.entries[0].payment, 0.0);
}

// The exact payment of 10000 at 1 % a month over 12 months leaves a balance of about 1e-11
// after the twelfth payment: that is paid off, not a thirteenth payment due.
TEST(debt_month, the_rounding_left_by_an_exact_last_payment_is_paid_off_that_month) {
    // The annuity formula, about 888.49 a month. It is kept unrounded: a payment rounded to cents
    // would leave a real remainder instead of mere floating-point drift.
    const double payment = 10000 * 0.01 / (1 - std::pow(1.01, -12));
    debt_work work{};
    work[0] = loan("Car", 10000, 0.01, payment);
    debt_run run = start_debt_run(work, 0, 0.0);
    recording_handler handler;
    for (int m = 1; m <= 12; ++m)
        step_debt_month(run, handler);
    EXPECT_EQ(handler.events, std::vector<std::string>{"paid off Car"});
    EXPECT_EQ(run.debt, 0.0);
    EXPECT_NEAR(run.run.principal, 10000.0, 1e-9);
    // A loan that owes nothing still has its payment counted, so the total stays at twelve
    // payments only because the paid-off step dropped the payment to zero.
    step_debt_month(run, handler);
    EXPECT_NEAR(run.run.payment, 12 * payment, 1e-9);

    // The net worth schedule has to settle the same drift in the same month; -1 says that no
    // investment is in use.
    net_worth_run worth = start_net_worth_run(invest_work{}, -1, work, 0, 0.0);
    recording_handler net_handler;
    for (int m = 1; m <= 12; ++m)
        step_net_worth_month(worth, net_handler);
    EXPECT_EQ(net_handler.events, std::vector<std::string>{"paid off Car"});
    EXPECT_EQ(worth.debt, 0.0);
}

// Entries are stepped in index order, so a payment freed at index 0 reaches index 1 before its
// turn. The month then counts 100 + 200 paid and 50 + 200 of principal, and the car loan falls
// from 1000 to 800.
TEST(debt_month, freed_payment_joins_a_later_loan_in_the_same_month) {
    debt_work work{};
    work[0] = loan("Card", 50, 0.0, 100);
    work[1] = loan("Car", 1000, 0.0, 100);
    debt_run run = start_debt_run(work, 1, 0.0);
    recording_handler handler;
    handler.answers = {100.0};
    const debt_month_row row = step_debt_month(run, handler);
    EXPECT_EQ(run.entries[0].payment, 0.0);
    EXPECT_EQ(run.entries[1].payment, 200.0);
    // Entry 1 was stepped after the event, with the larger payment.
    EXPECT_EQ(shown(row.month.payment), "300.00");
    EXPECT_EQ(shown(row.month.principal), "250.00");
    EXPECT_EQ(shown(run.entries[1].amount), "800.00");
}

// Here the car loan has already been stepped when the card is paid off, so its raised payment of
// 100 + 80 first counts in month two: 900 - 180 = 720.
TEST(debt_month, freed_payment_joins_an_earlier_loan_from_the_next_month) {
    debt_work work{};
    work[0] = loan("Car", 1000, 0.0, 100);
    work[1] = loan("Card", 50, 0.0, 100);
    debt_run run = start_debt_run(work, 1, 0.0);
    recording_handler handler;
    handler.answers = {80.0};
    const debt_month_row first = step_debt_month(run, handler);
    EXPECT_EQ(shown(first.month.payment), "200.00");
    EXPECT_EQ(run.entries[0].payment, 180.0);
    const debt_month_row second = step_debt_month(run, handler);
    EXPECT_EQ(shown(second.month.payment), "180.00");
    EXPECT_EQ(shown(second.debt), "720.00");
}

// The taker must owe strictly more than the new payment. Entry 1 owes 100 against 100 and is
// passed over, so entry 2 goes from 100 to 200.
TEST(debt_month, rollover_skips_loans_owing_no_more_than_the_new_payment) {
    debt_work work{};
    work[0] = loan("Card", 50, 0.0, 100);
    work[1] = loan("Small", 100, 0.0, 10);  // owes exactly the new payment: not enough
    work[2] = loan("Car", 1000, 0.0, 100);
    debt_run run = start_debt_run(work, 2, 0.0);
    recording_handler handler;
    handler.answers = {100.0};
    step_debt_month(run, handler);
    EXPECT_EQ(run.entries[1].payment, 10.0);
    EXPECT_EQ(run.entries[2].payment, 200.0);
}

// An answer of 0 leaves nothing to carry, and 5000 is more than the 1000 the car loan owes. In
// both cases the paid-off entry still ends with no payment and the other loan keeps its own.
TEST(debt_month, a_new_payment_of_zero_or_one_nobody_can_take_is_lost) {
    for (const double answer : {0.0, 5000.0}) {
        debt_work work{};
        work[0] = loan("Card", 50, 0.0, 100);
        work[1] = loan("Car", 1000, 0.0, 100);
        debt_run run = start_debt_run(work, 1, 0.0);
        recording_handler handler;
        handler.answers = {answer};
        step_debt_month(run, handler);
        EXPECT_EQ(run.entries[0].payment, 0.0) << answer;
        EXPECT_EQ(run.entries[1].payment, 100.0) << answer;
    }
}

// The step does not wrap the month counter: it stands at 12 until the caller sets it to 0, and the
// next step then begins new year totals. The thirteenth payment therefore shows as 100 for the
// year and 1300 for the run.
TEST(debt_month, year_totals_start_afresh_on_each_page_and_run_totals_keep_going) {
    debt_work work{};
    work[0] = loan("Car", 10000, 0.0, 100);
    debt_run run = start_debt_run(work, 0, 0.0);
    recording_handler handler;
    for (int m = 1; m <= 12; ++m)
        step_debt_month(run, handler);
    EXPECT_EQ(run.month_of_year, 12);
    EXPECT_EQ(run.year.payment, 1200.0);
    run.month_of_year = 0;  // the screen closes the year
    step_debt_month(run, handler);
    EXPECT_EQ(run.year.payment, 100.0);
    EXPECT_EQ(run.run.payment, 1300.0);
    EXPECT_EQ(run.month_of_year, 1);
}

// With neither debt nor principal there is no balance to divide by, so the rate is defined as 0. A
// debt of 1e-12 has to count as none too, or 1.0 of interest over it would print an enormous rate.
TEST(aat_rate, is_zero_rather_than_infinite_or_undefined_without_a_balance) {
    EXPECT_EQ(aat_rate({}, 0.0), 0.0);
    EXPECT_EQ(aat_rate({.payment = 100, .principal = 0, .interest = 1.0}, 0.0), 0.0);
    EXPECT_EQ(aat_rate({.interest = 1.0}, 1e-12), 0.0);  // what drift leaves of a paid-off run
    EXPECT_EQ(shown(aat_rate({.principal = 90, .interest = 10}, 910)), "1.05");
}

}  // namespace

// The debt schedule on the screen: pages of twelve rows, year lines and pauses, the
// grand totals, and the paid-off window with its new payment.
#include <gtest/gtest.h>

#include "amort/flagged_copies.hpp"
#include "amort/schedules.hpp"
#include "amort_screen_fixture.hpp"

namespace {

// The schedule tests go through the parameters form and are skipped where no form can be opened.
// The flagging tests get by without a form, so they stand on the plain fixture and run in either
// build.
struct debt_schedule_test : amort_form_fixture {};
struct debt_flagging_test : amort_screen_fixture {};

// The whole key script is queued before the call, in the order of the waits: parameters, selection
// list, starting debt, one pause per full year, grand totals. Months 12 and 24 close a year; the
// last six months run straight into the totals without a year line.
TEST_F(debt_schedule_test, thirty_months_make_two_full_years_and_a_page_of_six) {
    add_loan(0, "Car", 10000, 0.0, 100);
    answer_params("30");
    flag({0});
    keys().press(keys::enter);  // the starting debt
    keys().type("  ");          // the two year pauses
    keys().press(keys::enter);  // the grand totals
    debt_amort();

    const cell_grid& start = shot_at(carry_on);
    EXPECT_EQ(out_row(start, 1), padded(" starting Debt is: $  10000.00"));
    EXPECT_EQ(start.row_text(3, 30, 20), " Debt Amortization. ");

    // The second argument of shot_at counts the waits with the same prompt from 0, so this is the
    // pause after month 12 and index 1 the one after month 24.
    const cell_grid& year1 = shot_at(pause);
    EXPECT_EQ(out_row(year1, 1),
              padded("  Mo.   Debt       Payment  Principle   Interest Tax Saving  AAT Rate"));
    EXPECT_EQ(out_row(year1, 2),
              padded("   1    9900.00     100.00     100.00       0.00       0.00      0.00"));
    EXPECT_EQ(out_row(year1, 13),
              padded("  12    8800.00     100.00     100.00       0.00       0.00      0.00"));
    EXPECT_EQ(out_row(year1, 14),
              padded(" YEAR  1 Totals    1200.00    1200.00       0.00       0.00      0.00"));
    // Cells are addressed by screen row, and out_row adds 4: rows 5, 6 and 18 are the window's
    // rows 1, 2 and 14, which hold the heading, the first month and the year line.
    EXPECT_EQ(year1.at(5, 4).attr, dcolors.heading_attr());
    EXPECT_EQ(year1.at(6, 4).attr, dcolors.window_attr());
    EXPECT_EQ(year1.at(18, 4).attr, dcolors.heading_attr());

    const cell_grid& year2 = shot_at(pause, 1);
    EXPECT_EQ(out_row(year2, 2).substr(0, 15), "  13    8700.00");
    EXPECT_EQ(out_row(year2, 14).substr(0, 27), " YEAR  2 Totals    1200.00 ");

    // The final page starts again at row 2 with month 25, where 10000 - 25 * 100 = 7500. Month 30
    // lands on row 7, a blank row follows, and the totals stand on row 9.
    const cell_grid& end = term.shots.back();
    EXPECT_EQ(out_row(end, 2).substr(0, 15), "  25    7500.00");
    EXPECT_EQ(out_row(end, 7).substr(0, 15), "  30    7000.00");
    EXPECT_EQ(out_row(end, 8), padded(""));
    EXPECT_EQ(out_row(end, 9),
              padded(" Grand Totals  $   3000.00    3000.00       0.00       0.00"));
    EXPECT_EQ(end.at(13, 4).attr, dcolors.window_attr());
    EXPECT_EQ(waits_with(pause), 2);
    // An empty script shows that the schedule waited for as many keys as were queued; a missing
    // pause would leave one over.
    EXPECT_TRUE(keys().script.empty());
    // The register is never changed by a schedule.
    EXPECT_EQ(dr.debts[0].amount, 10000.0);
}

struct debt_quit_test : amort_form_fixture, ::testing::WithParamInterface<char> {};

// Quitting skips the remaining 18 months, so the grand totals hold 12 * 100 = 1200. They are
// printed below the year line on the same page, which is not cleared first.
TEST_P(debt_quit_test, q_at_the_first_pause_goes_straight_to_the_totals) {
    add_loan(0, "Car", 10000, 0.0, 100);
    answer_params("30");
    flag({0});
    keys().press(keys::enter);
    keys().type(std::string(1, GetParam()));
    keys().press(keys::enter);
    debt_amort();

    const cell_grid& end = term.shots.back();
    EXPECT_EQ(out_row(end, 14).substr(0, 16), " YEAR  1 Totals ");
    EXPECT_EQ(out_row(end, 15),
              padded(" Grand Totals  $   1200.00    1200.00       0.00       0.00"));
    // Printed in the year line's colour, which is still the window's.
    EXPECT_EQ(end.at(19, 4).attr, dcolors.heading_attr());
    EXPECT_EQ(waits_with(pause), 1);
}

INSTANTIATE_TEST_SUITE_P(keys, debt_quit_test, ::testing::Values('q', 'Q'));

// With no months there is no heading, row or pause: the totals follow the starting debt in the
// same window, after one blank row.
TEST_F(debt_schedule_test, no_months_show_the_starting_debt_and_zero_totals) {
    add_loan(0, "Car", 10000, 0.01, 100);
    answer_params("0");
    flag({0});
    keys().press(keys::enter).press(keys::enter);
    debt_amort();

    const cell_grid& end = term.shots.back();
    EXPECT_EQ(out_row(end, 1), padded(" starting Debt is: $  10000.00"));
    EXPECT_EQ(out_row(end, 3),
              padded(" Grand Totals  $      0.00       0.00       0.00       0.00"));
}

// Two loans are flagged so that the freed payment has somewhere to go. The extra two Enters serve
// the paid-off form, which opens in the middle of month 1.
TEST_F(debt_schedule_test, paid_off_loan_asks_for_the_payment_to_carry_on) {
    add_loan(0, "Credit Card", 50, 0.01, 100);
    add_loan(1, "Car", 1000, 0.0, 100);
    answer_params("2");
    flag({0, 1});
    keys().press(keys::enter);                     // the starting debt
    keys().press(keys::enter).press(keys::enter);  // keep the old payment, accept
    keys().press(keys::enter);                     // the grand totals
    debt_amort();

    // The paid-off window stands over the schedule while its form waits.
    const cell_grid& event = term.shots[term.shots.size() - 3];
    // The last three waits are the payment field, the accept bar and the grand totals, so the
    // third from the end shows the form before it was answered.
    EXPECT_EQ(event.row_text(7, 16, 15), " Loan Paid Off ");
    EXPECT_EQ(event.at(7, 7).attr, 7);
    EXPECT_EQ(event.row_text(9, 8, 30), " Your debt is paid off to:    ");
    EXPECT_EQ(event.row_text(10, 8, 30), " Credit Card                  ");
    EXPECT_EQ(event.row_text(18, 8, 30), " cash flow, or investment.    ");
    EXPECT_EQ(event.row_text(20, 10, 18), "Payment: $__100.00");
    EXPECT_EQ(event.at(9, 8).attr, 4);

    // The freed 100 joined the car loan in the same month.
    const cell_grid& end = term.shots.back();
    // Month 1 pays 100 + 200, of which 50 + 200 is principal, and the card adds 0.50 of interest.
    // The rate is 0.50 over the mean of 1050 and 800, which prints as 0.05.
    EXPECT_EQ(out_row(end, 2),
              padded("   1     800.00     300.00     250.00       0.50       0.00      0.05"));
    EXPECT_EQ(out_row(end, 3),
              padded("   2     600.00     200.00     200.00       0.00       0.00      0.00"));
    // The rollover changed the working copies; the register still has both payments as entered.
    EXPECT_EQ(dr.debts[0].payment, 100.0);
    EXPECT_EQ(dr.debts[1].payment, 100.0);
}

// Escape leaves the list without dropping the mark, so the loan is still copied. The result is the
// last index filled, 0 for one loan, and the entry after it has a blank name.
TEST_F(debt_flagging_test, flagging_list_is_white_on_red_and_keeps_its_marks) {
    add_loan(0, "Car", 1000, 0.0, 100);
    keys().type("s").press(keys::escape);
    debt_work work{};
    EXPECT_EQ(copy_flagged_debts(work), 0);
    const cell_grid& list = term.shots.front();
    EXPECT_EQ(list.at(3, 3).attr, 64);
    EXPECT_EQ(list.at(5, 20).attr, 71);
    EXPECT_EQ(debt_list.items[debt_list_position(0)].mark, 's');
    EXPECT_STREQ(work[0].name.data(), "Car");
    EXPECT_STREQ(work[1].name.data(), " ");
}

// The marks are set directly, the later loan first, to show that the order comes from the register
// and not from the marking. Records 3 and 12 become entries 0 and 1, and the result is 1.
TEST_F(debt_flagging_test, copy_takes_the_flagged_loans_in_register_order) {
    add_loan(3, "Third", 300, 0.01, 30, 0.5);
    add_loan(12, "Twelfth", 1200, 0.02, 120);
    debt_list.items[debt_list_position(12)].mark = 's';
    debt_list.items[debt_list_position(3)].mark = 's';
    debt_work work{};
    EXPECT_EQ(copy_marked_debts(work), 1);
    EXPECT_STREQ(work[0].name.data(), "Third");
    EXPECT_EQ(work[0].amount, 300.0);
    EXPECT_EQ(work[0].rate, 0.01);
    EXPECT_EQ(work[0].payment, 30.0);
    EXPECT_EQ(work[0].deductible, 0.5);
    EXPECT_STREQ(work[1].name.data(), "Twelfth");
    EXPECT_EQ(work[2].amount, 0.0);

    // With no marks the result is -1, which cannot be mistaken for the 0 that one copied loan
    // gives.
    debt_work none{};
    debt_list.items[debt_list_position(12)].mark = ' ';
    debt_list.items[debt_list_position(3)].mark = ' ';
    EXPECT_EQ(copy_marked_debts(none), -1);
}

// No keys are queued: the output window has to fail before the schedule waits for its first
// answer. The failure arrives as a program_exit carrying the message.
TEST_F(debt_flagging_test, an_output_window_that_cannot_open_is_a_critical_error) {
    kit_limit_windows(0);
    try {
        debt_amort();
        FAIL() << "returned";
    } catch (const program_exit& e) {
        EXPECT_EQ(e.message, " wa1 not opened in amort. ");
    }
}

}  // namespace

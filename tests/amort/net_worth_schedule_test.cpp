// The net worth schedule on the screen: the page colour from the starting net worth, the
// row colours, the paid-off window whose payment flows into Capital, and the closing lines.
#include <gtest/gtest.h>

#include "amort/schedules.hpp"
#include "amort_screen_fixture.hpp"

namespace {

// These runs ask for two lists, loans first and then investments, so their scripts answer both
// before the starting net worth appears.
struct net_worth_schedule_test : amort_form_fixture {};

TEST_F(net_worth_schedule_test, nothing_flagged_starts_green_and_shows_zeros) {
    answer_params("1");
    keys().press(keys::enter).press(keys::enter);  // no loans, no investments
    // The first Enter leaves the starting net worth and the second the closing lines; a single
    // month brings no year pause.
    keys().press(keys::enter).press(keys::enter);
    net_worth_amort();

    const cell_grid& start = shot_at(carry_on);
    EXPECT_EQ(start.row_text(3, 28, 25), " Net Worth Amortization. ");
    EXPECT_EQ(start.at(3, 28).attr, 2);
    EXPECT_EQ(start.at(3, 3).attr, 4);
    EXPECT_EQ(out_row(start, 1), padded(" starting Net Worth is: $      0.00"));
    EXPECT_EQ(start.at(5, 4).attr, 2);

    const cell_grid& end = term.shots.back();
    // The heading has taken the place of the starting net worth on output row 1, as the schedule
    // clears the window before its first page.
    EXPECT_EQ(out_row(end, 1),
              padded("  Mo.  Net Worth   Capital   Matching  Tax Defer    Debt    Tax Saving"));
    EXPECT_EQ(end.at(5, 4).attr, ucolors.heading_attr());
    EXPECT_EQ(out_row(end, 2),
              padded("   1       0.00       0.00       0.00       0.00       0.00       0.00"));
    EXPECT_EQ(end.at(6, 4).attr, 2);  // a net worth of 0 keeps the page colour
    EXPECT_EQ(out_row(end, 4), padded(" Total Contribution $0.00, Matching $0.00, Payment $0.00 "));
    EXPECT_EQ(out_row(end, 5), padded(" Net Worth $0.00 - Total Paid $0.00 = Net Return $0.00"));
}

// The start is 2000 - 500 = 1500.00. No month runs, so nothing is paid and the whole of it counts
// as return.
TEST_F(net_worth_schedule_test, no_months_close_with_the_starting_net_worth_as_the_return) {
    add_loan(0, "Car", 500, 0.01, 100);
    add_investment(0, "Savings", 2000, 0.01, 50);
    answer_params("0");
    flag({0});
    flag({0});
    keys().press(keys::enter).press(keys::enter);
    net_worth_amort();

    const cell_grid& end = term.shots.back();
    // With no month to print, no page is begun, and the starting line is still there above the
    // closing lines.
    EXPECT_EQ(out_row(end, 1), padded(" starting Net Worth is: $   1500.00"));
    EXPECT_EQ(out_row(end, 3), padded(" Total Contribution $0.00, Matching $0.00, Payment $0.00 "));
    EXPECT_EQ(out_row(end, 4),
              padded(" Net Worth $1500.00 - Total Paid $0.00 = Net Return $1500.00"));
}

// One start and the colours it should lead to, for the page and for the rows of months 1 and 2.
// The text in "what" becomes part of the test's name, so it may hold only letters, digits and
// underscores.
struct colour_case {
    const char* what;
    double capital;
    double owed;
    int page_colour;
    int row_colour[2];
};

class net_worth_colours : public amort_form_fixture,
                          public ::testing::WithParamInterface<colour_case> {};

// Nothing earns or costs interest here, so only the debt moves, by 100 a month, and each net worth
// can be worked out in the head.
TEST_P(net_worth_colours, rows_are_light_green_without_debt_green_with_and_unchanged_when_red) {
    const colour_case& c = GetParam();
    add_loan(0, "Car", c.owed, 0.0, 100);
    add_investment(0, "Savings", c.capital, 0.0, 0);
    answer_params("2");
    flag({0});
    flag({0});
    keys().press(keys::enter);
    keys().press(keys::enter);  // the closing lines
    net_worth_amort();

    const cell_grid& start = shot_at(carry_on);
    EXPECT_EQ(start.at(5, 4).attr, c.page_colour);
    const cell_grid& end = term.shots.back();
    EXPECT_EQ(end.at(6, 4).attr, c.row_colour[0]);
    EXPECT_EQ(end.at(7, 4).attr, c.row_colour[1]);
    EXPECT_EQ(end.at(3, 3).attr, 4);  // the border keeps its red
}

// For "red_then_positive" the start is 350 - 500 = -150, month 1 gives 350 - 400 = -50 and month 2
// gives 350 - 300 = 50. The row turns green only in month 2, while the page colour was red from
// the start.
INSTANTIATE_TEST_SUITE_P(cases, net_worth_colours,
                         ::testing::Values(colour_case{"owing", 1000, 500, 2, {2, 2}},
                                           colour_case{"in_the_red", 0, 500, 4, {4, 4}},
                                           colour_case{"red_then_positive", 350, 500, 4, {4, 2}}),
                         [](const auto& test) { return std::string(test.param.what); });

// Month 1 owes 50 * 1.01 = 50.50 of a 100.00 payment. The other 49.50 goes into capital at once,
// giving 1049.50, and month 2 adds the full 100.00 for 1149.50.
TEST_F(net_worth_schedule_test, paid_off_payment_flows_into_capital_from_then_on) {
    add_loan(0, "Credit Card", 50, 0.01, 100);
    add_investment(0, "Savings", 1000, 0.0, 0);
    answer_params("2");
    flag({0});
    flag({0});
    keys().press(keys::enter);                     // the starting net worth
    keys().press(keys::enter).press(keys::enter);  // keep the payment, accept
    keys().press(keys::enter);                     // the closing lines
    net_worth_amort();

    // The last three screens are the payment window before each of its two keys and then the
    // closing lines. Third from the end is therefore the window with the payment still untouched.
    const cell_grid& event = term.shots[term.shots.size() - 3];
    EXPECT_EQ(event.row_text(7, 14, 19), " Enter New Payment ");
    EXPECT_EQ(event.at(7, 14).attr, 7);
    EXPECT_EQ(event.row_text(9, 8, 30), " Your debt is paid off for    ");
    EXPECT_EQ(event.row_text(10, 8, 30), " Credit Card                  ");
    EXPECT_EQ(event.row_text(16, 8, 30), " reflect increased cash flow. ");
    EXPECT_EQ(event.row_text(18, 10, 18), "Payment: $__100.00");
    EXPECT_EQ(event.at(9, 8).attr, 4);

    const cell_grid& end = term.shots.back();
    EXPECT_EQ(out_row(end, 2),
              padded("   1    1049.50    1049.50       0.00       0.00       0.00       0.00"));
    EXPECT_EQ(out_row(end, 3),
              padded("   2    1149.50    1149.50       0.00       0.00       0.00       0.00"));
    // The debt is gone within month 1, so that month's row is already light green.
    EXPECT_EQ(end.at(6, 4).attr, 10);
    // Payment counts both months in full, 2 * 100.00, including the money that went into capital
    // after the loan was paid.
    EXPECT_EQ(out_row(end, 5),
              padded(" Total Contribution $0.00, Matching $0.00, Payment $200.00 "));
    EXPECT_EQ(out_row(end, 6),
              padded(" Net Worth $1149.50 - Total Paid $200.00 = Net Return $949.50"));
    // The run works on copies: the loan in the register keeps its amount and payment although the
    // schedule has paid it off.
    EXPECT_EQ(dr.debts[0].amount, 50.0);
    EXPECT_EQ(dr.debts[0].payment, 100.0);
}

// Months 1 to 12 and 13 to 24 each fill a page and end in a year line and a pause. Months 25 to 30
// make a page without either, followed by a blank line and the closing lines.
TEST_F(net_worth_schedule_test, thirty_months_make_two_full_years_and_a_page_of_six) {
    add_investment(0, "Savings", 1000, 0.0, 0);
    answer_params("30");
    flag({});                   // no loans
    flag({0});                  // the investment
    keys().press(keys::enter);  // the starting net worth
    keys().type("  ");          // the two year pauses
    keys().press(keys::enter);  // the closing lines
    net_worth_amort();

    const std::string flat = "    1000.00    1000.00       0.00       0.00       0.00       0.00";
    const cell_grid& year1 = shot_at(pause);
    EXPECT_EQ(out_row(year1, 2), padded("   1" + flat));
    EXPECT_EQ(out_row(year1, 13), padded("  12" + flat));
    EXPECT_EQ(out_row(year1, 14), padded(" YEAR   1"));
    EXPECT_EQ(year1.at(18, 4).attr, ucolors.heading_attr());
    EXPECT_EQ(year1.at(17, 4).attr, 10);  // no debt: light green
    const cell_grid& year2 = shot_at(pause, 1);
    EXPECT_EQ(out_row(year2, 2), padded("  13" + flat));
    EXPECT_EQ(out_row(year2, 14), padded(" YEAR   2"));
    // The new page is drawn in the page colour again, not in the year line's.
    EXPECT_EQ(year2.at(6, 4).attr, 10);

    const cell_grid& end = term.shots.back();
    EXPECT_EQ(out_row(end, 2), padded("  25" + flat));
    EXPECT_EQ(out_row(end, 7), padded("  30" + flat));
    EXPECT_EQ(out_row(end, 8), padded(""));
    EXPECT_EQ(out_row(end, 9), padded(" Total Contribution $0.00, Matching $0.00, Payment $0.00 "));
    EXPECT_EQ(waits_with(pause), 2);
    // An empty script shows that no key was left over, so the run waited just as often as planned.
    EXPECT_TRUE(keys().script.empty());
}

// The parameter is the key pressed at the pause, so that both cases of the letter are tried on the
// same run.
struct net_worth_quit_test : amort_form_fixture, ::testing::WithParamInterface<char> {};

TEST_P(net_worth_quit_test, q_at_the_first_pause_prints_the_closing_lines_at_once) {
    add_investment(0, "Savings", 1000, 0.0, 0);
    answer_params("30");
    flag({});
    flag({0});
    keys().press(keys::enter);
    keys().type(std::string(1, GetParam()));
    keys().press(keys::enter);
    net_worth_amort();

    const cell_grid& end = term.shots.back();
    EXPECT_EQ(out_row(end, 14), padded(" YEAR   1"));
    // After quitting, the closing lines come directly below the year line, without the blank line
    // that follows a run to its last month.
    EXPECT_EQ(out_row(end, 15),
              padded(" Total Contribution $0.00, Matching $0.00, Payment $0.00 "));
    EXPECT_EQ(out_row(end, 16),
              padded(" Net Worth $1000.00 - Total Paid $0.00 = Net Return $1000.00"));
    EXPECT_EQ(waits_with(pause), 1);
}

INSTANTIATE_TEST_SUITE_P(keys, net_worth_quit_test, ::testing::Values('q', 'Q'));

}  // namespace

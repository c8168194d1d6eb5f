// The investment schedule on the screen: the blank entry, the advisories once per run,
// the guard's text with its row on the same line, and the closing lines.
#include <gtest/gtest.h>

#include "amort/advisory_windows.hpp"
#include "amort/flagged_copies.hpp"
#include "amort/schedules.hpp"
#include "amort_screen_fixture.hpp"

namespace {

// Tests on this fixture script a whole run before starting it: the parameters form, the flagging
// list, then one key for each wait. The keys must match the waits in number and order, because the
// schedule reads them blindly from the script.
struct invest_schedule_test : amort_form_fixture {};
// These tests call the flagging and advisory functions directly, without the parameters form or a
// schedule around them.
struct invest_flagging_test : amort_screen_fixture {};

TEST_F(invest_schedule_test, nothing_flagged_gives_rows_of_zeros) {
    answer_params("2", "28");
    keys().press(keys::enter);  // no flags
    // One Enter is for the starting net worth, the other for the closing lines. Two months never
    // reach a year pause, so no key is scripted for one.
    keys().press(keys::enter).press(keys::enter);
    invest_amort();

    // The grid is the screen as it stood at the first wait for a key. Output row n lies on screen
    // row n + 4, so row 1 here is the same line as the colour check at (5, 4).
    const cell_grid& start = shot_at(carry_on);
    EXPECT_EQ(out_row(start, 1), padded(" starting Net Worth is: $      0.00"));
    EXPECT_EQ(start.at(5, 4).attr, 2);
    EXPECT_EQ(start.at(3, 3).attr, 4);

    const cell_grid& end = term.shots.back();
    EXPECT_EQ(out_row(end, 1),
              padded("  Mo.  Net Worth   Capital    Contrib   Interest    Matching  Tax Defer"));
    EXPECT_EQ(end.at(5, 4).attr, icolors.heading_attr());
    const std::string zeros = "       0.00       0.00       0.00       0.00        0.00       0.00";
    EXPECT_EQ(out_row(end, 2), padded("   1" + zeros));
    EXPECT_EQ(out_row(end, 3), padded("   2" + zeros));
    EXPECT_EQ(end.at(6, 4).attr, 2);
    EXPECT_EQ(out_row(end, 5), padded(" Total Contribution $0.00, Matching $0.00"));
    EXPECT_EQ(out_row(end, 6), padded(" Net Worth $0.00 - Total Paid $0.00 = Net Return $0.00"));
    EXPECT_EQ(tax_rate, 0.28);
}

// Month 1: 1000 * 0.01 = 10.00 interest, capital 1000 + 10 + 100 = 1110.00, matching 100 * 0.5 =
// 50.00. Net worth is capital plus matching, 1160.00. The last column fits 25 % of contribution,
// interest and matching together: 160.00 * 0.25 = 40.00.
TEST_F(invest_schedule_test, the_two_month_example_and_its_closing_lines) {
    investment& v = add_investment(0, "Savings", 1000, 0.01, 100);
    v.matching = 0.5;
    v.matching_rate = 0.005;
    answer_params("2", "25");
    flag({0});
    keys().press(keys::enter).press(keys::enter);
    invest_amort();

    const cell_grid& end = term.shots.back();
    EXPECT_EQ(out_row(end, 2),
              padded("   1    1160.00    1110.00     100.00      10.00       50.00      40.00"));
    // Matching and Tax Defer run on from month to month. Matching is 50 * 1.005 + 50 = 100.25; the
    // tax column adds (100 + 11.10 + 50.25) * 0.25 = 40.3375 to 40.00, shown as 80.34.
    EXPECT_EQ(out_row(end, 3),
              padded("   2    1321.35    1221.10     100.00      11.10      100.25      80.34"));
    // The matching total counts only what was paid in, 2 * 50.00, and leaves out the 0.25 it
    // earned. The starting 1000.00 is not part of Total Paid either, so it appears within the net
    // return.
    EXPECT_EQ(out_row(end, 5), padded(" Total Contribution $200.00, Matching $100.00"));
    EXPECT_EQ(out_row(end, 6),
              padded(" Net Worth $1321.35 - Total Paid $200.00 = Net Return $1121.35"));
    EXPECT_EQ(ir.invests[0].capital, 1000.0);  // the register is never changed
}

// Month 1 earns 100000 * 0.01 = 1000.00, half of it tax at 50 %, which is enough to raise both
// advisories at once. Thirteen months give the run twelve further chances to repeat them, and one
// year pause after month 12.
TEST_F(invest_schedule_test, each_advisory_shows_once_per_run_before_its_month_row) {
    investment& v = add_investment(0, "Big Fund", 100000, 0.01, 100);
    v.before_tax = 'n';
    v.tax_status = 't';
    answer_params("13", "50");
    flag({0});
    keys().press(keys::enter);  // the starting net worth
    keys().press(keys::enter);  // the investment advisory
    keys().press(keys::enter);  // the contribution advisory
    keys().press(keys::enter);  // the year pause
    keys().press(keys::enter);  // the closing lines
    invest_amort();

    // Start, two advisories and closing lines make four. An advisory repeated in a later month
    // would raise this count or use up the script.
    EXPECT_EQ(waits_with(carry_on), 4);
    const cell_grid& capital = shot_at(carry_on, 1);
    EXPECT_EQ(capital.row_text(6, 35, 30).substr(4, 23), " Tax Deferral Advisory ");
    EXPECT_EQ(capital.at(6, 39).attr, 14);
    EXPECT_EQ(capital.at(6, 35).attr, 7);
    EXPECT_EQ(capital.row_text(8, 36, 28), " This investment:           ");
    EXPECT_EQ(capital.row_text(9, 36, 28), " Big Fund                   ");
    EXPECT_EQ(capital.row_text(11, 36, 28), " is costing you over $500   ");
    EXPECT_EQ(capital.row_text(16, 36, 28), " or tax deferred investment.");
    // The month's row follows the advisories.
    EXPECT_EQ(capital.row_text(6, 4, 30), std::string(30, ' '));

    const cell_grid& contribution = shot_at(carry_on, 2);
    EXPECT_EQ(contribution.row_text(12, 7, 30), " This Contribution:           ");
    EXPECT_EQ(contribution.row_text(13, 7, 30), " Big Fund                     ");
    EXPECT_EQ(contribution.row_text(20, 7, 30), " a before tax investment.     ");
    EXPECT_EQ(contribution.at(12, 7).attr, 2);
    EXPECT_EQ(waits_with(pause), 1);
}

// 570 million growing by 1 % is about 995 million after 56 months and about 1005 million after 57,
// so the guard trips in month 57 of the 60 asked for.
TEST_F(invest_schedule_test, guard_in_month_57_prints_its_row_on_the_same_line_and_ends) {
    add_investment(0, "Growth", 570000000.0, 0.01, 0);
    answer_params("60");
    flag({0});
    keys().press(keys::enter);
    // The pauses follow months 12, 24, 36 and 48. The fifth page therefore starts with month 49 on
    // output row 2, which puts month 56 on row 9.
    keys().type("    ");  // four year pauses
    keys().press(keys::enter);
    invest_amort();

    const cell_grid& end = term.shots.back();
    EXPECT_EQ(out_row(end, 9).substr(0, 4), "  56");
    EXPECT_EQ(out_row(end, 10), padded(""));
    EXPECT_EQ(out_row(end, 11), padded(" Net Worth now over 1 billion. "));
    const std::string guard_line = out_row(end, 12);
    // The message takes 29 characters and the month number the next four. The row is at least 71
    // characters wide by itself, so it cannot fit behind the message.
    EXPECT_EQ(guard_line.substr(0, 33), " Capital now over 1 billion.   57");
    EXPECT_EQ(out_row(end, 13), padded(""));  // what passed the edge was dropped, not wrapped
    EXPECT_EQ(out_row(end, 14).substr(0, 21), " Total Contribution $");
    EXPECT_EQ(waits_with(pause), 4);
}

// With no interest and 100 a month, stopping after one year leaves 12 * 100 = 1200.00 contributed,
// which proves that none of the other 18 months was run.
TEST_F(invest_schedule_test, q_at_the_first_pause_ends_after_month_12) {
    add_investment(0, "Savings", 1000, 0.0, 100);
    answer_params("30");
    flag({0});
    keys().press(keys::enter);
    keys().type("Q");
    keys().press(keys::enter);
    invest_amort();

    const cell_grid& end = term.shots.back();
    EXPECT_EQ(out_row(end, 14), padded(" YEAR   1"));
    EXPECT_EQ(end.at(18, 4).attr, icolors.heading_attr());
    EXPECT_EQ(out_row(end, 15), padded(" Total Contribution $1200.00, Matching $0.00"));
    // The closing line directly below the year line still has the heading colour, since no new
    // page has set the page colour again.
    EXPECT_EQ(end.at(19, 4).attr, icolors.heading_attr());
}

// The investment sits in register slot 4 but must arrive in work[0]: the copies are packed from
// the front, whatever slots they came from. Each field gets a value of its own, so two fields
// swapped in the copy would show up.
TEST_F(invest_flagging_test, flagging_list_is_black_on_green_and_copies_every_field) {
    investment& v = add_investment(4, "Pension", 5000, 0.005, 200);
    v.growth = 0.03;
    v.matched_fund = 700;
    v.matching = 0.5;
    v.matching_rate = 0.004;
    v.alt_rate = 0.002;
    v.cycle = 6;
    v.before_tax = 'Y';
    v.tax_status = 'n';
    // Four spaces take the bar from slot 0 down to slot 4, "s" marks it and Enter ends the
    // selection.
    keys().press({keys::space, keys::space, keys::space, keys::space});
    keys().type("s").press(keys::enter);
    invest_work work{};
    work[0].capital_advised = 1;  // left as the caller set it
    // Zero comes back although one entry is copied, so the result must not be read as a count of
    // the copies.
    EXPECT_EQ(copy_flagged_investments(work), 0);

    const cell_grid& list = term.shots.front();
    EXPECT_EQ(list.at(3, 3).attr, 0x27);
    EXPECT_EQ(list.at(5, 20).attr, 0x20);
    const amort_invest& e = work[0];
    EXPECT_STREQ(e.name.data(), "Pension");
    EXPECT_EQ(e.capital, 5000.0);
    EXPECT_EQ(e.rate, 0.005);
    EXPECT_EQ(e.contribution, 200.0);
    EXPECT_EQ(e.growth, 0.03);
    EXPECT_EQ(e.matched_fund, 700.0);
    EXPECT_EQ(e.matching, 0.5);
    EXPECT_EQ(e.matching_rate, 0.004);
    EXPECT_EQ(e.alt_rate, 0.002);
    EXPECT_EQ(e.cycle, 6);
    EXPECT_EQ(e.before_tax, 'Y');
    EXPECT_EQ(e.tax_status, 'n');
    EXPECT_EQ(e.capital_advised, 1);
    EXPECT_EQ(invest_list.items[invest_list_position(4)].mark, 's');
}

// The register's name has no terminator left once it is filled to its end. The copy is read as a C
// string, so it must give up a character: 31 letters and then the terminating zero.
TEST_F(invest_flagging_test, a_name_filling_its_whole_field_is_cut_to_stay_terminated) {
    ir.invests[0].name.fill('N');
    // The mark is set by hand, so this test needs neither the list on the screen nor any keys.
    invest_list.items[invest_list_position(0)].mark = 's';
    invest_work work{};
    EXPECT_EQ(copy_marked_investments(work), 0);
    EXPECT_EQ(std::string(work[0].name.data()), std::string(31, 'N'));
}

TEST_F(invest_flagging_test, an_advisory_without_its_window_is_left_out_and_the_run_goes_on) {
    amort_invest e;
    // With a limit of 0 no window can be opened. The advisories then have to return without
    // drawing or waiting, which is why no screen is recorded.
    kit_limit_windows(0);
    // No key is asked for: an empty script would end the test here.
    show_capital_advisory(e);
    show_contribution_advisory(e);
    EXPECT_TRUE(term.shots.empty());
}

}  // namespace

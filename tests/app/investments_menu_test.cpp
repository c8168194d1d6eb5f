// The Investments pull-down and the selection screen: colours, the list, what picking or
// leaving a line does to the current investment, and where each menu entry leads.
#include <gtest/gtest.h>

#include <cstring>

#include "app/investments_menu.hpp"
#include "invest/invest_file.hpp"
#include "invest/invest_fixture.hpp"
#include "invest/select_investment.hpp"
#include "screen/attr.hpp"

namespace {

// Puts one filled investment at index 10, the eleventh line of the list. Its figures differ in
// size and kind, so the texts made from them show which field each came from and how it was
// scaled.
struct investments_menu_test : invest_fixture {
    investments_menu_test() {
        investment& v = ir.invests[10];
        name(10, "Index fund");
        v.capital = 2500;
        v.rate = 0.005;
        v.contribution = 100;
        v.growth = 0.05;
        v.matched_fund = 300;
        v.matching = 0.5;
        v.matching_rate = 0.01;
        v.alt_rate = 0.0025;
        v.present_value = 2500;
        v.future_value = 1126.83;
        v.period = 12;
        v.cycle = 6;
        v.before_tax = 'n';
        v.tax_status = 't';
        set_invest_line(10);
    }
};

// With no key queued the run stops at the first wait, which is the screen naming the current
// investment, before any list appears.
TEST_F(investments_menu_test, selection_screen_shows_the_current_investment) {
    ci = 10;
    run_until_waiting(select_investment);
    EXPECT_EQ(
        text(12, 7, 38),
        "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD Select an Investment. \xCD\xCD\xCD\xCD\xCD\xCD\xBB");
    EXPECT_EQ(attr(12, 15), 14);  // yellow on black, whatever the scheme says
    EXPECT_EQ(attr(12, 7), icolors.border_attr());
    EXPECT_EQ(text(14, 8, 36), "  The investment currently active   ");
    EXPECT_EQ(text(15, 8, 36), "  in your portfolio is:             ");
    EXPECT_EQ(text(16, 8, 14), "  Index fund  ");
    EXPECT_EQ(attr(16, 10), make_attr(0, 2));
    EXPECT_EQ(text(23, 41, 35), " Any key to continue (s=select new)");
}

// The s opens the list, and ten downs move the bar from the first line to the eleventh. That one
// stands in row 8 at column 41, level with the first line at column 9: the list fills its left
// column with ten lines before it starts the next.
TEST_F(investments_menu_test, list_shows_headings_lines_and_the_bar_on_the_eleventh_line) {
    term.type("s");
    press_times(keys::down, 10);
    run_until_waiting(select_investment);
    EXPECT_EQ(text(3, 4, 2), "\xC9\xCD");
    EXPECT_EQ(attr(3, 4), 0x17);
    EXPECT_EQ(text(5, 21, 36), " Select Investment to Enter or Edit ");
    EXPECT_EQ(text(6, 21, 37), " (select a blank line for new entry) ");
    // The first investment has no name, so its line is an underscore padded to 30 columns.
    EXPECT_EQ(text(8, 9, 30), "_" + std::string(29, ' '));
    EXPECT_EQ(attr(8, 9), 0x70);
    EXPECT_EQ(text(8, 41, 11), "Index fund ");
    EXPECT_EQ(attr(8, 41), bar_attr(0x70));
    EXPECT_EQ(text(19, 17, 43), "Position Cursor with SPACE, TAB, or ARROWS.");
    EXPECT_EQ(text(20, 11, 56), "ESC to default, Letter s to flag, and RETURN to examine.");
}

// The texts are percentages, and some are also turned from months to years. Rate 0.005 becomes
// 0.005 * 12 * 100 = 6.00, and matching_rate 0.01 and alt_rate 0.0025 likewise give 12.00 and
// 3.00, while growth 0.05 and matching 0.5 are only multiplied by 100, giving 5.00 and 50.00.
TEST_F(investments_menu_test, picking_the_eleventh_line_makes_it_current_with_fresh_texts) {
    term.type("s");
    press_times(keys::down, 10);
    term.press(keys::enter);
    select_investment();
    EXPECT_EQ(ci, 10);
    const invest_text_set& t = invest_texts;
    EXPECT_STREQ(t.capital.data(), "   2500.00");
    EXPECT_STREQ(t.rate.data(), " 6.00");
    EXPECT_STREQ(t.contribution.data(), "    100.00");
    EXPECT_STREQ(t.growth.data(), " 5.00");
    EXPECT_STREQ(t.matched_fund.data(), "    300.00");
    EXPECT_STREQ(t.matching.data(), "50.00");
    EXPECT_STREQ(t.matching_rate.data(), "12.00");
    EXPECT_STREQ(t.alt_rate.data(), " 3.00");
    EXPECT_STREQ(t.present_value.data(), "   2500.00");
    EXPECT_STREQ(t.future_value.data(), "   1126.83");
    EXPECT_STREQ(t.period.data(), "   12");
    EXPECT_STREQ(t.cycle.data(), "    6");
    EXPECT_STREQ(t.before_tax.data(), "n");
    EXPECT_STREQ(t.tax_status.data(), "t");
}

TEST_F(investments_menu_test, escape_in_the_list_keeps_the_investment_and_its_texts) {
    ci = 3;
    // A text that no figure could produce: if leaving the list rebuilt the texts, it would be
    // gone.
    std::strcpy(invest_texts.capital.data(), "typed");
    term.type("s");
    press_times(keys::down, 10);
    term.type("s");  // a mark set on the way stays
    term.press(keys::escape);
    select_investment();
    EXPECT_EQ(ci, 3);
    EXPECT_STREQ(invest_texts.capital.data(), "typed");
    // Lines are not stored under the investment's own number; invest_list_position gives the item
    // that belongs to it.
    EXPECT_EQ(invest_list.items[invest_list_position(10)].mark, 's');
}

// A single down between the two choices works only if the menu comes back with its bar on Save:
// from item 11 it reaches Select New, item 12. Picking the second line there makes investment 1
// current, and the escape leaves the menu, whose position must still be 12.
TEST_F(investments_menu_test, save_and_select_from_the_menu_come_back_to_their_item) {
    press_times(keys::down, 11);
    term.press(keys::enter).type("x");                    // Save, and its prompt
    term.press(keys::down).press(keys::enter);            // Select New
    term.type("s").press(keys::down).press(keys::enter);  // the second line
    term.press(keys::escape);
    investments_menu();
    EXPECT_EQ(read_bytes("invest.mrv").size(), 2400u);
    EXPECT_EQ(ci, 1);
    EXPECT_EQ(invest_menu.current, 12);
}

// A menu item, the text its screen ends the program with, and an optional window limit. With -1 no
// limit is set, for items 6 and 7, whose texts do not come from a refused window.
struct menu_failure_case {
    int downs;  // from "Amortize" to the item
    const char* message;
    int windows = -1;  // windows that open before the next fails
};

class investments_menu_failure_test : public invest_fixture,
                                      public ::testing::WithParamInterface<menu_failure_case> {};

// Each entry reaches its own screen: the window it opens first is refused, and the program
// ends with that screen's text.
TEST_P(investments_menu_failure_test, ends_the_program_with_its_text) {
    for (int i = 0; i < GetParam().downs; ++i)
        term.press(keys::down);
    term.press(keys::enter).press(keys::enter);
    try {
        // A limit of 1 leaves room for the pull-down itself, so the refusal falls on the first
        // window of the chosen screen.
        if (GetParam().windows >= 0)
            kit_limit_windows(GetParam().windows);
        investments_menu();
        // Without this a normal return would pass unnoticed, since the checks stand in the handler
        // alone.
        FAIL() << "investments_menu returned";
    } catch (const program_exit& e) {
        EXPECT_EQ(e.status, 0);
        EXPECT_EQ(e.message, GetParam().message);
    }
}

// Items 0 and 11 have no case here; 11 is Save, which the test above runs through. Some items
// share a text, such as 3 and 4, or 5, 9, 13 and 14, so the text names the window refused and not
// the item chosen.
INSTANTIATE_TEST_SUITE_P(entries, investments_menu_failure_test,
                         ::testing::Values(menu_failure_case{1, " wt1 not opened. ", 1},
                                           menu_failure_case{2, " wi1 not opened. ", 1},
                                           menu_failure_case{3, " wf1 not opened. ", 1},
                                           menu_failure_case{4, " wf1 not opened. ", 1},
                                           menu_failure_case{5, " ws1 not opened. ", 1},
                                           menu_failure_case{6, " Help return INVEST. "},
                                           menu_failure_case{7, " Could not open invest file! "},
                                           menu_failure_case{8, " wp not opened. ", 1},
                                           menu_failure_case{9, " ws1 not opened. ", 1},
                                           menu_failure_case{10, " wv1 not opened. ", 1},
                                           menu_failure_case{12, " wd1 not opened. ", 1},
                                           menu_failure_case{13, " ws1 not opened. ", 1},
                                           menu_failure_case{14, " ws1 not opened. ", 1}));

}  // namespace

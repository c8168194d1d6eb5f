// The Loans pull-down and the selection screen: colours, the list, and what picking or
// leaving a line does to the current loan and its texts.
#include <gtest/gtest.h>

#include <cstring>

#include "app/loans_menu.hpp"
#include "loans/debt_file.hpp"
#include "loans/loans_fixture.hpp"
#include "loans/select_debt.hpp"
#include "screen/attr.hpp"

namespace {

// Drives the loan screens with scripted keys: a test queues them in term, calls select_debt or
// loans_menu, then checks the character grid, cd and debt_texts, or the saved file. Keys must be
// queued before the call, because the screen consumes them while it runs. The constructor fills
// one record, at index 10, so tests have a named line to find. The failure cases build on
// loans_fixture directly and expect program_exit instead of a return.
struct loans_menu_test : loans_fixture {
    loans_menu_test() {
        debt& d = dr.debts[10];
        // Six bytes are the five letters and the terminating zero.
        std::memcpy(d.name.data(), "Truck", 6);
        d.amount = 15000;
        // A monthly fraction: 0.0075 * 12 * 100 gives the yearly " 9.00" that the form text shows.
        // The deductible is a fraction too, 0.5 becoming " 50.00".
        d.rate = 0.0075;
        d.payment = 190.01;
        d.deductible = 0.5;
        d.duration = 120;
        set_debt_line(10);
    }
    void press_times(key k, int n) {
        for (int i = 0; i < n; ++i)
            term.press(k);
    }
    // Runs a screen until the script runs out, leaving its windows on the grid to read.
    template <class F>
    void run_until_waiting(F run) {
        // The throw is the expected end: a screen that returns before asking for another key fails
        // the test.
        EXPECT_THROW(run(), script_exhausted);
    }
    static constexpr attribute list_attr = 0x70;  // 10/12 of the loan colours at start
};

TEST_F(loans_menu_test, selection_screen_shows_the_current_loan_in_its_colours) {
    cd = 10;
    run_until_waiting(select_debt);
    EXPECT_EQ(text(12, 7, 32), "\xC9\xCD\xCD\xCD\xCD Select a Debt (Loan). \xCD\xCD\xCD\xBB");
    EXPECT_EQ(attr(12, 12), 5);  // Title, whole
    EXPECT_EQ(text(14, 8, 30), "  The loan currently active   ");
    EXPECT_EQ(text(15, 8, 30), "  in your portfolio is:       ");
    EXPECT_EQ(attr(15, 10), make_attr(0, 4));
    EXPECT_EQ(text(16, 8, 7), "  Truck");
    EXPECT_EQ(attr(16, 10), 12);  // Highlight, whole
    EXPECT_EQ(text(23, 41, 35), " Any key to continue (s=select new)");
}

TEST_F(loans_menu_test, list_shows_headings_lines_and_the_bar_on_the_eleventh_line) {
    // The s leads from the notice about the current loan to the list; other keys would leave the
    // screen.
    term.type("s");
    press_times(keys::down, 10);
    run_until_waiting(select_debt);
    EXPECT_EQ(text(5, 21, 37), " Select Debt (Loan) to Enter or Edit ");
    EXPECT_EQ(text(6, 21, 37), " (select a blank line for new entry) ");
    EXPECT_EQ(text(8, 9, 30), "_" + std::string(29, ' '));
    EXPECT_EQ(attr(8, 9), list_attr);
    // Lines run down two columns, so index 0 is at column 9 and index 10 starts the second column
    // on the same row 8.
    EXPECT_EQ(text(8, 41, 6), "Truck ");
    EXPECT_EQ(attr(8, 41), bar_attr(list_attr));
    EXPECT_EQ(text(19, 17, 43), "Position Cursor with SPACE, TAB, or ARROWS.");
    EXPECT_EQ(text(20, 11, 56), "ESC to default, Letter s to flag, and RETURN to examine.");
}

TEST_F(loans_menu_test, picking_the_eleventh_line_makes_it_current_with_fresh_texts) {
    term.type("s");
    press_times(keys::down, 10);
    term.press(keys::enter);
    select_debt();
    EXPECT_EQ(cd, 10);
    EXPECT_STREQ(debt_texts.amount.data(), "  15000.00");
    EXPECT_STREQ(debt_texts.rate.data(), " 9.00");
    EXPECT_STREQ(debt_texts.payment.data(), "  190.01");
    EXPECT_STREQ(debt_texts.deductible.data(), " 50.00");
    EXPECT_STREQ(debt_texts.duration.data(), "  120");
}

TEST_F(loans_menu_test, escape_in_the_list_keeps_the_loan_and_its_texts) {
    cd = 3;
    // No record yields this text, so refilling the form from either loan would show.
    std::strcpy(debt_texts.amount.data(), "typed");
    term.type("s");
    press_times(keys::down, 10);
    term.press(keys::escape);
    select_debt();
    EXPECT_EQ(cd, 3);
    EXPECT_STREQ(debt_texts.amount.data(), "typed");
}

TEST_F(loans_menu_test, save_from_the_menu_writes_the_file_and_comes_back) {
    // Eight steps from the first item reach index 8, which the menu still holds as current after
    // it returns.
    press_times(keys::down, 8);
    term.press(keys::enter).type("x").press(keys::escape);
    loans_menu();
    // The whole register is written, blank records included, not just the one in use.
    EXPECT_EQ(read_bytes("debt.mrv").size(), 1480u);
    EXPECT_EQ(debt_menu.current, 8);
}

struct menu_failure_case {
    int downs;  // from "Amortize" to the item
    const char* message;
};

class loans_menu_failure_test : public loans_fixture,
                                public ::testing::WithParamInterface<menu_failure_case> {};

TEST_P(loans_menu_failure_test, ends_the_program_with_its_text) {
    for (int i = 0; i < GetParam().downs; ++i)
        term.press(keys::down);
    term.press(keys::enter).press(keys::enter);
    try {
        loans_menu();
        // Reached only if no exit was thrown; without it a menu that returned normally would pass.
        FAIL() << "loans_menu returned";
    } catch (const program_exit& e) {
        EXPECT_EQ(e.status, 0);
        EXPECT_EQ(e.message, GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(loans, loans_menu_failure_test,
                         ::testing::Values(menu_failure_case{4, " Help return DEBT. "},
                                           menu_failure_case{5, " Could not open debt file! "}));

}  // namespace

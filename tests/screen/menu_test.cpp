// run_menu: the bar, marks, wrap-around and the state the table keeps between calls.
#include <gtest/gtest.h>

#include <array>

#include "screen/attr.hpp"
#include "screen/menu.hpp"
#include "screen/window.hpp"
#include "scripted_terminal.hpp"

namespace {

struct menu_test : ::testing::Test, kit_fixture {
    // Each item gives its row and column in the window, its mark, its text and the code returned
    // for it. The entry after the last item has no text; its code, 99, is what Escape returns.
    std::array<menu_item, 5> items{{{0, 1, ' ', "Alpha", 11},
                                    {1, 1, ' ', "Beta", 12},
                                    {2, 1, ' ', "Gamma", 13},
                                    {3, 1, ' ', "Delta", 14},
                                    {0, 0, ' ', "", 99}}};
    // The 0 and 3 before items are the first and last index the bar may reach. The table works on
    // this same array, so marks set by run_menu can be read back from items.
    menu_table table{nullptr, 0, 0, 0, 3, items};

    // The window has no border and starts at row 6, column 7, so item i, at column 1, is drawn
    // from screen row 6 + i, column 8.
    int run(int close_on_enter = 0) {
        return run_menu(page_borderless, 6, 7, 12, 4, 112, 23, table, close_on_enter);
    }
};

// The bar swaps the three-bit foreground and background: 112 is 0x70 and turns into 0x07. For
// 0x9E, background 1 and foreground 6 change places while the bits in 0x88 stay, which gives 0xE9.
TEST(menu_attributes, bar_and_mark_follow_from_the_menu_attribute) {
    EXPECT_EQ(bar_attr(112), 7);
    EXPECT_EQ(mark_attr(112), 123);
    EXPECT_EQ(bar_attr(0x9E), (0x9E & 0x88) | 0x60 | 0x01);  // blink and bright kept
    EXPECT_EQ(mark_attr(0x7D), 0x88);                        // 13 + 3 carries into the background
}

TEST_F(menu_test, enter_returns_the_code_of_the_item_under_the_bar) {
    term.press({keys::down, keys::down, keys::enter});
    EXPECT_EQ(run(), 13);
    EXPECT_EQ(table.current, 2);
    EXPECT_EQ(table.is_open, 1);
    EXPECT_EQ(attr(8, 8), 7);    // the bar stays drawn on Gamma
    EXPECT_EQ(attr(6, 8), 112);  // Alpha back in the menu attribute
}

struct move_case {
    const char* name;
    std::vector<key> keys;
    int code;
};

// Not derived from menu_test, so each case builds its own items and table and starts with the bar
// on A.
class menu_move_test : public ::testing::TestWithParam<move_case>, public kit_fixture {};

TEST_P(menu_move_test, keys_move_the_bar_and_wrap_at_first_and_last) {
    std::array<menu_item, 5> items{{{0, 1, ' ', "A", 11},
                                    {1, 1, ' ', "B", 12},
                                    {2, 1, ' ', "C", 13},
                                    {3, 1, ' ', "D", 14},
                                    {0, 0, ' ', "", 99}}};
    menu_table table{nullptr, 0, 0, 0, 3, items};
    for (key k : GetParam().keys)
        term.press(k);
    term.press(keys::enter);
    EXPECT_EQ(run_menu(page_borderless, 0, 0, 5, 4, 112, 23, table, 0), GetParam().code);
}

// The codes 11 to 14 stand for A to D. Four Downs pass B, C and D and come back to A; Right and
// Space each move one on, ending on C.
INSTANTIATE_TEST_SUITE_P(
    keys, menu_move_test,
    ::testing::Values(move_case{"up_wraps_to_last", {keys::up}, 14},
                      move_case{"left_wraps_to_last", {keys::left}, 14},
                      move_case{"backspace_wraps_to_last", {keys::backspace}, 14},
                      move_case{"del_wraps_to_last", {keys::del}, 14},
                      move_case{"down_past_last_wraps_to_first",
                                {keys::down, keys::down, keys::down, keys::down},
                                11},
                      move_case{"right_and_space_move_on", {keys::right, keys::space}, 13},
                      move_case{"tab_moves_on", {keys::tab}, 12},
                      move_case{"shift_tab_moves_back", {keys::shift_tab}, 14},
                      move_case{"other_keys_do_nothing", {key_for_char('x'), keys::f1}, 11}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(menu_test, s_toggles_the_mark_and_moves_on_and_marks_survive_escape) {
    // A capital S works as well, but the stored mark is the small letter.
    term.press({key_for_char('S'), keys::escape});
    EXPECT_EQ(run(), 99);
    EXPECT_EQ(items[0].mark, 's');
    EXPECT_EQ(table.is_open, 0);

    // The menu reopens on Alpha. Down reaches Beta, each s marks the item under the bar and steps
    // on, so the second marks Gamma and ends on Delta, and two Ups return to Beta without touching
    // a mark.
    term.press(
        {keys::down, key_for_char('s'), key_for_char('s'), keys::up, keys::up, keys::escape});
    run();
    // Beta and Gamma were marked on the way down; Gamma is where the bar ended after the second
    // s, then Up twice.
    EXPECT_EQ(items[1].mark, 's');
    EXPECT_EQ(items[2].mark, 's');

    term.press({key_for_char('s'), keys::escape});  // the first item again: unmark it
    run();
    EXPECT_EQ(items[0].mark, ' ');
}

TEST_F(menu_test, marked_items_are_drawn_in_the_mark_attribute) {
    items[2].mark = 's';
    term.press(keys::escape);
    run();
    // term still holds the screen last presented, with the menu on it, although Escape has closed
    // the window since. The bar stands on Alpha in row 6, so neither row checked here is in the
    // bar's colours.
    EXPECT_EQ(term.attr(8, 8), 123);
    EXPECT_EQ(term.attr(7, 8), 112);
}

TEST_F(menu_test, kept_open_the_next_call_continues_on_the_same_item_without_redrawing) {
    term.press({keys::down, keys::enter});
    ASSERT_EQ(run(), 12);
    // Row 0, column 1 is the A of Alpha. Writing through table.win works because Enter left the
    // window open.
    wn_putsa(table.win, 0, 1, "Xlpha", 112);  // would vanish if the menu were redrawn
    term.press(keys::enter);
    EXPECT_EQ(run(), 12);
    EXPECT_EQ(text(6, 8, 5), "Xlpha");
}

TEST_F(menu_test, after_escape_the_next_call_opens_afresh_on_first) {
    // One script for three calls: the first takes Down, Down and Enter, the second Escape, the
    // third Enter. The 11 at the end shows that the bar's place on Gamma was forgotten.
    term.press({keys::down, keys::down, keys::enter, keys::escape, keys::enter});
    run();
    EXPECT_EQ(run(), 99);
    EXPECT_EQ(text(6, 7, 12), "            ");  // the window is gone
    EXPECT_EQ(run(), 11);
}

TEST_F(menu_test, closing_on_enter_removes_the_window_and_reopens_on_first) {
    term.press({keys::down, keys::enter, keys::enter});
    EXPECT_EQ(run(1), 12);
    EXPECT_EQ(table.is_open, 0);
    EXPECT_EQ(text(7, 8, 4), "    ");
    EXPECT_EQ(run(1), 11);
}

TEST_F(menu_test, a_list_with_headings_never_puts_the_bar_on_them) {
    std::array<menu_item, 7> list{{{0, 0, ' ', "Heading", 0},
                                   {1, 0, ' ', "Sub", 0},
                                   {2, 0, ' ', "one", 0},
                                   {3, 0, ' ', "two", 1},
                                   {4, 0, ' ', "Hint", 0},
                                   {5, 0, ' ', "Hint 2", 0},
                                   {0, 0, ' ', "", 99}}};
    // First is 2 and last is 3, so the bar moves between "one" and "two" only, and Up from "one"
    // wraps to "two". Every call closes on Enter and so starts on "one" again.
    menu_table t{nullptr, 0, 0, 2, 3, list};
    term.press({keys::up, keys::enter});
    EXPECT_EQ(run_menu(page_bordered, 3, 4, 20, 6, 112, 23, t, 1), 1);
    term.press({keys::down, keys::down, keys::enter});  // two, then round to one
    EXPECT_EQ(run_menu(page_bordered, 3, 4, 20, 6, 112, 23, t, 1), 0);
    term.press(keys::escape);
    run_menu(page_bordered, 3, 4, 20, 6, 112, 23, t, 1);
    // The border moves the inside to row 4, column 5, so the hint in item row 4 is on screen row
    // 8.
    EXPECT_EQ(term.text(4, 5, 7), "Heading");
    EXPECT_EQ(term.text(8, 5, 4), "Hint");
    EXPECT_EQ(term.attr(4, 5), 112);
}

TEST_F(menu_test, a_window_that_cannot_open_is_a_critical_error) {
    // With no windows allowed, run_menu cannot open its own and leaves through program_exit, here
    // with status 0. FAIL is needed because a normal return would otherwise let the test pass.
    kit_limit_windows(0);
    try {
        run();
        FAIL() << "run_menu returned";
    } catch (const program_exit& e) {
        EXPECT_EQ(e.status, 0);
        EXPECT_EQ(e.message, " w not opened. ");
    }
}

}  // namespace

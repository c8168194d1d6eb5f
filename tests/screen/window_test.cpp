// The window kit: save-under, borders, titles, printf with wrap, scroll and cut.
#include <gtest/gtest.h>

#include <string>

#include "screen/window.hpp"
#include "scripted_terminal.hpp"

namespace {

struct window_test : ::testing::Test, kit_fixture {};

// The box characters have codes above 127, so each is cast to char to compare equal with the
// strings that text returns.
std::string glyphs(std::initializer_list<int> codes) {
    std::string s;
    for (int c : codes)
        s.push_back(static_cast<char>(c));
    return s;
}

TEST_F(window_test, bordered_window_draws_its_double_line_box_around_the_interior) {
    // The arguments are row, column, inner width, inner height, text attribute and border
    // attribute. The border comes on top of the size: 4 by 2 inside covers rows 2 to 5 and columns
    // 5 to 10.
    window* w = wn_open(page_bordered, 2, 5, 4, 2, 0x1E, 0x17);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(text(2, 5, 6), glyphs({201, 205, 205, 205, 205, 187}));
    EXPECT_EQ(text(3, 5, 6), glyphs({186, ' ', ' ', ' ', ' ', 186}));
    EXPECT_EQ(text(5, 5, 6), glyphs({200, 205, 205, 205, 205, 188}));
    EXPECT_EQ(attr(2, 5), 0x17);
    EXPECT_EQ(attr(3, 6), 0x1E);
    EXPECT_EQ(wn_geometry(w).top, 3);
    EXPECT_EQ(wn_geometry(w).left, 6);
    wn_close(w);
}

TEST_F(window_test, borderless_window_starts_its_interior_at_row_and_column) {
    window* w = wn_open(page_borderless, 6, 41, 12, 3, 0x70, 0x17);
    wn_puts(w, 0, 0, "Amortize");
    EXPECT_EQ(text(6, 41, 12), "Amortize    ");
    EXPECT_EQ(attr(6, 41), 0x70);
    // Row 5 is just above the window. It keeps the default attribute 7, so the border attribute
    // 0x17 passed to wn_open shows nowhere.
    EXPECT_EQ(attr(5, 41), 7);  // nothing drawn around it
    wn_close(w);
}

TEST_F(window_test, nested_windows_restore_exactly_what_lay_beneath_when_closed_in_reverse) {
    wn_startup();
    window* outer = wn_open(page_bordered, 0, 0, 78, 23, 9, 7);
    wn_printf(outer, "background text");
    // A full copy of characters and attributes, taken before the next window opens. Comparing
    // whole grids also catches damage outside the windows' own areas.
    const cell_grid before = screen();
    window* a = wn_open(page_bordered, 3, 3, 30, 10, 0x07, 0x01);
    wn_printf(a, "first");
    const cell_grid with_a = screen();
    window* b = wn_open(page_borderless, 5, 20, 30, 5, 0x70, 0);
    wn_printf(b, "second");
    // With its border this window would need rows 23 to 29 and columns 70 to 91 of a 25 by 80
    // screen. Both drawing and restoring have to stay inside the grid.
    window* c = wn_open(page_bordered, 23, 70, 20, 5, 0x4F, 0x4F);  // runs off the screen
    wn_printf(c, "third");
    // The order matters: each window gives back the cells it covered when it opened. Closing one
    // that lies beneath another first would bring stale cells back later.
    wn_close(c);
    wn_close(b);
    EXPECT_EQ(screen(), with_a);
    wn_close(a);
    EXPECT_EQ(screen(), before);
    wn_close(outer);
    EXPECT_EQ(screen(), cell_grid{});
}

TEST_F(window_test, shutdown_gives_back_the_screen_from_before_startup) {
    // Stands for what the shell had printed before the program started. It is written before
    // wn_startup so that it belongs to the screen to be given back.
    kit_console_write("$ marvo");
    const cell_grid shell = screen();
    wn_startup();
    window* w = wn_open(page_bordered, 0, 0, 78, 23, 9, 7);
    wn_close(w);
    wn_open(page_borderless, 3, 3, 5, 5, 0x70, 0);  // even with a window left open
    EXPECT_EQ(wn_shutdown(), 1);
    EXPECT_EQ(screen(), shell);
}

struct title_case {
    int col;
    int width;
    const char* title;
    int expected_col;  // -1: not written
};

class title_test : public ::testing::TestWithParam<title_case>, public kit_fixture {};

TEST_P(title_test, title_is_centred_on_the_top_border_or_left_out_when_too_long) {
    const auto& p = GetParam();
    window* w = wn_open(page_bordered, 4, p.col, p.width, 3, 2, 7);
    wn_title(w, p.title);
    const std::string title = p.title;
    const std::string top = row(4);
    if (p.expected_col < 0) {
        // Three characters from inside the title are looked for, not the whole of it, so a title
        // that was cut short and written anyway is found too.
        EXPECT_EQ(top.find(title.substr(1, 3)), std::string::npos) << top;
    } else {
        EXPECT_EQ(top.substr(static_cast<std::size_t>(p.expected_col), title.size()), title);
        EXPECT_EQ(attr(4, p.expected_col), 7);
    }
}

// The column is col + (width + 2) / 2 - length / 2, in whole numbers. For the second case that is
// 7 + 32 / 2 - 23 / 2 = 7 + 16 - 11 = 12. The 11-character title fills the border of 9 + 2
// columns, corners included; one character more and nothing is written.
INSTANTIATE_TEST_SUITE_P(
    titles, title_test,
    ::testing::Values(title_case{0, 78, " Torvik's Ledgerine ", 0 + 80 / 2 - 20 / 2},
                      title_case{7, 30, " Select a Debt (Loan). ", 7 + 32 / 2 - 23 / 2},
                      title_case{10, 9, " Eleven ch ", 10 + 11 / 2 - 11 / 2},  // exactly width + 2
                      title_case{10, 9, " Twelve chr ", -1}));

TEST_F(window_test, titlea_writes_in_its_own_attribute) {
    window* w = wn_open(page_bordered, 0, 0, 78, 23, 9, 7);
    wn_titlea(w, " Torvik's Ledgerine ", 3);
    EXPECT_EQ(text(0, 30, 20), " Torvik's Ledgerine ");
    EXPECT_EQ(attr(0, 30), 3);
    // The column just left of the title still has the border's attribute, so wn_titlea changed
    // only the cells it wrote.
    EXPECT_EQ(attr(0, 29), 7);
}

struct printf_case {
    const char* name;
    int width;
    int height;
    bool wrap;
    const char* output;
    std::vector<std::string> rows;  // the interior afterwards
};

class printf_test : public ::testing::TestWithParam<printf_case>, public kit_fixture {};

TEST_P(printf_test, output_moves_wraps_scrolls_and_cuts_as_the_window_says) {
    const auto& p = GetParam();
    window* w = wn_open(page_borderless, 0, 0, p.width, p.height, 7, 7);
    wn_wrap(w, p.wrap ? 1 : 0);
    // The text goes in as an argument of "%s", so it is never read as a format itself.
    wn_printf(w, "%s", p.output);
    for (std::size_t r = 0; r < p.rows.size(); ++r) {
        EXPECT_EQ(text(static_cast<int>(r), 0, p.width), p.rows[r]) << p.name << " row " << r;
    }
}

// Without wrap, characters beyond the last column are dropped until a newline or carriage return
// moves the cursor. With wrap, "abcdefgh" in 3 by 2 fills "abc" and "def", then "gh" needs a third
// row and pushes "abc" out. In a one-row window a leading newline scrolls at once, so the text
// lands on the same row.
INSTANTIATE_TEST_SUITE_P(
    cases, printf_test,
    ::testing::Values(printf_case{"newline", 6, 3, false, "ab\ncd", {"ab    ", "cd    ", "      "}},
                      printf_case{"carriage return", 6, 2, false, "abcd\rX", {"Xbcd  ", "      "}},
                      printf_case{"cut without wrap", 4, 2, false, "abcdefg\nh", {"abcd", "h   "}},
                      printf_case{"wrap", 4, 3, true, "abcdefghij", {"abcd", "efgh", "ij  "}},
                      printf_case{"scroll at the bottom", 4, 2, false, "1\n2\n3", {"2   ", "3   "}},
                      printf_case{"wrap scrolls too", 3, 2, true, "abcdefgh", {"def", "gh "}},
                      printf_case{
                          "leading newline in one row", 10, 1, false, "\n Hello", {" Hello    "}}),
    [](const auto& p) {
        // GoogleTest accepts only letters, digits and underscores in the names of parameterised
        // tests, so the blanks are replaced.
        std::string n = p.param.name;
        for (char& c : n) {
            if (c == ' ')
                c = '_';
        }
        return n;
    });

TEST_F(window_test, printf_keeps_at_most_255_characters_of_one_call) {
    window* w = wn_open(page_borderless, 0, 0, 80, 5, 7, 7);
    wn_wrap(w, 1);
    const std::string long_text(300, 'x');
    wn_printf(w, "%s", long_text.c_str());
    // 255 characters at 80 a row fill three rows, 240 characters, and put 15 in row 3. The last
    // 'x' is in column 14 and the cursor waits in column 15.
    EXPECT_EQ(wn_cursor_row(w), 3);
    EXPECT_EQ(wn_cursor_col(w), 255 - 240);
    EXPECT_EQ(text(3, 14, 2), "x ");
}

TEST_F(window_test, puts_is_cut_at_the_right_edge_and_leaves_the_output_cursor) {
    window* w = wn_open(page_bordered, 0, 0, 5, 2, 7, 7);
    // The cursor is moved off its starting place first; otherwise a wn_putsa that reset it to 0, 0
    // would go unnoticed.
    wn_locate(w, 1, 2);
    wn_putsa(w, 0, 3, "abcdef", 0x4E);
    // Only "ab" fits in inner columns 3 and 4 of a width of 5. The border to the right of them
    // must not be overwritten by "c".
    EXPECT_EQ(text(1, 1, 6), std::string("   ab") + static_cast<char>(186));
    EXPECT_EQ(attr(1, 4), 0x4E);
    EXPECT_EQ(wn_cursor_row(w), 1);
    EXPECT_EQ(wn_cursor_col(w), 2);
}

TEST_F(window_test, color_changes_later_output_only_and_clr_uses_the_new_attribute) {
    window* w = wn_open(page_bordered, 0, 0, 10, 2, 0x02, 0x07);
    wn_printf(w, "old");
    wn_color(w, 0x0A, 0x02);
    wn_printf(w, "new");
    EXPECT_EQ(attr(1, 1), 0x02);
    EXPECT_EQ(attr(1, 4), 0x0A);
    EXPECT_EQ(attr(0, 0), 0x07);  // the border already drawn keeps its colour
    wn_title(w, "T");
    // The title is one character long, so its column is 0 + 12 / 2 - 1 / 2 = 6.
    EXPECT_EQ(attr(0, 6), 0x02);  // a later title takes the new border attribute
    wn_clr(w);
    EXPECT_EQ(text(1, 1, 10), "          ");
    EXPECT_EQ(attr(1, 1), 0x0A);
    // wn_clr also takes the output cursor back to the top, so later output starts in the emptied
    // window's first row.
    EXPECT_EQ(wn_cursor_row(w), 0);
}

TEST_F(window_test, sync_makes_the_hardware_cursor_follow_output) {
    window* w = wn_open(page_bordered, 2, 2, 20, 3, 7, 7);
    EXPECT_FALSE(kit_cursor().visible);
    wn_sync(w, 1);
    wn_printf(w, "abc");
    EXPECT_TRUE(kit_cursor().visible);
    EXPECT_EQ(kit_cursor().row, 3);
    // The inside starts at column 3, one past the border at column 2, and three characters were
    // written: 3 + 3 = 6.
    EXPECT_EQ(kit_cursor().col, 6);
    wn_sync(w, 0);
    EXPECT_FALSE(kit_cursor().visible);
}

TEST_F(window_test, open_fails_when_no_memory_is_left) {
    // The limit counts windows that can still be opened: the first wn_open succeeds and the second
    // gets null.
    kit_limit_windows(1);
    EXPECT_NE(wn_open(page_bordered, 0, 0, 5, 5, 7, 7), nullptr);
    EXPECT_EQ(wn_open(page_bordered, 0, 0, 5, 5, 7, 7), nullptr);
}

TEST_F(window_test, a_key_read_presents_the_grid_first) {
    window* w = wn_open(page_borderless, 0, 0, 10, 1, 7, 7);
    // Output changes only the kit's grid. The terminal receives it when a key is asked for, which
    // is why tests read term.text after a key.
    wn_printf(w, "shown");
    term.press(keys::enter);
    EXPECT_EQ(kit_read_key(), keys::enter);
    EXPECT_EQ(term.text(0, 0, 5), "shown");
}

}  // namespace

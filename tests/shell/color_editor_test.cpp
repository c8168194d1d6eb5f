// The colour editor: its window, legend and fields, the entry each field edits, and the
// colour pull-down that saves a scheme on "s".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scratch_folder.hpp"
#include "screen/kit.hpp"
#include "screen/window.hpp"
#include "shell/color_editor.hpp"
#include "shell/color_scheme.hpp"
#include "snapshot_terminal.hpp"
#include "unwritable_folder.hpp"

namespace {

// The inside's column 32 plus 16: two digits of entry start there, right after a 13-character
// prompt at column 35.
constexpr int field_screen_col = 48;  // the window's inside starts at column 32
constexpr int first_field_screen_row = 8;

// The schemes and the editor's state outlive a test, so they are reset both before and after each
// one; an edit left in ucolors would change what a later test sees.
struct color_editor_test : ::testing::Test, kit_fixture, scratch_directory {
    color_editor_test() {
        kit_attach(snap);
        reset_color_schemes();
        reset_color_editor();
    }
    ~color_editor_test() override {
        // Detaching happens in the destructor's body, while the member snap still exists; members
        // are destroyed only after the body has ended.
        kit_detach();
        reset_color_schemes();
        reset_color_editor();
    }

    // Empties the field the form is on and types the text into it.
    void retype(std::string_view text) {
        // A field holds two characters, so after home two deletes empty it whatever it held.
        snap.press({keys::home, keys::del, keys::del});
        snap.type(text);
    }
    // Ends the fields from `slot` to the last, then accepts the form.
    void finish_from(int slot) {
        // One enter per field from `slot` to 12, then one more for the form. From slot 2 that is
        // 11 + 1 = 12 keys.
        for (int s = slot; s < 13; ++s)
            snap.press(keys::enter);
        snap.press(keys::enter);
    }

    snapshot_terminal snap;
};

TEST_F(color_editor_test, the_window_shows_title_prompts_legend_and_fields_in_their_colours) {
    ucolors[header] = 0;  // shows black on white
    try {
        // No key is queued, so the editor draws itself and then throws script_exhausted at its
        // first key read. The shot taken there is the untouched form.
        set_colors(ucolors);
    } catch (const script_exhausted&) {
    }
    ASSERT_FALSE(snap.shots.empty());
    const cell_grid& g = snap.shots[0];
    // Black with a white border, the title in light green and the prompts in green.
    EXPECT_EQ(g.row_text(6, 31, 1), std::string(1, static_cast<char>(box::top_left)));
    EXPECT_EQ(g.at(6, 31).attr, 7);
    EXPECT_EQ(g.row_text(6, 44, 12), " Set Colors ");
    EXPECT_EQ(attrs_of(g, 6, 44, 12), std::vector<int>(12, 10));
    EXPECT_EQ(g.at(7, 32).attr, 2);

    struct legend_row {
        int row;
        std::string text;
        int attr;
    };
    const std::vector<legend_row> legend = {
        {2, " 0 is Black   ", 64}, {3, " 1 is Blue    ", 49}, {4, " 2 is Green   ", 82},
        {5, " 3 is Cyan    ", 99}, {6, " 4 is Red     ", 4},  {7, " 5 is Magenta ", 117},
        {8, " 6 is Yellow  ", 38}, {9, " 7 is White   ", 23}, {11, "add 8 - bold  ", 2},
        {12, "add 9 - blink ", 2},
    };
    for (const legend_row& l : legend) {
        SCOPED_TRACE(l.text);
        // Legend rows count from the window's first inside row, which is screen row 7, so the
        // entry for row 2 stands on screen row 9.
        EXPECT_EQ(g.row_text(7 + l.row, 52, 14), l.text);
        EXPECT_EQ(attrs_of(g, 7 + l.row, 52, 14), std::vector<int>(14, l.attr));
    }

    struct field_row {
        std::string prompt;
        std::string shown;
        int attr;
    };
    // The menu background entries swap places: Menu Backgr (7) above Menu Bdrbk (1).
    const std::vector<field_row> fields = {
        {"Border:      ", "_7", 7},   {"Borderbkgrnd:", "_0", 112}, {"Character:   ", "_2", 2},
        {"Field:       ", "14", 14},  {"Header:      ", "_0", 112}, {"Highlight:   ", "_3", 3},
        {"Answer:      ", "_2", 2},   {"Background:  ", "_0", 112}, {"Title:       ", "10", 10},
        {"Menu Backgr: ", "_7", 7},   {"Menu Bdrbk:  ", "_1", 1},   {"Menu Border: ", "_7", 7},
        {"Menu Char:   ", "_0", 112},
    };
    for (std::size_t i = 0; i < fields.size(); ++i) {
        SCOPED_TRACE(fields[i].prompt);
        const int row = first_field_screen_row + static_cast<int>(i);
        EXPECT_EQ(g.row_text(row, 35, 13), fields[i].prompt);
        EXPECT_EQ(g.row_text(row, field_screen_col, 2), fields[i].shown);
        // Each value is shown in its own colour: 14 has attribute 14. The exception is 0, which
        // would be black on black and is shown with 112, black on white.
        EXPECT_EQ(attrs_of(g, row, field_screen_col, 2), std::vector<int>(2, fields[i].attr));
    }
}

TEST_F(color_editor_test, each_field_edits_its_own_entry) {
    // Slot order on screen; Menu Backgr (10) comes before Menu Bdrbk (9).
    const std::array<color_entry, 13> edited = {
        border,     borderbkgrnd, character,   field,      header,      highlight, answer,
        background, title,        menu_backgr, menu_bdrbk, menu_border, menu_char,
    };
    for (int slot = 0; slot < 13; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        kit_attach(snap);
        // A fresh copy on each pass, so the one entry edited is the only difference from the
        // starting scheme.
        color_scheme scheme = icolors_at_start;
        // Each enter leaves one field unchanged and goes on to the next, so `slot` of them reach
        // the field to be edited.
        for (int s = 0; s < slot; ++s)
            snap.press(keys::enter);
        retype("42");
        finish_from(slot);
        set_colors(scheme);
        color_scheme expected = icolors_at_start;
        expected[edited[static_cast<std::size_t>(slot)]] = 42;
        // All entries are compared, so a field that also wrote to a neighbour, or to the wrong one
        // of the two menu backgrounds, fails here.
        EXPECT_EQ(scheme.entries, expected.entries);
        // An empty script shows that the form ended on exactly the last key; one left over would
        // mean it closed early.
        EXPECT_TRUE(snap.keys.script.empty());
    }
}

TEST_F(color_editor_test, a_blank_field_stores_0_and_a_negative_one_is_refused) {
    retype("");  // Border left blank
    snap.press(keys::enter);
    retype("-1");  // Borderbkgrnd below the range: refused, edited again
    snap.press(keys::enter);
    retype("5");
    // The refused "-1" kept the form on slot 1, and "5" was typed there, so the remaining keys are
    // counted from 1.
    finish_from(1);
    color_scheme scheme = ucolors_at_start;
    set_colors(scheme);
    // Border started at 7, so the 0 comes from the blank field and is not the old value kept.
    EXPECT_EQ(scheme[border], 0);
    EXPECT_EQ(scheme[borderbkgrnd], 5);
    EXPECT_TRUE(snap.keys.script.empty());
}

TEST_F(color_editor_test, s_at_the_prompt_saves_the_scheme_just_edited_to_its_own_file) {
    snap.press(keys::enter);  // "Debt"
    // Border and Borderbkgrnd are passed unchanged, which puts the form on Character, slot 2.
    snap.press({keys::enter, keys::enter});
    retype("30");  // Character
    finish_from(2);
    // A capital letter, so the prompt has to accept "S" as well as "s".
    snap.type("S");
    snap.press(keys::escape);
    colors_menu();

    // Thirteen entries of two bytes each, low byte first. Entry 2, Character, is at bytes 4 and 5
    // and holds 30 as 0x1E, 0.
    std::vector<std::uint8_t> expected{0x07, 0,    0,    0,    0x1E, 0, 0x0E, 0,    0x07,
                                       0,    0x0C, 0,    0x07, 0,    0, 0,    0x05, 0,
                                       0x01, 0,    0x07, 0,    0x07, 0, 0,    0};
    EXPECT_EQ(read("dcolors.mrv"), expected);
    EXPECT_EQ(names(), std::vector<std::string>{"dcolors.mrv"});
    EXPECT_EQ(dcolors[character], 30);
}

TEST_F(color_editor_test, a_save_that_fails_says_so_keeps_the_old_file_and_goes_on) {
    // The right length, but with contents no scheme here has, so any write to the file would show
    // in the comparison below.
    const std::vector<std::uint8_t> old_file(26, 0x01);
    write("icolors.mrv", old_file);
    const unwritable_folder read_only(path);
    // Without this check, a user whom the folder's permissions do not stop could save successfully
    // and the test would prove nothing.
    ASSERT_TRUE(read_only.holds());
    snap.press({keys::down, keys::enter});  // "Investment"
    finish_from(0);
    snap.type("s");
    snap.press(keys::enter);  // the notice
    snap.press(keys::escape);
    colors_menu();

    // The shot at the notice's key: the failure is said in the prompt's window and colours.
    const cell_grid& notice = snap.shots[snap.shots.size() - 2];
    // The last shot belongs to the escape on the pull-down, so the one before it was taken while
    // the notice waited for its key.
    EXPECT_EQ(notice.row_text(23, 41, 35), " Colors NOT saved! Any key goes on.");
    EXPECT_EQ(notice.at(23, 41).attr, 10);
    EXPECT_EQ(snap.last().row_text(9, 19, 12), " Investment ");  // back on the pull-down
    EXPECT_EQ(read("icolors.mrv"), old_file);
    EXPECT_EQ(names(), std::vector<std::string>{"icolors.mrv"});
}

TEST_F(color_editor_test, a_window_that_cannot_open_ends_the_program) {
    kit_limit_windows(0);
    try {
        set_colors(dcolors);
        FAIL() << "set_colors returned";
    } catch (const program_exit& e) {
        EXPECT_EQ(e.status, 0);
        EXPECT_EQ(e.message, " w1 not opened. ");
    }
}

TEST_F(color_editor_test, the_pull_down_names_the_schemes_beside_set_colors) {
    try {
        colors_menu();
    } catch (const script_exhausted&) {
    }
    const cell_grid& g = snap.last();
    EXPECT_EQ(g.row_text(8, 19, 12), " Debt       ");
    EXPECT_EQ(g.row_text(9, 19, 12), " Investment ");
    EXPECT_EQ(g.row_text(10, 19, 12), " Utility    ");
    // The first scheme is chosen when the menu opens. Its row has the bar's attribute 7, while the
    // others have the menu's 112.
    EXPECT_EQ(g.at(8, 20).attr, 7);  // the bar
    EXPECT_EQ(attrs_of(g, 9, 19, 12), std::vector<int>(12, 112));
}

}  // namespace

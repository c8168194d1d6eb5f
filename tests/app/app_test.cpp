// Start-up, the menu bar, the Introduction and Help pull-downs and the way out, driven by
// keys through the whole run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "app/top_menus.hpp"
#include "scratch_folder.hpp"
#include "screen/attr.hpp"
#include "screen/kit.hpp"
#include "screen/window.hpp"
#include "shell/color_editor.hpp"
#include "shell/color_scheme.hpp"
#include "snapshot_terminal.hpp"

namespace {

// A piece of text expected on screen, every cell of it in one attribute.
struct shown_text {
    int row;
    int col;
    std::string text;
    // A text-mode attribute with the foreground in the low four bits and the background above
    // them: 112 is 0x70, black on white, and 7 is 0x07, the same pair swapped, which is how these
    // menus mark the current item.
    int attr;
};

// Uses EXPECT rather than ASSERT, so one wrong entry does not hide the others, and the trace names
// the position that failed. One byte of text stands for one cell, which lets the size of the text
// give the number of attributes to compare.
void expect_shown(const cell_grid& g, const std::vector<shown_text>& expected) {
    for (const shown_text& e : expected) {
        SCOPED_TRACE("row " + std::to_string(e.row) + " col " + std::to_string(e.col));
        const int n = static_cast<int>(e.text.size());
        EXPECT_EQ(g.row_text(e.row, e.col, n), e.text);
        EXPECT_EQ(attrs_of(g, e.row, e.col, n), std::vector<int>(e.text.size(), e.attr));
    }
}

// The cast to char keeps each glyph at one byte, so a border built here has as many bytes as
// cells, as expect_shown needs.
std::string glyphs(int glyph, int count = 1) {
    return std::string(static_cast<std::size_t>(count), static_cast<char>(glyph));
}

// The bases are built before snap and before the constructor's body, so the body can already write
// files into the scratch folder. Tests that run the program in a loop repeat the attach and the
// reset themselves, since this constructor serves a whole test.
struct app_test : ::testing::Test, kit_fixture, scratch_directory {
    app_test() {
        kit_attach(snap);
        reset_program_state();
        // Without this file the run ends before any frame. The colour files of Loans and
        // Investments are not written here; a test that opens those pull-downs has to add them.
        write("ucolors.mrv", color_file_bytes(ucolors_at_start));
        // The index lists one topic, %general, which is enough for Overview; tests of a missing
        // topic overwrite the file with another name.
        write("marvo.ndx", std::string_view{"%general\r\n0\r\n"});
        write("marvo.hlp", std::string_view{" Overview of Marvo.\r\n*END*\r\n"});
    }
    ~app_test() override {
        // The body of a destructor runs before the members are destroyed, so the kit lets go of
        // snap while it still exists. The reset then keeps colours and menu positions kept in
        // globals from reaching the next test.
        kit_detach();
        reset_program_state();
    }

    // Tells apart the ways a run can end: run_marvo returns, program_exit carries a status and a
    // message, or the script has no key left.
    struct outcome {
        // Stays -1 when the keys run out, because the exception leaves run_marvo before its result
        // is assigned. In these tests 1 is the ordinary way out and 0 comes with an error message.
        int status = -1;
        std::string message;
        bool ran_out_of_keys = false;
    };
    // Runs the program with the keys queued; a run that waits for more keys than the test
    // gave stops there, with the screen of that wait in snap.last().
    outcome run() {
        outcome o;
        try {
            o.status = run_marvo();
        } catch (const program_exit& e) {
            o.status = e.status;
            o.message = e.message;
        } catch (const script_exhausted&) {
            // Not a failure in itself: most tests here stop the program this way, to read the
            // screen it was waiting on.
            o.ran_out_of_keys = true;
        }
        return o;
    }

    // Takes one shot for each wait for a key, including the wait that finds the script empty. A
    // run that uses up n keys and asks for another leaves n + 1 shots; one that ends on its last
    // key leaves n.
    snapshot_terminal snap;
};

TEST_F(app_test, start_up_draws_the_three_frames_the_welcome_window_and_then_the_bar) {
    snap.press(keys::enter);
    ASSERT_TRUE(run().ran_out_of_keys);
    // Fatal on purpose, since the lines below index both shots. The single Enter gives two: the
    // welcome that it answers and the bar left waiting.
    ASSERT_EQ(snap.shots.size(), 2u);

    const cell_grid& welcome_shown = snap.shots[0];
    // The boxes nest one cell apart, with corners at 0, 1, 2 and 3. The outer title starts at
    // column 30 and is 20 wide, so the border resumes at 50 and its 29 cells end at 78, leaving 79
    // for the corner. The prompt lies on the second frame's bottom border, row 23.
    expect_shown(welcome_shown, {
                                    {0, 0, glyphs(box::top_left), 7},
                                    {0, 30, " Torvik's Ledgerine ", 3},
                                    {0, 50, glyphs(box::horizontal, 29), 7},
                                    {1, 1, glyphs(box::top_left), 5},
                                    {1, 31, " Marvo Version 2.0 ", 7},
                                    {2, 2, glyphs(box::top_left, 1) + glyphs(box::horizontal), 6},
                                    {22, 2, glyphs(box::bottom_left), 6},
                                    {23, 1, glyphs(box::bottom_left), 5},
                                    {24, 0, glyphs(box::bottom_left), 7},
                                    {3, 3, glyphs(box::top_left), 2},
                                    {3, 31, " Go for the Green ", 4},
                                    {5, 4, " Hello!", 14},
                                    {6, 4, "        Welcome to:", 14},
                                    {7, 4, "                    the - Ledgerine!", 10},
                                    {9, 4, " Menus operate with arrow, ESC, and Enter Keys!", 6},
                                    {23, 41, "  Please hit any key to continue.  ", 10},
                                });

    const cell_grid& bar_shown = snap.shots[1];
    // The bar's box has its corner at column 3 and 72 horizontals from 4 to 75. Its first item is
    // current, hence 7 among the 112s. The five border cells at row 23 show that closing the
    // welcome restored what its prompt had covered.
    expect_shown(bar_shown, {
                                {3, 3, glyphs(box::top_left) + glyphs(box::horizontal, 72), 23},
                                {4, 3, glyphs(box::vertical), 23},
                                {4, 7, " Introduction ", 7},
                                {4, 23, " Investments ", 112},
                                {4, 41, " Loans ", 112},
                                {4, 52, " Portfolio ", 112},
                                {4, 67, " Help ", 112},
                                {6, 3, std::string(74, ' '), 1},  // the third frame's inside
                                {23, 41, glyphs(box::horizontal, 5), 5},  // the prompt is gone
                            });
}

TEST_F(app_test, escape_on_the_bar_welcomes_once_more_and_gives_back_the_screen) {
    // Puts text on the screen first, so that giving the screen back can be told from merely
    // leaving it blank.
    kit_console_write("$ marvo\n");
    const cell_grid before = kit_screen();
    // The first Enter leaves the welcome, Escape leaves the bar, and the last Enter answers the
    // welcome shown again on the way out.
    snap.press({keys::enter, keys::escape, keys::enter});
    const outcome o = run();
    EXPECT_EQ(o.status, 1);
    EXPECT_TRUE(o.message.empty());
    ASSERT_EQ(snap.shots.size(), 3u);
    expect_shown(snap.shots[2], {{3, 31, " Go for the Green ", 4},
                                 {23, 41, "  Please hit any key to continue.", 10}});
    EXPECT_EQ(kit_screen(), before);
    EXPECT_EQ(snap.keys.shown, before);  // and the terminal was shown it
}

TEST_F(app_test, without_the_colour_file_the_program_ends_before_any_frame) {
    std::filesystem::remove("ucolors.mrv");
    // Answers the critical error; the program exits only after that key.
    snap.press(keys::enter);
    const outcome o = run();
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.message, " Could not open color file! ");
    // The blank at 0, 0 is where the outer frame would have its corner, so it proves that no frame
    // was drawn.
    expect_shown(snap.last(),
                 {{23, 23, " Critical Error -  Could not open color file!", 12}, {0, 0, " ", 7}});
}

TEST_F(app_test, a_missing_help_index_is_told_on_the_console_before_the_frames) {
    std::filesystem::remove("marvo.ndx");
    // This key is spent on the console notice, so the run stops at the welcome window. Unlike the
    // colour file, a missing index does not end the program.
    snap.press(keys::enter);
    ASSERT_TRUE(run().ran_out_of_keys);
    ASSERT_EQ(snap.shots.size(), 2u);
    expect_shown(snap.shots[0],
                 {{0, 0, "Can't find index file", 7}, {1, 0, "Press any key to continue...", 7}});
    expect_shown(snap.shots[1],
                 {{0, 30, " Torvik's Ledgerine ", 3}, {3, 31, " Go for the Green ", 4}});
}

TEST_F(app_test, a_frame_or_the_welcome_window_that_cannot_open_names_itself) {
    // In the order the windows are opened, so the index is also the number of windows that may
    // open before one fails: 0 stops at w4, 3 lets three open and stops at w1.
    const std::vector<std::string> failures = {" w4 not opened in mrv. ", " w3 not opened in mrv. ",
                                               " w2 not opened in mrv. ",
                                               " w1 not opened in mrv. "};
    for (std::size_t opened = 0; opened < failures.size(); ++opened) {
        SCOPED_TRACE(failures[opened]);
        kit_attach(snap);
        reset_program_state();
        kit_limit_windows(static_cast<int>(opened));
        // No key is queued: these failures must exit without waiting for one, or the status would
        // stay -1.
        const outcome o = run();
        EXPECT_EQ(o.status, 0);
        EXPECT_EQ(o.message, failures[opened]);
    }
}

TEST_F(app_test, the_help_pull_down_opens_at_column_62_under_its_bar_item) {
    // Left from the first bar item wraps round to the last, " Help ".
    snap.press({keys::enter, keys::left, keys::enter});
    ASSERT_TRUE(run().ran_out_of_keys);
    // The other pull-downs start at their bar item's column. From 67, these 14 columns would run
    // to 80, past the last column, 79; from 62 they end at 75. The cells at 61 and 76 and the row
    // below the eight items are checked to be outside.
    expect_shown(snap.last(), {
                                  {4, 67, " Help ", 7},
                                  {6, 61, " ", 1},
                                  {6, 62, " ", 112},
                                  {6, 63, "Help on Help", 7},
                                  {6, 75, " ", 112},
                                  {6, 76, " ", 1},
                                  {7, 62, " Investments  ", 112},
                                  {8, 63, "License", 112},
                                  {9, 63, "Loans", 112},
                                  {10, 63, "Order Form", 112},
                                  {11, 63, "Overview", 112},
                                  {12, 63, "Portfolio", 112},
                                  {13, 62, " Shareware    ", 112},
                                  {14, 62, std::string(14, ' '), 1},
                              });
}

TEST_F(app_test, message_shows_the_welcome_over_the_pull_down_and_comes_back_to_it) {
    // In turn: leave the welcome, open Introduction, choose Message, leave the welcome it shows.
    // Shot 3 is that second welcome and shot 4 the pull-down again.
    snap.press({keys::enter, keys::enter, keys::enter, keys::enter});
    ASSERT_TRUE(run().ran_out_of_keys);
    ASSERT_EQ(snap.shots.size(), 5u);
    // The welcome window covers the bar and the pull-down beneath it.
    expect_shown(snap.shots[3], {{3, 31, " Go for the Green ", 4},
                                 {4, 4, std::string(72, ' '), 14},
                                 {6, 4, "        Welcome to:", 14}});
    expect_shown(snap.shots[4], {{4, 7, " Introduction ", 7},
                                 {6, 7, " ", 112},
                                 {6, 8, "Message", 7},
                                 {7, 7, " Overview   ", 112},
                                 {8, 7, " Set Colors ", 112},
                                 {9, 7, std::string(12, ' '), 1}});
}

TEST_F(app_test, overview_shows_its_topic_and_comes_back_with_the_bar_on_it) {
    // The last Enter leaves the topic's page, shot 4; shot 5 then has the highlight still on
    // Overview and not back on Message.
    snap.press({keys::enter, keys::enter, keys::down, keys::enter, keys::enter});
    ASSERT_TRUE(run().ran_out_of_keys);
    ASSERT_EQ(snap.shots.size(), 6u);
    expect_shown(snap.shots[4], {{1, 1, " Overview of Marvo.", 23}});
    expect_shown(snap.shots[5], {{6, 8, "Message", 112}, {7, 8, "Overview", 7}});
}

TEST_F(app_test, overview_without_its_topic_ends_the_program) {
    write("marvo.ndx", std::string_view{"%other\r\n0\r\n"});
    // Two more Enters follow the choice: one for the page that has no topic to show, one for the
    // critical error.
    snap.press({keys::enter, keys::enter, keys::down, keys::enter, keys::enter, keys::enter});
    const outcome o = run();
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.message, " Help return Marvo 1. ");
    expect_shown(snap.last(), {{23, 23, " Critical Error -  Help return Marvo 1. ", 12}});
}

struct help_case {
    int downs;  // from "Help on Help"
    std::string topic;
    std::string failure;
};

TEST_F(app_test, each_help_item_asks_for_its_topic_and_ends_the_program_when_it_is_missing) {
    // In the order of the pull-down's lines, so downs is also the line. The topic is not always
    // the item's name: Loans asks for %debt, Overview for %general and Portfolio for
    // %amortization.
    const std::vector<help_case> cases = {
        {0, "%help", " Help return HELP 1. "},         {1, "%investment", " Help return HELP 3. "},
        {2, "%license", " Help return HELP 7. "},      {3, "%debt", " Help return HELP 4. "},
        {4, "%order", " Help return HELP 8. "},        {5, "%general", " Help return HELP 2. "},
        {6, "%amortization", " Help return HELP 5. "}, {7, "%shareware", " Help return HELP 6. "},
    };
    for (const help_case& c : cases) {
        SCOPED_TRACE(c.topic);
        kit_attach(snap);
        // Drops the shots of the previous case, so the size check and the count from the end below
        // concern this run alone.
        snap.shots.clear();
        reset_program_state();
        // The index exists, so start-up gives no notice and takes no extra key, but it holds none
        // of the eight topics.
        write("marvo.ndx", std::string_view{"%port\r\n0\r\n"});
        snap.press({keys::enter, keys::left, keys::enter});
        for (int i = 0; i < c.downs; ++i)
            snap.press(keys::down);
        // The choice, the viewer's page, the critical error's key.
        snap.press({keys::enter, keys::enter, keys::enter});
        const outcome o = run();
        EXPECT_EQ(o.status, 0);
        EXPECT_EQ(o.message, c.failure);
        // Guards the subtraction below, which is unsigned and would wrap round with fewer than two
        // shots.
        ASSERT_GE(snap.shots.size(), 2u);
        const cell_grid& sorry = snap.shots[snap.shots.size() - 2];
        expect_shown(sorry, {{1, 1, " Sorry... No info on " + c.topic, 23}});
        // The error line starts at column 23 and its " Critical Error - " takes 18 cells, so the
        // message itself begins at 41.
        EXPECT_EQ(snap.last().row_text(23, 41, c.failure.size()), c.failure);
    }
}

TEST_F(app_test, menu_char_edited_and_not_saved_colours_later_pull_downs_until_the_end) {
    const auto saved = read("ucolors.mrv");
    snap.press(keys::enter);                            // welcome
    snap.press(keys::enter);                            // " Introduction "
    snap.press({keys::down, keys::down, keys::enter});  // "Set Colors"
    snap.press({keys::down, keys::down, keys::enter});  // "Utility"
    // Each Enter goes on to the next field; twelve of them reach Menu Char.
    for (int slot = 0; slot < 12; ++slot)
        snap.press(keys::enter);
    snap.press({keys::home, keys::del, keys::del}).type("4");           // Menu Char: red
    snap.press({keys::enter, keys::enter});                             // last field, accept
    snap.type("x");                                                     // not saved
    // The first Escape closes the colour pull-down and the second the Introduction one; Left then
    // wraps from the first bar item to the last.
    snap.press({keys::escape, keys::escape, keys::left, keys::enter});  // " Help "
    ASSERT_TRUE(run().ran_out_of_keys);
    // The edit lives in memory only: the file keeps its bytes while ucolors holds the new entry.
    EXPECT_EQ(read("ucolors.mrv"), saved);
    EXPECT_EQ(ucolors[menu_char], 4);

    // Back in the colour pull-down after the prompt: it keeps the colours it opened with.
    const std::size_t back_in_colours = snap.shots.size() - 5;
    expect_shown(snap.shots[back_in_colours],
                 {{8, 19, " Debt       ", 112}, {10, 20, "Utility", 7}});
    // The Help pull-down opens afterwards in red on white, its bar white on red.
    expect_shown(snap.last(), {{6, 63, "Help on Help", 0x47},
                               {7, 62, " Investments  ", 0x74},
                               {13, 62, " Shareware    ", 0x74}});
    // The bar, drawn at the start, keeps its colours.
    expect_shown(snap.last(), {{4, 67, " Help ", 7}, {4, 7, " Introduction ", 112}});
}

// Keys from a script; at the first wait for one (the welcome window, start-up done) the
// folder the program started in is removed, as another shell's rm -r would.
class folder_removing_terminal final : public terminal {
  public:
    explicit folder_removing_terminal(std::filesystem::path folder) : folder_(std::move(folder)) {}
    // Passed on so that keys.shown holds the latest screen for the test to read.
    void present(const cell_grid& grid) override { keys.present(grid); }
    key read_key() override {
        // The folder goes before the first key is handed over, so whatever the program does in
        // answer to a key already finds it missing.
        if (!removed_)
            std::filesystem::remove_all(folder_);
        removed_ = true;
        return keys.read_key();
    }
    scripted_terminal keys;

  private:
    std::filesystem::path folder_;
    bool removed_ = false;
};

// What the run has read it keeps: the Loans pull-down opens in the colours of the file it
// no longer finds, a Save fails with its message, and the run goes on with the entries.
TEST_F(app_test, the_folder_removed_under_the_run_ends_nothing_and_a_save_says_it_failed) {
    // Written before the run, because start-up has to read it while the folder still exists. Entry
    // 4 marks the colours as coming from this file.
    color_scheme mine = dcolors_at_start;
    mine[menu_char] = 4;
    write("dcolors.mrv", color_file_bytes(mine));
    folder_removing_terminal removing(path);
    kit_attach(removing);
    removing.keys.press(keys::enter);                              // welcome
    removing.keys.press({keys::right, keys::right, keys::enter});  // " Loans "
    // Save is the ninth line of the Loans pull-down, eight steps below the first.
    for (int down = 0; down < 8; ++down)
        removing.keys.press(keys::down);
    removing.keys.press(keys::enter);  // "Save"
    const outcome o = run();
    // Running out of keys means that the program was still waiting; had it exited instead, the
    // message printed here says why.
    EXPECT_TRUE(o.ran_out_of_keys) << o.message;
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(dcolors[menu_char], 4);
    EXPECT_EQ(removing.keys.shown.row_text(23, 41, 34), " Loans NOT saved! Any key goes on.");
}

TEST_F(app_test, each_bar_item_opens_its_own_pull_down_under_it) {
    struct bar_case {
        int rights;  // from " Introduction "
        int pull_down_col;
        int width;
    };
    // The first four columns are those of the bar items themselves; Help alone opens to the left
    // of its item.
    const std::vector<bar_case> cases = {
        {0, 7, 12}, {1, 23, 17}, {2, 41, 12}, {3, 52, 20}, {4, 62, 14}};
    for (const bar_case& c : cases) {
        SCOPED_TRACE("bar item " + std::to_string(c.rights));
        kit_attach(snap);
        snap.shots.clear();
        reset_program_state();
        // Loans and Investments each read a colour file of their own, and without it their menus
        // end the program.
        write("dcolors.mrv", color_file_bytes(dcolors_at_start));
        write("icolors.mrv", color_file_bytes(icolors_at_start));
        snap.press(keys::enter);
        for (int i = 0; i < c.rights; ++i)
            snap.press(keys::right);
        snap.press(keys::enter);
        ASSERT_TRUE(run().ran_out_of_keys);
        const cell_grid& g = snap.last();
        // Four cells pin both edges. For Investments, 23 and 39 are inside the 17 columns while 22
        // and 40 are outside.
        EXPECT_EQ(g.at(6, c.pull_down_col - 1).attr, 1);
        EXPECT_EQ(g.at(6, c.pull_down_col).attr, 112);
        EXPECT_EQ(g.at(6, c.pull_down_col + c.width - 1).attr, 112);
        EXPECT_EQ(g.at(6, c.pull_down_col + c.width).attr, 1);
    }
}

TEST_F(app_test, reset_program_state_closes_every_menu_and_clears_its_marks) {
    // Dirties each table in the fields a run changes, so the checks below cannot pass on values
    // that were clean from the start.
    for (menu_table* t : {&main_bar, &help_items, &intro_items, &color_items}) {
        t->is_open = 1;
        t->current = 2;
        t->items[1].mark = 's';
    }
    ucolors[menu_char] = 4;
    reset_program_state();
    for (menu_table* t : {&main_bar, &help_items, &intro_items, &color_items}) {
        EXPECT_EQ(t->is_open, 0);
        EXPECT_EQ(t->current, 0);
        EXPECT_EQ(t->win, nullptr);
        for (const menu_item& item : t->items)
            EXPECT_EQ(item.mark, ' ') << item.text;
    }
    EXPECT_EQ(ucolors.entries, ucolors_at_start.entries);
}

}  // namespace

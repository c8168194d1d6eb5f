// The frame writer: what it sends must make a terminal show the grid, with no byte a
// terminal does not need (a colour sent again, a blank whose only change is invisible).
#include "terminal/frame_writer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal/cp437.hpp"
#include "terminal_emulator.hpp"

namespace {

using namespace terminal_emulation;

// Every cell looks as the grid asks, and the cursor is where it should be.
void expect_shows(emulator& e, const cell_grid& g, const std::array<cell_style, 256>& styles,
                  bool utf8, bool colors, const std::string& what) {
    EXPECT_EQ(first_difference(e, g, styles, utf8, colors), "") << what;
}

void put_text(cell_grid& g, int row, int col, const std::string& text, attribute a) {
    for (std::size_t i = 0; i < text.size(); ++i)
        g.put(row, col + static_cast<int>(i), static_cast<std::uint8_t>(text[i]), a);
}

// A screen like the program's: a blue frame with a title, a menu, a bright message.
cell_grid framed_screen() {
    cell_grid g;
    g.fill(cell{' ', 0x1F});
    for (int c = 0; c < screen_cols; ++c) {
        g.put(0, c, box::horizontal, 0x1E);
        g.put(screen_rows - 1, c, box::horizontal, 0x1E);
    }
    for (int r = 0; r < screen_rows; ++r) {
        g.put(r, 0, box::vertical, 0x1E);
        g.put(r, screen_cols - 1, box::vertical, 0x1E);
    }
    g.put(0, 0, box::top_left, 0x1E);
    g.put(0, 79, box::top_right, 0x1E);
    g.put(24, 0, box::bottom_left, 0x1E);
    g.put(24, 79, box::bottom_right, 0x1E);
    put_text(g, 0, 30, " Torvik's Ledgerine ", 0x1B);
    put_text(g, 5, 10, " Message ", 0x07);
    put_text(g, 6, 10, " Overview ", 0x70);
    put_text(g, 10, 4, "Critical Error", 0xCC);
    put_text(g, 12, 4, "dark grey", 0x08);
    g.cursor.visible = false;
    return g;
}

// Edits one after the other, each shown and checked on the emulated terminal.
struct step {
    const char* what;
    void (*edit)(cell_grid&);
};

const step steps[] = {
    {"the menu moves down",
     [](cell_grid& g) {
         put_text(g, 5, 10, " Message ", 0x70);
         put_text(g, 6, 10, " Overview ", 0x07);
     }},
    {"bold turned off and blink on",
     [](cell_grid& g) { put_text(g, 10, 4, "Critical Error", 0x84); }},
    {"a field with the cursor",
     [](cell_grid& g) {
         put_text(g, 15, 20, "12345_____", 0x70);
         g.cursor = {15, 25, true};
     }},
    {"the cursor moves", [](cell_grid& g) { g.cursor.col = 21; }},
    {"a window over the frame",
     [](cell_grid& g) {
         for (int r = 3; r < 20; ++r)
             for (int c = 30; c < 70; ++c)
                 g.put(r, c, r == 3 || r == 19 ? box::horizontal : ' ', 0x4F);
         g.cursor.visible = false;
     }},
    {"the bottom-right corner changes", [](cell_grid& g) { g.put(24, 79, '#', 0x2A); }},
};

struct mode_case {
    const char* name;
    color_mode mode;
    bool utf8;
    bool bce;
};

TEST(FrameWriter, TheTerminalShowsEveryGridWhateverItsModes) {
    const mode_case modes[] = {
        {"sixteen colours, UTF-8", color_mode::sixteen, true, true},
        {"eight colours, line drawing", color_mode::eight, false, true},
        {"monochrome", color_mode::mono, true, true},
        {"a terminal that clears in its own colours", color_mode::sixteen, true, false},
    };
    for (const auto& m : modes) {
        const auto styles = styles_for(m.mode);
        const bool colors = m.mode != color_mode::mono;
        frame_writer w(xterm_like(m.bce), styles, m.utf8, colors);
        emulator e;
        e.bce = m.bce;
        cell_grid g = framed_screen();
        e.run(w.update(g));
        expect_shows(e, g, styles, m.utf8, colors, std::string(m.name) + ": first frame");
        for (const step& s : steps) {
            s.edit(g);
            e.run(w.update(g));
            expect_shows(e, g, styles, m.utf8, colors, std::string(m.name) + ": " + s.what);
        }
        // Something else drew on the terminal: after forget, the next update repairs it.
        e.run("\x1b[5;5Hgarbage\x1b[1m\x1b[?25h");
        w.forget();
        e.run(w.update(g));
        expect_shows(e, g, styles, m.utf8, colors, std::string(m.name) + ": after forget");
    }
}

TEST(FrameWriter, AMenuMoveSendsTwoMovesTwoColourChangesAndTheCharacters) {
    frame_writer w(xterm_like(), styles_for(color_mode::sixteen), true, true);
    cell_grid g = framed_screen();
    w.update(g);
    put_text(g, 5, 10, " Message ", 0x70);
    put_text(g, 6, 10, " Overview ", 0x07);
    EXPECT_EQ(w.update(g), "\x1b[6;11H\x1b[30;47m Message \x1b[7;11H\x1b[37;40m Overview ");
    EXPECT_EQ(w.update(g), "") << "nothing changed, nothing sent";
}

TEST(FrameWriter, OnlyWhatChangesOnTheTerminalIsSent) {
    frame_writer w(xterm_like(), styles_for(color_mode::sixteen), true, true);
    cell_grid g = framed_screen();
    w.update(g);

    // Blanks whose foreground alone changes look the same: a schedule's next page.
    for (int c = 1; c < 79; ++c)
        g.put(20, c, ' ', 0x1A);
    EXPECT_EQ(w.update(g), "");

    // Colours on one background: the background is not sent again.
    put_text(g, 20, 1, "ab", 0x1A);
    put_text(g, 20, 3, "cd", 0x1C);
    EXPECT_EQ(w.update(g), "\x1b[21;2H\x1b[92mab\x1b[91mcd");

    // Unchanged cells between two changes are sent again when that is shorter than a move.
    put_text(g, 20, 1, "x", 0x1C);
    put_text(g, 20, 5, "y", 0x1C);
    EXPECT_EQ(w.update(g), "\x1b[21;2Hx\x1b[92mb\x1b[91mcdy");

    // A run of one character is repeated by the terminal.
    for (int c = 1; c < 79; ++c)
        g.put(21, c, '-', 0x1C);
    EXPECT_EQ(w.update(g), "\x1b[22;2H-\x1b[77b");
}

TEST(FrameWriter, TheBottomRightCellNeverScrollsTheScreen) {
    terminal_strings t = xterm_like();
    t.wraps_at_once = true;
    t.margins_off = "\x1b[?7l";
    t.margins_on = "\x1b[?7h";
    frame_writer w(t, styles_for(color_mode::sixteen), true, true);
    cell_grid g = framed_screen();
    w.update(g);
    g.put(24, 78, 'a', 0x1E);
    g.put(24, 79, 'b', 0x1E);
    EXPECT_EQ(w.update(g), "\x1b[25;79Ha\x1b[?7lb\x1b[?7h");

    t.margins_off.clear();  // no way to turn the margins off: the cell is left out
    frame_writer without(t, styles_for(color_mode::sixteen), true, true);
    without.update(framed_screen());
    EXPECT_EQ(without.update(g), "\x1b[25;79Ha");
}

TEST(FrameWriter, TheBottomRightCellOfATerminalThatWrapsAtOnceIsPushedIn) {
    // ansi: margins that cannot be turned off; a character inserted, or insert mode.
    for (const bool with_ich : {true, false}) {
        terminal_strings t = xterm_like();
        t.wraps_at_once = true;
        t.insert_character = with_ich ? "\x1b[1@" : "";
        t.insert_on = "\x1b[4h";
        t.insert_off = "\x1b[4l";
        const auto styles = styles_for(color_mode::eight);
        frame_writer w(t, styles, false, true);
        emulator e;
        e.wraps_at_once = true;
        cell_grid g = framed_screen();
        e.run(w.update(g));
        const std::string what = with_ich ? "by ich" : "in insert mode";
        expect_shows(e, g, styles, false, true, "first frame " + what);
        g.put(24, 78, 'a', 0x1E);
        g.put(24, 79, 'b', 0x2A);
        e.run(w.update(g));
        expect_shows(e, g, styles, false, true, "the corner changed " + what);
        g.put(24, 79, 'c', 0x2A);  // the corner alone
        e.run(w.update(g));
        expect_shows(e, g, styles, false, true, "the corner alone " + what);
        EXPECT_FALSE(e.scrolled) << what;
        EXPECT_FALSE(e.insert_mode) << what;
    }
}

TEST(FrameWriter, OnALargerTerminalThatWrapsAtOnceTheGridsCornerIsWrittenInPlace) {
    terminal_strings t = xterm_like();
    t.wraps_at_once = true;
    t.insert_character = "\x1b[1@";
    t.clear_line_end = "\x1b[K";
    t.clear_screen_end = "\x1b[J";
    const auto styles = styles_for(color_mode::sixteen);
    for (const auto& [rows, cols] : {std::pair{40, 100}, std::pair{25, 100}, std::pair{40, 80}}) {
        frame_writer w(t, styles, true, true);
        w.terminal_size(rows, cols);
        emulator e;
        e.resize(rows, cols);
        e.wraps_at_once = true;
        cell_grid g = framed_screen();
        e.run(w.update(g));
        g.put(24, 78, 'a', 0x1E);
        g.put(24, 79, 'b', 0x2A);
        e.run(w.update(g));
        const std::string size = std::to_string(rows) + "x" + std::to_string(cols);
        expect_shows(e, g, styles, true, true, size);
        for (int c = screen_cols; c < cols; ++c)
            EXPECT_EQ(e.at(24, c).ch, U' ') << size << " at 24," << c;
        EXPECT_FALSE(e.scrolled) << size;
    }
}

TEST(FrameWriter, BeyondTheGridALargerTerminalKeepsItsOwnColours) {
    const auto styles = styles_for(color_mode::sixteen);
    for (const bool can_erase : {true, false}) {
        terminal_strings t = xterm_like(true);
        if (can_erase) {
            t.clear_line_end = "\x1b[K";
            t.clear_screen_end = "\x1b[J";
        }
        frame_writer w(t, styles, true, true);
        w.terminal_size(40, 100);
        emulator e;
        e.resize(40, 100);
        cell_grid g = framed_screen();  // mostly blue blanks: the clear would be blue
        e.run(w.update(g));
        for (int r = 0; r < 40; ++r) {
            for (int c = r < screen_rows ? screen_cols : 0; c < 100; ++c)
                ASSERT_EQ(e.at(r, c).bg, -1) << can_erase << " at " << r << "," << c;
        }
        expect_shows(e, g, styles, true, true, can_erase ? "erased beyond" : "cleared plain");
    }
}

TEST(FrameWriter, ACursorThatCannotBeHiddenIsParkedInTheCorner) {
    terminal_strings t = xterm_like();
    t.hide_cursor.clear();  // vt100
    t.show_cursor.clear();
    frame_writer w(t, styles_for(color_mode::mono), false, false);
    emulator e;
    cell_grid g = framed_screen();
    e.run(w.update(g));
    EXPECT_EQ(std::make_pair(e.row, e.col), std::make_pair(24, 79));
    put_text(g, 6, 10, " Overview ", 0x70);  // a menu move leaves it in a row of its own
    e.run(w.update(g));
    EXPECT_EQ(std::make_pair(e.row, e.col), std::make_pair(24, 79));
    g.cursor = {15, 25, true};  // a field's cursor is where it is
    e.run(w.update(g));
    EXPECT_EQ(std::make_pair(e.row, e.col), std::make_pair(15, 25));
}

TEST(FrameWriter, TheNoticeAndTheWayOutLeaveNothingBehind) {
    frame_writer w(xterm_like(), styles_for(color_mode::sixteen), false, true);
    cell_grid g = framed_screen();
    w.update(g);
    const std::vector<std::string> lines = {"Marvo needs a terminal of at least 80x25.",
                                            "This terminal is 20x10."};
    const std::string notice = w.notice(lines, 20);
    EXPECT_EQ(notice,
              "\x1b(B\x1b[m\x1b(B\x1b[H\x1b[2JMarvo needs a termin\x1b[2;1HThis terminal is 20x"
              "\x1b[?25l");
    emulator e;
    e.run(notice);
    e.run(w.update(g));  // after the notice, the whole screen again
    expect_shows(e, g, styles_for(color_mode::sixteen), false, true, "after the notice");
    EXPECT_EQ(w.leave(), "\x1b(B\x1b[m\x1b(B\x1b[?12l\x1b[?25h");
}

}  // namespace

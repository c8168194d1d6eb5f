// The frame writer: what it sends must make a terminal show the grid, with no byte a
// terminal does not need (a colour sent again, a blank whose only change is invisible).
#include "terminal/frame_writer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal/cp437.hpp"

namespace {

std::string csi(int n, char final_byte) {
    return "\x1b[" + std::to_string(n) + final_byte;
}

// The strings of an xterm-like terminal.
terminal_strings xterm_like(bool bce = true) {
    terminal_strings t;
    t.move_to = [](int row, int col) {
        return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H";
    };
    t.right_by = [](int n) { return csi(n, 'C'); };
    t.foreground = [](int c) { return csi(c < 8 ? 30 + c : 90 + c - 8, 'm'); };
    t.background = [](int c) { return csi(c < 8 ? 40 + c : 100 + c - 8, 'm'); };
    t.clear = "\x1b[H\x1b[2J";
    t.plain = "\x1b(B\x1b[m";
    t.bold = "\x1b[1m";
    t.dim = "\x1b[2m";
    t.blink = "\x1b[5m";
    t.reverse = "\x1b[7m";
    t.hide_cursor = "\x1b[?25l";
    t.show_cursor = "\x1b[?12l\x1b[?25h";
    t.line_drawing_on = "\x1b(0";
    t.line_drawing_off = "\x1b(B";
    for (char c : std::string("lkmjqxtuvwnha0"))
        t.line_drawing[static_cast<std::size_t>(c)] = c;
    t.repeats = true;
    t.clears_in_color = bce;
    return t;
}

std::array<cell_style, 256> styles_for(color_mode mode) {
    std::array<cell_style, 256> s{};
    for (std::size_t a = 0; a < s.size(); ++a)
        s[a] = style_for(static_cast<attribute>(a), mode);
    return s;
}

// A terminal as the writer's bytes leave it: the sequences of xterm_like, interpreted.
struct shown_cell {
    char32_t ch = ' ';
    bool line_drawing = false;
    int fg = -1, bg = -1;
    bool bold = false, dim = false, blink = false, reverse = false;
};

struct emulator {
    bool bce = true;
    int rows = screen_rows, cols = screen_cols;
    std::vector<shown_cell> cells = std::vector<shown_cell>(screen_rows * screen_cols);
    bool wraps_at_once = false;  // ansi: the last column moves on to the next row at once
    bool scrolled = false;
    bool insert_mode = false;
    int row = 0, col = 0;
    bool pending_wrap = false;
    bool cursor_on = true;
    bool line_drawing = false;
    shown_cell pen;
    char32_t last = ' ';

    shown_cell& at(int r, int c) { return cells[static_cast<std::size_t>(r * cols + c)]; }

    void resize(int r, int c) {
        rows = r;
        cols = c;
        cells.assign(static_cast<std::size_t>(r * c), shown_cell{});
    }

    void insert_blanks(int n) {
        for (int c = cols - 1; c >= col; --c)
            at(row, c) = c - n >= col ? at(row, c - n) : shown_cell{};
    }

    void print(char32_t ch) {
        if (pending_wrap) {
            row = std::min(row + 1, screen_rows - 1);
            col = 0;
            pending_wrap = false;
        }
        shown_cell c = pen;
        c.ch = ch;
        c.line_drawing = line_drawing && ch < 128;
        if (insert_mode)
            insert_blanks(1);
        at(row, col) = c;
        last = ch;
        if (col == cols - 1 && wraps_at_once) {
            scrolled = scrolled || row == rows - 1;
            row = std::min(row + 1, rows - 1);
            col = 0;
        } else if (col == cols - 1) {
            pending_wrap = true;
        } else {
            ++col;
        }
    }

    void sgr(const std::vector<int>& ps) {
        for (int p : ps) {
            if (p == 0)
                pen = shown_cell{};
            else if (p == 1)
                pen.bold = true;
            else if (p == 2)
                pen.dim = true;
            else if (p == 5)
                pen.blink = true;
            else if (p == 7)
                pen.reverse = true;
            else if (p >= 30 && p <= 37)
                pen.fg = p - 30;
            else if (p >= 90 && p <= 97)
                pen.fg = p - 90 + 8;
            else if (p >= 40 && p <= 47)
                pen.bg = p - 40;
            else if (p >= 100 && p <= 107)
                pen.bg = p - 100 + 8;
            else
                ADD_FAILURE() << "SGR " << p;
        }
    }

    void run(const std::string& bytes) {
        for (std::size_t i = 0; i < bytes.size();) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            if (b == 0x1b && i + 2 < bytes.size() && bytes[i + 1] == '(') {
                line_drawing = bytes[i + 2] == '0';
                i += 3;
            } else if (b == 0x1b && i + 1 < bytes.size() && bytes[i + 1] == '[') {
                std::size_t j = i + 2;
                const bool private_mode = j < bytes.size() && bytes[j] == '?';
                if (private_mode)
                    ++j;
                std::vector<int> ps;
                std::string num;
                while (j < bytes.size() &&
                       (std::isdigit(static_cast<unsigned char>(bytes[j])) || bytes[j] == ';')) {
                    if (bytes[j] == ';') {
                        ps.push_back(num.empty() ? 0 : std::stoi(num));
                        num.clear();
                    } else {
                        num += bytes[j];
                    }
                    ++j;
                }
                ps.push_back(num.empty() ? 0 : std::stoi(num));
                control(bytes[j], ps, private_mode);
                i = j + 1;
            } else if (b < 0x80) {
                print(b);
                ++i;
            } else {
                const int extra = b >= 0xE0 ? 2 : 1;
                char32_t ch = b & (extra == 2 ? 0x0F : 0x1F);
                for (int k = 1; k <= extra; ++k)
                    ch =
                        (ch << 6) |
                        (static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]) & 0x3F);
                print(ch);
                i += static_cast<std::size_t>(extra) + 1;
            }
        }
    }

    void control(char final_byte, const std::vector<int>& ps, bool private_mode) {
        pending_wrap = false;
        if (private_mode) {
            if (ps.back() == 25)
                cursor_on = final_byte == 'h';
            return;
        }
        switch (final_byte) {
            case 'H':
                row = std::max(ps[0], 1) - 1;
                col = ps.size() > 1 ? std::max(ps[1], 1) - 1 : 0;
                break;
            case 'C':
                col = std::min(col + std::max(ps[0], 1), cols - 1);
                break;
            case '@':
                insert_blanks(std::max(ps[0], 1));
                break;
            case 'h':
            case 'l':
                insert_mode = ps[0] == 4 && final_byte == 'h';
                break;
            case 'K': {
                shown_cell blank;
                if (bce)
                    blank.bg = pen.bg;
                for (int c = col; c < cols; ++c)
                    at(row, c) = blank;
                break;
            }
            case 'b':
                for (int k = 0; k < ps[0]; ++k)
                    print(last);
                break;
            case 'J': {
                shown_cell blank;
                if (bce)
                    blank.bg = pen.bg;
                const std::size_t from =
                    ps[0] == 2 ? 0 : static_cast<std::size_t>(row * cols + col);
                for (std::size_t i = from; i < cells.size(); ++i)
                    cells[i] = blank;
                break;
            }
            case 'm':
                sgr(ps);
                break;
            default:
                ADD_FAILURE() << "control " << final_byte;
        }
    }
};

bool blank(std::uint8_t g) {
    return g == ' ' || g == 0 || g == 0xFF;
}

// Every cell looks as the grid asks: glyph, colours and renditions, and for a blank its
// background only.
void expect_shows(emulator& e, const cell_grid& g, const std::array<cell_style, 256>& styles,
                  bool utf8, bool colors, const std::string& what) {
    for (int r = 0; r < screen_rows; ++r) {
        for (int c = 0; c < screen_cols; ++c) {
            const cell& want = g.at(r, c);
            const cell_style& s = styles[want.attr];
            const shown_cell& got = e.at(r, c);
            const int want_bg = colors ? (s.reverse ? s.fg : s.bg) : (s.reverse ? 1 : 0);
            const int got_bg = colors ? (got.reverse ? got.fg : got.bg) : (got.reverse ? 1 : 0);
            if (blank(want.glyph)) {
                ASSERT_TRUE(got.ch == ' ' && want_bg == got_bg)
                    << what << " blank at " << r << "," << c;
                continue;
            }
            char32_t want_ch = cp437_to_unicode(want.glyph);
            if (!utf8) {
                const line_piece p = cp437_line_piece(want.glyph);
                want_ch = p != line_piece::none ? got.ch
                                                : static_cast<char32_t>(cp437_to_ascii(want.glyph));
                ASSERT_EQ(got.line_drawing, p != line_piece::none)
                    << what << " at " << r << "," << c;
            }
            ASSERT_EQ(got.ch, want_ch) << what << " at " << r << "," << c;
            ASSERT_EQ(got.fg, colors ? s.fg : -1) << what << " at " << r << "," << c;
            ASSERT_EQ(got.bg, colors ? s.bg : -1) << what << " at " << r << "," << c;
            ASSERT_TRUE(got.bold == s.bold && got.dim == s.dim && got.blink == s.blink &&
                        got.reverse == s.reverse)
                << what << " renditions at " << r << "," << c;
        }
    }
    EXPECT_EQ(e.cursor_on, g.cursor.visible) << what;
    if (g.cursor.visible) {
        EXPECT_EQ(std::make_pair(e.row, e.col), std::make_pair(g.cursor.row, g.cursor.col)) << what;
    }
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

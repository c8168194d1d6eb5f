// A terminal as a frame writer's bytes leave it: the sequences of an xterm-like terminal
// interpreted into cells, and what it shows compared with the grid it was sent, for the
// frame writer's tests and its fuzz target.
#pragma once

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "terminal/cp437.hpp"
#include "terminal/frame_writer.hpp"
#include "terminal/terminal_repair.hpp"

namespace terminal_emulation {

// Builds a control sequence with a single parameter: csi(31, 'm') gives ESC [ 3 1 m, which
// emulator::run splits back into the number 31 and the final byte m.
inline std::string csi(int n, char final_byte) {
    return "\x1b[" + std::to_string(n) + final_byte;
}

// The strings of an xterm-like terminal.
inline terminal_strings xterm_like(bool bce = true) {
    // The bce given here must agree with the bce of the emulator that reads the bytes: it tells
    // the writer whether an erased cell takes the pen's background, and the emulator erases by its
    // own flag.
    terminal_strings t;
    // Rows and columns count from 0 in the grid and from 1 on the wire, so (0, 0) is sent as ESC [
    // 1 ; 1 H; the H case of control takes the one off again.
    t.move_to = [](int row, int col) {
        return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H";
    };
    t.right_by = [](int n) { return csi(n, 'C'); };
    // Colours 0 to 7 use the codes from 30, and 8 to 15 the bright codes from 90: colour 12 is
    // sent as 90 + 12 - 8 = 94, and sgr turns 94 back into 12. Backgrounds do the same from 40 and
    // 100.
    t.foreground = [](int c) { return csi(c < 8 ? 30 + c : 90 + c - 8, 'm'); };
    t.background = [](int c) { return csi(c < 8 ? 40 + c : 100 + c - 8, 'm'); };
    t.clear = "\x1b[H\x1b[2J";
    // Ends line drawing as well as the renditions, and the colours go with them, so whatever
    // should outlast it has to be sent again. The m without a number is read as parameter 0, the
    // reset.
    t.plain = "\x1b(B\x1b[m";
    t.bold = "\x1b[1m";
    t.dim = "\x1b[2m";
    t.blink = "\x1b[5m";
    t.reverse = "\x1b[7m";
    t.hide_cursor = "\x1b[?25l";
    t.show_cursor = "\x1b[?12l\x1b[?25h";
    t.line_drawing_on = "\x1b(0";
    t.line_drawing_off = "\x1b(B";
    // Each piece letter stands for itself, so a printed piece is stored as that letter with its
    // line_drawing flag set.
    for (char c : std::string("lkmjqxtuvwnha0"))
        t.line_drawing[static_cast<std::size_t>(c)] = c;
    t.repeats = true;
    t.clears_in_color = bce;
    return t;
}

// The same terminal's terminfo strings that Ctrl-L's repair reads (xterm's).
inline entry_lookup xterm_like_entry() {
    // The returned lookup compares names by their text, and a name outside the table gives an
    // empty string.
    return [](const char* name) -> std::string {
        // Unlike the ready-made strings of xterm_like these are raw terminfo: in cup, %i adds one
        // to both parameters before they are printed, so the caller still passes places counted
        // from 0.
        const std::pair<const char*, const char*> caps[] = {
            {"cup", "\x1b[%i%p1%d;%p2%dH"},
            {"is2", "\x1b[!p\x1b[?3;4l\x1b[4l\x1b>"},
            {"smacs", "\x1b(0"},
            {"rmacs", "\x1b(B"},
            {"sgr0", "\x1b(B\x1b[m"},
            {"rmir", "\x1b[4l"},
            {"smam", "\x1b[?7h"},
            {"smkx", "\x1b[?1h\x1b="}};
        for (const auto& [cap, value] : caps) {
            if (std::string_view(cap) == name)
                return value;
        }
        return {};
    };
}

// One style for every value of an attribute byte, so first_difference can index by a cell's
// attribute directly. The mode has to be the one the frame was written with, or the expected
// colours will not match.
inline std::array<cell_style, 256> styles_for(color_mode mode) {
    std::array<cell_style, 256> s{};
    for (std::size_t a = 0; a < s.size(); ++a)
        s[a] = style_for(static_cast<attribute>(a), mode);
    return s;
}

// A terminal as the writer's bytes leave it: the sequences of xterm_like, interpreted.
struct shown_cell {
    // A default cell is what a reset leaves: a space, with -1 for a colour nobody has set, which
    // keeps it apart from colour 0.
    char32_t ch = ' ';
    bool line_drawing = false;
    int fg = -1, bg = -1;
    bool bold = false, dim = false, blink = false, reverse = false;
};

// run walks the bytes and hands each piece to print, escape or control, which change the cells,
// the cursor and the pen. All of that state lasts from one run to the next, so frames can be fed
// one after another, but each call needs whole sequences because a cut one is not joined to the
// next call's bytes. Anything not understood is added to unknown, which first_difference reports
// before it looks at a cell.
struct emulator {
    bool bce = true;
    int rows = screen_rows, cols = screen_cols;
    // Row by row, with cols as the stride, so a change of cols needs the cells laid out anew, as
    // resize does.
    std::vector<shown_cell> cells = std::vector<shown_cell>(screen_rows * screen_cols);
    bool wraps_at_once = false;  // ansi: the last column moves on to the next row at once
    bool margins = true;         // off (ESC [ ? 7 l): the last column keeps the cursor
    bool scrolled = false;
    bool insert_mode = false;
    int row = 0, col = 0;
    bool pending_wrap = false;
    bool cursor_on = true;
    // The line-drawing set designated as G0 and as G1, and G1 shifted in (SO).
    bool g0_drawing = false, g1_drawing = false, shifted = false;
    int saved_row = 0, saved_col = 0;  // ESC 7; a full reset (ESC c) loses it
    // The colours and renditions the next printed cell gets; print copies it and fills in the
    // character and the line-drawing flag.
    shown_cell pen;
    char32_t last = ' ';
    std::string unknown;  // the sequences it was sent and does not know

    bool line_drawing() const { return shifted ? g1_drawing : g0_drawing; }

    shown_cell& at(int r, int c) { return cells[static_cast<std::size_t>(r * cols + c)]; }

    // Blanks every cell but leaves the cursor and the modes alone. first_difference still walks
    // screen_rows by screen_cols, so a terminal compared with it must be at least that large.
    void resize(int r, int c) {
        rows = r;
        cols = c;
        cells.assign(static_cast<std::size_t>(r * c), shown_cell{});
    }

    void insert_blanks(int n) {
        // Goes from right to left so that each cell is read before it is overwritten. With the
        // cursor in column 2 and n = 1, column 5 takes column 4 and column 2 becomes blank, since
        // column 1 lies before the cursor; what passes the last column is lost.
        for (int c = cols - 1; c >= col; --c)
            at(row, c) = c - n >= col ? at(row, c - n) : shown_cell{};
    }

    void print(char32_t ch) {
        // The wrap left by a character in the last column happens only now, when another one
        // follows, so filling the last cell of the screen does not move the cursor.
        if (pending_wrap) {
            row = std::min(row + 1, screen_rows - 1);
            col = 0;
            pending_wrap = false;
        }
        shown_cell c = pen;
        c.ch = ch;
        // The drawing set replaces only ASCII letters; a character decoded from several bytes is
        // stored as itself even while the set is on.
        c.line_drawing = line_drawing() && ch < 128;
        if (insert_mode)
            insert_blanks(1);
        at(row, col) = c;
        last = ch;
        // With margins off the cursor stays put, and the next character overwrites this same cell.
        // This is tested first, so it wins over both ways of wrapping.
        if (col == cols - 1 && !margins)
            return;
        if (col == cols - 1 && wraps_at_once) {
            // Only noted, and kept once set: the cells are not moved up, so a test has to look at
            // the flag to learn of a scroll.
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
        // Codes apply in order: 0;1;31 resets, then sets bold, then foreground 1. Nothing but 0
        // takes a rendition away, so codes such as 22 or 39 end up in unknown.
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
            else if (p == 10)
                continue;  // the primary font (ansi's sgr0)
            else
                unknown += "SGR " + std::to_string(p) + "; ";
        }
    }

    // ESC c: the screen cleared, every mode and the saved cursor lost.
    void full_reset() {
        // Keeps the present number of cells, so a resized terminal stays at its size.
        cells.assign(cells.size(), shown_cell{});
        row = col = saved_row = saved_col = 0;
        g0_drawing = g1_drawing = shifted = insert_mode = false;
        pen = shown_cell{};
    }

    // An escape sequence other than a control sequence: ESC, intermediates, a final byte.
    std::size_t escape(const std::string& bytes, std::size_t i) {
        // Steps over the intermediate bytes to the final one. For ESC ( 0 at i = 0, j stops at 2
        // and seq is "(0"; for ESC 7 there are none, and seq is "7".
        std::size_t j = i + 1;
        while (j < bytes.size() && bytes[j] >= 0x20 && bytes[j] <= 0x2F)
            ++j;
        const std::string seq = bytes.substr(i + 1, j - i);
        // A final 0 designates the drawing set and any other byte, such as B, ends it. G1 only
        // takes effect while shifted is set.
        if (seq.size() == 2 && (seq[0] == '(' || seq[0] == ')'))
            (seq[0] == '(' ? g0_drawing : g1_drawing) = seq[1] == '0';
        else if (seq == "7")
            std::tie(saved_row, saved_col) = std::make_pair(row, col);
        else if (seq == "8")
            std::tie(row, col) = std::make_pair(saved_row, saved_col);
        else if (seq == "c")
            full_reset();
        else if (seq != "=" && seq != ">" && seq != " F" && seq != "<")
            unknown += "ESC " + seq + "; ";
        // The index just past the final byte, where run goes on.
        return j + 1;
    }

    void run(const std::string& bytes) {
        for (std::size_t i = 0; i < bytes.size();) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            // ESC is itself below 0x20, so it is told apart by the byte after it, and the control
            // character branch below has to leave it out.
            if (b == 0x1b && i + 1 < bytes.size() && bytes[i + 1] != '[') {
                i = escape(bytes, i);
            } else if (b == 0x0e || b == 0x0f) {
                shifted = b == 0x0e;
                ++i;
            } else if (b < 0x20 && b != 0x1b) {
                // Line feeds and carriage returns land here too: the writer is expected to move
                // the cursor by sequences alone.
                unknown += "control character " + std::to_string(b) + "; ";
                ++i;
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
                        // A number left out counts as 0: ESC [ ; 7 H gives 0 and 7, which control
                        // reads as row 0, column 6.
                        ps.push_back(num.empty() ? 0 : std::stoi(num));
                        num.clear();
                    } else {
                        num += bytes[j];
                    }
                    ++j;
                }
                // The last number has no semicolon after it. Pushing it even when it is missing
                // means ps always holds a value, which control relies on for ps[0] and ps.back().
                ps.push_back(num.empty() ? 0 : std::stoi(num));
                control(bytes[j], ps, private_mode);
                i = j + 1;
            } else if (b < 0x80) {
                print(b);
                ++i;
            } else {
                // UTF-8 of two or three bytes, enough for characters up to U+FFFF. E2 94 80 starts
                // as 2, becomes 0x94 with the second byte and 0x2500 with the third.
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
        // Every control sequence cancels a waiting wrap, even a colour change; a character printed
        // straight after it overwrites the last column instead of starting the next row.
        pending_wrap = false;
        // Private modes return here so that their numbers are not mistaken for the ordinary ones:
        // ESC [ ? 4 l must not touch insert mode. Private modes other than 25 and 7 are passed
        // over.
        if (private_mode) {
            if (ps.back() == 25)
                cursor_on = final_byte == 'h';
            if (ps.back() == 7)
                margins = final_byte == 'h';
            return;
        }
        switch (final_byte) {
            case 'H':
                // Both 0 and a missing number mean 1, as on a real terminal.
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
                for (int p : ps) {
                    if (p == 4)
                        insert_mode = final_byte == 'h';
                }
                break;
            case 'r':  // the scroll region, the whole screen in every test: the cursor home
                row = 0;
                col = 0;
                break;
            case 'K': {
                // An erased cell takes at most the pen's background, not its foreground or
                // renditions, and without bce it falls back to the default colours.
                shown_cell blank;
                if (bce)
                    blank.bg = pen.bg;
                for (int c = col; c < cols; ++c)
                    at(row, c) = blank;
                break;
            }
            case 'b':
                // The repeats go through print, so they take the current pen and wrap like typed
                // characters.
                for (int k = 0; k < ps[0]; ++k)
                    print(last);
                break;
            case 'J': {
                shown_cell blank;
                if (bce)
                    blank.bg = pen.bg;
                // 2 erases the whole screen, other values from the cursor onwards. The cursor does
                // not move, which is why the clear string sends it home first.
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
                unknown += std::string("control ") + final_byte + "; ";
        }
    }
};

// These glyphs show nothing but their background, so the writer is free to erase such cells or
// leave any foreground on them.
inline bool blank(std::uint8_t g) {
    return g == ' ' || g == 0 || g == 0xFF;
}

// Where and how a cell differs: the grid's glyph and attribute, what the terminal shows.
inline std::string at_cell(const char* what, int r, int c, const cell& want,
                           const shown_cell& got) {
    return std::string(what) + " at " + std::to_string(r) + "," + std::to_string(c) + " (glyph " +
           std::to_string(want.glyph) + ", attribute " + std::to_string(want.attr) + "; shown U+" +
           std::to_string(static_cast<unsigned>(got.ch)) + " fg " + std::to_string(got.fg) +
           " bg " + std::to_string(got.bg) + (got.reverse ? " reverse" : "") +
           (got.bold ? " bold" : "") + (got.blink ? " blink" : "") + ")";
}

// Where the terminal does not show what the grid asks (glyph, colours and renditions, and
// for a blank its background only; the cursor); empty when it shows exactly that.
inline std::string first_difference(const emulator& e, const cell_grid& g,
                                    const std::array<cell_style, 256>& styles, bool utf8,
                                    bool colors) {
    // Comes first because after a sequence that was not interpreted the cells prove nothing.
    if (!e.unknown.empty())
        return "sent what a terminal does not know: " + e.unknown;
    for (int r = 0; r < screen_rows; ++r) {
        for (int c = 0; c < screen_cols; ++c) {
            const cell& want = g.at(r, c);
            const cell_style& s = styles[want.attr];
            // The stride is the terminal's own width, which resize may have made different from
            // the grid's.
            const shown_cell& got = e.cells[static_cast<std::size_t>(r * e.cols + c)];
            // Compares the background the eye sees: foreground 7 on 0 in reverse shows 7, the same
            // as a plain background of 7. Without colours, 1 and 0 only say whether the cell is
            // reversed.
            const int want_bg = colors ? (s.reverse ? s.fg : s.bg) : (s.reverse ? 1 : 0);
            const int got_bg = colors ? (got.reverse ? got.fg : got.bg) : (got.reverse ? 1 : 0);
            if (blank(want.glyph)) {
                // Every blank glyph looks the same (0xFF is a no-break space): the terminal
                // may show any of them.
                const auto shown_blank = [&](std::uint8_t b) {
                    return got.ch ==
                           (utf8 ? cp437_to_unicode(b) : static_cast<char32_t>(cp437_to_ascii(b)));
                };
                if (!((got.ch == ' ' || shown_blank(0) || shown_blank(0xFF)) && want_bg == got_bg))
                    return at_cell("blank", r, c, want, got);
                continue;
            }
            char32_t want_ch = cp437_to_unicode(want.glyph);
            if (!utf8) {
                // Without UTF-8 a line piece is judged by its line_drawing flag: taking the shown
                // character as the wanted one makes the character test below pass.
                const line_piece p = cp437_line_piece(want.glyph);
                want_ch = p != line_piece::none ? got.ch
                                                : static_cast<char32_t>(cp437_to_ascii(want.glyph));
                if (got.line_drawing != (p != line_piece::none))
                    return at_cell("line drawing", r, c, want, got);
            } else if (got.line_drawing && got.ch >= 0x5F && got.ch <= 0x7E) {
                return at_cell("line drawing", r, c, want, got);  // a letter shown as a piece
            }
            if (got.ch != want_ch)
                return at_cell("character", r, c, want, got);
            // Without colours both must still be -1, so any colour the writer sends in that mode
            // is a difference.
            if (got.fg != (colors ? s.fg : -1) || got.bg != (colors ? s.bg : -1))
                return at_cell("colours", r, c, want, got);
            if (!(got.bold == s.bold && got.dim == s.dim && got.blink == s.blink &&
                  got.reverse == s.reverse))
                return at_cell("renditions", r, c, want, got);
        }
    }
    if (e.cursor_on != g.cursor.visible)
        return "the cursor's visibility";
    // A hidden cursor may be anywhere. After a character in the last column the terminal's cursor
    // still counts as being in that column until the wrap happens.
    if (g.cursor.visible &&
        std::make_pair(e.row, e.col) != std::make_pair(g.cursor.row, g.cursor.col))
        return "the cursor's place";
    return "";
}

}  // namespace terminal_emulation

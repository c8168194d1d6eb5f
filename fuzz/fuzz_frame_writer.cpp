// The frame writer over random screen updates: after each, an emulated terminal fed what
// it sent must show exactly the grid (characters and the colours that show, the cursor),
// in sixteen colours, eight, monochrome and on a terminal that clears in its own colours,
// with Unicode or the line-drawing set; after another writer left the terminal in another
// character set or in insert mode and Ctrl-L's repair; on a terminal that wraps at the last
// column at once (the margins turned off for the corner, or the corner pushed in by an
// inserted character or in insert mode) and then never scrolls; on a larger terminal, blank
// beyond the grid in its own colours; and on one that cannot hide the cursor, parked in the
// corner. Anything else aborts with where it differs.
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "fuzz_target.hpp"
#include "terminal_emulator.hpp"

namespace {

using namespace terminal_emulation;

struct mode_case {
    const char* name;
    color_mode mode;
    bool bce;
};

constexpr mode_case modes[] = {
    {"sixteen colours", color_mode::sixteen, true},
    {"eight colours", color_mode::eight, true},
    {"monochrome", color_mode::mono, true},
    {"no bce", color_mode::sixteen, false},
};

// One edit of the grid from six bytes of the input.
void edit(cell_grid& g, std::span<const std::uint8_t, 6> b, emulator& e, frame_writer& w) {
    const int row = b[1] % screen_rows;
    const int col = b[2] % screen_cols;
    const auto attr = static_cast<attribute>(b[5]);
    switch (b[0] % 6) {
        case 0:  // a line of text, cut at the edge
            for (int i = 0; i < b[3] % screen_cols; ++i)
                g.put(row, col + i, static_cast<std::uint8_t>(b[4] + i * (b[3] >> 7)), attr);
            break;
        case 1:  // a window's area
            for (int r = row; r < row + (b[3] & 0x0F) * 2; ++r)
                g.fill_span(r, col, (b[3] >> 4) * 5, cell{b[4], attr});
            break;
        case 2:
            g.cursor = {row, col, (b[3] & 1) != 0};
            break;
        case 3: {  // something else drew on the terminal and left a set, a shift or a mode;
                   // Ctrl-L repairs it
            const char* const left[] = {"", "\x0e", "\x1b(0", "\x1b)0\x0e", "\x1b[4h"};
            e.run("\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) +
                  "Hgarbage\x1b[1m\x1b[?25h" + left[b[4] % 5]);
            e.scrolled = false;  // its doing, not the writer's
            e.run(repair_sequence(xterm_like_entry(), "\x1b[1;25r"));
            w.forget();
            break;
        }
        case 4: {  // the small-terminal notice, then the screen again
            const std::vector<std::string> lines{"Marvo needs a terminal of at least 80x25.",
                                                 "This terminal is smaller."};
            e.run(w.notice(lines, 1 + b[3] % screen_cols));
            if (b[4] == 1)  // and the way out, as when the program ends there, and back
                e.run(w.leave());
            break;
        }
        default:
            g.put(row, col, b[4], attr);
            break;
    }
}

// How the terminal treats its last column, from bits 4 and 5 of the mode: as xterm (the
// wrap waits for the next character), or it wraps at once and the corner is written with the
// margins turned off, by an inserted character (ich) or in insert mode (smir, rmir).
void set_wrapping(unsigned how, terminal_strings& t, emulator& e) {
    if (how == 0)
        return;
    t.wraps_at_once = e.wraps_at_once = true;
    if (how == 1) {
        t.margins_off = "\x1b[?7l";
        t.margins_on = "\x1b[?7h";
    } else if (how == 2) {
        t.insert_character = "\x1b[1@";
    } else {
        t.insert_on = "\x1b[4h";
        t.insert_off = "\x1b[4l";
    }
}

// Beyond the grid a larger terminal shows blanks in its own colours.
std::string outside_difference(const emulator& e) {
    for (int r = 0; r < e.rows; ++r) {
        for (int c = r < screen_rows ? screen_cols : 0; c < e.cols; ++c) {
            const shown_cell& got = e.cells[static_cast<std::size_t>(r * e.cols + c)];
            if (got.ch != ' ' || got.bg != -1 || got.reverse)
                return "beyond the grid at " + std::to_string(r) + "," + std::to_string(c);
        }
    }
    return "";
}

// The bytes of the update that went wrong, escapes shown as \e.
void trace(const std::string& sent) {
    for (const char c : sent)
        std::fputs(c == '\x1b' ? "\\e" : std::string(1, c).c_str(), stderr);
    std::fputc('\n', stderr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    // The mode: the colours (bits 0 and 1), the line-drawing set (4), no repeats (8), the
    // last column (bits 4 and 5), a terminal of 40x100 that can erase to the end of a line
    // and of the screen (64), a cursor that cannot be hidden (128).
    const mode_case& m = modes[data[0] % 4];
    const bool utf8 = (data[0] & 4) == 0;
    const bool larger = (data[0] & 64) != 0;
    const bool hides_cursor = (data[0] & 128) == 0;
    terminal_strings strings = xterm_like(m.bce);
    strings.repeats = (data[0] & 8) == 0;
    emulator e;
    e.bce = m.bce;
    set_wrapping((data[0] >> 4) & 3U, strings, e);
    if (larger) {
        strings.clear_line_end = "\x1b[K";
        strings.clear_screen_end = "\x1b[J";
        e.resize(40, 100);
    }
    if (!hides_cursor) {
        strings.hide_cursor.clear();
        strings.show_cursor.clear();
    }
    const auto styles = styles_for(m.mode);
    const bool colors = m.mode != color_mode::mono;
    frame_writer w(strings, styles, utf8, colors);
    if (larger)
        w.terminal_size(e.rows, e.cols);
    cell_grid g;
    std::span<const std::uint8_t> input(data + 1, size - 1);
    for (int step = 0; input.size() >= 6 && step < 200; ++step) {
        edit(g, input.first<6>(), e, w);
        input = input.subspan(6);
        const std::string sent = w.update(g);
        e.run(sent);
        // A cursor that cannot be hidden shows where the writer parked it: in the corner.
        cell_grid shown = g;
        if (!hides_cursor && !g.cursor.visible)
            shown.cursor = {screen_rows - 1, screen_cols - 1, true};
        std::string difference = first_difference(e, shown, styles, utf8, colors);
        if (difference.empty() && e.scrolled)
            difference = "the screen scrolled";
        if (difference.empty() && e.insert_mode)
            difference = "insert mode was left on";
        if (difference.empty() && larger)
            difference = outside_difference(e);
        if (!difference.empty()) {
            std::fprintf(stderr, "%s%s, step %d: the terminal does not show the grid: %s\n", m.name,
                         utf8 ? "" : " (line drawing)", step, difference.c_str());
            if (std::getenv("MARVO_FUZZ_TRACE") != nullptr)
                trace(sent);
            std::abort();
        }
    }
    return 0;
}

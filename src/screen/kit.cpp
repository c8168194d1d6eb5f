/*
 * Holds the single kit_state that the windows and the plain console both draw into. Drawing only
 * changes the grid; kit_flush and kit_read_key present it to the attached terminal.
 */
#include "screen/kit.hpp"

#include <cassert>

#include "screen/kit_state.hpp"

namespace {
kit_state state;
}

kit_state& kit() {
    return state;
}

void kit_attach(terminal& term) {
    // Replacing the state frees the windows of an earlier run, so window pointers kept from before
    // must not be used again.
    state = kit_state{};
    state.term = &term;
}

void kit_detach() {
    state = kit_state{};
}

cell_grid& kit_screen() {
    return state.grid;
}

void kit_flush() {
    if (state.term != nullptr)
        state.term->present(state.grid);
}

void kit_beep() {
    if (state.term != nullptr)
        state.term->beep();
}

key kit_read_key() {
    assert(state.term != nullptr && "the kit reads keys only once attached to a terminal");
    state.term->present(state.grid);
    return state.term->read_key();
}

hardware_cursor kit_cursor() {
    return state.grid.cursor;
}

void kit_set_cursor(const hardware_cursor& c) {
    state.grid.cursor = c;
}

void kit_console_write(std::string_view text) {
    auto& g = state.grid;
    auto new_line = [&] {
        g.cursor.col = 0;
        if (g.cursor.row < screen_rows - 1) {
            ++g.cursor.row;
            return;
        }
        // Rows are copied from the top down, so each is read before it is overwritten.
        for (int r = 1; r < screen_rows; ++r) {
            for (int c = 0; c < screen_cols; ++c)
                g.at(r - 1, c) = g.at(r, c);
        }
        for (int c = 0; c < screen_cols; ++c)
            g.at(screen_rows - 1, c) = cell{};
    };
    for (char ch : text) {
        if (ch == '\n') {
            new_line();
        } else if (ch == '\r') {
            g.cursor.col = 0;
        } else {
            // The wrap waits for the next character, so a row filled exactly and followed by "\n"
            // advances one row, not two.
            if (g.cursor.col >= screen_cols)
                new_line();
            g.put(g.cursor.row, g.cursor.col, static_cast<std::uint8_t>(ch), 7);
            ++g.cursor.col;
        }
    }
}

void kit_limit_windows(int count) {
    state.windows_left = count;
}

// The control strings a terminal is driven with, apart from the grid so that the curses
// layer can fill them in without the kit's names.
#pragma once

#include <array>
#include <functional>
#include <string>

// The control strings of one terminal, expanded and free of padding (from its terminfo
// entry; tests give their own). An empty string is a capability the terminal lacks.
struct terminal_strings {
    std::function<std::string(int row, int col)> move_to;  // required
    std::function<std::string(int count)> right_by;        // may give ""
    std::function<std::string(int color)> foreground;      // may give "" (no colours)
    std::function<std::string(int color)> background;
    std::string clear;  // required
    std::string plain;  // every attribute off
    std::string bold, dim, blink, reverse;
    std::string hide_cursor, show_cursor;
    std::string line_drawing_on, line_drawing_off;
    // The terminal's character for each VT100 line-drawing character, 0 where it has none.
    std::array<char, 128> line_drawing{};
    bool repeats = false;          // ESC [ n b repeats the last character n times
    bool clears_in_color = false;  // a clear fills with the current background (bce)
    // Writing the last column moves to the next row at once (auto margins without the
    // newline glitch): the bottom-right cell would scroll the screen.
    bool wraps_at_once = false;
    std::string margins_off, margins_on;
    // For that cell where the margins cannot be turned off: a character pushed in before
    // the one at the cursor (ich1, or ich of 1), or insert mode on and off (smir, rmir).
    std::string insert_character;
    std::string insert_on, insert_off;
    // Erase to the end of the line and of the screen (el, ed), in the current colours on
    // a terminal that clears in colour.
    std::string clear_line_end, clear_screen_end;
};

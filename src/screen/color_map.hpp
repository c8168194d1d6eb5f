// How a DOS attribute byte is shown on a terminal with 16 colours, 8 colours or none.
#pragma once

#include "screen/attr.hpp"

enum class color_mode : unsigned char {
    sixteen,  // colours 8-15 give the bright foregrounds
    eight,    // bright foregrounds as bold; bright backgrounds cannot be shown
    mono,     // no colours: reverse, bold and blink only
};

// Picks the mode a terminal can carry: sixteen needs 16 colours and a pair for each of
// the 128 colour combinations, eight needs 8 colours and 64 pairs. A non-empty NO_COLOR
// asks for monochrome whatever the terminal offers.
color_mode choose_color_mode(int colors, int color_pairs, const char* no_color);

// ANSI colour numbers (0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan,
// 7 white, 8-15 their bright forms) and the rendition flags for one attribute.
struct cell_style {
    short pair = 0;  // the curses colour pair; 0 in monochrome
    short fg = 7;
    short bg = 0;
    bool bold = false;
    bool dim = false;
    bool blink = false;
    bool reverse = false;
    friend bool operator==(const cell_style&, const cell_style&) = default;
};

// DOS numbers blue as 1 and red as 4, ANSI the other way round; brown is the dim yellow.
constexpr short ansi_from_dos(int dos_color) {
    return static_cast<short>((dos_color & 0x0A) | ((dos_color & 1) << 2) | ((dos_color & 4) >> 2));
}

cell_style style_for(attribute a, color_mode mode);

// Pairs numbered 1 .. color_pair_count(mode) are set up from style_for of every
// attribute; in eight-colour mode white on black is pair 0, the terminal's own default,
// so that 64 pairs cover all 64 combinations.
int color_pair_count(color_mode mode);

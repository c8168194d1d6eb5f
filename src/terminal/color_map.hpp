// How a DOS attribute byte is shown on a terminal with 16 colours, 8 colours or none.
#pragma once

#include "screen/attr.hpp"

enum class color_mode : unsigned char {
    sixteen,  // colours 8-15 give the bright foregrounds
    eight,    // bright foregrounds as bold; bright backgrounds cannot be shown
    mono,     // no colours: reverse, bold and blink only
};

// Picks the mode a terminal can carry: sixteen needs 16 colours, eight needs 8. A
// non-empty NO_COLOR asks for monochrome whatever the terminal offers.
color_mode choose_color_mode(int colors, const char* no_color);

// ANSI colour numbers (0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan,
// 7 white, 8-15 their bright forms) and the rendition flags for one attribute.
struct cell_style {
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

// can_dim: the terminal has a dim rendition (which eight colours use for dark grey).
cell_style style_for(attribute a, color_mode mode, bool can_dim = true);

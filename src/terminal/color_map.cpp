#include "terminal/color_map.hpp"

namespace {

constexpr int dos_black = 0;
constexpr int dos_blue = 1;
constexpr int dos_white = 7;
constexpr int bright_black = 8;

cell_style sixteen_colour_style(int fg, int bg) {
    cell_style s;
    s.fg = ansi_from_dos(fg);
    s.bg = ansi_from_dos(bg);
    return s;
}

cell_style eight_colour_style(int fg, int bg, bool can_dim) {
    cell_style s;
    int base = fg & 7;
    s.bold = (fg & 8) != 0;
    // Dark grey is black made bold, which many terminals draw black: on a black
    // background it would vanish, so it is shown as dim white there. Without dim, white
    // would be light grey's own look: blue is then the one colour that stays as far back
    // as grey does and still reads on black.
    if (fg == bright_black && bg == dos_black) {
        base = can_dim ? dos_white : dos_blue;
        s.bold = false;
        s.dim = can_dim;
    }
    s.fg = ansi_from_dos(base);
    s.bg = ansi_from_dos(bg);
    return s;
}

cell_style mono_style(int fg, int bg) {
    cell_style s;
    s.bold = (fg & 8) != 0;
    // A coloured background is what sets bars, borders and input areas apart from text.
    s.reverse = bg != dos_black;
    return s;
}

}  // namespace

color_mode choose_color_mode(int colors, const char* no_color) {
    if (no_color != nullptr && no_color[0] != '\0')
        return color_mode::mono;
    if (colors >= 16)
        return color_mode::sixteen;
    if (colors >= 8)
        return color_mode::eight;
    return color_mode::mono;
}

cell_style style_for(attribute a, color_mode mode, bool can_dim) {
    const int fg = attr_foreground(a);
    const int bg = attr_background(a);
    cell_style s;
    switch (mode) {
        case color_mode::sixteen:
            s = sixteen_colour_style(fg, bg);
            break;
        case color_mode::eight:
            s = eight_colour_style(fg, bg, can_dim);
            break;
        case color_mode::mono:
            s = mono_style(fg, bg);
            break;
    }
    s.blink = attr_blinks(a);
    return s;
}

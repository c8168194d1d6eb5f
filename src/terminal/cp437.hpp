// Code page 437 glyphs as a terminal can show them: Unicode, the curses line-drawing
// set, or plain ASCII.
#pragma once

#include <cstdint>

// The Unicode character of a CP437 code; 0 shows as a blank.
char32_t cp437_to_unicode(std::uint8_t glyph);

// The CP437 code of a Unicode character, or 0 when code page 437 has none.
std::uint8_t cp437_from_unicode(char32_t ch);

// A readable ASCII stand-in: box corners and crossings '+', horizontals '-', verticals
// '|', shades and blocks '#', accented letters their base letter, the rest '?'.
char cp437_to_ascii(std::uint8_t glyph);

// The pieces of the curses line-drawing set a glyph can be drawn with. Double and single
// lines map to the same piece, since the set has single lines only.
enum class line_piece : std::uint8_t {
    none,
    upper_left,
    upper_right,
    lower_left,
    lower_right,
    horizontal,
    vertical,
    tee_left,    // ├: a vertical with a stroke to the right
    tee_right,   // ┤
    tee_top,     // ┬
    tee_bottom,  // ┴
    cross,
    light_shade,
    medium_shade,
    full_block,
};
line_piece cp437_line_piece(std::uint8_t glyph);

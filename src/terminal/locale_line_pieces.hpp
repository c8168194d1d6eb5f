// Which of a terminal's line pieces the user's locale lets it show. An entry's acsc names,
// for each VT100 line-drawing character, the byte the terminal draws it with: VT100's own
// letters in its line-drawing set, or on some (ansi) a code page's byte beyond ASCII. The
// terminal reads such a byte in the locale's character set, so a UTF-8 emulator under the C
// locale would mangle it: the piece is then drawn in ASCII (+ - |) instead.
#pragma once

#include <array>
#include <functional>

// The locale's one byte for a character, or -1 where the locale's character set has none
// (or needs more than one byte for it).
int locale_byte(char32_t ch);

// Drops from line_drawing (indexed by the VT100 character) each byte beyond printable
// ASCII that byte_for does not give for that very piece.
void keep_line_pieces_the_locale_shows(std::array<char, 128>& line_drawing,
                                       const std::function<int(char32_t)>& byte_for);

// The characters that show nothing themselves yet can change how the text around them
// shows (reverse a figure, hide a word, join or split a line), and the one reading of UTF-8
// that every writer of names shares, so a name shows the same in text, CSV, JSON and HTML.
#pragma once

#include <cstddef>
#include <string_view>

struct utf8_character {
    std::size_t length = 0;  // bytes; 0 when no well-formed character starts there
    char32_t code = 0;
};

// The UTF-8 character at `at`: no overlong form, no surrogate, nothing past U+10FFFF.
utf8_character utf8_at(std::string_view text, std::size_t at);

// The C1 controls (U+0080 to U+009F), Unicode's format characters (category Cf: the soft
// hyphen, the bidi controls U+202A to U+202E and U+2066 to U+2069, the zero-width
// characters U+200B to U+200F and U+2060 to U+2064, the byte order mark U+FEFF, the tags
// ...), and the line and paragraph separators U+2028 and U+2029, which break a line where
// the terminal or a reader does not expect one.
bool is_hidden_character(char32_t code);

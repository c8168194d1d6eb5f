/*
 * Clears from a terminal's line-drawing table each byte that the locale would not draw as the
 * intended piece, so that what stays is printable ASCII or a byte byte_for confirms.
 */
#include "terminal/locale_line_pieces.hpp"

#include <climits>
#include <cwchar>
#include <utility>

namespace {

// The piece each VT100 line-drawing character stands for, as Unicode names it.
constexpr std::pair<char, char32_t> vt100_pieces[] = {
    {'l', U'\u250C'}, {'k', U'\u2510'}, {'m', U'\u2514'}, {'j', U'\u2518'}, {'q', U'\u2500'},
    {'x', U'\u2502'}, {'t', U'\u251C'}, {'u', U'\u2524'}, {'w', U'\u252C'}, {'v', U'\u2534'},
    {'n', U'\u253C'}, {'h', U'\u2591'}, {'a', U'\u2592'}, {'0', U'\u2588'},
};

bool printable_ascii(char c) {
    return c >= ' ' && c <= '~';
}

}  // namespace

int locale_byte(char32_t ch) {
    std::mbstate_t state{};
    char out[MB_LEN_MAX];
    const std::size_t n = std::wcrtomb(out, static_cast<wchar_t>(ch), &state);
    // The cast keeps bytes from 0x80 up positive, so none is mistaken for -1; a failed conversion
    // returns the largest size_t and gives -1 too.
    return n == 1 ? static_cast<unsigned char>(out[0]) : -1;
}

void keep_line_pieces_the_locale_shows(std::array<char, 128>& line_drawing,
                                       const std::function<int(char32_t)>& byte_for) {
    for (std::size_t vt = 0; vt < line_drawing.size(); ++vt) {
        const char shown = line_drawing[vt];
        if (shown == 0 || printable_ascii(shown))
            continue;
        // Stays -1 for a VT100 character the table lacks; no byte equals that, so its entry is
        // cleared as well.
        int wanted = -1;
        for (const auto& [letter, piece] : vt100_pieces) {
            if (static_cast<std::size_t>(letter) == vt)
                wanted = byte_for(piece);
        }
        if (wanted != static_cast<unsigned char>(shown))
            line_drawing[vt] = 0;
    }
}

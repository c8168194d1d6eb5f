#include "cli/report/html_text.hpp"

#include <cstdint>
#include <cstdio>

#include "cli/frame/hidden_characters.hpp"

namespace {

// The length of the UTF-8 character at `at` that a page may show as it is: 0 for one that
// is not well formed, and for one that shows nothing but can change what the text around
// it shows (a C1 control, a bidi control, a zero-width character, the byte order mark).
std::size_t utf8_length(std::string_view text, std::size_t at) {
    const utf8_character c = utf8_at(text, at);
    return is_hidden_character(c.code) ? 0 : c.length;
}

}  // namespace

std::string html_escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<std::uint8_t>(text[i]);
        switch (b) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                if (b >= 0x20 && b < 0x7F) {
                    out += static_cast<char>(b);
                } else if (const std::size_t n = b >= 0x80 ? utf8_length(text, i) : 0; n > 0) {
                    // The whole sequence is copied and stepped over here; falling through to the
                    // increment below would skip one byte too many.
                    out.append(text.substr(i, n));
                    i += n;
                    continue;
                } else {
                    char hex[8];
                    std::snprintf(hex, sizeof hex, "\\x%02x", b);
                    out += hex;
                }
        }
        ++i;
    }
    return out;
}

std::string shortened(std::string_view text, std::size_t limit) {
    std::size_t at = 0;
    std::size_t characters = 0;
    while (at < text.size() && characters < limit) {
        const std::size_t n =
            static_cast<std::uint8_t>(text[at]) >= 0x80 ? utf8_length(text, at) : 1;
        // A malformed byte counts as one character, so the loop always advances.
        at += n == 0 ? 1 : n;
        ++characters;
    }
    if (at >= text.size())
        return std::string(text);
    // Room for the ellipsis: the cut moves back by one character.
    std::size_t cut = at;
    // Steps back over continuation bytes to the start of the last character counted. Thirty
    // letters with a limit of 26 stop at 26 and are cut at 25, which with the ellipsis makes 26.
    do {
        --cut;
    } while (cut > 0 && (static_cast<std::uint8_t>(text[cut]) & 0xC0u) == 0x80u);
    return std::string(text.substr(0, cut)) + "\xE2\x80\xA6";
}

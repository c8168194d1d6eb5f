/*
 * Makes names of unknown bytes fit for a page, by escaping them and by cutting them to a length.
 * Both functions rely on the same UTF-8 check, so they agree on which bytes form one character; a
 * byte that fails it is handled on its own and the scan moves on by one.
 */
#include "cli/report/html_text.hpp"

#include <cstdint>
#include <cstdio>

namespace {

// The length of the UTF-8 sequence that starts at `at`, or 0 when it is not a well-formed
// one (overlong forms, surrogates and code points past U+10FFFF included).
std::size_t utf8_length(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(at);
    std::size_t length = 0;
    std::uint32_t code = 0;
    // C0 and C1 could only begin overlong forms, and F5 upwards only code points past the range,
    // so neither is taken as a lead. The bytes E2 82 AC build up 0x2, 0x82 and then 0x20AC.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    // Must come before the continuation bytes are read, as a text may end in the middle of a
    // sequence.
    if (at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0u) != 0x80u)
            return 0;
        code = (code << 6) | (byte(at + i) & 0x3Fu);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (overlong || surrogate || code > 0x10FFFF || code == 0xFEFF)
        return 0;
    // C1 controls are as invisible as C0 ones.
    if (code >= 0x80 && code < 0xA0)
        return 0;
    return length;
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

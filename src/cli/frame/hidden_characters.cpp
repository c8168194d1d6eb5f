/*
 * Decodes one UTF-8 character at a time and tells whether a code point is one that shows nothing.
 * Malformed input is answered with length 0, which leaves it to the caller to step past the byte.
 * The range table is searched by halves, so its ranges must stay sorted and apart.
 */
#include "cli/frame/hidden_characters.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

struct code_range {
    char32_t first, last;
};

// Unicode 15.1's category Cf, in order.
constexpr std::array<code_range, 21> format_characters{{
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
    {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},
    {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
    {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
    {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
}};

}  // namespace

// The lead byte is read before any length check, so `at` must be less than the size of the text.
utf8_character utf8_at(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(at);
    std::size_t length = 0;
    char32_t code = 0;
    if (lead < 0x80)
        return {1, lead};
    // C0 and C1 could only start overlong forms, so they fall through to the refusal with the
    // stray continuation bytes.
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
        return {};
    }
    if (at + length > text.size())
        return {};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0u) != 0x80u)
            return {};
        // Each further byte adds six bits: E2 80 8B goes from 0x2 to 0x80 to 0x200B.
        code = (code << 6) | (byte(at + i) & 0x3Fu);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (overlong || surrogate || code > 0x10FFFF)
        return {};
    return {length, code};
}

bool is_hidden_character(char32_t code) {
    if (code >= 0x80 && code < 0xA0)
        return true;
    if (code == 0x2028 || code == 0x2029)
        return true;
    // Finds the first range that does not end before the code, which then holds it only if it also
    // starts at or before it. U+2065 lands on the range from U+2066 and is not hidden.
    const auto at =
        std::lower_bound(format_characters.begin(), format_characters.end(), code,
                         [](const code_range& range, char32_t c) { return range.last < c; });
    return at != format_characters.end() && at->first <= code;
}

#include "cli/frame/shown_name.hpp"

#include <cstdio>
#include <cwchar>
#include <cwctype>

#include "cli/frame/hidden_characters.hpp"

namespace {

void escape_byte(std::string& out, unsigned char byte) {
    // Room for the backslash, the x, two hex digits and the closing NUL: byte 0x1B becomes \x1b.
    char text[5];
    std::snprintf(text, sizeof text, "\\x%02x", byte);
    out += text;
}

// The character at the start of `rest` when it is a printable one of the locale's
// encoding, and its length in bytes; 0 when the first byte must be escaped.
std::size_t printable_length(std::string_view rest, int* columns) {
    std::mbstate_t state{};
    wchar_t wide = 0;
    const std::size_t length = std::mbrtowc(&wide, rest.data(), rest.size(), &state);
    if (length == 0 || length > rest.size() || !std::iswprint(static_cast<wint_t>(wide)))
        return 0;
    // The locale may call a bidi control or a zero-width character printable; it prints
    // nothing, and can reverse or hide what follows it.
    if (is_hidden_character(static_cast<char32_t>(wide)))
        return 0;
    const int width = ::wcwidth(wide);
    if (width < 0)
        return 0;
    if (columns != nullptr)
        *columns = width;
    return length;
}

std::string shown(std::string_view name, bool escape_backslashes) {
    std::string out;
    while (!name.empty()) {
        const auto byte = static_cast<unsigned char>(name.front());
        // Must come before the printable ASCII test, which would let a backslash through as it is.
        if (byte == '\\' && escape_backslashes) {
            out += "\\\\";
            name.remove_prefix(1);
            continue;
        }
        if (byte >= 0x20 && byte < 0x7F) {
            out += static_cast<char>(byte);
            name.remove_prefix(1);
            continue;
        }
        const std::size_t length =
            byte < 0x20 || byte == 0x7F ? 0 : printable_length(name, nullptr);
        if (length == 0) {
            escape_byte(out, byte);
            name.remove_prefix(1);
            continue;
        }
        out.append(name.substr(0, length));
        name.remove_prefix(length);
    }
    return out;
}

}  // namespace

std::string shown_name(std::string_view name) {
    return shown(name, true);
}

std::string shown_text(std::string_view text) {
    return shown(text, false);
}

std::size_t shown_width(std::string_view shown) {
    std::size_t columns = 0;
    while (!shown.empty()) {
        int width = 1;
        std::size_t length = 1;
        if (static_cast<unsigned char>(shown.front()) >= 0x80) {
            length = printable_length(shown, &width);
            // An undecodable byte counts as one column and one byte, so the loop still moves on.
            if (length == 0) {
                length = 1;
                width = 1;
            }
        }
        columns += static_cast<std::size_t>(width);
        shown.remove_prefix(length);
    }
    return columns;
}

std::string padded(std::string_view shown, std::size_t width) {
    std::string out(shown);
    const std::size_t columns = shown_width(shown);
    // The subtraction is unsigned and would wrap without this test. Three double-width characters
    // take 6 columns, so a width of 8 adds 2 blanks.
    if (columns < width)
        out.append(width - columns, ' ');
    return out;
}

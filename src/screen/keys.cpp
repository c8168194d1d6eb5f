#include "screen/keys.hpp"

#include <array>

namespace {
// Scan codes of the US layout, indexed by the unshifted character.
constexpr std::array<std::uint8_t, 128> make_scan_table() {
    std::array<std::uint8_t, 128> t{};
    const char* rows[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "\\zxcvbnm,./"};
    // The keys of a row have consecutive codes, so its first is enough: 's' is second in the row
    // starting at 30 and gets 31.
    const std::uint8_t starts[] = {2, 16, 30, 43};
    for (int r = 0; r < 4; ++r) {
        for (int i = 0; rows[r][i] != '\0'; ++i) {
            t[static_cast<std::size_t>(rows[r][i])] = static_cast<std::uint8_t>(starts[r] + i);
        }
    }
    t[' '] = 57;
    return t;
}
constexpr auto scan_table = make_scan_table();

char unshifted(char c) {
    constexpr const char* shifted = "!@#$%^&*()_+{}:\"~|<>?";
    constexpr const char* plain = "1234567890-=[];'`\\,./";
    for (int i = 0; shifted[i] != '\0'; ++i) {
        if (shifted[i] == c)
            return plain[i];
    }
    // By ASCII, never by the locale: Turkish lowers I to a dotless i, which no key has.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

key key_for_char(char c) {
    const auto u = static_cast<unsigned char>(unshifted(c));
    // The table ends at 127; characters beyond it get scan code 0.
    const std::uint8_t code = u < 128 ? scan_table[u] : 0;
    return key{code, static_cast<std::uint8_t>(c)};
}

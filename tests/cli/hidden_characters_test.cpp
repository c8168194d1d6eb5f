// The characters every writer of names escapes: each that shows nothing yet changes the
// text around it, and none that shows.
#include <gtest/gtest.h>

#include "cli/frame/hidden_characters.hpp"

namespace {

TEST(hidden_characters, are_the_c1_controls_the_format_characters_and_the_separators) {
    const char32_t hidden[] = {0x80,    0x9F,    0xAD,    0x600,   0x605,   0x61C,   0x180E,
                               0x200B,  0x200F,  0x202A,  0x202E,  0x2028,  0x2029,  0x2060,
                               0x2064,  0x2066,  0x2069,  0x206F,  0xFEFF,  0xFFF9,  0xFFFB,
                               0x110BD, 0x13430, 0x1343F, 0x1D173, 0xE0001, 0xE0020, 0xE007F};
    for (const char32_t code : hidden)
        EXPECT_TRUE(is_hidden_character(code)) << std::hex << static_cast<unsigned>(code);
    // Neighbours that show: letters, a hyphen, a non-breaking space, the replacement
    // character, and the first code points past each range.
    const char32_t shown[] = {'A',     0x7F,    0xA0,    0xAC,    0xAE,    0x606,  0x2010,
                              0x2030,  0x2065,  0x2070,  0xFEFE,  0xFFFC,  0xFFFD, 0x13440,
                              0x1D17B, 0xE0002, 0xE0080, 0x1F600, 0x10FFFF};
    for (const char32_t code : shown)
        EXPECT_FALSE(is_hidden_character(code)) << std::hex << static_cast<unsigned>(code);
}

TEST(hidden_characters, utf8_reads_only_well_formed_characters) {
    struct read_case {
        const char* bytes;
        std::size_t length;
        char32_t code;
    };
    const read_case cases[] = {
        {"A", 1, 'A'},
        {"\xc3\xa9", 2, 0xE9},
        {"\xe2\x80\xae", 3, 0x202E},
        {"\xf3\xa0\x80\x81", 4, 0xE0001},
        {"\xc0\xaf", 0, 0},          // overlong
        {"\xe0\x80\xaf", 0, 0},      // overlong in three bytes
        {"\xed\xa0\x80", 0, 0},      // a surrogate
        {"\xf4\x90\x80\x80", 0, 0},  // past U+10FFFF
        {"\xe2\x80", 0, 0},          // cut short
        {"\xff", 0, 0},
    };
    for (const read_case& c : cases) {
        const utf8_character read = utf8_at(c.bytes, 0);
        EXPECT_EQ(read.length, c.length) << c.bytes;
        if (c.length > 0) {
            EXPECT_EQ(read.code, c.code) << c.bytes;
        }
    }
}

}  // namespace

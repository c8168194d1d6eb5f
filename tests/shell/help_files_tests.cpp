// The help index parser and page reader, over small files.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "help_test_files.hpp"
#include "shell/help_files.hpp"

namespace {

// Checks the reading side of the help from the smallest step up: pieces of a line, position
// numbers, the topic index, the key search and whole pages. The tests that need a file write its
// bytes into a scratch folder, open it and compare what the reader returns with expected values.
// Reads on one open file carry on where the last one stopped, so their order matters. The index
// and page tables use the 79-character piece limit to place a marker exactly where a second piece
// begins.
TEST(HelpPieces, LongLineIsReadInPiecesOf79) {
    help_scratch dir;
    // With its line end this line is 102 bytes, so the first read takes 79 and the second takes
    // the other 21 letters plus "\r\n". Only the second reports the line end.
    const std::string line = std::string(100, 'a') + "\r\n";
    auto f = dir.open("long.txt", line + "b\n");
    help_piece p;
    ASSERT_TRUE(read_help_piece(f.get(), p));
    EXPECT_EQ(p.length, 79u);
    EXPECT_FALSE(p.line_end);
    ASSERT_TRUE(read_help_piece(f.get(), p));
    EXPECT_EQ(std::string(p.text.data()), std::string(21, 'a') + "\r\n");
    EXPECT_TRUE(p.line_end);
    ASSERT_TRUE(read_help_piece(f.get(), p));
    EXPECT_EQ(std::string(p.text.data()), "b\n");
    EXPECT_FALSE(read_help_piece(f.get(), p));
}

TEST(HelpPositions, BlanksSignAndDigitsUpToTheFirstNonDigit) {
    // A sign counts only when a digit follows it at once, so "- 3" and "++3" give 0. Numbers
    // beyond 32 bits stop at the nearest limit instead of wrapping.
    const std::vector<std::pair<std::string, std::int32_t>> cases = {
        {"1024\r\n", 1024},
        {" \t 77\n", 77},
        {"+15x9\n", 15},
        {"\t-42\n", -42},
        {"- 3\n", 0},
        {"++3\n", 0},
        {"abc\n", 0},
        {"\n", 0},
        {"99999999999999999999\n", INT32_MAX},
        {"-99999999999999999999\n", INT32_MIN},
    };
    for (const auto& [line, expected] : cases) {
        EXPECT_EQ(parse_help_position(line), expected) << "line: " << line;
    }
}

struct index_case {
    const char* name;
    std::string index;
    std::vector<std::pair<std::string, std::int32_t>> topics;  // key as stored, position
};

TEST(HelpIndex, KeyLinesAndPositions) {
    std::string many;
    for (int i = 0; i < 30; ++i)
        many += "%t" + std::to_string(i) + "\n" + std::to_string(i) + "\n";
    // Thirty topics go in and the first 25 are expected back in file order, so the surplus is
    // dropped without disturbing those already stored.
    std::vector<std::pair<std::string, std::int32_t>> first25;
    for (int i = 0; i < 25; ++i)
        first25.emplace_back("%t" + std::to_string(i) + "\n", i);

    // The 79 filler characters use up one piece, so "%fake" opens the next. The loader has to know
    // that the line has not ended yet, or it would store a key that is not at a line start. The 79
    // fours also overflow, hence INT32_MAX.
    const std::vector<index_case> cases = {
        {"crlf key line kept whole", "%debt\r\n1024\r\n", {{"%debt\r\n", 1024}}},
        {"other lines passed over",
         "comment\n%a\n  5\n\nstray 9\n%b\n\t-7 bytes\n",
         {{"%a\n", 5}, {"%b\n", -7}}},
        {"long key cut to 24 and its rest passed over",
         "%" + std::string(120, 'k') + "\n12\n%next\n3\n",
         {{"%" + std::string(23, 'k'), 12}, {"%next\n", 3}}},
        {"rest of a long line is no key", std::string(79, 'x') + "%fake\n1\n", {}},
        {"rest of a long position line is no key",
         "%a\n" + std::string(79, '4') + "%fake\n9\n",
         {{"%a\n", INT32_MAX}}},
        {"key without a position line dropped", "%a\n1\n%b\n", {{"%a\n", 1}}},
        {"no line end at the end", "%a\n17", {{"%a\n", 17}}},
        {"more than 25 topics", many, first25},
        {"empty index", "", {}},
    };
    for (const auto& c : cases) {
        help_scratch dir;
        auto f = dir.open("marvo.ndx", c.index);
        std::array<help_topic, help_max_topics> topics{};
        const std::size_t count = load_help_index(f.get(), topics);
        std::vector<std::pair<std::string, std::int32_t>> got;
        for (std::size_t i = 0; i < count; ++i)
            got.emplace_back(topics[i].key.data(), topics[i].position);
        EXPECT_EQ(got, c.topics) << c.name;
    }
}

TEST(HelpIndex, PrefixMatchOverTheRequestedLength) {
    std::array<help_topic, 3> topics{};
    const std::array<const char*, 3> keys = {"%debtor\n", "%debt\n", "%investment\r\n"};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // copy() adds no terminator. The zeroed array supplies it, and stopping at help_key_size -
        // 1 keeps the last byte zero even for a key that fills the field.
        std::string(keys[i]).copy(topics[i].key.data(), help_key_size - 1);
        // The position is the key's own place in the array, so the result tells which entry was
        // matched.
        topics[i].position = static_cast<std::int32_t>(i);
    }
    // Only the requested characters are compared: "%debt\n" passes over "%debtor\n" because 'o'
    // differs from the line end, and "%investments" fails where the stored key has '\r'.
    const std::vector<std::pair<std::string, int>> cases = {
        {"%debt", 0},  // the first key that begins with it, though another matches exactly
        {"%debt\n", 1},       {"%invest", 2}, {"%investment", 2},
        {"%investments", -1}, {"%port", -1},  {"%", 0},
    };
    for (const auto& [requested, expected] : cases) {
        const help_topic* t = find_help_topic(topics, requested);
        EXPECT_EQ(t == nullptr ? -1 : t->position, expected) << requested;
    }
}

std::string lines_of(const std::string& prefix, int count) {
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += prefix + std::to_string(i) + "\n";
    return text;
}

struct page_case {
    const char* name;
    std::string text;
    long position;
    std::vector<std::string> lines;
    bool at_break;
    bool at_end;
    std::string next_starts_with;  // what the text holds at the next page's start
};

TEST(HelpPages, BreaksEndsAndLimits) {
    // The first 79 letters fill a piece, so ".cp rest" begins the second one and must be shown as
    // text. Position 79 lands on the same bytes, and they are still no break, since no line starts
    // there.
    const std::string long_line = std::string(79, 'a') + ".cp rest\n";
    std::vector<std::string> first22;
    for (int i = 1; i <= 22; ++i)
        first22.push_back("L" + std::to_string(i));

    // A page holds 22 lines. When a marker follows the 22nd, it is consumed with that page, so the
    // next page starts at "next" and no empty page comes between.
    const std::vector<page_case> cases = {
        {"break line not shown",
         "one\r\ntwo\n.cp\nthree\n*END*\n",
         0,
         {"one", "two"},
         true,
         false,
         "three"},
        {"end line not shown", "one\n*END*\nnever\n", 0, {"one"}, false, true, ""},
        {"break marker with more after it", "a\n.cp page two\nb\n", 0, {"a"}, true, false, "b"},
        {"marker only at the line start",
         "x.cp\n *END*\n*END*\n",
         0,
         {"x.cp", " *END*"},
         false,
         true,
         ""},
        {"text running out ends the topic", "one\ntwo", 0, {"one", "two"}, false, true, ""},
        {"23rd line starts the next page", lines_of("L", 30), 0, first22, true, false, "L23"},
        {"22 lines and a break", lines_of("L", 22) + ".cp\nnext\n", 0, first22, true, false,
         "next"},
        {"22 lines and the end", lines_of("L", 22) + "*END*\n", 0, first22, false, true, ""},
        {"long line shown in pieces, its rest is text",
         long_line + "*END*\n",
         0,
         {std::string(79, 'a'), ".cp rest"},
         false,
         true,
         ""},
        {"piece of only a line end is an empty row",
         std::string(78, 'b') + "\r\n*END*\n",
         0,
         {std::string(78, 'b'), ""},
         false,
         true,
         ""},
        {"position inside a long line", long_line + "*END*\n", 79, {".cp rest"}, false, true, ""},
        {"position past the end", "one\n*END*\n", 5000, {}, false, true, ""},
        {"negative position", "one\n*END*\n", -3, {}, false, true, ""},
    };
    for (const auto& c : cases) {
        help_scratch dir;
        auto f = dir.open("marvo.hlp", c.text);
        std::array<help_line, help_line_buffers> lines{};
        // Old text in the buffers exposes a row that is counted but never written: it would
        // compare as "stale" instead of passing as an empty row.
        lines.fill({'s', 't', 'a', 'l', 'e', '\0'});
        const help_page page = read_help_page(f.get(), c.position, lines);
        std::vector<std::string> got;
        for (int i = 0; i < page.lines; ++i)
            got.emplace_back(lines[static_cast<std::size_t>(i)].data());
        EXPECT_EQ(got, c.lines) << c.name;
        EXPECT_EQ(page.at_break, c.at_break) << c.name;
        EXPECT_EQ(page.at_end, c.at_end) << c.name;
        // The next position is compared only after a break, so the cases that end the topic leave
        // next_starts_with empty. substr throws if the position lies beyond the text.
        if (c.at_break) {
            EXPECT_EQ(c.text.substr(static_cast<std::size_t>(page.next), c.next_starts_with.size()),
                      c.next_starts_with)
                << c.name;
        }
    }
}

}  // namespace

// The commands' help prose, rewrapped to the terminal's width; lists stay as written.
#include <gtest/gtest.h>

#include "cli/frame/help_text.hpp"

namespace {

// At width 30 the first line ends after "over the", 26 characters, because "register" would take
// it to 35. The source's own line break is joined, so "run it," and "without pauses." meet on one
// line. Indented lines are neither joined nor cut, and a word longer than the width gets a line of
// its own.
TEST(wrap_prose, rewraps_prose_and_keeps_lists_blank_lines_and_long_words) {
    const std::string text =
        "Runs the schedule over the register files as the screens run it,\n"
        "without pauses.\n"
        "\n"
        "Files:\n"
        "  debt.mrv      the loan register, an indented line longer than the width stays\n"
        "a_word_longer_than_the_whole_width_of_a_line and then more words";
    EXPECT_EQ(wrap_prose(text, 30),
              "Runs the schedule over the\n"
              "register files as the screens\n"
              "run it, without pauses.\n"
              "\n"
              "Files:\n"
              "  debt.mrv      the loan register, an indented line longer than the width stays\n"
              "a_word_longer_than_the_whole_width_of_a_line\n"
              "and then more words");
    // A final newline is kept and none is added to an empty text.
    EXPECT_EQ(wrap_prose("one line\n", 30), "one line\n");
    EXPECT_EQ(wrap_prose("", 30), "");
}

}  // namespace

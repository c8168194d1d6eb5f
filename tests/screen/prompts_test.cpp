// critical_error and key_prompt: their windows, texts and cuts.
#include <gtest/gtest.h>

#include "screen/prompts.hpp"
#include "screen/window.hpp"
#include "scripted_terminal.hpp"

namespace {

struct prompts_test : ::testing::Test, kit_fixture {};

TEST_F(prompts_test, critical_error_shows_its_line_waits_and_ends_with_status_0) {
    // The key is queued before the call because critical_error reads one before it throws
    // program_exit.
    term.press(keys::enter);
    try {
        critical_error(" Could not open color file! ");
        // Reached only if the call returns; without it a critical_error that came back would pass
        // unnoticed.
        FAIL() << "critical_error returned";
    } catch (const program_exit& e) {
        EXPECT_EQ(e.status, 0);
        EXPECT_EQ(e.message, " Could not open color file! ");
    }
    // 28 characters of text: the last one falls off the 45 columns.
    EXPECT_EQ(term.text(23, 23, 46),
              " Critical Error -  Could not open color file!" + std::string(1, ' '));
    EXPECT_EQ(term.attr(23, 23), 12);
    EXPECT_EQ(term.keys_read, 1);
    // term.text above still holds what was presented at the key read, while text reads the kit's
    // own grid, which the closing window has already restored to blanks.
    EXPECT_EQ(text(23, 23, 45), std::string(45, ' '));  // the window closed after the key
}

TEST_F(prompts_test, critical_error_shows_only_27_characters_of_its_text) {
    term.press(keys::enter);
    EXPECT_THROW(critical_error("123456789012345678901234567890"), program_exit);
    // The prefix " Critical Error - " takes 18 columns, and 45 - 18 leaves 27 for the text. Column
    // 46 lies outside the window and stays blank.
    EXPECT_EQ(term.text(23, 23, 46), " Critical Error - 123456789012345678901234567 ");
}

TEST_F(prompts_test, critical_error_without_a_window_ends_at_once) {
    // With a limit of 0 the next wn_open gives null. No key is queued, and none may be asked for,
    // since no message is on the screen to answer.
    kit_limit_windows(0);
    EXPECT_THROW(critical_error(" x "), program_exit);
    EXPECT_EQ(term.keys_read, 0);
}

struct prompt_case {
    int kind;
    const char* shown;  // the 35 columns of row 23 from column 41
};

class key_prompt_test : public ::testing::TestWithParam<prompt_case>, public kit_fixture {};

TEST_P(key_prompt_test, message_is_picked_by_the_low_byte_and_cut_at_35_columns) {
    term.type("q");
    // The key's character comes back as the result, so callers can test for 'q' or 's' themselves.
    EXPECT_EQ(key_prompt(GetParam().kind), 'q');
    EXPECT_EQ(term.text(23, 41, 35), GetParam().shown);
    EXPECT_EQ(term.attr(23, 41), 10);
}

// The last case is 0x100 | 'Q' = 0x151. Its low byte is 0x51, 'Q', so it must show the same text
// as the first case.
INSTANTIATE_TEST_SUITE_P(kinds, key_prompt_test,
                         ::testing::Values(prompt_case{'Q', " Hit any key to continue (q=quit). "},
                                           prompt_case{'S', " Any key to continue (s=select new)"},
                                           prompt_case{'P', " Portfolio saved. Any key continues"},
                                           prompt_case{'R', " Any key continues (s=save colors)."},
                                           prompt_case{'C', "  Please hit any key to continue.  "},
                                           prompt_case{0x100 | 'Q',
                                                       " Hit any key to continue (q=quit). "}));

TEST_F(prompts_test, key_prompt_gives_0_for_keys_without_a_character) {
    term.press(keys::up);
    EXPECT_EQ(key_prompt('C'), 0);
}

TEST_F(prompts_test, key_prompt_without_its_window_still_waits_for_a_key) {
    kit_limit_windows(0);
    term.type("s");
    EXPECT_EQ(key_prompt('S'), 's');
}

}  // namespace

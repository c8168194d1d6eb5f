// Colour schemes: the file's exact bytes, short files, unmasked entries, and saves that
// never destroy what was saved before.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "scratch_folder.hpp"
#include "screen/prompts.hpp"
#include "shell/color_scheme.hpp"
#include "snapshot_terminal.hpp"
#include "unwritable_folder.hpp"

namespace {

struct color_file_test : ::testing::Test, kit_fixture, scratch_directory {
    color_file_test() { reset_color_schemes(); }
    ~color_file_test() override { reset_color_schemes(); }

    // A critical error waits for one key before it ends the program.
    std::string critical_error_of(auto&& action) {
        term.press(keys::enter);
        try {
            action();
        } catch (const program_exit& e) {
            EXPECT_EQ(e.status, 0);
            return e.message;
        }
        return "no critical error";
    }
};

TEST_F(color_file_test, saving_ucolors_at_start_writes_the_26_bytes_of_the_format) {
    const std::vector<std::uint8_t> expected{0x07, 0,    0,    0,    0x02, 0, 0x0E, 0,    0x07,
                                             0,    0x03, 0,    0x02, 0,    0, 0,    0x0A, 0,
                                             0x01, 0,    0x07, 0,    0x07, 0, 0,    0};
    write_colors(ucolors, "ucolors.mrv");
    EXPECT_EQ(read("ucolors.mrv"), expected);
    EXPECT_EQ(names(), std::vector<std::string>{"ucolors.mrv"});  // no temporary file left
}

TEST_F(color_file_test, round_trip_keeps_every_entry_including_negative_and_large_ones) {
    color_scheme written{{-1, 255, 256, 99, 0, 30, -32768, 32767, 10, 1, 7, 7, 4}};
    write_colors(written, "dcolors.mrv");
    color_scheme back = icolors_at_start;
    read_colors(back, "dcolors.mrv");
    EXPECT_EQ(back.entries, written.entries);
}

TEST_F(color_file_test, a_short_file_replaces_only_the_leading_bytes_it_holds) {
    // Five bytes: entries 0 and 1 whole, and the low byte of entry 2.
    write("ucolors.mrv", std::array<std::uint8_t, 5>{0x01, 0x00, 0x34, 0x12, 0x05});
    ucolors[character] = 0x0102;
    read_colors(ucolors, "ucolors.mrv");
    EXPECT_EQ(ucolors[border], 1);
    EXPECT_EQ(ucolors[borderbkgrnd], 0x1234);
    EXPECT_EQ(ucolors[character], 0x0105);
    for (std::size_t i = 3; i < color_entry_count; ++i)
        EXPECT_EQ(ucolors.entries[i], ucolors_at_start.entries[i]) << "entry " << i;
}

TEST_F(color_file_test, an_empty_file_changes_nothing) {
    write("icolors.mrv", std::string_view{});
    icolors[title] = 42;
    read_colors(icolors, "icolors.mrv");
    EXPECT_EQ(icolors[title], 42);
}

TEST(color_attributes, entries_are_not_masked_when_attributes_are_formed) {
    color_scheme s = dcolors_at_start;
    s[character] = 30;  // 0x1E: yellow on blue, though Background is 0
    EXPECT_EQ(s.window_attr(), 30);
    s[background] = 9;  // a background of 8 or more sets the blink bit
    EXPECT_EQ(s.window_attr(), 0x9E);
    s[title] = 0x1FA;  // a whole attribute is the low byte
    EXPECT_EQ(s.title_attr(), 0xFA);
    EXPECT_EQ(ucolors_at_start.menu_attr(), 112);
    EXPECT_EQ(ucolors_at_start.menu_border_attr(), 23);
}

TEST_F(color_file_test, a_missing_file_is_a_critical_error_and_leaves_the_scheme_alone) {
    EXPECT_EQ(critical_error_of([] { read_colors(dcolors, "dcolors.mrv"); }),
              " Could not open color file! ");
    EXPECT_EQ(dcolors.entries, dcolors_at_start.entries);
    // 28 characters of text: its last blank falls off the 45 columns.
    EXPECT_EQ(term.text(23, 23, 45), " Critical Error -  Could not open color file!");
}

TEST_F(color_file_test, a_save_that_cannot_be_put_in_place_fails_and_keeps_what_was_there) {
    // A folder by the file's name cannot be replaced by a rename, even for the superuser.
    std::filesystem::create_directory("ucolors.mrv");
    write("ucolors.mrv/kept", std::string_view{"old"});
    EXPECT_FALSE(write_colors(ucolors, "ucolors.mrv"));
    EXPECT_EQ(read("ucolors.mrv/kept"), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
    EXPECT_EQ(names(), std::vector<std::string>{"ucolors.mrv"});
}

TEST_F(color_file_test, a_save_into_a_read_only_folder_fails_and_keeps_the_old_file) {
    ASSERT_TRUE(write_colors(dcolors_at_start, "ucolors.mrv"));
    const auto before = read("ucolors.mrv");
    const unwritable_folder read_only(path);
    ASSERT_TRUE(read_only.holds());
    ucolors[menu_char] = 4;
    EXPECT_FALSE(write_colors(ucolors, "ucolors.mrv"));
    EXPECT_EQ(read("ucolors.mrv"), before);
    EXPECT_EQ(names(), std::vector<std::string>{"ucolors.mrv"});
}

}  // namespace

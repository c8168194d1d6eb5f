// The form editor driven by keys: what each pass draws, what each editing key does to a
// field, how numbers are read, refused and stored, and the bottom-row bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/form.hpp"
#include "screen/window.hpp"
#include "scripted_terminal.hpp"

namespace {

// Keeps the screen as it stood at every wait for a key, so a test can look back at a form
// half way through.
class recording_terminal final : public terminal {
  public:
    explicit recording_terminal(scripted_terminal& keys) : keys_(keys) {}
    void present(const cell_grid& grid) override { keys_.present(grid); }
    key read_key() override {
        shots.push_back(keys_.shown);
        if (on_wait)
            on_wait();
        return keys_.read_key();
    }
    std::vector<cell_grid> shots;
    std::function<void()> on_wait;

  private:
    scripted_terminal& keys_;
};

void append(std::vector<key>& v, key k) {
    v.push_back(k);
}
void append(std::vector<key>& v, std::string_view typed) {
    for (char c : typed)
        v.push_back(key_for_char(c));
}
template <class... Parts>
std::vector<key> seq(Parts... parts) {
    std::vector<key> v;
    (append(v, parts), ...);
    return v;
}

template <class Case>
std::string case_name(const ::testing::TestParamInfo<Case>& tested) {
    return tested.param.name;
}

struct form_owner {
    explicit form_owner(int count) : f(wm_frmopen(count)) {}
    ~form_owner() { wm_frmclose(f); }
    form_owner(const form_owner&) = delete;
    form_owner& operator=(const form_owner&) = delete;
    form* f;
};

template <std::size_t N>
void set_text(std::array<char, N>& buffer, const char* text) {
    buffer.fill('\0');
    std::strncpy(buffer.data(), text, N - 1);
}

constexpr int window_attr = 0x1E;
constexpr int field_attr = 0x4F;
constexpr int bar_attr = 0x70;
constexpr const char* accept_text = "[Press ENTER to Accept, any other key to Edit]";

struct form_test : ::testing::Test, kit_fixture {
    form_test() {
        kit_attach(rec);
        w = wn_open(page_bordered, 2, 5, 60, 10, window_attr, 0x1F);
    }
    // The window's interior starts at screen row 3, column 6.
    static int screen_row(int r) { return 3 + r; }
    static int screen_col(int c) { return 6 + c; }

    void press(const std::vector<key>& ks) {
        for (key k : ks)
            term.press(k);
    }
    const cell_grid& shot(std::size_t i) const { return rec.shots.at(i); }

    recording_terminal rec{term};
    window* w = nullptr;
};

TEST_F(form_test, the_display_pass_draws_every_slot_before_the_first_key) {
    std::array<char, 8> count{};
    std::array<char, 12> amount{};
    std::array<char, 12> name{};
    set_text(count, "  42");
    set_text(amount, " 12.5 ");
    std::int16_t n = 0;
    double d = 0;
    form_owner form(5);
    wn_gint(1, form.f, 0, w, 1, 2, "Count: ", field_attr, '_', &n, 5, 0, 99, count, "", "");
    wn_gdouble(1, form.f, 1, w, 2, 2, "Amount: ", field_attr, '_', &d, 8, 2, 0, 999, amount, "",
               "");
    wn_gtext(1, form.f, 2, w, 3, 2, "Name: ", field_attr, '_', 6, name, "", "");
    wn_dtext(1, form.f, 3, w, 5, 1, "F1 for help.");
    EXPECT_THROW(wm_frmget(form.f), script_exhausted);

    const cell_grid& g = shot(0);
    EXPECT_EQ(g.row_text(screen_row(1), screen_col(2), 12), "Count: __42_");
    EXPECT_EQ(g.row_text(screen_row(2), screen_col(2), 16), "Amount: _12.5___");
    EXPECT_EQ(g.row_text(screen_row(3), screen_col(2), 12), "Name: ______");
    EXPECT_EQ(g.row_text(screen_row(5), screen_col(1), 12), "F1 for help.");
    // The prompt in the window's colours, the input area in the field's, and no further.
    EXPECT_EQ(g.at(screen_row(1), screen_col(2)).attr, window_attr);
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(g.at(screen_row(1), screen_col(9 + c)).attr, field_attr) << c;
    EXPECT_EQ(g.at(screen_row(1), screen_col(14)).attr, window_attr);
    EXPECT_EQ(g.at(screen_row(5), screen_col(1)).attr, window_attr);
    // Slot 0 is edited first, the hardware cursor on its first position.
    EXPECT_EQ(g.cursor, (hardware_cursor{screen_row(1), screen_col(9), true}));
}

// ---- text fields and the editing keys ----

struct text_case {
    const char* name;
    const char* initial;
    std::vector<key> keys;
    const char* stored;  // the 8 characters the field keeps
};

class text_editing_test : public form_test, public ::testing::WithParamInterface<text_case> {};

TEST_P(text_editing_test, the_key_changes_the_field_as_it_should) {
    const text_case& c = GetParam();
    std::array<char, 9> buffer{};
    set_text(buffer, c.initial);
    form_owner form(2);
    wn_gtext(1, form.f, 0, w, 0, 0, "Text: ", field_attr, '_', 8, buffer, "", "");
    press(c.keys);
    press({keys::enter, keys::enter});
    EXPECT_EQ(wm_frmget(form.f), 1);
    EXPECT_EQ(std::string(buffer.data()), c.stored);
    EXPECT_TRUE(term.script.empty());
}

INSTANTIATE_TEST_SUITE_P(
    keys, text_editing_test,
    ::testing::Values(
        text_case{"typing_overwrites_from_the_start", "abcdef", seq("XY"), "XYcdef  "},
        text_case{"right_moves_on", "abcdef", seq(keys::right, keys::right, "Z"), "abZdef  "},
        text_case{"left_moves_back", "abcdef", seq("XY", keys::left, "Z"), "XZcdef  "},
        text_case{"left_stops_at_the_start", "abcdef", seq(keys::left, "Q"), "Qbcdef  "},
        text_case{"end_goes_after_the_text", "abcdef", seq(keys::end, "gh"), "abcdefgh"},
        text_case{"home_goes_to_the_start", "abcdef", seq(keys::end, keys::home, "Z"), "Zbcdef  "},
        text_case{"backspace_moves_back_and_blanks", "abcdef",
                  seq(keys::end, keys::left, keys::backspace), "abcd f  "},
        text_case{"backspace_at_the_start_does_nothing", "abcdef", seq(keys::backspace, "Z"),
                  "Zbcdef  "},
        text_case{"del_closes_the_gap", "abcdef", seq(keys::right, keys::del), "acdef   "},
        text_case{"ins_opens_a_blank", "abcdef", seq(keys::right, keys::ins, "Z"), "aZbcdef "},
        text_case{"ins_pushes_the_last_character_out", "abcdefgh", seq(keys::ins), " abcdefg"},
        text_case{"nothing_is_typed_past_the_width", "abcdefgh", seq(keys::end, "Z"), "abcdefgh"},
        text_case{"right_stops_after_the_last_position", "",
                  seq(keys::right, keys::right, keys::right, keys::right, keys::right, keys::right,
                      keys::right, keys::right, keys::right, "Z", keys::left, "Y"),
                  "       Y"},
        text_case{"the_fill_character_typed_is_a_blank", "abcdef", seq("a_b"), "a bdef  "},
        text_case{"characters_past_tilde_are_refused", "abcdef",
                  seq(key{0, 0xE9}, key{0, 0x7F}, "Z"), "Zbcdef  "},
        text_case{"an_empty_buffer_gives_blanks", "", seq(), "        "},
        text_case{"a_longer_buffer_is_cut_at_the_width", "abcdefghijk", seq(), "abcdefgh"}),
    case_name<text_case>);

TEST_F(form_test, a_text_field_stores_its_full_width_of_blanks) {
    std::array<char, 29> name{};
    set_text(name, "Car");
    form_owner form(2);
    wn_gtext(1, form.f, 0, w, 0, 0, "Name: ", field_attr, '_', 28, name, "", "");
    press({keys::enter, keys::enter});
    wm_frmget(form.f);
    EXPECT_EQ(std::string(name.data()), "Car" + std::string(25, ' '));
    EXPECT_EQ(term.text(screen_row(0), screen_col(6), 28), "Car" + std::string(25, '_'));
}

// ---- number fields ----

struct integer_case {
    const char* name;
    std::vector<key> keys;
    const char* stored;
    std::int16_t value;
};

class integer_field_test : public form_test, public ::testing::WithParamInterface<integer_case> {};

TEST_P(integer_field_test, takes_what_a_number_allows_and_moves_it_right) {
    const integer_case& c = GetParam();
    std::array<char, 8> buffer{};
    std::int16_t value = 999;
    form_owner form(2);
    wn_gint(1, form.f, 0, w, 0, 0, "N: ", field_attr, '_', &value, 6, -32768, 32767, buffer, "",
            "");
    press(c.keys);
    press({keys::enter, keys::enter});
    wm_frmget(form.f);
    EXPECT_EQ(std::string(buffer.data()), c.stored);
    EXPECT_EQ(value, c.value);
    std::string shown = c.stored;
    shown.insert(0, 6 - shown.size(), ' ');
    std::replace(shown.begin(), shown.end(), ' ', '_');
    EXPECT_EQ(term.text(screen_row(0), screen_col(3), 6), shown);
}

INSTANTIATE_TEST_SUITE_P(
    keys, integer_field_test,
    ::testing::Values(integer_case{"digits_move_to_the_right_end", seq("12"), "    12", 12},
                      integer_case{"blanks_and_a_sign_before_the_digits", seq(" -5"), "    -5", -5},
                      integer_case{"a_plus_sign_is_kept", seq("+7"), "    +7", 7},
                      integer_case{"a_sign_after_a_digit_is_refused", seq("1-2"), "    12", 12},
                      integer_case{"a_blank_after_a_digit_is_refused", seq("1 2"), "    12", 12},
                      integer_case{"a_second_sign_is_refused", seq("--5"), "    -5", -5},
                      integer_case{"letters_and_points_are_refused", seq("a4.2"), "    42", 42},
                      integer_case{"a_digit_before_a_sign_is_refused", seq(" -5", keys::home, "3"),
                                   "    -5", -5},
                      integer_case{"the_lowest_16_bit_value", seq("-32768"), "-32768", -32768},
                      integer_case{"an_empty_field_stores_0", seq(), "", 0}),
    case_name<integer_case>);

TEST_F(form_test, typing_into_a_number_field_replaces_the_old_number_until_the_cursor_moves) {
    std::array<char, 8> first{};
    std::array<char, 8> second{};
    set_text(first, "  120");
    set_text(second, "  120");
    std::int16_t a = 0;
    std::int16_t b = 0;
    form_owner form(3);
    wn_gint(1, form.f, 0, w, 0, 0, "A: ", field_attr, '_', &a, 5, 0, 9999, first, "", "");
    wn_gint(1, form.f, 1, w, 1, 0, "B: ", field_attr, '_', &b, 5, 0, 9999, second, "", "");
    press(seq("7", keys::enter, keys::end, keys::backspace, "5", keys::enter, keys::enter));
    wm_frmget(form.f);
    EXPECT_EQ(a, 7);
    EXPECT_STREQ(first.data(), "    7");
    EXPECT_EQ(b, 125);
    EXPECT_STREQ(second.data(), "  125");
}

struct real_case {
    const char* name;
    const char* initial;
    std::vector<key> keys;
    const char* stored;
    double value;
};

class real_field_test : public form_test, public ::testing::WithParamInterface<real_case> {};

TEST_P(real_field_test, keeps_its_point_at_the_fields_point) {
    const real_case& c = GetParam();
    std::array<char, 12> buffer{};
    set_text(buffer, c.initial);
    double value = -1;
    form_owner form(2);
    wn_gdouble(1, form.f, 0, w, 0, 0, "D: ", field_attr, '_', &value, 10, 2, -99999999.0,
               99999999.0, buffer, "", "");
    press(c.keys);
    press({keys::enter, keys::enter});
    wm_frmget(form.f);
    EXPECT_STREQ(buffer.data(), c.stored);
    EXPECT_DOUBLE_EQ(value, c.value);
}

INSTANTIATE_TEST_SUITE_P(
    keys, real_field_test,
    ::testing::Values(
        real_case{"digits_then_the_point_then_decimals", "", seq("12.5"), "     12.50", 12.5},
        real_case{"a_sign_moves_with_the_digits", "", seq("-3.25"), "     -3.25", -3.25},
        real_case{"a_point_first", "", seq(".5"), "       .50", 0.5},
        real_case{"a_second_point_is_refused", "", seq("1.2.3"), "      1.23", 1.23},
        real_case{"decimals_past_the_field_are_refused", "", seq("1.234"), "      1.23", 1.23},
        real_case{"digits_that_leave_no_room_refuse_the_point", "", seq("12345678."), "12345678",
                  12345678},
        real_case{"no_point_at_all", "", seq("250"), "250", 250},
        real_case{"an_untouched_field_keeps_its_text", "  15000.00", seq(), "  15000.00", 15000},
        real_case{"a_new_number_replaces_the_old", "  15000.00", seq("7"), "7", 7},
        real_case{"the_point_keeps_the_decimals_right_of_the_cursor", "  15000.25",
                  seq(keys::right, keys::right, keys::right, keys::right, keys::right, keys::right,
                      keys::right, "."),
                  "  15000.25", 15000.25}),
    case_name<real_case>);

}  // namespace

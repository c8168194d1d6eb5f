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
#include "screen/form_field.hpp"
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
        // The shot is taken before the key is handed on, so shots[i] is the screen after exactly i
        // keys have been read. A wait that finds the script empty is still recorded before
        // read_key throws, which is why a test can end a form by running out of keys and then look
        // at the last screen.
        shots.push_back(keys_.shown);
        // The hook is optional, and calling an empty std::function would throw.
        if (on_wait)
            on_wait();
        return keys_.read_key();
    }
    // Bells must be passed on because the tests count them in term.beeps, not here.
    void beep() override { keys_.beep(); }
    std::vector<cell_grid> shots;
    std::function<void()> on_wait;

  private:
    // A reference, not a copy: the scripted terminal has to outlive this one. In form_test it
    // does, since term belongs to a base class and is built before rec.
    scripted_terminal& keys_;
};

void append(std::vector<key>& v, key k) {
    v.push_back(k);
}
// A string literal converts to string_view and so lands here, one key per character, while a named
// key such as keys::home takes the overload above.
void append(std::vector<key>& v, std::string_view typed) {
    for (char c : typed)
        v.push_back(key_for_char(c));
}
// Builds one script from a mix of keys and strings. The comma fold appends the parts from left to
// right, so seq(keys::home, "XY") gives three keys: Home, X, Y. With no arguments the fold does
// nothing and the script is empty.
template <class... Parts>
std::vector<key> seq(Parts... parts) {
    std::vector<key> v;
    (append(v, parts), ...);
    return v;
}

// Names each instance after its case. GoogleTest accepts only letters, digits and underscores here
// and needs the names unique within a suite, which is why the cases are named like identifiers.
template <class Case>
std::string case_name(const ::testing::TestParamInfo<Case>& tested) {
    return tested.param.name;
}

// Closes the form at the end of the scope, also when an assertion or a thrown script_exhausted
// ends the work early. Copying is deleted because two owners would close the same form twice.
// Tests declare the buffers and variables before the owner, so these are still alive when the form
// is closed.
struct form_owner {
    explicit form_owner(int count) : f(wm_frmopen(count)) {}
    ~form_owner() { wm_frmclose(f); }
    form_owner(const form_owner&) = delete;
    form_owner& operator=(const form_owner&) = delete;
    form* f;
};

// Copies at most N - 1 characters over a buffer filled with NULs, so the result is terminated
// whatever the length of the text. With N = 9, "abcdefghijk" becomes "abcdefgh".
template <std::size_t N>
void set_text(std::array<char, N>& buffer, const char* text) {
    buffer.fill('\0');
    std::strncpy(buffer.data(), text, N - 1);
}

// The three attributes must stay different from one another: the tests tell window, input area and
// bar apart by comparing them, and some only check that a cell is not bar_attr.
constexpr int window_attr = 0x1E;
constexpr int field_attr = 0x4F;
constexpr int bar_attr = 0x70;
constexpr const char* accept_text = "[Press ENTER to Accept, any other key to Edit]";

// Attaches the recorder in front of term, then opens the window the forms are drawn in. Keys are
// queued in term, while the kit reads them through rec, so every wait leaves a shot.
struct form_test : ::testing::Test, kit_fixture {
    form_test() {
        kit_attach(rec);
        w = wn_open(page_bordered, 2, 5, 60, 10, window_attr, 0x1F);
    }
    // The window's interior starts at screen row 3, column 6.
    static int screen_row(int r) { return 3 + r; }
    // A field's input area starts where its prompt ends: "N: " at column 0 puts the first position
    // at screen_col(3), which is screen column 9.
    static int screen_col(int c) { return 6 + c; }

    // Only queues the keys; nothing is read until wm_frmget runs. Several calls before it add up
    // to one script in the order of the calls.
    void press(const std::vector<key>& ks) {
        for (key k : ks)
            term.press(k);
    }
    // The index is the number of keys read before that wait. The checked at() turns a form that
    // stopped too early into a thrown exception instead of a read past the end.
    const cell_grid& shot(std::size_t i) const { return rec.shots.at(i); }

    recording_terminal rec{term};
    window* w = nullptr;
};

// The variables are 0 while the buffers hold text, so the expected "__42_" shows that the display
// pass draws the buffer and not the variable. Blanks appear as the fill character, the rest of the
// width is filled up, and the number is not moved to the right yet.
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
    // No key is queued, so the call throws at its first wait, by which time shot 0 holds the
    // finished display pass.
    EXPECT_THROW(wm_frmget(form.f), script_exhausted);

    const cell_grid& g = shot(0);
    EXPECT_EQ(g.row_text(screen_row(1), screen_col(2), 12), "Count: __42_");
    EXPECT_EQ(g.row_text(screen_row(2), screen_col(2), 16), "Amount: _12.5___");
    EXPECT_EQ(g.row_text(screen_row(3), screen_col(2), 12), "Name: ______");
    EXPECT_EQ(g.row_text(screen_row(5), screen_col(1), 12), "F1 for help.");
    // The prompt in the window's colours, the input area in the field's, and no further.
    EXPECT_EQ(g.at(screen_row(1), screen_col(2)).attr, window_attr);
    // "Count: " is 7 characters from column 2, so its five positions are columns 9 to 13, and
    // column 14 must be in the window's colours again.
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(g.at(screen_row(1), screen_col(9 + c)).attr, field_attr) << c;
    EXPECT_EQ(g.at(screen_row(1), screen_col(14)).attr, window_attr);
    EXPECT_EQ(g.at(screen_row(5), screen_col(1)).attr, window_attr);
    // Slot 0 is edited first, the hardware cursor on its first position.
    EXPECT_EQ(g.cursor, (hardware_cursor{screen_row(1), screen_col(9), true}));
}

// ---- text fields and the editing keys ----

struct text_case {
    // Each case starts from a buffer text, presses some keys in the field and names the full
    // stored text, trailing blanks included.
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
    // The first Enter ends the field, the second answers the accept bar.
    press({keys::enter, keys::enter});
    EXPECT_EQ(wm_frmget(form.f), 1);
    EXPECT_EQ(std::string(buffer.data()), c.stored);
    // An empty script shows that no key was left over; one key too few would have thrown instead.
    EXPECT_TRUE(term.script.empty());
}

// The first printable key replaces the whole text only while the cursor has not been moved; after
// Home or Right, typing overwrites in place. The cursor may stand one position past the last: nine
// Rights in the 8-wide field stop at 8, where Z is refused, and Left then brings it to 7, where Y
// lands. Backspace steps back and blanks without closing up: End, Left, Backspace on "abcdef" goes
// 6, 5, 4 and gives "abcd f". Del closes the gap, and Ins shifts the rest right, dropping the
// character in the last position.
INSTANTIATE_TEST_SUITE_P(
    keys, text_editing_test,
    ::testing::Values(
        text_case{"typing_first_replaces_the_text", "abcdef", seq("XY"), "XY      "},
        text_case{"typing_after_a_move_overwrites_in_place", "abcdef", seq(keys::home, "XY"),
                  "XYcdef  "},
        text_case{"right_moves_on", "abcdef", seq(keys::right, keys::right, "Z"), "abZdef  "},
        text_case{"left_moves_back", "abcdef", seq("XY", keys::left, "Z"), "XZ      "},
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
        text_case{"the_fill_character_typed_is_a_blank", "abcdef", seq("a_b"), "a b     "},
        text_case{"characters_past_tilde_are_refused", "abcdef",
                  seq(key{0, 0xE9}, key{0, 0x7F}, "Z"), "Z       "},
        text_case{"an_empty_buffer_gives_blanks", "", seq(), "        "},
        text_case{"a_longer_buffer_is_cut_at_the_width", "abcdefghijk", seq(), "abcdefgh"}),
    case_name<text_case>);

// Code that reads such a buffer gets the padding too: "Car" in a 28-wide field is stored as 28
// characters, 25 of them blanks. The fill character exists on the screen only, so the buffer gets
// blanks where the screen shows underscores.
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
    // The text left in the buffer, which may be empty: a number field that was never typed in is
    // not padded as a text field is.
    const char* stored;
    std::int16_t value;
};

class integer_field_test : public form_test, public ::testing::WithParamInterface<integer_case> {};

TEST_P(integer_field_test, takes_what_a_number_allows_and_moves_it_right) {
    const integer_case& c = GetParam();
    std::array<char, 8> buffer{};
    // None of the cases expects 999, so a field that failed to write its variable would show up,
    // also in the case that expects 0.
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
    // Left-pads the expected text to the field's six positions before blanks become fill
    // characters, so an empty text is expected as six underscores. The stored text must not be
    // longer than 6, or the unsigned subtraction would wrap.
    shown.insert(0, 6 - shown.size(), ' ');
    std::replace(shown.begin(), shown.end(), ' ', '_');
    EXPECT_EQ(term.text(screen_row(0), screen_col(3), 6), shown);
}

// Blanks and one sign are taken only ahead of the digits, and a refused key leaves the field as it
// was: "1-2" loses the sign and gives 12. Home followed by 3 on " -5" is refused because a digit
// may not stand before the sign. "-32768" uses all six positions. An untyped field stores 0 and
// leaves its text empty.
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

// Both fields start as "  120". In the first, 7 is the first key and wipes the old number. In the
// second, End puts the cursor after the 0, Backspace blanks it and 5 takes its place, giving 125.
// The last Enter answers the accept bar.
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

// Describes a field of ten positions with two decimals, whose point therefore belongs at index 7,
// with seven positions before it.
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
    // No case expects -1, so even the untouched field has to write its variable, from the text
    // already in the buffer.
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

// Typing the point moves the digits up against index 7, and leaving the field fills in missing
// decimals and a zero before a leading point: ".5" becomes "0.50" and "250" becomes "250.00".
// Eight digits, a point and two decimals would need 11 positions, so after "12345678" the point is
// refused and the text stays without one. In the last case seven Rights put the cursor on the
// point itself, and typing a point there leaves 15000.25 unchanged.
INSTANTIATE_TEST_SUITE_P(
    keys, real_field_test,
    ::testing::Values(
        real_case{"digits_then_the_point_then_decimals", "", seq("12.5"), "     12.50", 12.5},
        real_case{"a_sign_moves_with_the_digits", "", seq("-3.25"), "     -3.25", -3.25},
        real_case{"a_point_first", "", seq(".5"), "      0.50", 0.5},
        real_case{"a_second_point_is_refused", "", seq("1.2.3"), "      1.23", 1.23},
        real_case{"decimals_past_the_field_are_refused", "", seq("1.234"), "      1.23", 1.23},
        real_case{"digits_that_leave_no_room_refuse_the_point", "", seq("12345678."), "12345678",
                  12345678},
        real_case{"no_point_at_all", "", seq("250"), "    250.00", 250},
        real_case{"an_untouched_field_keeps_its_text", "  15000.00", seq(), "  15000.00", 15000},
        real_case{"a_new_number_replaces_the_old", "  15000.00", seq("7"), "      7.00", 7},
        real_case{"the_point_keeps_the_decimals_right_of_the_cursor", "  15000.25",
                  seq(keys::right, keys::right, keys::right, keys::right, keys::right, keys::right,
                      keys::right, "."),
                  "  15000.25", 15000.25}),
    case_name<real_case>);

// ---- refusals ----

struct beep_case {
    const char* name;
    field_kind kind;
    std::vector<key> keys;
    // Bells over the whole run, so the two closing Enters have to be silent as well.
    int beeps;
};

class refused_key_test : public form_test, public ::testing::WithParamInterface<beep_case> {};

// A character the field will not take is refused with the bell; keys it takes, and keys
// that move or end the field, are silent.
TEST_P(refused_key_test, a_refused_character_sounds_the_bell) {
    const beep_case& c = GetParam();
    std::array<char, 12> buffer{};
    std::int16_t count = 0;
    double amount = 0;
    form_owner form(2);
    if (c.kind == field_kind::integer)
        wn_gint(1, form.f, 0, w, 0, 0, "N: ", field_attr, '_', &count, 6, -999, 999, buffer, "",
                "");
    else if (c.kind == field_kind::real)
        wn_gdouble(1, form.f, 0, w, 0, 0, "D: ", field_attr, '_', &amount, 10, 2, -999, 999, buffer,
                   "", "");
    else
        wn_gtext(1, form.f, 0, w, 0, 0, "T: ", field_attr, '_', 4, buffer, "", "");
    press(c.keys);
    press({keys::enter, keys::enter});
    wm_frmget(form.f);
    EXPECT_EQ(term.beeps, c.beeps);
}

// In "1a.-" the 1 is taken, and the letter, the point and the sign after a digit each ring once,
// which makes 3. F1 on a field without help text is silent too. In the text field of four
// positions only the fifth character of "abcde" rings.
INSTANTIATE_TEST_SUITE_P(
    kinds, refused_key_test,
    ::testing::Values(
        beep_case{"integer_takes_digits_and_a_sign_silently", field_kind::integer,
                  seq(" -12", keys::left, keys::home, keys::f1), 0},
        beep_case{"integer_refuses_a_letter_a_point_and_a_late_sign", field_kind::integer,
                  seq("1a.-"), 3},
        beep_case{"real_refuses_a_second_point", field_kind::real, seq("1.2."), 1},
        beep_case{"text_refuses_a_character_past_its_width", field_kind::text, seq("abcde"), 1},
        beep_case{"text_takes_any_printable_character", field_kind::text, seq("a~ !"), 0},
        beep_case{"text_refuses_a_character_beyond_ascii",
                  field_kind::text,
                  {key{0, 0x82}, key{0, 0xE9}},
                  2}),
    case_name<beep_case>);

// The limits are int, so a range can reach beyond what the 16-bit variable holds.
struct range_case {
    const char* name;
    int min;
    int max;
    const char* typed;
    bool refused;
};

class integer_range_test : public form_test, public ::testing::WithParamInterface<range_case> {};

TEST_P(integer_range_test, a_value_outside_the_range_keeps_the_user_in_the_field) {
    const range_case& c = GetParam();
    // Kept in a named string declared before the form, because the field is given only the pointer
    // from c_str() and the message is needed later, while the form runs.
    const std::string error = " # MUST be in range ";
    std::array<char, 8> buffer{};
    std::int16_t value = 77;
    std::vector<std::int16_t> value_at_wait;
    // Runs once for each shot, so value_at_wait[i] is the variable at the moment of shot(i).
    rec.on_wait = [&] { value_at_wait.push_back(value); };
    form_owner form(2);
    wn_gint(1, form.f, 0, w, 0, 0, "N: ", field_attr, '_', &value, 6, c.min, c.max, buffer, "",
            error.c_str());
    press(seq(c.typed, keys::enter));
    // The replacement value 5 lies inside the range of every refused case. It needs no clearing of
    // the field first, because after the error the first key typed replaces the rejected text.
    if (c.refused)
        press(seq("x", "5", keys::enter));  // the key that closes the error, then a good value
    press({keys::enter});
    wm_frmget(form.f);
    EXPECT_TRUE(term.script.empty());
    if (!c.refused) {
        EXPECT_EQ(value, 0);
        return;
    }
    // The typed characters plus the Enter that submits them: for "101" the error stands in shot 4,
    // and shot 5 is the screen after "x" has closed it.
    const std::size_t shown_at = std::strlen(c.typed) + 1;
    const cell_grid& g = shot(shown_at);
    // One cell more than the message is read, and the attributes below mark where the bar ends;
    // the text alone could not, because the message itself ends in a blank.
    EXPECT_EQ(g.row_text(24, 0, static_cast<int>(error.size()) + 1), error + " ");
    EXPECT_EQ(g.at(24, 0).attr, bar_attr);
    EXPECT_EQ(g.at(24, static_cast<int>(error.size()) - 1).attr, bar_attr);
    EXPECT_NE(g.at(24, static_cast<int>(error.size())).attr, bar_attr);  // exactly as wide
    EXPECT_EQ(value_at_wait.at(shown_at), 77);                           // not written
    // The bar closed at the key, the field edited again from its start, the new value kept.
    EXPECT_EQ(shot(shown_at + 1).row_text(24, 0, static_cast<int>(error.size())),
              std::string(error.size(), ' '));
    EXPECT_EQ(shot(shown_at + 1).cursor, (hardware_cursor{screen_row(0), screen_col(3), true}));
    EXPECT_EQ(value, 5);
}

// A blank field counts as 0, so the same empty input passes for 0 to 10 and is refused for 1 to
// 10. 40000 lies within its limits but above 32767, the most an int16_t can hold, and is refused
// all the same.
INSTANTIATE_TEST_SUITE_P(limits, integer_range_test,
                         ::testing::Values(range_case{"blank_stores_0_in_range", 0, 10, "", false},
                                           range_case{"blank_refused_when_0_is_out_of_range", 1, 10,
                                                      "", true},
                                           range_case{"above_the_maximum", 1, 100, "101", true},
                                           range_case{"below_the_minimum", 1, 100, "-3", true},
                                           range_case{"past_16_bits_whatever_the_range", -100000,
                                                      100000, "40000", true}),
                         case_name<range_case>);

// The script first stops while the error is waiting for a key, which shows that a rejected 100
// leaves rate at 3.0. The second half types the upper limit itself, 99.99, which fills all five
// positions and is accepted.
TEST_F(form_test, a_refused_double_keeps_the_variable_and_an_inclusive_limit_is_taken) {
    std::array<char, 8> buffer{};
    double rate = 3.0;
    form_owner form(2);
    wn_gdouble(1, form.f, 0, w, 0, 0, "Rate: ", field_attr, '_', &rate, 5, 2, 0.01, 99.99, buffer,
               "", " # MUST be > 0 & < 100 ");
    press(seq("100", keys::enter));
    EXPECT_THROW(wm_frmget(form.f), script_exhausted);  // waiting while the error shows
    EXPECT_EQ(text(24, 0, 23), " # MUST be > 0 & < 100 ");
    EXPECT_EQ(rate, 3.0);

    // The exception left the first form in the middle of its error bar, so the second half
    // attaches the terminal again and opens a new window. The recorder's shots are not cleared and
    // go on counting.
    kit_attach(rec);
    w = wn_open(page_bordered, 2, 5, 60, 10, window_attr, 0x1F);
    form_owner again(2);
    wn_gdouble(1, again.f, 0, w, 0, 0, "Rate: ", field_attr, '_', &rate, 5, 2, 0.01, 99.99, buffer,
               "", " # MUST be > 0 & < 100 ");
    press(seq("99.99", keys::enter, keys::enter));
    EXPECT_EQ(wm_frmget(again.f), 1);
    EXPECT_DOUBLE_EQ(rate, 99.99);
}

// ---- moving between slots ----

struct move_case {
    const char* name;
    std::vector<key> keys;  // pressed in slot 1 of three
    // Slot i is placed on window row i, so the row of the cursor tells the slot.
    int slot_after;
};

class slot_move_test : public form_test, public ::testing::WithParamInterface<move_case> {};

// The leading Enter moves from slot 0 to slot 1, the case's keys follow, and the script then runs
// out. The last shot is therefore the wait in whichever slot the keys led to.
TEST_P(slot_move_test, the_key_ends_the_field_and_goes_on_or_back) {
    const move_case& c = GetParam();
    std::array<std::array<char, 8>, 3> texts{};
    std::array<std::int16_t, 3> values{};
    form_owner form(4);
    for (int i = 0; i < 3; ++i)
        wn_gint(1, form.f, i, w, i, 0, "N: ", field_attr, '_', &values[static_cast<std::size_t>(i)],
                5, 0, 99, texts[static_cast<std::size_t>(i)], "", "");
    press({keys::enter});
    press(c.keys);
    EXPECT_THROW(wm_frmget(form.f), script_exhausted);
    EXPECT_EQ(rec.shots.back().cursor,
              (hardware_cursor{screen_row(c.slot_after), screen_col(3), true}));
    // Each case types 4 before it leaves, so the check also covers leaving by Escape and by the
    // keys that go back.
    EXPECT_EQ(values[1], 4);  // what was typed is kept whichever way the field was left
}

// Escape does not abandon the form: it stores the value and goes on, as Enter, Tab and Down do.
// Going back from slot 0 stays there, so two Ups from slot 1 end on slot 0.
INSTANTIATE_TEST_SUITE_P(
    keys, slot_move_test,
    ::testing::Values(
        move_case{"enter", seq("4", keys::enter), 2},
        move_case{"escape", seq("4", keys::escape), 2}, move_case{"tab", seq("4", keys::tab), 2},
        move_case{"down", seq("4", keys::down), 2}, move_case{"up", seq("4", keys::up), 0},
        move_case{"shift_tab", seq("4", keys::shift_tab), 0},
        move_case{"up_twice_stays_on_the_first", seq("4", keys::up, keys::up), 0},
        move_case{"shift_tab_on_the_first_stays", seq("4", keys::shift_tab, keys::shift_tab), 0}),
    case_name<move_case>);

// Going forward passes over the display-only slot, from 0 to 2, but going back does not cross it:
// Up and Shift-Tab both leave the cursor in B. Had either reached A, the 2 would have replaced its
// 1.
TEST_F(form_test, a_display_only_text_between_fields_stops_going_back) {
    std::array<char, 8> first{};
    std::array<char, 8> second{};
    std::int16_t a = 0;
    std::int16_t b = 0;
    form_owner form(4);
    wn_gint(1, form.f, 0, w, 0, 0, "A: ", field_attr, '_', &a, 5, 0, 99, first, "", "");
    wn_dtext(1, form.f, 1, w, 1, 0, "-- between --");
    wn_gint(1, form.f, 2, w, 2, 0, "B: ", field_attr, '_', &b, 5, 0, 99, second, "", "");
    press(seq("1", keys::enter, keys::up, keys::shift_tab, "2", keys::enter));
    press({keys::enter});
    EXPECT_EQ(wm_frmget(form.f), 1);
    // Shot 2 follows "1" and Enter, shot 3 follows Up.
    EXPECT_EQ(shot(2).cursor.row, screen_row(2));
    EXPECT_EQ(shot(3).cursor.row, screen_row(2));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(text(screen_row(1), screen_col(0), 13), "-- between --");
}

// ---- the accept bar ----

TEST_F(form_test, the_accept_bar_ends_the_form_on_enter_and_restarts_it_on_any_other_key) {
    std::array<char, 8> first{};
    std::array<char, 8> second{};
    std::int16_t a = 0;
    std::int16_t b = 0;
    form_owner form(3);
    wn_gint(1, form.f, 0, w, 0, 0, "A: ", field_attr, '_', &a, 5, 0, 99, first, "", "");
    wn_gint(1, form.f, 1, w, 1, 0, "B: ", field_attr, '_', &b, 5, 0, 99, second, "", "");
    // Eight keys: 1 and Enter for A, Enter for the blank B, x at the bar, then 3 and Enter for A
    // again, Enter for B and Enter to accept. The bar is therefore up in shot 3 and gone in shot
    // 4.
    press(seq("1", keys::enter, keys::enter, "x", "3", keys::enter, keys::enter, keys::enter));
    EXPECT_EQ(wm_frmget(form.f), 1);
    EXPECT_TRUE(term.script.empty());

    const std::string accept = accept_text;
    const cell_grid& asked = shot(3);
    EXPECT_EQ(asked.row_text(24, 0, static_cast<int>(accept.size())), accept);
    EXPECT_EQ(asked.at(24, 0).attr, bar_attr);
    EXPECT_EQ(asked.at(24, static_cast<int>(accept.size()) - 1).attr, bar_attr);
    EXPECT_NE(asked.at(24, static_cast<int>(accept.size())).attr, bar_attr);
    EXPECT_FALSE(asked.cursor.visible);
    // "x" removed the bar and the edit pass began again at slot 0.
    EXPECT_EQ(shot(4).row_text(24), std::string(80, ' '));
    EXPECT_EQ(shot(4).cursor, (hardware_cursor{screen_row(0), screen_col(3), true}));
    // The x was used up by the bar and not typed into A, and on the second pass 3 replaced the 1
    // stored by the first.
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(row(24), std::string(80, ' '));
    EXPECT_FALSE(screen().cursor.visible);
}

// Slot 1 is never defined, so the pass stops there and B in slot 2 is never edited: after a single
// Enter the accept bar is up. A gap in the numbering thus cuts off the fields behind it, unlike a
// display-only slot, which is passed over.
TEST_F(form_test, the_edit_pass_ends_at_the_first_empty_slot) {
    std::array<char, 8> first{};
    std::array<char, 8> after_gap{};
    std::int16_t a = 0;
    std::int16_t b = 0;
    form_owner form(4);
    wn_gint(1, form.f, 0, w, 0, 0, "A: ", field_attr, '_', &a, 5, 0, 99, first, "", "");
    wn_gint(1, form.f, 2, w, 2, 0, "B: ", field_attr, '_', &b, 5, 0, 99, after_gap, "", "");
    press({keys::enter, keys::enter});
    EXPECT_EQ(wm_frmget(form.f), 1);
    EXPECT_EQ(shot(1).row_text(24, 0, 6), "[Press");
}

// ---- help ----

TEST_F(form_test, f1_shows_the_help_until_a_key_and_editing_goes_on) {
    std::array<char, 8> buffer{};
    std::int16_t value = 0;
    const std::string help = " The duration of this loan, in months. ";
    form_owner form(2);
    wn_gint(1, form.f, 0, w, 0, 0, "N: ", field_attr, '_', &value, 5, 0, 99, buffer, help.c_str(),
            "");
    // Shot 2 is the wait after "1" and F1, with the help on the bottom row. The 9 only closes it,
    // and the 2 is added after the 1, so help does not bring back the state in which typing
    // replaces the number.
    press(seq("1", keys::f1, "9", "2", keys::enter, keys::enter));
    wm_frmget(form.f);
    const cell_grid& g = shot(2);
    EXPECT_EQ(g.row_text(24, 0, static_cast<int>(help.size()) + 1), help + " ");
    EXPECT_EQ(g.at(24, 0).attr, bar_attr);
    EXPECT_NE(g.at(24, static_cast<int>(help.size())).attr, bar_attr);
    // The key that closed the help was not typed; the next one was.
    EXPECT_EQ(value, 12);
}

// The help is a std::string because one case builds its text, 81 characters for a row of 80.
struct hidden_help_case {
    const char* name;
    std::string help;
};

class hidden_help_test : public form_test,
                         public ::testing::WithParamInterface<hidden_help_case> {};

// If F1 had waited for a key, it would have used up the 7 and the value would have stayed 0. Shot
// 1 is the wait straight after F1, with the bottom row still blank.
TEST_P(hidden_help_test, shows_nothing_and_waits_for_nothing) {
    std::array<char, 8> buffer{};
    std::int16_t value = 0;
    form_owner form(2);
    wn_gint(1, form.f, 0, w, 0, 0, "N: ", field_attr, '_', &value, 5, 0, 99, buffer,
            GetParam().help.c_str(), "");
    press(seq(keys::f1, "7", keys::enter, keys::enter));
    wm_frmget(form.f);
    EXPECT_EQ(shot(1).row_text(24), std::string(80, ' '));
    EXPECT_EQ(value, 7);
}

INSTANTIATE_TEST_SUITE_P(texts, hidden_help_test,
                         ::testing::Values(hidden_help_case{"empty", ""},
                                           hidden_help_case{"longer_than_the_row",
                                                            std::string(81, 'h')}),
                         case_name<hidden_help_case>);

// ---- display-only texts written at once ----

TEST_F(form_test, a_display_text_placed_with_2_is_written_at_once_in_the_current_colours) {
    // A colour other than the one the window was opened with, so the attribute check tells the
    // current colour from the original one.
    wn_color(w, 0x2C);
    // No form is needed for a text placed with 2, hence the null pointer and the slot number that
    // goes unused.
    wn_dtext(2, nullptr, 0, w, 4, 7, "add 8 - bold  ");
    EXPECT_EQ(text(screen_row(4), screen_col(7), 14), "add 8 - bold  ");
    EXPECT_EQ(attr(screen_row(4), screen_col(7)), 0x2C);
    EXPECT_EQ(term.keys_read, 0);
}

// ---- widths the buffers and the kit cannot hold ----

TEST_F(form_test, a_field_wider_than_its_buffer_never_writes_past_it) {
    // The field is told only about the first 10 of 16 bytes; the six '#' behind them would show a
    // write past the end. The requested 28 positions shrink to 9, one less than the buffer, to
    // leave room for the terminating NUL. Of the 15 letters typed, the first nine are kept.
    std::array<char, 16> memory{};
    memory.fill('#');
    const std::span<char> buffer(memory.data(), 10);
    buffer[0] = '\0';
    form_owner form(2);
    wn_gtext(1, form.f, 0, w, 0, 0, "Name: ", field_attr, '_', 28, buffer, "", "");
    press(seq("abcdefghijklmno", keys::enter, keys::enter));
    wm_frmget(form.f);
    EXPECT_EQ(std::string(memory.data(), 10), std::string("abcdefghi") + '\0');
    EXPECT_EQ(std::string(memory.data() + 10, 6), "######");
    // The tenth cell is a plain blank and not a fill character, so the drawn field is shortened
    // together with the stored one.
    EXPECT_EQ(text(screen_row(0), screen_col(6), 10), "abcdefghi ");  // nine positions shown
}

// The 32-byte buffers have room to spare, so here the limits come from the kit. An integer field
// asked for 9 positions gets 6 and keeps "000001" of the eight digits typed. Seven decimals in a
// field of 5 become 4, which puts the point first and leaves no place for a leading zero. A width
// of -4 becomes 0.
TEST_F(form_test, widths_and_decimals_past_their_bounds_are_clamped) {
    std::array<char, 32> wide_int{};
    std::array<char, 32> odd_real{};
    std::array<char, 8> no_room{};
    std::int16_t n = 0;
    double d = 0;
    // Starts at 5 so that the 0 read from the field without positions is seen to be written.
    std::int16_t m = 5;
    form_owner form(4);
    wn_gint(1, form.f, 0, w, 0, 0, "N: ", field_attr, '_', &n, 9, -99, 99999, wide_int, "", "");
    wn_gdouble(1, form.f, 1, w, 1, 0, "D: ", field_attr, '_', &d, 5, 7, 0, 9, odd_real, "", "");
    wn_gint(1, form.f, 2, w, 2, 0, "M: ", field_attr, '_', &m, -4, 0, 9, no_room, "", "");
    press(seq("00000123", keys::enter, ".5", keys::enter, "7", keys::enter, keys::enter));
    EXPECT_EQ(wm_frmget(form.f), 1);
    EXPECT_STREQ(wide_int.data(), "000001");  // six positions at most
    EXPECT_EQ(n, 1);
    EXPECT_STREQ(odd_real.data(), ".5000");  // four decimals at most in five positions
    EXPECT_DOUBLE_EQ(d, 0.5);
    EXPECT_STREQ(no_room.data(), "");  // no positions: nothing typed, read as 0
    EXPECT_EQ(m, 0);
}

// The form has room for slot 0 only, so slots 1 and -1 fall outside it, and a null form takes no
// definition at all. Slot 0 stays empty, the edit pass ends at once, and a single Enter at the
// accept bar is the whole script.
TEST_F(form_test, definitions_a_form_cannot_hold_are_ignored) {
    std::array<char, 8> buffer{};
    std::int16_t value = 0;
    form_owner form(1);
    wn_gint(1, form.f, 1, w, 0, 0, "N: ", field_attr, '_', &value, 5, 0, 99, buffer, "", "");
    wn_gint(1, form.f, -1, w, 0, 0, "N: ", field_attr, '_', &value, 5, 0, 99, buffer, "", "");
    wn_gint(1, nullptr, 0, w, 0, 0, "N: ", field_attr, '_', &value, 5, 0, 99, buffer, "", "");
    EXPECT_EQ(wm_frmopen(-1), nullptr);
    press({keys::enter});
    EXPECT_EQ(wm_frmget(form.f), 1);  // nothing to edit: the accept bar at once
    EXPECT_EQ(shot(0).row_text(24, 0, 6), "[Press");
}

}  // namespace

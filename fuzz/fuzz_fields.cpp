// The form fields' text apart from drawing: any initial text and any keys into a field of
// any kind, width and fill, then the reading of the number and the alignment the form does
// once a field is accepted.
//
// The input: the kind, the width, the decimals, the fill, the length of the initial text,
// the text, then one key a byte (a character, or one of the editing keys).
#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "fuzz_check.hpp"
#include "fuzz_target.hpp"
#include "screen/form_field.hpp"

namespace {

const std::array<key, 16> editing_keys = {
    keys::enter, keys::tab,    keys::shift_tab, keys::backspace, keys::up,  keys::down,
    keys::left,  keys::right,  keys::home,      keys::end,       keys::ins, keys::del,
    keys::f1,    keys::escape, keys::space,     keys::pgup};

key key_for_byte(std::uint8_t b) {
    if (b >= 0xF0)
        return editing_keys[b - 0xF0u];
    return key_for_char(static_cast<char>(b));
}

void check_field(const field_edit& f) {
    FUZZ_CHECK(f.chars.size() == static_cast<std::size_t>(f.width));
    FUZZ_CHECK(f.pos >= 0 && f.pos <= f.width);
}

// What the form does with a field's text once it is accepted; the value read stays the
// value shown.
void check_accepted(const field_edit& f) {
    const std::string_view text = f.chars;
    if (f.kind == field_kind::integer) {
        const std::string aligned = right_align_integer(text, f.width);
        FUZZ_CHECK(aligned.size() == text.size());
        FUZZ_CHECK(read_number(aligned, false) == read_number(text, false));
    } else if (f.kind == field_kind::real) {
        const std::string aligned = align_real_on_point(text, f.width, f.decimals);
        FUZZ_CHECK(aligned.size() == text.size());
        FUZZ_CHECK(read_number(aligned, true) == read_number(text, true));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5)
        return 0;
    std::span<const std::uint8_t> input(data, size);
    const auto kind = static_cast<field_kind>(input[0] % 3);
    const int width = 1 + input[1] % 24;
    const int decimals = kind == field_kind::real ? input[2] % width : 0;
    const char fill = static_cast<char>(input[3]);
    const std::size_t initial_size = std::min<std::size_t>(input[4], size - 5);
    const std::string initial(reinterpret_cast<const char*>(data + 5), initial_size);
    input = input.subspan(5 + initial_size);

    // Hostile readings on their own: any bytes at all, not only what a field holds.
    read_number(initial, true);
    right_align_integer(initial, width);
    align_real_on_point(initial, width, decimals);

    field_edit f = start_field(kind, width, decimals, fill, initial);
    check_field(f);
    for (std::uint8_t b : input) {
        const edit_outcome outcome = apply_key(f, key_for_byte(b));
        check_field(f);
        if (outcome == edit_outcome::next || outcome == edit_outcome::previous)
            check_accepted(f);
    }
    check_accepted(f);
    return 0;
}

// The text of one form field while it is edited, the keys that change it, and the reading of
// a number field's text: plain functions, apart from drawing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "screen/keys.hpp"

enum class field_kind { integer, real, text };

// Every position holds a character; a blank is an empty position (shown as the fill).
struct field_edit {
    field_kind kind = field_kind::text;
    int width = 0;
    int decimals = 0;   // real fields only
    char fill = '_';    // shown for empty positions; typed into a text field it is a blank
    std::string chars;  // exactly width characters
    int pos = 0;        // the cursor, 0 .. width (width: just after the last position)
    // Until the user moves or edits, the first character typed replaces the field's whole
    // text, so a new number or name is typed without clearing the old one; a key that moves
    // the cursor first lets the user mend the text in place instead.
    bool fresh = true;

    // Where a real field's decimal point belongs, counted from 0 at the left.
    int point_pos() const { return width - decimals - 1; }
};

// The field laid over with its initial text, position by position; the text ends at its
// first NUL, and what lies past the width is not shown.
field_edit start_field(field_kind kind, int width, int decimals, char fill,
                       std::string_view initial);

enum class edit_outcome { stay, next, previous, help, refused };

// One key: ends the field (next, previous), asks for the help text, or edits and stays.
// A character the field's kind does not take leaves the field as it was and is refused.
edit_outcome apply_key(field_edit& f, key k);

// A number field's text read as a decimal number: leading blanks, one sign, digits and, for
// a real field, one decimal point and more digits; the reading stops at anything else.
// Text without a digit reads as 0.
double read_number(std::string_view text, bool allow_point);

// An integer field's text, once accepted: its sign and digits moved to the right end.
std::string right_align_integer(std::string_view text, int width);

// A real field's text, once accepted: the number laid out against the field's decimal point
// with every decimal shown, as "%#*.*f" would print it; a text without digits, or one that
// does not fit around the point, is kept as typed.
std::string align_real_on_point(std::string_view text, int width, int decimals);

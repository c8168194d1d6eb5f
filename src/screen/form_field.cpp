/*
 * Edits one field as a string held at its full width, with no drawing and no access to the
 * caller's variables. start_field builds the string from initial text, apply_key changes it or
 * says how the field is to be left, and the number functions then read and realign the result.
 * Typed characters overwrite in place, and text or number rules decide which are taken. Indexing
 * by pos relies on chars being exactly width long.
 */
#include "screen/form_field.hpp"

#include <algorithm>
#include <charconv>

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
bool is_sign(char c) {
    return c == '+' || c == '-';
}

bool blank_before(const field_edit& f, int pos) {
    return std::all_of(f.chars.begin(), f.chars.begin() + pos, [](char c) { return c == ' '; });
}
// The character at pos is left out because the one being typed replaces it. The first test keeps
// the iterator inside the string when pos equals width.
bool holds_after(const field_edit& f, int pos, bool (*what)(char)) {
    return pos + 1 < f.width && std::any_of(f.chars.begin() + pos + 1, f.chars.end(), what);
}
bool holds_elsewhere(const field_edit& f, int pos, char wanted) {
    for (int i = 0; i < f.width; ++i) {
        if (i != pos && f.chars[static_cast<std::size_t>(i)] == wanted)
            return true;
    }
    return false;
}

// The point moves the sign and digits left of the cursor up against the field's point;
// digits right of the cursor become the first decimals, and zeros fill the rest, so the
// field reads as the number printed to its width and decimals. Digits typed afterwards
// overwrite the decimals from the left.
bool type_point(field_edit& f) {
    // With the point at index 5 and two decimals, "12" followed by a point becomes "   12.00" and
    // pos 6, the first decimal.
    const int point = f.point_pos();
    if (point < 0 || holds_elsewhere(f, f.pos, '.'))
        return false;
    std::string whole;
    for (int i = 0; i < f.pos && i < f.width; ++i) {
        const char c = f.chars[static_cast<std::size_t>(i)];
        if (is_digit(c) || is_sign(c))
            whole += c;
    }
    if (static_cast<int>(whole.size()) > point || holds_after(f, f.pos, is_sign))
        return false;
    std::string fraction;
    // Starts after the cursor, so a digit under it is lost to the point: "12345" with the cursor
    // on the 3 gives 12.45.
    for (int i = f.pos + 1; i < f.width; ++i) {
        const char c = f.chars[static_cast<std::size_t>(i)];
        if (is_digit(c) && static_cast<int>(fraction.size()) < f.decimals)
            fraction += c;
    }
    fraction.resize(static_cast<std::size_t>(f.decimals), '0');
    f.chars =
        std::string(static_cast<std::size_t>(point) - whole.size(), ' ') + whole + '.' + fraction;
    f.pos = point + 1;
    return true;
}

// Number fields take digits anywhere before a sign, blanks and one sign only before the
// first digit, and (real fields) the decimal point.
bool number_takes(const field_edit& f, char c) {
    if (is_digit(c))
        return !holds_after(f, f.pos, is_sign);
    // A blank may replace the first digit, as "42" to " 2", but not a later one, so no typed blank
    // splits a number.
    if (c == ' ')
        return blank_before(f, f.pos);
    if (is_sign(c))
        return blank_before(f, f.pos) && !holds_after(f, f.pos, is_sign);
    return false;
}

bool type_char(field_edit& f, char c) {
    if (f.kind == field_kind::text) {
        if (f.pos >= f.width)
            return false;
        if (f.fresh)
            f.chars.assign(static_cast<std::size_t>(f.width), ' ');
        // A blank is shown as the fill character, so typing that character is stored as a blank.
        f.chars[static_cast<std::size_t>(f.pos)] = c == f.fill ? ' ' : c;
        ++f.pos;
        return true;
    }
    // Works on a copy, so a refused key leaves a fresh field's old number in place although the
    // copy was cleared for it.
    field_edit tried = f;
    if (tried.fresh) {
        tried.chars.assign(static_cast<std::size_t>(tried.width), ' ');
        tried.pos = 0;
    }
    if (c == '.' && tried.kind == field_kind::real) {
        if (!type_point(tried))
            return false;
    } else {
        if (tried.pos >= tried.width || !number_takes(tried, c))
            return false;
        tried.chars[static_cast<std::size_t>(tried.pos)] = c;
        ++tried.pos;
    }
    f = tried;
    return true;
}

int end_of_text(const field_edit& f) {
    const auto last = f.chars.find_last_not_of(' ');
    return last == std::string::npos ? 0 : static_cast<int>(last) + 1;
}

}  // namespace

field_edit start_field(field_kind kind, int width, int decimals, char fill,
                       std::string_view initial) {
    field_edit f;
    f.kind = kind;
    f.width = std::max(width, 0);
    f.decimals = kind == field_kind::real ? std::clamp(decimals, 0, std::max(f.width - 1, 0)) : 0;
    f.fill = fill;
    // Text is cut at the first NUL, then at the width: "7", NUL, "zz" at width 4 becomes "7" and
    // three blanks.
    const auto nul = initial.find('\0');
    if (nul != std::string_view::npos)
        initial = initial.substr(0, nul);
    f.chars = std::string(initial.substr(0, static_cast<std::size_t>(f.width)));
    f.chars.resize(static_cast<std::size_t>(f.width), ' ');
    return f;
}

edit_outcome apply_key(field_edit& f, key k) {
    if (k.ch >= ' ' && k.ch <= '~') {
        if (!type_char(f, static_cast<char>(k.ch)))
            return edit_outcome::refused;
        f.fresh = false;
        return edit_outcome::stay;
    }
    // A character beyond ASCII (a code page 437 letter) is printable but no field takes it.
    if (k.ch >= 0x80)
        return edit_outcome::refused;
    switch (k.scan) {
        // Escape leaves like Enter and discards nothing.
        case scan::enter:
        case scan::escape:
        case scan::down:
            return edit_outcome::next;
        case scan::tab:
            return k.ch != 0 ? edit_outcome::next : edit_outcome::previous;
        case scan::up:
            return edit_outcome::previous;
        case scan::f1:
            return edit_outcome::help;
        case scan::left:
            f.pos = std::max(f.pos - 1, 0);
            break;
        case scan::right:
            f.pos = std::min(f.pos + 1, f.width);
            break;
        case scan::home:
            f.pos = 0;
            break;
        case scan::end:
            f.pos = end_of_text(f);
            break;
        case scan::backspace:
            // From "abcd" at pos 2, Backspace blanks in place, giving "a cd"; Delete pulls the
            // rest left, "abd "; Insert pushes it right and loses the last, "ab c".
            if (f.pos > 0) {
                --f.pos;
                f.chars[static_cast<std::size_t>(f.pos)] = ' ';
            }
            break;
        case scan::del:
            if (f.pos < f.width) {
                f.chars.erase(static_cast<std::size_t>(f.pos), 1);
                f.chars.push_back(' ');
            }
            break;
        case scan::ins:
            if (f.pos < f.width) {
                f.chars.insert(static_cast<std::size_t>(f.pos), 1, ' ');
                f.chars.pop_back();
            }
            break;
        default:
            return edit_outcome::stay;  // a key the field has no use for
    }
    // Reached by the moving and erasing keys: after one of them typing overwrites single
    // characters, where a fresh field would be cleared first.
    f.fresh = false;
    return edit_outcome::stay;
}

namespace {
struct number_text {
    char sign = 0;         // as typed, or 0 for none
    std::string digits;    // before the point
    std::string fraction;  // after it
};

// Stops at the first character that does not fit, so "12 3" gives 12, and " -12.5" gives '-', "12"
// and "5"; without allow_point the latter stops at 12.
number_text scan_number(std::string_view text, bool allow_point) {
    number_text n;
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i < text.size() && is_sign(text[i]))
        n.sign = text[i++];
    while (i < text.size() && is_digit(text[i]))
        n.digits += text[i++];
    if (allow_point && i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && is_digit(text[i]))
            n.fraction += text[i++];
    }
    return n;
}
}  // namespace

double read_number(std::string_view text, bool allow_point) {
    const number_text n = scan_number(text, allow_point);
    // A blank field or a lone sign counts as 0.
    if (n.digits.empty() && n.fraction.empty())
        return 0;
    // from_chars reads the same in every locale, unlike strtod once curses has set one.
    const std::string plain = (n.digits.empty() ? "0" : n.digits) + "." + n.fraction + "0";
    // The added zeros put digits on both sides of the point, as ".5" to "0.50". If from_chars
    // fails, value stays 0.
    double value = 0;
    std::from_chars(plain.data(), plain.data() + plain.size(), value);
    return n.sign == '-' ? -value : value;
}

std::string right_align_integer(std::string_view text, int width) {
    const number_text n = scan_number(text, false);
    // No digits gives all blanks, so a lone sign vanishes; "+7" at width 4 becomes "  +7".
    std::string moved = n.digits.empty() ? "" : std::string(n.sign ? 1 : 0, n.sign) + n.digits;
    const auto w = static_cast<std::size_t>(std::max(width, 0));
    if (moved.size() > w)
        moved.resize(w);
    return std::string(w - moved.size(), ' ') + moved;
}

std::string align_real_on_point(std::string_view text, int width, int decimals) {
    const number_text n = scan_number(text, true);
    // Width 8 and 2 decimals put the point at index 5, so "3.5" becomes "    3.50".
    const int point = width - decimals - 1;
    // A field left blank stays blank, although read_number takes it as 0.
    if ((n.digits.empty() && n.fraction.empty()) || point < 0)
        return std::string(text);
    const std::string whole =
        std::string(n.sign ? 1 : 0, n.sign) + (n.digits.empty() ? "0" : n.digits);
    // Excess decimals are neither rounded nor cut here.
    if (static_cast<int>(whole.size()) > point || static_cast<int>(n.fraction.size()) > decimals)
        return std::string(text);  // typed past the point's room: kept as it is
    std::string fraction = n.fraction;
    fraction.resize(static_cast<std::size_t>(decimals), '0');
    return std::string(static_cast<std::size_t>(point) - whole.size(), ' ') + whole + "." +
           fraction;
}

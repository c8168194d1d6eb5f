/*
 * Runs data-entry forms made of numbered slots. The caller opens a form with a fixed slot count,
 * fills slots through the wn_ functions, then calls wm_frmget, which draws them and edits them in
 * order until the user accepts. Each edit works on a private copy made from the caller's text
 * buffer; only when a key leaves the field with an acceptable value do the number variable and the
 * buffer change. Slots keep plain pointers to windows, variables and buffers, so these must
 * outlive the form's use.
 */
#include "screen/form.hpp"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "screen/cells.hpp"
#include "screen/form_bar.hpp"
#include "screen/form_field.hpp"
#include "screen/kit.hpp"
#include "screen/window.hpp"

namespace {

enum class slot_type { empty, field, display };

// The strings are copies, but win, the value pointers and buffer refer to the caller's storage.
struct form_slot {
    slot_type type = slot_type::empty;
    field_kind kind = field_kind::text;
    window* win = nullptr;
    int row = 0;
    int col = 0;
    std::string prompt;  // for a display-only slot, its text
    int attr = 0;
    char fill = '_';
    int width = 0;
    int decimals = 0;
    std::int16_t* int_value = nullptr;
    double* real_value = nullptr;
    double min = 0;
    double max = 0;
    std::span<char> buffer;
    std::string help;
    std::string error;
};

std::string text_or_empty(const char* text) {
    return text == nullptr ? std::string() : std::string(text);
}

// The widths the kit allows for each kind, and never more than the buffer holds beside its
// terminating NUL.
int fitted_width(int width, int most, std::span<char> buffer) {
    // size() - 1 would wrap for an empty buffer, so that case gives no room. Width 10, most 6 and
    // a 5-byte buffer leave room 4, so the width becomes 4.
    const auto room = buffer.empty() ? 0 : buffer.size() - 1;
    const int limit = room < static_cast<std::size_t>(most) ? static_cast<int>(room) : most;
    return std::clamp(width, 0, limit);
}

constexpr int most_integer_width = 6;
constexpr int most_real_width = 20;
constexpr int most_text_width = 79;

}  // namespace

struct form {
    std::vector<form_slot> slots;
};

namespace {

form_slot* slot_to_define(int place, form* f, int slot, window* w) {
    if (place != 1 || f == nullptr || w == nullptr || slot < 0 ||
        static_cast<std::size_t>(slot) >= f->slots.size())
        return nullptr;
    form_slot& s = f->slots[static_cast<std::size_t>(slot)];
    // Starts from defaults so that a slot defined twice keeps no limits or pointers of its earlier
    // kind.
    s = form_slot{};
    s.win = w;
    return &s;
}

void define_field(form_slot& s, field_kind kind, int row, int col, const char* prompt, int attr,
                  char fill, std::span<char> text, const char* help, const char* error) {
    s.type = slot_type::field;
    s.kind = kind;
    s.row = row;
    s.col = col;
    s.prompt = text_or_empty(prompt);
    s.attr = attr;
    s.fill = fill;
    s.buffer = text;
    s.help = text_or_empty(help);
    s.error = text_or_empty(error);
}

// The starting text comes from the buffer, not from the number variable, which is written but not
// read. The whole capacity is passed because start_field stops at the first NUL itself.
field_edit start_from_buffer(const form_slot& s) {
    const std::string_view held(s.buffer.data(), s.buffer.size());
    return start_field(s.kind, s.width, s.decimals, s.fill, held);
}

// Drawing leaves the window's output cursor just after what was drawn, so that a screen
// goes on printing after the form's last field.
void draw_field(const form_slot& s, const field_edit& f) {
    wn_puts(s.win, s.row, s.col, s.prompt);
    std::string area = f.chars;
    // Blanks turn into the fill character in a copy only, so "12  " shows as "12__" while the
    // edited text keeps its blanks.
    std::replace(area.begin(), area.end(), ' ', s.fill);
    const int area_col = s.col + static_cast<int>(s.prompt.size());
    wn_putsa(s.win, s.row, area_col, area, s.attr);
    wn_locate(s.win, s.row, area_col + f.width);
}

void draw_display(const form_slot& s) {
    wn_puts(s.win, s.row, s.col, s.prompt);
    wn_locate(s.win, s.row, s.col + static_cast<int>(s.prompt.size()));
}

void draw_slot(const form_slot& s) {
    if (s.type == slot_type::display)
        draw_display(s);
    else if (s.type == slot_type::field)
        draw_field(s, start_from_buffer(s));
}

void show_edit_cursor(const form_slot& s, const field_edit& f) {
    const window_geometry g = wn_geometry(s.win);
    // A field running off the screen's edge keeps the cursor on the screen.
    const int row = g.top + s.row;
    // pos can equal the width, which puts the cursor just after the field.
    const int col = g.left + s.col + static_cast<int>(s.prompt.size()) + f.pos;
    kit_set_cursor(
        {std::clamp(row, 0, screen_rows - 1), std::clamp(col, 0, screen_cols - 1), true});
}

// When a number field is all blank, find_last_not_of gives npos, and adding 1 wraps to 0, so the
// text becomes empty. A text field of width 5 holding "ab" is stored with three blanks after it.
void write_back(const form_slot& s, const field_edit& f) {
    if (s.buffer.empty())
        return;
    std::string kept = f.chars;
    // A number's text keeps no trailing empty positions, so an untouched buffer reads as
    // it did; a text field always holds its full width.
    if (s.kind != field_kind::text)
        kept.erase(kept.find_last_not_of(' ') + 1);
    const std::size_t n = std::min(kept.size(), s.buffer.size() - 1);
    std::memcpy(s.buffer.data(), kept.data(), n);
    s.buffer[n] = '\0';
}

// Reads a number field's text; false (with the variable untouched) when it is out of range.
bool store_number(const form_slot& s, field_edit& f) {
    // A blank field reads as 0, so it is refused when the limits leave out 0.
    const double value = read_number(f.chars, s.kind == field_kind::real);
    if (s.kind == field_kind::real) {
        if (!(value >= s.min && value <= s.max))
            return false;
        if (s.real_value != nullptr)
            *s.real_value = value;
        f.chars = align_real_on_point(f.chars, f.width, f.decimals);
        return true;
    }
    // The limits are narrowed to what int16_t holds before the cast below: with max 99999, typing
    // 40000 is refused instead of wrapping.
    const double lowest = std::max(s.min, -32768.0);
    const double highest = std::min(s.max, 32767.0);
    if (!(value >= lowest && value <= highest))
        return false;
    if (s.int_value != nullptr)
        *s.int_value = static_cast<std::int16_t>(value);
    f.chars = right_align_integer(f.chars, f.width);
    return true;
}

// Edits one field until a key ends it with a value that may be kept.
edit_outcome edit_field(const form_slot& s) {
    field_edit f = start_from_buffer(s);
    for (;;) {
        draw_field(s, f);
        show_edit_cursor(s, f);
        const edit_outcome outcome = apply_key(f, kit_read_key());
        if (outcome == edit_outcome::stay)
            continue;
        if (outcome == edit_outcome::refused) {
            kit_beep();
            continue;
        }
        // Help leaves f untouched, so a fresh field is still replaced by the next character typed;
        // the loop then redraws it.
        if (outcome == edit_outcome::help) {
            show_bar_until_key(s.help);
            continue;
        }
        // Leaving by Up or Escape is checked like Enter, so a number out of range holds the user
        // in the field. store_number also realigns f.chars, which is why write_back comes after
        // it.
        if (s.kind != field_kind::text && !store_number(s, f)) {
            show_bar_until_key(s.error);
            // Edited again from its start, so the next number typed replaces the refused one.
            f.pos = 0;
            f.fresh = true;
            continue;
        }
        write_back(s, f);
        draw_field(s, f);
        return outcome;
    }
}

void hide_cursor() {
    hardware_cursor c = kit_cursor();
    c.visible = false;
    kit_set_cursor(c);
}

// One pass over the slots from 0 to the first empty one.
void edit_pass(const form& f) {
    std::size_t slot = 0;
    while (slot < f.slots.size() && f.slots[slot].type != slot_type::empty) {
        const form_slot& s = f.slots[slot];
        if (s.type == slot_type::display) {
            draw_slot(s);
            ++slot;
            continue;
        }
        // Going back from slot 0 stays there; a plain slot - 1 would wrap the unsigned index.
        if (edit_field(s) == edit_outcome::previous)
            slot = slot <= 1 ? 0 : slot - 1;
        else
            ++slot;
    }
}

}  // namespace

form* wm_frmopen(int count) {
    if (count < 0)
        return nullptr;
    try {
        auto f = std::make_unique<form>();
        f->slots.resize(static_cast<std::size_t>(count));
        return f.release();  // the caller gives it back through wm_frmclose
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void wn_gint(int place, form* f, int slot, window* w, int row, int col, const char* prompt,
             int attr, char fill, std::int16_t* value, int width, int min, int max,
             std::span<char> text, const char* help, const char* error) {
    form_slot* s = slot_to_define(place, f, slot, w);
    if (s == nullptr)
        return;
    define_field(*s, field_kind::integer, row, col, prompt, attr, fill, text, help, error);
    s->int_value = value;
    s->width = fitted_width(width, most_integer_width, text);
    s->min = min;
    s->max = max;
}

void wn_gdouble(int place, form* f, int slot, window* w, int row, int col, const char* prompt,
                int attr, char fill, double* value, int width, int decimals, double min, double max,
                std::span<char> text, const char* help, const char* error) {
    form_slot* s = slot_to_define(place, f, slot, w);
    if (s == nullptr)
        return;
    define_field(*s, field_kind::real, row, col, prompt, attr, fill, text, help, error);
    s->real_value = value;
    s->width = fitted_width(width, most_real_width, text);
    // Needs the fitted width, so it comes after it. Width 8 cut to 4 by a 5-byte buffer turns 6
    // decimals into 3, leaving one position for the point.
    s->decimals = std::clamp(decimals, 0, std::max(s->width - 1, 0));
    s->min = min;
    s->max = max;
}

void wn_gtext(int place, form* f, int slot, window* w, int row, int col, const char* prompt,
              int attr, char fill, int width, std::span<char> text, const char* help,
              const char* error) {
    form_slot* s = slot_to_define(place, f, slot, w);
    if (s == nullptr)
        return;
    define_field(*s, field_kind::text, row, col, prompt, attr, fill, text, help, error);
    s->width = fitted_width(width, most_text_width, text);
}

void wn_dtext(int place, form* f, int slot, window* w, int row, int col, const char* text) {
    // Tested before slot_to_define, which turns away every place but 1.
    if (place == 2) {
        wn_puts(w, row, col, text_or_empty(text));
        return;
    }
    form_slot* s = slot_to_define(place, f, slot, w);
    if (s == nullptr)
        return;
    s->type = slot_type::display;
    s->row = row;
    s->col = col;
    s->prompt = text_or_empty(text);
}

int wm_frmget(form* f) {
    if (f == nullptr)
        return 0;
    for (const form_slot& s : f->slots)
        draw_slot(s);
    for (;;) {
        // Each round starts at slot 0 again with what the last one wrote to the buffers. Enter in
        // the bar is the one way out, so there is no cancelled result; 0 comes only from a null
        // form.
        edit_pass(*f);
        hide_cursor();
        if (ask_in_bar(accept_bar_text).scan == scan::enter)
            return 1;
    }
}

// delete accepts null. Windows, buffers and variables stay with the caller.
void wm_frmclose(form* f) {
    delete f;
}

/*
 * Runs the colour pull-down and the form that edits one scheme. colors_menu loops over the menu
 * and maps the code it gets to a live scheme, which set_colors changes in place through references
 * to its entries. Saving is a separate step afterwards, so edits stay in memory even when the user
 * does not save or the write fails. The tables below fix the screen layout and tie each field to
 * its entry in the scheme.
 */
#include "shell/color_editor.hpp"

#include <cstdio>
#include <memory>

#include "screen/form.hpp"
#include "screen/form_handle.hpp"
#include "screen/prompts.hpp"
#include "screen/window.hpp"
#include "shell/notice_prompt.hpp"

namespace {

// The last number of an entry is the code colors_menu looks up in its choices, so the two tables
// must agree.
constexpr std::array<menu_item, 4> color_entries_at_start{{
    {0, 1, ' ', "Debt", 1},
    {1, 1, ' ', "Investment", 2},
    {2, 1, ' ', "Utility", 3},
    {0, 0, ' ', "", menu_escape},
}};

// The entry, not the position in the table, picks the value edited, so rows can be reordered on
// screen without changing the file's layout.
struct color_field {
    int row;
    const char* prompt;
    color_entry entry;
};

// The two menu background entries are on screen in the opposite order to the record.
constexpr std::array<color_field, color_entry_count> color_fields{{
    {1, "Border:      ", border},
    {2, "Borderbkgrnd:", borderbkgrnd},
    {3, "Character:   ", character},
    {4, "Field:       ", field},
    {5, "Header:      ", header},
    {6, "Highlight:   ", highlight},
    {7, "Answer:      ", answer},
    {8, "Background:  ", background},
    {9, "Title:       ", title},
    {10, "Menu Backgr: ", menu_backgr},
    {11, "Menu Bdrbk:  ", menu_bdrbk},
    {12, "Menu Border: ", menu_border},
    {13, "Menu Char:   ", menu_char},
}};

// The attribute is background times 16 plus foreground: 49 is 3 * 16 + 1, blue on cyan.
struct legend_line {
    int row;
    const char* text;
    int attr;
};

// Each base colour shown in itself, on a background it can be read on.
constexpr std::array<legend_line, 8> colour_legend{{
    {2, " 0 is Black   ", 64},
    {3, " 1 is Blue    ", 49},
    {4, " 2 is Green   ", 82},
    {5, " 3 is Cyan    ", 99},
    {6, " 4 is Red     ", 4},
    {7, " 5 is Magenta ", 117},
    {8, " 6 is Yellow  ", 38},
    {9, " 7 is White   ", 23},
}};

constexpr int legend_col = 20;
constexpr int field_col = 3;
constexpr int field_width = 2;
constexpr int black_on_white = 112;

struct scheme_choice {
    int code;
    color_scheme* scheme;
    const char* file_name;
};

// Room for any 16-bit entry in "%2u", which prints a negative one as a large unsigned.
using field_text = std::array<char, 12>;

void write_legend(window* w, int window_attr) {
    for (const legend_line& line : colour_legend) {
        wn_color(w, line.attr);
        wn_dtext(2, nullptr, 0, w, line.row, legend_col, line.text);
    }
    // The loop leaves the window in the last legend colour, so its own is put back before the
    // plain lines.
    wn_color(w, window_attr);
    wn_dtext(2, nullptr, 0, w, 11, legend_col, "add 8 - bold  ");
    wn_dtext(2, nullptr, 0, w, 12, legend_col, "add 9 - blink ");
}

// A field shows in the colour its entry stands for; 0 would be black on black, so it
// shows black on white instead.
int field_attr(std::int16_t value) {
    return value == 0 ? black_on_white : static_cast<int>(value);
}

}  // namespace

std::array<menu_item, 4> color_entries = color_entries_at_start;
menu_table color_items{nullptr, 0, 0, 0, 2, color_entries};

void set_colors(color_scheme& scheme) {
    // Worked out before editing starts: a changed entry shows in the window's colours only the
    // next time it is opened.
    const int window_attr = scheme.window_attr();
    window* w = wn_open(page_bordered, 6, 31, 37, 15, window_attr, scheme.border_attr());
    if (w == nullptr)
        critical_error(" w1 not opened. ");
    wn_titlea(w, " Set Colors ", scheme.title_attr());
    wn_wrap(w, 1);

    // Declared ahead of the form so that the text buffers outlive it. An entry of 7 becomes " 7";
    // -1 becomes 4294967295, whose ten digits and NUL still fit in 12.
    std::array<field_text, color_entry_count> texts{};
    for (std::size_t i = 0; i < color_fields.size(); ++i) {
        const int value = scheme[color_fields[i].entry];
        std::snprintf(texts[i].data(), texts[i].size(), "%2u", static_cast<unsigned>(value));
    }

    write_legend(w, window_attr);

    form_handle owned = open_form(15, " Colors form not opened. ");
    form* f = owned.get();
    for (std::size_t i = 0; i < color_fields.size(); ++i) {
        const color_field& field_def = color_fields[i];
        // A reference into the scheme itself, so what the form stores needs no copying back.
        std::int16_t& value = scheme[field_def.entry];
        wn_gint(1, f, static_cast<int>(i), w, field_def.row, field_col, field_def.prompt,
                field_attr(value), '_', &value, field_width, 0, 99, texts[i], "", "");
    }
    wm_frmget(f);
    // The form is released while the window its fields were given is still open.
    owned.reset();
    wn_close(w);
}

void colors_menu() {
    // Taken once: the pull-down keeps the colours it opened with while the editor changes
    // them beneath it.
    const int attr = ucolors.menu_attr();
    const int border_attr = ucolors.menu_border_attr();
    // Pointers to the global schemes, so an edit reaches the running program at once.
    const std::array<scheme_choice, 3> choices{{
        {1, &dcolors, "dcolors.mrv"},
        {2, &icolors, "icolors.mrv"},
        {3, &ucolors, "ucolors.mrv"},
    }};
    for (;;) {
        const int code = run_menu(page_borderless, 8, 19, 12, 3, attr, border_attr, color_items, 0);
        if (code == menu_escape)
            return;
        // A code that matches no choice falls through and the menu is shown again.
        for (const scheme_choice& choice : choices) {
            if (choice.code != code)
                continue;
            set_colors(*choice.scheme);
            const int answer = key_prompt('R');
            // The write is tried only after s or S, so the notice appears only for a save that
            // failed, not for one declined.
            if ((answer == 's' || answer == 'S') && !write_colors(*choice.scheme, choice.file_name))
                notice_prompt(colors_not_saved_message);
        }
    }
}

void reset_color_editor() {
    color_entries = color_entries_at_start;
    color_items = menu_table{nullptr, 0, 0, 0, 2, color_entries};
}

// A colour scheme, the attributes screens form from it, and its file's bytes: no screen
// state.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "screen/attr.hpp"

// Entry indexes, named as the colour editor labels them.
enum color_entry : std::size_t {
    border = 0,
    borderbkgrnd = 1,
    character = 2,
    field = 3,
    header = 4,
    highlight = 5,
    answer = 6,
    background = 7,
    title = 8,
    menu_bdrbk = 9,
    menu_backgr = 10,
    menu_border = 11,
    menu_char = 12,
};

constexpr std::size_t color_entry_count = 13;
constexpr std::size_t color_file_size = 26;

struct color_scheme {
    std::array<std::int16_t, color_entry_count> entries{};

    std::int16_t& operator[](color_entry e) { return entries[e]; }
    std::int16_t operator[](color_entry e) const { return entries[e]; }

    // An attribute written as a pair of entries: the first times 16 plus the second.
    attribute pair(color_entry bg, color_entry fg) const {
        return make_attr(entries[bg], entries[fg]);
    }
    // An entry taken as a whole attribute.
    attribute whole(color_entry e) const { return static_cast<attribute>(entries[e] & 0xFF); }

    attribute window_attr() const { return pair(background, character); }
    attribute border_attr() const { return pair(borderbkgrnd, border); }
    attribute field_attr() const { return pair(background, field); }
    attribute heading_attr() const { return pair(background, header); }
    attribute emphasis_attr() const { return pair(background, highlight); }
    attribute result_attr() const { return pair(background, answer); }
    attribute title_attr() const { return whole(title); }
    attribute menu_attr() const { return pair(menu_backgr, menu_char); }
    attribute menu_border_attr() const { return pair(menu_bdrbk, menu_border); }
};

constexpr color_scheme ucolors_at_start{{7, 0, 2, 14, 7, 3, 2, 0, 10, 1, 7, 7, 0}};
constexpr color_scheme dcolors_at_start{{7, 0, 4, 14, 7, 12, 7, 0, 5, 1, 7, 7, 0}};
constexpr color_scheme icolors_at_start{{7, 0, 2, 14, 7, 10, 7, 0, 3, 1, 7, 7, 0}};

// The 26 bytes of a colour file, and a scheme updated from the bytes a file held: a short
// file replaces only the leading bytes it holds.
std::array<std::uint8_t, color_file_size> color_file_bytes(const color_scheme& scheme);
void apply_color_file_bytes(color_scheme& scheme, const std::uint8_t* bytes, std::size_t count);

// Saves through a temporary file renamed into place; false, with the old file as it was,
// when that failed: the caller says so and the program goes on.
bool write_colors(const color_scheme& scheme, const std::string& file_name);

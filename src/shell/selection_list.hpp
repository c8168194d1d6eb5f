// The selection list the loan and investment registers share: two headings, twenty name
// lines in two columns of ten, and two lines telling the keys.
#pragma once

#include <array>
#include <span>

#include "screen/menu.hpp"

constexpr int selection_line_count = 20;
constexpr std::size_t selection_list_size = 2 + selection_line_count + 2 + 1;  // + terminator

using selection_line = std::array<char, 31>;

// A line never filled shows a placeholder, so twenty fresh records make twenty blank lines
// and the list shows where they lie.
constexpr selection_line blank_selection_line{'_', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                              ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                              ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', '\0'};

// Lays out the list's items with `heading` on top; item 2 + i shows line i and returns i.
void fill_selection_list(std::span<menu_item, selection_list_size> items, const char* heading,
                         std::span<selection_line, selection_line_count> lines);

// The menu bar and its Introduction and Help pull-downs: their tables and what they start.
#pragma once

#include <array>

#include "screen/menu.hpp"

// The items of each table, terminator included; the tables look at them through a span.
extern std::array<menu_item, 6> main_bar_entries;
extern std::array<menu_item, 9> help_entries;
extern std::array<menu_item, 4> intro_entries;

extern menu_table main_bar;
extern menu_table help_items;
extern menu_table intro_items;

// Starts what the bar's item with this code leads to: the Introduction, Investments, Loans,
// Portfolio or Help pull-down. Other codes do nothing.
void act_on_bar_choice(int code);

// The three tables back to their start values: closed, bar on the first item, no marks.
void reset_top_menus();

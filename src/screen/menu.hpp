// run_menu and the menu tables it keeps its state in.
#pragma once

#include <cstdint>
#include <span>

struct window;

struct menu_item {
    std::int16_t row = 0;
    std::int16_t col = 0;
    char mark = ' ';
    const char* text = "";
    std::int16_t code = 99;
};

// A menu's header and its items, ended by an item whose code is 99. The items are a
// program-wide array owned by the menu's subsystem; the table only looks at them.
struct menu_table {
    window* win = nullptr;
    std::int16_t is_open = 0;
    std::int16_t current = 0;
    std::int16_t first = 0;
    std::int16_t last = 0;
    std::span<menu_item> items;
};

constexpr std::int16_t menu_escape = 99;

int run_menu(int page, int row, int col, int width, int height, int attr, int border_attr,
             menu_table& table, int close_on_enter);

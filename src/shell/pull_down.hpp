// A register's pull-down laid out from its two tables: the actions on the register and the
// rows of its calculators, each line at its own place.
#pragma once

#include <span>

#include "screen/menu.hpp"
#include "shell/calculator_row.hpp"

inline void place_pull_down_line(std::span<menu_item> items, const pull_down_line& l) {
    items[static_cast<std::size_t>(l.line)] = {l.line, 1, ' ', l.text, l.code};
}

// The last line of a pull-down of these items, the escape item after it.
inline std::int16_t last_line(std::span<const menu_item> items) {
    return static_cast<std::int16_t>(items.size() - 2);
}

// How many lines the pull-down shows: the height of its box.
inline int lines(const menu_table& menu) {
    return static_cast<int>(menu.items.size()) - 1;
}

// `items` holds a line for each action and each row, and the escape item after them.
template <class Rows>
void fill_pull_down(std::span<menu_item> items, std::span<const pull_down_line> actions,
                    const Rows& rows) {
    for (const pull_down_line& action : actions)
        place_pull_down_line(items, action);
    for (const auto& row : rows)
        place_pull_down_line(items, row.menu);
    items.back() = {0, 0, ' ', "", menu_escape};
}

/*
 * Fills the 25 slots of a menu in fixed order: two headings, the twenty selectable lines, two key
 * hints and the closing entry.
 */
#include "shell/selection_list.hpp"

#include <cstdint>

void fill_selection_list(std::span<menu_item, selection_list_size> items, const char* heading,
                         std::span<selection_line, selection_line_count> lines) {
    items[0] = {1, 16, ' ', heading, 0};
    items[1] = {2, 16, ' ', " (select a blank line for new entry) ", 0};
    for (int i = 0; i < selection_line_count; ++i) {
        // Each column runs down from row 4: i = 13 gives row 7, column 36, in item 15.
        const auto row = static_cast<std::int16_t>(4 + i % 10);
        const auto col = static_cast<std::int16_t>(i < 10 ? 4 : 36);
        items[static_cast<std::size_t>(i) + 2] = {
            row, col, ' ', lines[static_cast<std::size_t>(i)].data(), static_cast<std::int16_t>(i)};
    }
    items[22] = {15, 12, ' ', "Position Cursor with SPACE, TAB, or ARROWS.", 0};
    items[23] = {16, 6, ' ', "ESC to default, Letter s to flag, and RETURN to examine.", 0};
    items[24] = {0, 0, ' ', "", menu_escape};
}

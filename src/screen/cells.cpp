/*
 * Reads the grid back as text, one byte per glyph, leaving out columns that lie off the screen.
 */
#include "screen/cells.hpp"

std::string cell_grid::row_text(int row) const {
    return row_text(row, 0, screen_cols);
}

std::string cell_grid::row_text(int row, int col, int count) const {
    std::string text;
    for (int c = col; c < col + count && c < screen_cols; ++c) {
        if (inside(row, c))
            text.push_back(static_cast<char>(at(row, c).glyph));
    }
    return text;
}

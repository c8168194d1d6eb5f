// The one in-memory model of the 80x25 screen: a glyph (CP437 code) and an attribute per
// cell, and the hardware cursor.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "screen/attr.hpp"

constexpr int screen_rows = 25;
constexpr int screen_cols = 80;

struct cell {
    std::uint8_t glyph = ' ';
    attribute attr = 7;
    friend bool operator==(const cell&, const cell&) = default;
};

struct hardware_cursor {
    int row = 0;
    int col = 0;
    bool visible = true;
    friend bool operator==(const hardware_cursor&, const hardware_cursor&) = default;
};

class cell_grid {
  public:
    static bool inside(int row, int col) {
        return row >= 0 && row < screen_rows && col >= 0 && col < screen_cols;
    }
    cell& at(int row, int col) { return cells_[index(row, col)]; }
    const cell& at(int row, int col) const { return cells_[index(row, col)]; }
    // Writes a cell when it lies on the screen; drawing past the edges is cut silently.
    void put(int row, int col, std::uint8_t glyph, attribute attr) {
        if (inside(row, col))
            cells_[index(row, col)] = cell{glyph, attr};
    }
    void fill(cell c) { cells_.fill(c); }
    // Writes `count` cells of a row from `col` on, cut at the screen's edges as put is: one
    // pass, for clearing a window's rows, which the help pages and schedules do at every key.
    void fill_span(int row, int col, int count, cell c) {
        if (row < 0 || row >= screen_rows)
            return;
        const int from = std::max(col, 0);
        const int to = std::min(col + count, screen_cols);
        if (from < to)
            std::fill(cells_.begin() + static_cast<long>(index(row, from)),
                      cells_.begin() + static_cast<long>(index(row, to)), c);
    }

    // The row as text (glyphs as bytes) and its attributes: what tests compare.
    std::string row_text(int row) const;
    std::string row_text(int row, int col, int count) const;

    hardware_cursor cursor;

    friend bool operator==(const cell_grid&, const cell_grid&) = default;

  private:
    static std::size_t index(int row, int col) {
        return static_cast<std::size_t>(row) * screen_cols + static_cast<std::size_t>(col);
    }
    std::array<cell, screen_rows * screen_cols> cells_{};
};

// CP437 codes of the double-line box the bordered windows are drawn with.
namespace box {
constexpr std::uint8_t top_left = 201;
constexpr std::uint8_t top_right = 187;
constexpr std::uint8_t bottom_left = 200;
constexpr std::uint8_t bottom_right = 188;
constexpr std::uint8_t horizontal = 205;
constexpr std::uint8_t vertical = 186;
}  // namespace box

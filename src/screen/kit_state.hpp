// The kit's state as its own files see it; screens use the operations, never this.
#pragma once

#include <memory>
#include <vector>

#include "screen/attr.hpp"
#include "screen/cells.hpp"
#include "screen/terminal.hpp"

// An open window: where it lies, its colours and cursor, and what it covers.
struct window {
    bool bordered = false;
    int row = 0;  // top-left corner of the whole window (border included)
    int col = 0;
    int width = 0;  // interior
    int height = 0;
    attribute attr = 7;
    attribute border_attr = 7;
    int cur_row = 0;  // output cursor, relative to the interior
    int cur_col = 0;
    bool wrap = false;
    bool sync = false;

    // What lay beneath: the covered rectangle, clipped to the screen, and the cursor.
    int saved_top = 0;
    int saved_left = 0;
    int saved_rows = 0;
    int saved_cols = 0;
    std::vector<cell> saved;
    hardware_cursor saved_cursor;

    int top() const { return bordered ? row + 1 : row; }
    int left() const { return bordered ? col + 1 : col; }
};

struct kit_state {
    terminal* term = nullptr;
    cell_grid grid;
    cell_grid before_startup;  // what wn_startup found, for wn_shutdown to put back
    int windows_left = -1;     // openings still allowed; negative: no limit
    // Every open window, so that the start of a new run (or a test) frees what an earlier
    // one left open, as a critical error does.
    std::vector<std::unique_ptr<window>> windows;
};

kit_state& kit();

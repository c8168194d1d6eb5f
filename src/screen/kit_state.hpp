// The kit's state as its own files see it; screens use the operations, never this.
#pragma once

#include "screen/cells.hpp"
#include "screen/terminal.hpp"

struct kit_state {
    terminal* term = nullptr;
    cell_grid grid;
    cell_grid before_startup;  // what wn_startup found, for wn_shutdown to put back
    int windows_left = -1;     // openings still allowed; negative: no limit
    int open_windows = 0;
};

kit_state& kit();

// Frees every window still open, without touching the grid.
void close_all_windows();

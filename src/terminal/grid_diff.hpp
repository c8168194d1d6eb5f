// What changed between two grids, as runs of cells, so a terminal sends only those.
#pragma once

#include <functional>
#include <vector>

#include "screen/cells.hpp"

struct cell_span {
    int row = 0;
    int first = 0;  // first changed column
    int last = 0;   // last changed column, inclusive
    friend bool operator==(const cell_span&, const cell_span&) = default;
};

// The runs of differing cells, row by row from the top, left to right.
std::vector<cell_span> changed_spans(const cell_grid& before, const cell_grid& after);
// The same with a test of sameness of the caller's own (cells that look alike on a
// terminal, such as blanks that differ only in an invisible foreground).
std::vector<cell_span> changed_spans(const cell_grid& before, const cell_grid& after,
                                     const std::function<bool(const cell&, const cell&)>& same);

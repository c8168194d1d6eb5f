/*
 * Finds the runs of differing cells in each row, so that unchanged cells are left out.
 */
#include "screen/grid_diff.hpp"

std::vector<cell_span> changed_spans(const cell_grid& before, const cell_grid& after) {
    std::vector<cell_span> spans;
    for (int r = 0; r < screen_rows; ++r) {
        int c = 0;
        while (c < screen_cols) {
            if (before.at(r, c) == after.at(r, c)) {
                ++c;
                continue;
            }
            const int first = c;
            while (c < screen_cols && !(before.at(r, c) == after.at(r, c)))
                ++c;
            // Both ends are inclusive: differing cells 3 to 5 of row r give {r, 3, 5}.
            spans.push_back(cell_span{r, first, c - 1});
        }
    }
    return spans;
}

/*
 * Walks two grids cell by cell and gathers each unbroken stretch of differing cells into one span,
 * with exact equality as the default test.
 */
#include "terminal/grid_diff.hpp"

std::vector<cell_span> changed_spans(const cell_grid& before, const cell_grid& after) {
    return changed_spans(before, after, [](const cell& a, const cell& b) { return a == b; });
}

std::vector<cell_span> changed_spans(const cell_grid& before, const cell_grid& after,
                                     const std::function<bool(const cell&, const cell&)>& same) {
    std::vector<cell_span> spans;
    for (int r = 0; r < screen_rows; ++r) {
        int c = 0;
        while (c < screen_cols) {
            if (same(before.at(r, c), after.at(r, c))) {
                ++c;
                continue;
            }
            const int first = c;
            // Tests column first again, so same must answer alike both times or the span would end
            // before it starts.
            while (c < screen_cols && !same(before.at(r, c), after.at(r, c)))
                ++c;
            // c is one past the run: changes in columns 4 to 6 leave it at 7 and give {r, 4, 6}.
            spans.push_back(cell_span{r, first, c - 1});
        }
    }
    return spans;
}

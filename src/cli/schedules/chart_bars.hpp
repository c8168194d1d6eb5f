// A schedule's figure drawn as one bar a line, for a terminal of any width.
#pragma once

#include <span>
#include <string>
#include <vector>

// One line of the chart: its label (the year or the month), the figure, and for a stacked
// bar the second figure drawn after it (the matching funds after the capital).
struct chart_point {
    std::string label;
    double value = 0.0;
    double stacked = 0.0;
};

struct chart_style {
    int width = 80;        // columns of every line
    bool unicode = true;   // block eighths; '#' (and '+' stacked) otherwise
    bool axis = false;     // negative figures to the left of an axis
    bool stacked = false;  // the value's bar followed by the stacked figure's
};

// Each line: the label, the bar, and the figure (value and stacked together) with two
// decimals. Bars are drawn to one scale, the largest figure filling the room; a figure that
// is not a number, or is negative without an axis, has no bar.
std::vector<std::string> chart_lines(std::span<const chart_point> points, const chart_style& style);

// The room the bars have on a line of the given width.
int bar_room(int width);

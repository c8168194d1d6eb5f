// The bars of a chart line: one scale for every line, the stacked figure after the first.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "cli/schedules/chart_bars.hpp"
#include "cli_text.hpp"

namespace {

// At 80 columns the bars have 56: 300 of the largest 400 is 42 of them, the stacked 100
// the 14 after it; the smaller line's 150 of capital is 21 cells, its 37.5 of matching
// 5.25 cells, drawn as 5.
TEST(chart_bars, a_stacked_bar_follows_its_first_figure_on_one_scale) {
    const std::vector<chart_point> points{{"year 1", 300, 100}, {"year 2", 150, 37.5}};
    chart_style style;
    style.stacked = true;
    style.unicode = false;
    EXPECT_EQ(chart_lines(points, style),
              (std::vector<std::string>{
                  "year 1   " + std::string(42, '#') + std::string(14, '+') + "         400.00",
                  "year 2   " + std::string(21, '#') + std::string(5, '+') + std::string(30, ' ') +
                      "         187.50"}));
    style.unicode = true;
    EXPECT_EQ(chart_lines(points, style)[0],
              "year 1   " + times(42, "\u2588") + times(14, "\u2591") + "         400.00");
}

TEST(chart_bars, eighths_of_a_cell_and_figures_without_a_bar) {
    // 1 of 8 is 7 of the 56 cells, the rest of the room blank; 3/448 of 8 is three eighths
    // of a cell. A negative figure has no bar without an axis.
    const std::vector<chart_point> points{
        {"mo. 1", 8, 0}, {"mo. 2", 1, 0}, {"mo. 3", 8.0 * 3 / 448, 0}, {"mo. 4", -5, 0}};
    chart_style style;
    const std::vector<std::string> lines = chart_lines(points, style);
    EXPECT_EQ(lines[1],
              "mo. 2    " + times(7, "\u2588") + std::string(49, ' ') + "           1.00");
    EXPECT_EQ(lines[2], "mo. 3    \u258d" + std::string(55, ' ') + "           0.05");
    EXPECT_EQ(lines[3], "mo. 4    " + std::string(56, ' ') + "          -5.00");
}

// A debt grown past what a double holds: every line keeps to 80 columns, a figure that is
// not finite is said in words and draws no bar, and two finite figures whose sum overflows
// still scale the rest.
TEST(chart_bars, figures_past_what_a_double_holds_keep_the_lines_whole) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<chart_point> points{{"year 1", 1e307, 0},
                                          {"year 2", 1.5e308, 1.5e308},
                                          {"year 3", inf, 0},
                                          {"year 4", std::nan(""), 0},
                                          {"year 5", -1.5e308, 0}};
    for (const bool axis : {false, true}) {
        SCOPED_TRACE(axis);
        chart_style style;
        style.unicode = false;
        style.stacked = !axis;
        style.axis = axis;
        const std::vector<std::string> lines = chart_lines(points, style);
        ASSERT_EQ(lines.size(), points.size());
        for (const std::string& line : lines) {
            EXPECT_EQ(line.size(), 80u) << line;
            EXPECT_EQ(line.find("inf"), std::string::npos) << line;
            EXPECT_EQ(line.find("nan"), std::string::npos) << line;
        }
        EXPECT_TRUE(lines[2].ends_with("     too large")) << lines[2];
        EXPECT_TRUE(lines[3].ends_with("  not a number")) << lines[3];
        EXPECT_EQ(lines[2].find('#'), std::string::npos) << lines[2];
    }
}

}  // namespace

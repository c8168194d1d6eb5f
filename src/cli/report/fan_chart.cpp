/*
 * Draws percentile bands over the years, with the median and one real path on top, as a single SVG
 * string. fan_chart_svg finds the range of values and widens it to round ticks before it draws
 * anything, since the scale it hands to band and line must already hold its final range. Grid,
 * bands, lines, tick labels, axis and legend are appended in that order, and later ones cover
 * earlier ones. Each year needs its row in bands and its entry in median_path, as all three are
 * read by the same index.
 */
#include "cli/report/fan_chart.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "cli/report/chart_frame.hpp"
#include "cli/report/chart_scale.hpp"
#include "cli/report/html_text.hpp"

namespace {

// The drawing's units, as the report's other charts have them, so they line up.
constexpr double width = chart_frame::width;
constexpr double left = chart_frame::plot_left;
constexpr double right = chart_frame::plot_right;
constexpr double top = chart_frame::plot_top;
constexpr double bottom = chart_frame::plot_bottom;
// Room below the plot for the year labels, the axis label and the two legend rows, which start 56
// units down.
constexpr double height = bottom + 96.0;

// Blues light to dark: the bands read in grey too, and the median path in orange apart.
constexpr const char* outer_band = "#c6dbef";
constexpr const char* inner_band = "#6baed6";
constexpr const char* median_colour = "#08306b";
constexpr const char* path_colour = "#d94801";

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Maps years and dollars to drawing units, with y turned over because SVG counts downwards. The
// least divisor of 1e-9 lets a chart of a single year work: its point lands on the left edge
// instead of dividing by zero.
struct scale {
    double x_low, x_high, y_low, y_high;
    double x(double year) const {
        return left + (right - left) * (year - x_low) / std::max(x_high - x_low, 1e-9);
    }
    double y(double value) const {
        return bottom - (bottom - top) * (value - y_low) / std::max(y_high - y_low, 1e-9);
    }
};

std::string point(const scale& s, double year, double value) {
    return number(s.x(year)) + "," + number(s.y(value));
}

// The band between two percentiles: along the lower one, back along the upper one.
std::string band(const fan_chart& c, const scale& s, std::size_t low, std::size_t high,
                 const char* fill, const char* name) {
    // `low` and `high` are columns of a percentile row, 0 for the 5th up to 4 for the 95th. `name`
    // goes into the title as it is, so it must be text that needs no escaping.
    std::string points;
    for (std::size_t p = 0; p < c.years.size(); ++p)
        points += point(s, c.years[p], c.bands[p][low]) + " ";
    // The test comes before the decrement, so the unsigned index runs from the last year down to 0
    // and stops there without wrapping round.
    for (std::size_t p = c.years.size(); p-- > 0;)
        points += point(s, c.years[p], c.bands[p][high]) + (p > 0 ? " " : "");
    return "<polygon fill=\"" + std::string(fill) + "\" points=\"" + points + "\"><title>" + name +
           "</title></polygon>";
}

std::string line(const scale& s, const std::vector<double>& years,
                 const std::vector<double>& values, const char* colour, bool dashed) {
    std::string points;
    for (std::size_t p = 0; p < years.size(); ++p)
        points += (p > 0 ? " " : "") + point(s, years[p], values[p]);
    const std::string dash = dashed ? " stroke-dasharray=\"8 5\"" : "";
    // A style, as the page's rule for .line would win over a stroke attribute.
    return "<polyline class=\"halo\" points=\"" + points +
           "\"/><polyline class=\"line\" style=\"stroke:" + colour + "\"" + dash + " points=\"" +
           points + "\"/>";
}

// `x` and `y` are the swatch's top left corner; the text starts 22 units to the right, with its
// baseline 11 units down, near the foot of a box 12 high.
std::string legend_entry(double x, double y, const std::string& swatch, const char* name) {
    return swatch + "<text x=\"" + number(x + 22) + "\" y=\"" + number(y + 11) + "\">" + name +
           "</text>";
}

std::string legend(double y) {
    std::string svg = "<g class=\"legend\">";
    auto box = [](double x, double at, const char* fill) {
        return "<rect x=\"" + number(x) + "\" y=\"" + number(at) +
               "\" width=\"14\" height=\"12\" fill=\"" + fill + "\"/>";
    };
    // Drawn 6 units down, the middle of a box's height, so that lines and boxes align with their
    // names alike.
    auto stroke = [](double x, double at, const char* colour, bool dashed) {
        return "<line x1=\"" + number(x) + "\" y1=\"" + number(at + 6) + "\" x2=\"" +
               number(x + 16) + "\" y2=\"" + number(at + 6) + "\" stroke=\"" + colour +
               "\" stroke-width=\"3\"" + (dashed ? " stroke-dasharray=\"5 3\"" : "") + "/>";
    };
    svg += legend_entry(left, y, box(left, y, outer_band), "5th to 95th percentile");
    svg += legend_entry(left + 330, y, box(left + 330, y, inner_band), "25th to 75th percentile");
    svg += legend_entry(left, y + 20, stroke(left, y + 20, median_colour, false), "Median");
    svg += legend_entry(left + 330, y + 20, stroke(left + 330, y + 20, path_colour, true),
                        "The median path (one real path)");
    return svg + "</g>";
}

}  // namespace

std::string fan_chart_svg(const fan_chart& c, const std::string& id) {
    // Without years the axis runs from 0 to 1, and the drawing is only its frame, ticks and
    // legend. The y range starts at zero, so zero is on the axis whatever the values are.
    scale s{c.years.empty() ? 0.0 : c.years.front(), c.years.empty() ? 1.0 : c.years.back(), 0.0,
            0.0};
    for (std::size_t p = 0; p < c.bands.size(); ++p) {
        // Columns 0 and 4 are the outermost percentiles, so the three between them cannot widen
        // the range. The median path is one real path and may leave the band, so it is measured
        // too.
        s.y_low = std::min({s.y_low, c.bands[p][0], c.median_path[p]});
        s.y_high = std::max({s.y_high, c.bands[p][4], c.median_path[p]});
    }
    const std::vector<double> y_ticks = round_ticks(s.y_low, s.y_high, 6);
    // The ticks' ends replace the data's, so that the plot begins and ends on a grid line: values
    // from 0 to 730000 get an axis up to 800000. The x range stays that of the years.
    s.y_low = y_ticks.front();
    s.y_high = y_ticks.back();
    const std::vector<double> x_ticks = round_ticks(s.x_low, s.x_high, 8);

    // The title and desc take their ids from the chart's own, and aria-labelledby refers to them,
    // so two charts on a page need different ids.
    std::string svg = "<svg id=\"" + html_escaped(id) + "\" viewBox=\"0 0 " + number(width) + " " +
                      number(height) + "\" role=\"img\" aria-labelledby=\"" + html_escaped(id) +
                      "-title " + html_escaped(id) + "-desc\"><title id=\"" + html_escaped(id) +
                      "-title\">" + html_escaped(c.title) + "</title><desc id=\"" +
                      html_escaped(id) + "-desc\">" + html_escaped(c.description) + "</desc>";
    svg += "<text class=\"heading\" x=\"" + number(left) + "\" y=\"24\">" + html_escaped(c.title) +
           "</text>";
    const double largest = std::max(std::fabs(y_ticks.front()), std::fabs(y_ticks.back()));
    const double step = y_ticks.size() > 1 ? y_ticks[1] - y_ticks[0] : 1.0;
    svg += "<g class=\"grid\">";
    for (const double tick : y_ticks)
        svg += "<line x1=\"" + number(left) + "\" y1=\"" + number(s.y(tick)) + "\" x2=\"" +
               number(right) + "\" y2=\"" + number(s.y(tick)) + "\"/>";
    svg += "</g>";
    if (!c.years.empty()) {
        // The wide band goes first, as the narrow one lies inside it and would be hidden beneath
        // it.
        svg += band(c, s, 0, 4, outer_band, "5th to 95th percentile");
        svg += band(c, s, 1, 3, inner_band, "25th to 75th percentile");
        std::vector<double> median;
        for (const percentile_row& row : c.bands)
            median.push_back(row[2]);
        svg += line(s, c.years, median, median_colour, false);
        svg += line(s, c.years, c.median_path, path_colour, true);
    }
    svg += "<g class=\"ticks\">";
    for (const double tick : y_ticks)
        svg += "<text x=\"" + number(left - 6) + "\" y=\"" + number(s.y(tick) + 4) +
               "\" text-anchor=\"end\">" + html_escaped(dollar_tick(tick, largest, step)) +
               "</text>";
    for (const double tick : x_ticks) {
        // round_ticks can start before the first year or end after the last: years 1 to 30 give
        // ticks from 0 to 30 by fives, and the 0 is left out here.
        if (tick < s.x_low - 1e-9 || tick > s.x_high + 1e-9)
            continue;
        char year[32];
        std::snprintf(year, sizeof year, "%g", tick);
        svg += "<text x=\"" + number(s.x(tick)) + "\" y=\"" + number(bottom + 19) +
               "\" text-anchor=\"middle\">" + year + "</text>";
    }
    svg += "</g><path class=\"axis\" d=\"M" + number(left) + " " + number(top) + "V" +
           number(bottom) + "H" + number(right) + "\"/>";
    svg += "<text class=\"label\" x=\"" + number((left + right) / 2) + "\" y=\"" +
           number(bottom + 40) + "\" text-anchor=\"middle\">Years from the start</text>";
    svg += legend(bottom + 56);
    return svg + "</svg>";
}

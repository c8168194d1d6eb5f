/*
 * Turns a report_chart into one SVG string. chart_svg stacks the areas, takes the value range from
 * the stacked tops and the lines, and rounds it out to ticks; the frame built from these maps
 * years and dollars to drawing units. The draw functions append to one string, and SVG paints in
 * document order, so the order of the calls decides what covers what. The legend is drawn last
 * because its rows settle the height that the opening tag states. Points are thinned once, by
 * index, so that areas and lines bend at the same years.
 */
#include "cli/report/chart_svg.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

#include "cli/report/chart_frame.hpp"
#include "cli/report/chart_palette.hpp"
#include "cli/report/chart_scale.hpp"
#include "cli/report/html_text.hpp"

namespace {

using chart_frame::plot_bottom;
using chart_frame::plot_left;
using chart_frame::plot_right;
using chart_frame::plot_top;
using chart_frame::width;
constexpr double legend_top = plot_bottom + 66.0;
constexpr double legend_row = 20.0;
// In characters, for three columns; draw_legend allows 14 more when it goes down to two.
constexpr std::size_t legend_name_length = 26;
// A year each point up to 160 years; longer runs are thinned, which a chart 640 units wide
// cannot show anyway.
constexpr std::size_t most_points = 160;

std::string dash_of(const chart_series& line) {
    return line.dashed ? " stroke-dasharray=\"8 5\"" : "";
}

// The area's colour from the palette, by its place in the stack: the page's style sheet
// gives the class its colour for light and dark pages; the attribute serves a reader that
// takes no style.
// A few areas take colours from across the palette, as far apart as they can be.
std::string area_paint(std::size_t index, std::size_t count) {
    const std::size_t last = chart_palette.size() - 1;
    // Up to nine areas are spread over the nine colours with rounding, the first and last taking
    // the two ends: three areas get 0, 4 and 8, four get 0, 3, 5 and 8. Beyond nine the colours
    // repeat in order. The polygons and the legend both come here with the same index and count,
    // which is what keeps their colours matched.
    const std::size_t at = count < 2 ? 0
                           : count > chart_palette.size()
                               ? index % chart_palette.size()
                               : (index * last + (count - 1) / 2) / (count - 1);
    return "class=\"area c" + std::to_string(at) + "\" fill=\"" + chart_palette[at] + "\"";
}

// Coordinates are kept to a tenth of a drawing unit, which keeps the long point lists short.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// %g drops the zeros at the end, so whole years show as "2027" and halves as "2.5".
std::string year_tick(double year) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", year);
    return text;
}

// The x axis spans the years the points span, no more, with round ticks inside it: whole
// years once the run is a year long, as a calendar year of 2027.2 would read oddly.
std::vector<double> year_ticks(double first, double last) {
    const double slack = 1e-9 * std::max(1.0, std::fabs(last));
    std::vector<double> ticks = round_ticks(first, last, 8);
    // From 2027.2 to 2030.7 round_ticks would step by half a year, so the ticks become 2028, 2029
    // and 2030 instead.
    if (last - first >= 1.0 && ticks.size() > 1 && ticks[1] - ticks[0] < 1.0) {
        ticks.clear();
        for (double year = std::ceil(first - slack); year <= last + slack; year += 1.0)
            ticks.push_back(year + 0.0);  // no "-0" on the axis
    }
    // round_ticks reaches past both ends of its range, and a tick out there would be drawn outside
    // the plot. The slack spares a tick that misses the end by a rounding error only.
    std::erase_if(ticks, [&](double tick) { return tick < first - slack || tick > last + slack; });
    return ticks;
}

// Maps years and dollars to drawing units. Both ranges must be wider than zero, as each is divided
// by; chart_svg makes the years span at least one, and round_ticks gives it two or more rising
// ticks. SVG's y grows downwards, so values are taken off plot_bottom: on a scale of 0 to 800, a
// value of 400 lies at 330 - 290 / 2 = 185.
struct frame {
    double x_low, x_high, y_low, y_high;
    double x(double year) const {
        return plot_left + (plot_right - plot_left) * (year - x_low) / (x_high - x_low);
    }
    double y(double value) const {
        return plot_bottom - (plot_bottom - plot_top) * (value - y_low) / (y_high - y_low);
    }
};

// The top of each stacked area at each point.
std::vector<std::vector<double>> stacked_tops(const report_chart& chart) {
    std::vector<std::vector<double>> tops;
    // One running sum goes through all the areas and is copied after each: {100, 80} and then {50,
    // 40} give tops of {100, 80} and {150, 120}. An area with fewer values than there are years
    // adds nothing at the rest, so its top lies on the one below, and each row is still as long as
    // the years.
    std::vector<double> sum(chart.years.size(), 0.0);
    for (const chart_series& area : chart.areas) {
        for (std::size_t p = 0; p < sum.size() && p < area.values.size(); ++p)
            sum[p] += area.values[p];
        tops.push_back(sum);
    }
    return tops;
}

std::pair<double, double> value_range(const report_chart& chart,
                                      const std::vector<std::vector<double>>& tops) {
    // Starting from zero keeps zero on the axis even when each value is far above it, as the areas
    // stand on it. The tops are measured, not the areas' own values, since the sums are what is
    // drawn.
    double low = 0.0;
    double high = 0.0;
    const auto take = [&](const std::vector<double>& values) {
        for (double v : values) {
            if (std::isfinite(v)) {
                low = std::min(low, v);
                high = std::max(high, v);
            }
        }
    };
    for (const auto& top : tops)
        take(top);
    for (const chart_series& line : chart.lines)
        take(line.values);
    return {low, high};
}

void draw_axes(std::string& svg, const frame& f, const std::string& x_label,
               const std::vector<double>& x_ticks, const std::vector<double>& y_ticks) {
    // The magnitude counts, as an axis that goes below zero can have its largest number at the
    // bottom. One value for all the labels gives them the same unit.
    const double largest = std::max(std::fabs(y_ticks.front()), std::fabs(y_ticks.back()));
    const double y_step = y_ticks.size() > 1 ? y_ticks[1] - y_ticks[0] : 1.0;
    svg += "<g class=\"grid\">";
    for (double tick : y_ticks) {
        const std::string y = number(f.y(tick));
        svg += "<line x1=\"" + number(plot_left) + "\" y1=\"" + y + "\" x2=\"" +
               number(plot_right) + "\" y2=\"" + y + "\"/>";
    }
    svg += "</g><g class=\"ticks\">";
    for (double tick : y_ticks)
        svg += "<text x=\"" + number(plot_left - 6) + "\" y=\"" + number(f.y(tick) + 4) +
               "\" text-anchor=\"end\">" + html_escaped(dollar_tick(tick, largest, y_step)) +
               "</text>";
    for (double tick : x_ticks) {
        const std::string x = number(f.x(tick));
        svg += "<line x1=\"" + x + "\" y1=\"" + number(plot_bottom) + "\" x2=\"" + x + "\" y2=\"" +
               number(plot_bottom + 5) + "\" class=\"tick\"/>";
        svg += "<text x=\"" + x + "\" y=\"" + number(plot_bottom + 19) +
               "\" text-anchor=\"middle\">" + year_tick(tick) + "</text>";
    }
    svg += "</g>";
    svg += "<path class=\"axis\" d=\"M" + number(plot_left) + " " + number(plot_top) + "V" +
           number(plot_bottom) + "H" + number(plot_right) + "\"/>";
    svg += "<text class=\"label\" x=\"" + number((plot_left + plot_right) / 2) + "\" y=\"" +
           number(plot_bottom + 40) + "\" text-anchor=\"middle\">" + html_escaped(x_label) +
           "</text>";
    svg += "<text class=\"label y-label\" transform=\"translate(16 " +
           number((plot_top + plot_bottom) / 2) +
           ") rotate(-90)\" text-anchor=\"middle\">Dollars</text>";
}

std::string polyline_points(const frame& f, const std::vector<double>& years,
                            const std::vector<double>& values,
                            const std::vector<std::size_t>& kept) {
    std::string points;
    for (std::size_t p : kept) {
        // A point with no finite value is left out, and the line then runs straight between its
        // neighbours.
        if (p >= values.size() || !std::isfinite(values[p]))
            continue;
        if (!points.empty())
            points += ' ';
        points += number(f.x(years[p])) + "," + number(f.y(values[p]));
    }
    return points;
}

void draw_areas(std::string& svg, const report_chart& chart, const frame& f,
                const std::vector<std::vector<double>>& tops,
                const std::vector<std::size_t>& kept) {
    // With no points there is no shape, and the pop_back below needs a string that is not empty.
    if (kept.empty())
        return;
    for (std::size_t a = 0; a < chart.areas.size(); ++a) {
        std::string points;
        for (std::size_t p : kept)
            points += number(f.x(chart.years[p])) + "," + number(f.y(tops[a][p])) + " ";
        // The outline went out along the area's top; it now returns from the last point to the
        // first along the top of the area below, or along zero for the lowest. Neighbouring areas
        // thus share an edge exactly, with no gap or overlap.
        for (auto p = kept.rbegin(); p != kept.rend(); ++p) {
            const double base = a == 0 ? 0.0 : tops[a - 1][*p];
            points += number(f.x(chart.years[*p])) + "," + number(f.y(base)) + " ";
        }
        points.pop_back();
        svg += "<polygon " + area_paint(a, chart.areas.size()) + " points=\"" + points +
               "\"><title>" + html_escaped(chart.areas[a].name) + "</title></polygon>";
    }
}

void draw_lines(std::string& svg, const report_chart& chart, const frame& f,
                const std::vector<std::size_t>& kept) {
    // Each line over a white halo, so that it stays plain over the darkest area.
    for (const chart_series& line : chart.lines) {
        const std::string points = polyline_points(f, chart.years, line.values, kept);
        // The halo goes first with the very same points, so that the line is painted over its
        // middle.
        svg += "<polyline class=\"halo\" points=\"" + points + "\"/>";
        svg += "<polyline class=\"line\"" + dash_of(line) + " points=\"" + points + "\"><title>" +
               html_escaped(line.name) + "</title></polyline>";
    }
}

void draw_zero(std::string& svg, const frame& f) {
    // The grid has its own line at zero, but the areas are painted over that one; this one is
    // drawn after them.
    const std::string y = number(f.y(0.0));
    svg += "<line class=\"zero\" x1=\"" + number(plot_left) + "\" y1=\"" + y + "\" x2=\"" +
           number(plot_right) + "\" y2=\"" + y + "\"/>";
    // The scale starts at zero or lower, so the label appears only when the plot has room beneath
    // the line.
    if (f.y_low < 0.0)
        svg += "<text class=\"zero-label\" x=\"" + number(plot_right - 4) + "\" y=\"" +
               number(f.y(0.0) + 14) + "\" text-anchor=\"end\">below zero</text>";
}

// Each mark as a line across the plot at its month, its label at the top; a label near the
// right end is written to the left of its line.
void draw_marks(std::string& svg, const report_chart& chart, const frame& f) {
    double label_y = plot_top - 6;
    for (const chart_mark& mark : chart.marks) {
        // A mark outside the years is skipped before it takes a row, so the labels that are drawn
        // stay on successive rows.
        if (mark.year < f.x_low || mark.year > f.x_high)
            continue;
        const double x = f.x(mark.year);
        const bool right = x > (plot_left + plot_right) / 2;
        svg += "<line class=\"mark\" x1=\"" + number(x) + "\" y1=\"" + number(plot_top) +
               "\" x2=\"" + number(x) + "\" y2=\"" + number(plot_bottom) + "\"/>";
        svg += "<text class=\"mark-label\" x=\"" + number(right ? x - 4 : x + 4) + "\" y=\"" +
               number(label_y + 16) + "\" text-anchor=\"" + (right ? "end" : "start") + "\">" +
               html_escaped(mark.label) + "</text>";
        // Each label sits 16 units below the one before, at 50, 66 and so on, so that marks close
        // together in time stay readable.
        label_y += 16;
    }
}

// The end values, beside the last point of the stack and of each line, from the top down
// so that two ends close together do not overwrite each other.
void draw_end_labels(std::string& svg, const report_chart& chart, const frame& f,
                     const std::vector<std::vector<double>>& tops) {
    std::vector<std::pair<double, std::string>> ends;
    // end_labels holds the stack's label first, if there are areas, and then one for each line
    // that has values, in the order of the lines. The index moves only when a label is used, so a
    // chart without areas gives its first label to its first line. Ends beyond the last label go
    // without.
    std::size_t label = 0;
    if (!chart.areas.empty() && !tops.empty() && !tops.back().empty() &&
        label < chart.end_labels.size())
        ends.emplace_back(f.y(tops.back().back()), chart.end_labels[label++]);
    for (const chart_series& line : chart.lines)
        if (!line.values.empty() && label < chart.end_labels.size())
            ends.emplace_back(f.y(line.values.back()), chart.end_labels[label++]);
    std::sort(ends.begin(), ends.end());
    double below = plot_top - 30;
    const double x = f.x(chart.years.empty() ? f.x_low : chart.years.back());
    for (const auto& [y, text] : ends) {
        // A label sits just above its end unless that is within 15 units of the label before it,
        // which then pushes it down. Ends at 100 and 104 are written at 94 and 109. This works
        // only because the ends are sorted from the top down.
        const double at = std::max(y - 6, below + 15);
        svg += "<text class=\"end-label\" x=\"" + number(x - 4) + "\" y=\"" + number(at) +
               "\" text-anchor=\"end\">" + html_escaped(text) + "</text>";
        below = at;
    }
}

// The areas three to a row (two when a name is long), names shortened to fit; then each line
// on a row of its own.
double draw_legend(std::string& svg, const report_chart& chart) {
    std::size_t longest = 0;
    for (const chart_series& area : chart.areas)
        longest = std::max(longest, area.name.size());
    // The length is counted in bytes, so a name with accented letters may bring on two columns a
    // little early; shortened counts characters.
    const std::size_t legend_columns = longest > legend_name_length ? 2 : 3;
    const std::size_t name_length =
        legend_columns == 2 ? legend_name_length + 14 : legend_name_length;
    const double column_width = (plot_right - plot_left + 60) / static_cast<double>(legend_columns);
    const double left = plot_left - 60;
    svg += "<g class=\"legend\">";
    for (std::size_t a = 0; a < chart.areas.size(); ++a) {
        const double x = left + column_width * static_cast<double>(a % legend_columns);
        const double y = legend_top + legend_row * static_cast<double>(a / legend_columns);
        svg += "<rect x=\"" + number(x) + "\" y=\"" + number(y - 10) +
               "\" width=\"14\" height=\"12\" " + area_paint(a, chart.areas.size()) + "/>";
        svg += "<text x=\"" + number(x + 20) + "\" y=\"" + number(y) + "\">" +
               html_escaped(shortened(chart.areas[a].name, name_length)) + "</text>";
    }
    // The number of area rows is rounded up, so that a part-filled row counts: four areas in three
    // columns take two rows, and the lines start at 396 + 40 = 436.
    double y = legend_top +
               legend_row *
                   static_cast<double>((chart.areas.size() + legend_columns - 1) / legend_columns);
    for (const chart_series& line : chart.lines) {
        const std::string ends = " x1=\"" + number(left) + "\" y1=\"" + number(y - 4) + "\" x2=\"" +
                                 number(left + 16) + "\" y2=\"" + number(y - 4) + "\"";
        svg += "<line class=\"halo\"" + ends + "/><line class=\"line\"" + ends + dash_of(line) +
               "/><text x=\"" + number(left + 22) + "\" y=\"" + number(y) + "\">" +
               html_escaped(shortened(line.name, 3 * legend_name_length)) + "</text>";
        y += legend_row;
    }
    svg += "</g>";
    // One row below the last entry's baseline, from which chart_svg takes the height of the
    // drawing.
    return y;
}

// The points drawn: a chart that falls to nothing long before the run ends (loans paid
// off in the first years of a long run) keeps its shape, thinned on its own, and the years
// of nothing after it are thinned apart.
std::vector<std::size_t> chart_points(const report_chart& chart,
                                      const std::vector<std::vector<double>>& tops) {
    const std::size_t count = chart.years.size();
    if (tops.empty() || count == 0)
        return kept_points(count, most_points);
    // The last point at which the stack or a line is not zero. It stays 0 if there is none.
    std::size_t active = 0;
    for (std::size_t p = 0; p < count; ++p) {
        bool something = tops.back()[p] != 0.0;
        for (const chart_series& line : chart.lines)
            something = something || (p < line.values.size() && line.values[p] != 0.0);
        if (something)
            active = p;
    }
    // One point past the last active one is included, so that the drop to zero is drawn where it
    // happens.
    const std::size_t shaped = std::min(active + 2, count);
    std::vector<std::size_t> kept = kept_points(shaped, most_points);
    // The tail starts at the head's last point, so its index 0 is already kept and is skipped.
    // With 481 points and the last active one at 60, the head keeps all of 0 to 61 and the tail
    // every third point from 64, then 480. A chart that stays active to its end has a tail of that
    // one shared point and adds nothing.
    for (std::size_t p : kept_points(count - shaped + 1, most_points))
        if (p > 0)
            kept.push_back(shaped - 1 + p);
    return kept;
}

}  // namespace

std::string chart_svg(const report_chart& chart, const std::string& id) {
    const std::vector<std::vector<double>> tops = stacked_tops(chart);
    const auto [low, high] = value_range(chart, tops);
    const std::vector<double> y_ticks = round_ticks(low, high, 5);
    const double first_year = chart.years.empty() ? 0.0 : chart.years.front();
    const double last_year = chart.years.empty() ? 0.0 : chart.years.back();
    // The axis may run on past the last point to x_last, and spans at least one year, so that a
    // single point or none still gives the frame a range to divide by.
    const double x_high = std::max({last_year, chart.x_last, first_year + 1.0});
    const std::vector<double> x_ticks = year_ticks(first_year, x_high);
    // The y range is that of the ticks, not of the data, so the outermost grid lines fall on the
    // plot's top and bottom edges.
    const frame f{first_year, x_high, y_ticks.front(), y_ticks.back()};
    const std::vector<std::size_t> kept = chart_points(chart, tops);

    std::string body;
    draw_axes(body, f, chart.x_label, x_ticks, y_ticks);
    draw_areas(body, chart, f, tops, kept);
    if (chart.mark_zero)
        draw_zero(body, f);
    draw_lines(body, chart, f, kept);
    draw_marks(body, chart, f);
    draw_end_labels(body, chart, f, tops);
    // The 8 units leave a margin under the legend.
    const double height = draw_legend(body, chart) + 8;

    std::string svg = "<svg id=\"" + id + "\" viewBox=\"0 0 " + number(width) + " " +
                      number(height) + "\" role=\"img\" aria-label=\"" + html_escaped(chart.title) +
                      "\">";
    svg += "<title>" + html_escaped(chart.title) + "</title>";
    svg += "<desc>" + html_escaped(chart.description) + "</desc>";
    svg += "<text class=\"heading\" x=\"" + number(plot_left - 60) + "\" y=\"22\">" +
           html_escaped(chart.title) + "</text>";
    return svg + body + "</svg>";
}

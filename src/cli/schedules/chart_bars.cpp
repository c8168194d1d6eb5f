#include "cli/schedules/chart_bars.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace {

constexpr int label_width = 8;
constexpr int figure_width = 14;

// U+2588 (a full block) to U+258F (one eighth), encoded in UTF-8.
std::string block(int eighths) {
    static constexpr const char* blocks[] = {"",       "\u258f", "\u258e", "\u258d", "\u258c",
                                             "\u258b", "\u258a", "\u2589", "\u2588"};
    return blocks[eighths];
}

// A bar growing to the right, `eighths` long.
std::string right_bar(long eighths, const chart_style& style, bool second) {
    std::string bar;
    if (!style.unicode) {
        // Rounds to the nearest cell: 11 eighths give one character, 12 give two.
        bar.assign(static_cast<std::size_t>((eighths + 4) / 8), second ? '+' : '#');
        return bar;
    }
    for (long i = 0; i < eighths / 8; ++i)
        bar += second ? "\u2591" : block(8);
    if (second) {
        // The shade is drawn in whole cells, so a remainder of half a cell or more becomes one.
        if (eighths % 8 >= 4)
            bar += "\u2591";
    } else {
        bar += block(static_cast<int>(eighths % 8));
    }
    return bar;
}

// A bar growing to the left, right-aligned in `cells`: whole cells, and a right half block
// for what is left over of at least half a cell.
std::string left_bar(long eighths, int cells, const chart_style& style) {
    const long whole = eighths / 8;
    const bool half = eighths % 8 >= 4;
    const long used = whole + (half ? 1 : 0);
    std::string bar(static_cast<std::size_t>(std::max(0L, cells - used)), ' ');
    if (half)
        bar += style.unicode ? "\u2590" : "#";
    for (long i = 0; i < whole; ++i)
        bar += style.unicode ? block(8) : "#";
    return bar;
}

long eighths_of(double value, double scale, int cells) {
    // A zero scale, as when all figures are zero, is stopped here before the division.
    if (!(value > 0.0) || !(scale > 0.0) || !std::isfinite(value) || !std::isfinite(scale))
        return 0;
    // With value 50, scale 200 and 10 cells this is 0.25 * 80 = 20 eighths, two and a half cells.
    return std::lround(std::min(value / scale, 1.0) * cells * 8);
}

std::size_t cells_in(const std::string& bar, bool unicode) {
    if (!unicode)
        return bar.size();
    std::size_t count = 0;
    // UTF-8 continuation bytes have 10 as their top bits; counting the others counts characters,
    // each one cell wide here.
    for (char ch : bar)
        count += (static_cast<unsigned char>(ch) & 0xc0) != 0x80 ? 1 : 0;
    return count;
}

// Two decimals, or in powers of ten when that does not fit; a figure past what a double
// holds in words, never as "inf" or "nan".
std::string figure_text(double value) {
    char text[512];
    if (!std::isfinite(value)) {
        std::snprintf(text, sizeof text, "%*s", figure_width,
                      std::isnan(value) ? "not a number" : "too large");
        return text;
    }
    std::snprintf(text, sizeof text, "%*.2f", figure_width, value);
    if (std::string_view(text).size() > static_cast<std::size_t>(figure_width))
        std::snprintf(text, sizeof text, "%*.6e", figure_width, value);
    return text;
}

double finite_or_zero(double value) {
    return std::isfinite(value) ? value : 0.0;
}

}  // namespace

int bar_room(int width) {
    // The 2 is the space on either side of the bar: 80 columns leave 56.
    return std::max(width - label_width - figure_width - 2, 1);
}

std::vector<std::string> chart_lines(std::span<const chart_point> points,
                                     const chart_style& style) {
    double highest = 0.0;
    double lowest = 0.0;
    for (const chart_point& p : points) {
        // Two finite figures can still sum past what a double holds.
        const double total = finite_or_zero(finite_or_zero(p.value) + finite_or_zero(p.stacked));
        highest = std::max(highest, total);
        lowest = std::min(lowest, total);
    }
    const int room = bar_room(style.width);
    // With an axis the room is shared in proportion to the largest figures on each side.
    int left = 0;
    // Halved first, so that the span of figures near the largest double stays finite.
    if (style.axis && lowest < 0.0)
        left =
            static_cast<int>(std::lround((room - 1) * (-lowest / 2 / (highest / 2 - lowest / 2))));
    const int right = style.axis ? room - 1 - left : room;

    std::vector<std::string> lines;
    for (const chart_point& p : points) {
        char label[32];
        std::snprintf(label, sizeof label, "%-*.*s", label_width, label_width, p.label.c_str());
        std::string bar;
        if (style.axis) {
            bar = left > 0 ? left_bar(eighths_of(-p.value, -lowest, left), left, style) : "";
            bar += style.unicode ? "\u2502" : "|";
            bar += right_bar(eighths_of(p.value, highest, right), style, false);
        } else {
            const long first = eighths_of(p.value, highest, right);
            const long both = style.stacked ? eighths_of(p.value + p.stacked, highest, right) : 0;
            bar = right_bar(first, style, false);
            if (style.stacked && both > first)
                bar += right_bar(std::max(0L, both - ((first + 7) / 8) * 8), style, true);
        }
        bar.append(static_cast<std::size_t>(room) -
                       std::min(cells_in(bar, style.unicode), static_cast<std::size_t>(room)),
                   ' ');
        lines.push_back(std::string(label) + " " + bar + " " + figure_text(p.value + p.stacked));
    }
    return lines;
}

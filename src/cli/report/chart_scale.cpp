/*
 * Picks round values for an axis, thins a long series and words dollar amounts. Each function
 * works from its arguments alone and keeps no state. A chart takes its ticks from round_ticks
 * first, then hands their largest magnitude and their distance to dollar_tick, so that one axis
 * has one unit and enough decimals.
 */
#include "cli/report/chart_scale.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// `span` must be above zero, as its logarithm is taken; round_ticks sees to that. A span of 730 in
// 5 steps is 146 rough, or 1.46 hundreds, so the step is 100.
double round_step(double span, int wanted) {
    const double rough = span / std::max(wanted, 1);
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    const double fraction = rough / power;
    // The round step nearest the rough one, so that a range gets about `wanted` steps.
    const double nice = fraction < 1.5 ? 1.0 : fraction < 3.0 ? 2.0 : fraction < 7.0 ? 5.0 : 10.0;
    return nice * power;
}

}  // namespace

std::vector<double> round_ticks(double low, double high, int wanted) {
    if (!std::isfinite(low) || !std::isfinite(high))
        return {0.0, 1.0};
    if (high < low)
        std::swap(low, high);
    if (high - low < 1e-9 * std::max({1.0, std::fabs(low), std::fabs(high)})) {
        const double step = low == 0.0 ? 1.0 : round_step(std::fabs(low), wanted);
        low = std::floor(low / step) * step;
        return {low, low + step};
    }
    const double step = round_step(high - low, wanted);
    // The slack keeps a rounding error in the division from adding a needless tick at either end.
    const double first = std::floor(low / step + 1e-9);
    const double last = std::ceil(high / step - 1e-9);
    std::vector<double> ticks;
    for (double k = first; k <= last; k += 1.0) {
        const double tick = k * step;
        ticks.push_back(tick == 0.0 ? 0.0 : tick);  // no "-0" on the axis
    }
    return ticks;
}

std::vector<std::size_t> kept_points(std::size_t count, std::size_t most) {
    std::vector<std::size_t> kept;
    if (count == 0)
        return kept;
    if (count <= most || most < 2) {
        for (std::size_t i = 0; i < count; ++i)
            kept.push_back(i);
        return kept;
    }
    // Rounded up, so that the result stays within `most`: 361 points with 160 allowed give a step
    // of 3 and 121 points.
    const std::size_t step = (count - 1 + (most - 2)) / (most - 1);
    for (std::size_t i = 0; i < count - 1; i += step)
        kept.push_back(i);
    kept.push_back(count - 1);
    return kept;
}

std::string dollar_tick(double value, double largest, double step) {
    double unit = 1.0;
    const char* suffix = "";
    if (largest >= 1e9) {
        unit = 1e9;
        suffix = "B";
    } else if (largest >= 1e6) {
        unit = 1e6;
        suffix = "M";
    } else if (largest >= 1e3) {
        unit = 1e3;
        suffix = "k";
    }
    int decimals = 0;
    const double scaled_step = step / unit;
    // A scaled step of 0.05 gives 1.3, so two decimals; the slack keeps 0.1 at one.
    if (scaled_step < 1.0)
        decimals = static_cast<int>(std::ceil(-std::log10(scaled_step) - 1e-9));
    if (value == 0.0)
        return "$0";
    char text[64];
    // Past a trillion billions the digits would outrun the axis: the tick is "$2e+30".
    if (largest >= 1e21) {
        std::snprintf(text, sizeof text, "%s$%.3g", value < 0.0 ? "-" : "", std::fabs(value));
        return text;
    }
    const double shown = std::fabs(value) / unit;
    std::snprintf(text, sizeof text, "%s$%.*f%s", value < 0.0 ? "-" : "", decimals, shown, suffix);
    return text;
}

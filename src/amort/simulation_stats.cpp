#include "amort/simulation_stats.hpp"

#include <algorithm>
#include <cmath>

double percentile(std::span<double> values, double p) {
    const double h = static_cast<double>(values.size() - 1) * p;
    const std::size_t k = static_cast<std::size_t>(std::floor(h));
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(k);
    std::nth_element(values.begin(), at, values.end());
    const double lower = *at;
    if (k + 1 >= values.size())
        return lower;
    const double upper = *std::min_element(at + 1, values.end());
    return lower + (h - static_cast<double>(k)) * (upper - lower);
}

share_interval wilson_interval(long long held, long long paths) {
    // The normal quantile of 97.5 %.
    constexpr double z = 1.959963984540054;
    const double n = static_cast<double>(paths);
    const double share = static_cast<double>(held) / n;
    const double z2 = z * z;
    const double denominator = 1.0 + z2 / n;
    const double centre = (share + z2 / (2.0 * n)) / denominator;
    const double half = z * std::sqrt(share * (1.0 - share) / n + z2 / (4.0 * n * n)) / denominator;
    // None held, or all: the interval's end is 0 or 1 exactly, which the rounding of
    // centre - half would miss by a hair.
    return {held == 0 ? 0.0 : std::max(0.0, centre - half),
            held == paths ? 1.0 : std::min(1.0, centre + half)};
}

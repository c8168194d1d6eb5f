/*
 * Reduces the figures of a run's paths to one summary: a spread for each kept month and, under
 * failure rules, the count that held. The median path is chosen first, while position p in a span
 * still belongs to path p. The percentiles then reorder those spans in place, so after the call a
 * path can no longer be looked up in them.
 */
#include "amort/simulation_summary.hpp"

#include <algorithm>
#include <utility>

namespace {

percentile_row percentiles_of(std::span<double> values) {
    percentile_row row{};
    for (std::size_t k = 0; k < row.size(); ++k)
        row[k] = percentile(values, simulated_percentiles[k]);
    return row;
}

// The path at the lower median of the last Net Worth, the lowest index among equals, so
// that the choice does not depend on how a sort orders ties.
long long median_path_of(std::span<const double> last) {
    std::vector<std::pair<double, long long>> ranked;
    ranked.reserve(last.size());
    for (std::size_t p = 0; p < last.size(); ++p)
        ranked.emplace_back(last[p], static_cast<long long>(p));
    // With 10 paths the index is (10 - 1) / 2 = 4, the fifth smallest, so one real path is picked,
    // not a mean of two. An empty span would wrap size() - 1; summarize returns before that.
    const auto middle = ranked.begin() + static_cast<std::ptrdiff_t>((ranked.size() - 1) / 2);
    std::nth_element(ranked.begin(), middle, ranked.end());
    return middle->second;
}

}  // namespace

simulation_summary summarize(simulation_result& result, const failure_rules& rules) {
    simulation_summary s;
    s.paths = result.paths;
    s.series = result.series;
    s.real = result.real;
    s.stopped = result.stopped;
    s.start_net_worth = result.start_net_worth;
    if (result.paths == 0 || result.years() == 0)
        return s;
    s.median_path =
        median_path_of(result.figures(kept_series::net_worth, false, result.years() - 1));
    const std::size_t median = static_cast<std::size_t>(s.median_path);
    s.median_path_failed_in = result.failed_in[median];
    for (int series = 0; series < result.series; ++series) {
        const kept_series k = static_cast<kept_series>(series);
        std::vector<year_spread>& spreads = s.spreads[static_cast<std::size_t>(series)];
        for (std::size_t y = 0; y < result.years(); ++y) {
            year_spread spread;
            spread.month = result.year_months[y];
            // Must be read before percentiles_of reorders this span, as must the real figure
            // below.
            spread.median_path = result.figures(k, false, y)[median];
            spread.nominal = percentiles_of(result.figures(k, false, y));
            if (result.real) {
                spread.median_path_real = result.figures(k, true, y)[median];
                spread.real = percentiles_of(result.figures(k, true, y));
            }
            spreads.push_back(spread);
        }
    }
    // Here held stays empty, which differs from a held of 0, where every path failed.
    if (!rules.any())
        return s;
    std::vector<double> failures;
    for (const int month : result.failed_in)
        if (month > 0)
            failures.push_back(month);
    s.held = result.paths - static_cast<long long>(failures.size());
    s.held_interval = wilson_interval(*s.held, result.paths);
    // percentile needs at least one value. Failures in months 12 and 24 give 12 + 0.05 * 12 = 12.6
    // first, so the entries need not be whole months.
    if (!failures.empty())
        s.failure_months = percentiles_of(failures);
    return s;
}

// What a simulation's paths come to: each kept year's pointwise percentiles, the chance the
// plan held with its interval, the months paths failed in, and the median path.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "amort/simulation.hpp"
#include "amort/simulation_stats.hpp"

// The percentiles every simulation prints, as fractions.
inline constexpr std::array<double, 5> simulated_percentiles{0.05, 0.25, 0.50, 0.75, 0.95};

using percentile_row = std::array<double, simulated_percentiles.size()>;

// One kept month's percentiles of a series, and the median path's figure there.
struct year_spread {
    int month = 0;
    percentile_row nominal{};
    percentile_row real{};
    double median_path = 0.0;
    double median_path_real = 0.0;
};

struct simulation_summary {
    long long paths = 0;
    int series = 1;
    bool real = false;
    std::array<std::vector<year_spread>, 2> spreads;  // by kept_series
    long long median_path = 0;                        // the path whose last Net Worth is the median
    int median_path_failed_in = 0;
    // With failure rules: the paths that held, their interval, and the percentiles of
    // the month the others failed in (when some did).
    std::optional<long long> held;
    share_interval held_interval{};
    std::optional<percentile_row> failure_months;
    long long stopped = 0;
    double start_net_worth = 0.0;
};

// Summarises the paths; reorders the result's figures.
simulation_summary summarize(simulation_result& result, const failure_rules& rules);

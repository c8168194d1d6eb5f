// A simulation's fan chart as inline SVG: the band of the middle 90 % of paths and the
// band of the middle half, year by year, the median over them and one real path (the
// median path) apart from it, so that the reader sees a spread and not a forecast.
#pragma once

#include <string>
#include <vector>

#include "amort/simulation_summary.hpp"

struct fan_chart {
    std::string title;
    std::string description;            // for its <desc> and the figure's caption
    std::vector<double> years;          // the x of each point, rising
    std::vector<percentile_row> bands;  // the 5th, 25th, 50th, 75th and 95th at each year
    std::vector<double> median_path;
};

// The chart's <svg> element, with `id` as its id on the page.
std::string fan_chart_svg(const fan_chart& chart, const std::string& id);

// A chart of the report as inline SVG: axes with round ticks and their labels, the stacked
// areas and the lines, a legend, and a <title> that names it.
#pragma once

#include <string>

#include "cli/report/report_page.hpp"

// The chart's <svg> element, with `id` as its id on the page.
std::string chart_svg(const report_chart& chart, const std::string& id);

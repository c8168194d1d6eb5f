// The report as one HTML5 page that needs nothing else: its style inline, its charts
// inline SVG, no script, every text from the registers escaped.
#pragma once

#include <string>

#include "cli/report/report_page.hpp"

std::string report_html(const report_page& page);

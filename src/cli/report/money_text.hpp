// Figures as the report's reader reads them: money with a dollar sign and thousands
// separators, rates as typed, months by name. One way each, so that a reader (or a
// program checking the page) can read every figure back with one parser.
#pragma once

#include <string>

#include "amort/schedule_walk.hpp"

// What a page shows for a figure that is not finite: never "inf" nor "nan".
constexpr const char* unreckoned_figure_text = "\xE2\x80\x94";  // U+2014, the em dash

// "$1,959,510.42", negative "−$13,786.48" (U+2212 minus sign); rounded to the cent first,
// so that -0.004 is "$0.00". Past a trillion trillion as "%g" says it; not finite, as
// unreckoned_figure_text.
std::string money_text(double dollars);

// A per cent as it was typed: up to six decimals, trailing zeros dropped ("6.125", "21.99",
// "0").
std::string percent_text(double per_cent);

// "Dec 2029".
std::string month_name(calendar_month date);

// A month of the run: its name when the run has a start, else "month 36".
std::string month_of_run(int month, calendar_month start);

// The text with every "$123456.78" (as the commands' own reports write money) as
// money_text writes it, so that a sentence shared with a command reads as the page does.
std::string with_money_as_money(const std::string& text);

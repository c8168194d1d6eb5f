// The text of the commands' own reports (statement, compare-payoff, what-if) as a terminal
// of 80 columns shows it, whatever the figures and names it holds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

constexpr std::size_t report_width = 80;

// The sentence on standard output, wrapped at its spaces into lines of at most 80 columns.
void put_prose(std::string_view text);

// The figure with two decimals, right-aligned in `width` columns; one too wide for them in
// as many significant digits as fit ("%.*g").
std::string figure_in(double value, int width);

// An amount of money as the command line's text writes it: two decimals, or six
// significant digits once it passes a trillion (a figure no line could hold otherwise).
std::string amount(double value);

// "$" and the amount.
std::string money(double value);

// The options that make a schedule a plan: an extra payment each month, calendar months,
// and today's dollars. Each is checked here and handed to the walk in its input.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "amort/schedule_walk.hpp"

struct plan_options {
    std::string extra;      // AMOUNT a month; empty: none
    std::string start;      // YYYY-MM; empty: month numbers
    std::string inflation;  // PERCENT a year; empty: none
};

// A month as YYYY-MM, the year 1900 to 2200; nothing when the text is not one.
std::optional<calendar_month> calendar_month_of(std::string_view text);
// A decimal number from 0 to highest; nothing when the text is not one, or is out of range.
std::optional<double> decimal_in_range(const std::string& text, double highest);
// An amount from 0 to 999999.99 in whole cents; nothing when the text is not one.
std::optional<double> whole_cents(const std::string& text);

// The extra as --extra gives it: 0 to 999999.99 a month.
double checked_extra(const std::string& text);
// The calendar month of --start: YYYY-MM, the year 1900 to 2200.
calendar_month checked_start(const std::string& text);
// The monthly fraction of --inflation: 0 to 99.99 per cent a year, divided by 1200.
double checked_inflation(const std::string& text);

// Writes the given options into the input; a bad value, or --extra on a schedule without
// loans to pay it on, is a usage failure of one line that names the option and its range.
void apply_plan_options(const plan_options& plan, schedule_input& input);

/*
 * Formats money and figures for the commands' text reports and prints wrapped prose, shortening a
 * number that would not fit its place.
 */
#include "cli/schedules/report_text.hpp"

#include <cmath>
#include <cstdio>

#include "cli/frame/help_text.hpp"

void put_prose(std::string_view text) {
    std::fputs(wrap_prose(text, report_width).c_str(), stdout);
    std::fputc('\n', stdout);
}

std::string figure_in(double value, int width) {
    char text[512];
    std::snprintf(text, sizeof text, "%*.2f", width, value);
    // Digits drop from 15 until the text fits: 1234567.89 in 8 columns passes 1234567.9 and ends
    // as 1234568.
    for (int digits = 15; digits > 0 && std::string_view(text).size() > std::size_t(width);
         --digits)
        std::snprintf(text, sizeof text, "%*.*g", width, digits, value);
    return text;
}

std::string amount(double value) {
    char text[64];
    if (std::fabs(value) < 1e12)
        std::snprintf(text, sizeof text, "%.2f", value);
    else
        std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

std::string money(double value) {
    return "$" + amount(value);
}

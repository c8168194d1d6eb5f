/*
 * Turns doubles and month numbers into the short strings a report page shows, and rewrites money
 * already inside a sentence into the same form. Amounts are rounded to whole cents before any text
 * is made, so sign, dollars and cents all come from one rounded number. The sentence rewriter
 * parses each amount back to a double and sends it through that same path. Nothing is kept between
 * calls.
 */
#include "cli/report/money_text.hpp"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

const char* const minus_sign = "\xE2\x88\x92";  // U+2212, the minus of typesetting

// Digits grouped by threes from the right: "1959510" is "1,959,510".
std::string grouped(const std::string& digits) {
    std::string out;
    // A length divisible by three starts with a full group; a first group of 0 would put a comma
    // in front, as in ",123,456".
    const std::size_t first = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    out.append(digits, 0, first);
    for (std::size_t at = first; at < digits.size(); at += 3)
        out += "," + digits.substr(at, 3);
    return out;
}

}  // namespace

std::string money_text(double dollars) {
    // A sum past what a double holds is no sum: the page says in words where it went.
    if (!std::isfinite(dollars))
        return unreckoned_figure_text;
    char text[64];
    // Past what a person reads as digits, six significant ones and the power of ten, with
    // the sign written as everywhere else on the page.
    if (std::fabs(dollars) >= 1e24) {
        std::snprintf(text, sizeof text, "$%g", std::fabs(dollars));
        return std::string(dollars < 0.0 ? minus_sign : "") + text;
    }
    const double cents = std::round(dollars * 100.0);
    std::snprintf(text, sizeof text, "%.0f", std::fabs(cents));
    std::string digits = text;
    // Padding to three digits leaves one for the dollars: 5 cents becomes "005", shown as "$0.05".
    if (digits.size() < 3)
        digits.insert(0, 3 - digits.size(), '0');
    const std::string whole = digits.substr(0, digits.size() - 2);
    // The sign is taken from the rounded cents: -0.004 rounds to -0.0, which is not below zero and
    // gets no minus.
    return std::string(cents < 0.0 ? minus_sign : "") + "$" + grouped(whole) + "." +
           digits.substr(digits.size() - 2);
}

std::string percent_text(double per_cent) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", per_cent);
    std::string shown = text;
    // "%.6f" puts a point before the zeros, so trimming stops there at the latest: "100.000000"
    // becomes "100.", then "100".
    shown.erase(shown.find_last_not_of('0') + 1);
    if (shown.back() == '.')
        shown.pop_back();
    return shown == "-0" ? "0" : shown;
}

std::string month_name(calendar_month date) {
    static constexpr std::array<const char*, 12> names{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const int m = date.month >= 1 && date.month <= 12 ? date.month : 1;
    return std::string(names[static_cast<std::size_t>(m - 1)]) + " " + std::to_string(date.year);
}

std::string month_of_run(int month, calendar_month start) {
    // Months of a run count from 1, so month 1 is the start month itself.
    if (start.given())
        return month_name(months_after(start, month - 1));
    return "month " + std::to_string(month);
}

std::string with_money_as_money(const std::string& text) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = at + 1;
        if (text[at] == '$') {
            const bool negative = end < text.size() && text[end] == '-';
            if (negative)
                ++end;
            const std::size_t digits = end;
            while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
                ++end;
            const auto digit = [&](std::size_t i) {
                return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
            };
            // Exactly two decimals count as money: "$1234", "$1.234" and the already grouped
            // "$1,234.56" stay as they are.
            const bool cents = end > digits && end < text.size() && text[end] == '.' &&
                               digit(end + 1) && digit(end + 2) && !digit(end + 3);
            if (cents) {
                end += 3;
                // The slice skips the dollar sign but keeps a minus, so "$-12.50" is read as
                // -12.5.
                const double value =
                    std::strtod(text.substr(at + 1, end - at - 1).c_str(), nullptr);
                out += money_text(value);
                at = end;
                continue;
            }
        }
        out += text[at];
        ++at;
    }
    return out;
}

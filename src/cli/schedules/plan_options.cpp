/*
 * Checks the texts of the plan options and the figures of plan files, and writes the options into
 * the schedule's input. The same parsers serve two kinds of caller: those returning an optional
 * let the plan reader word its own message, while the checked_ functions throw a usage failure
 * naming the option. Amounts are tested for whole cents on their text, since a double cannot
 * settle that.
 */
#include "cli/schedules/plan_options.hpp"

#include <algorithm>
#include <charconv>

#include "cli/frame/cli_command.hpp"

namespace {

// A decimal number, whole: digits with at most one point, perhaps after a minus, nothing
// else.
std::optional<double> decimal_number(const std::string& text) {
    double value = 0.0;
    // The fixed format takes no exponent, and from_chars stops at the first character it cannot
    // use. Comparing end with the text's end therefore refuses "12x" and "1e3".
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The number, or a usage failure of one line naming the option and its range: `range` is
// what to give, as "an amount from 0 to 999999.99 a month".
double in_range(const char* option, const std::string& text, double highest, const char* range) {
    const std::optional<double> value = decimal_number(text);
    if (!value)
        throw usage_failure(std::string(option) + " " + text + " is not a decimal number: give " +
                            range);
    // Stated as a negation so that a NaN is refused as well.
    if (!(*value >= 0.0 && *value <= highest))
        throw usage_failure(std::string(option) + " " + text + " is out of range: give " + range);
    return *value;
}

std::optional<int> two_or_four_digits(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts a leading minus for an int, so signs are ruled out separately.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() ||
        text.front() == '-' || text.front() == '+')
        return std::nullopt;
    return value;
}

// Read from the text, not the double: no double tells 0.01 from 0.0100000000000000001.
bool finer_than_a_cent(const std::string& text) {
    // Looks for a nonzero digit from the third decimal on: "12.340" passes and "12.345" does not.
    // The min keeps the position within short texts such as "5.5".
    const std::size_t point = text.find('.');
    return point != std::string::npos &&
           text.find_first_not_of('0', std::min(point + 3, text.size())) != std::string::npos;
}

constexpr double highest_amount = 999999.99;  // the forms' largest amount

}  // namespace

std::optional<double> decimal_in_range(const std::string& text, double highest) {
    const std::optional<double> value = decimal_number(text);
    if (!value || !(*value >= 0.0 && *value <= highest))
        return std::nullopt;
    return value;
}

std::optional<double> whole_cents(const std::string& text) {
    if (finer_than_a_cent(text))
        return std::nullopt;
    return decimal_in_range(text, highest_amount);
}

double checked_extra(const std::string& text) {
    constexpr const char* range = "an amount from 0 to 999999.99 a month, in whole cents";
    // The range check comes first, so text that is no number gets that message and the test for
    // cents sees only decimal numbers.
    const double extra = in_range("--extra", text, highest_amount, range);
    if (finer_than_a_cent(text))
        throw usage_failure("--extra " + text + " is finer than a cent: give " + range);
    return extra;
}

std::optional<calendar_month> calendar_month_of(std::string_view all) {
    // The fixed length demands a leading zero: "2027-03" is read, "2027-3" is not.
    if (all.size() != 7 || all[4] != '-')
        return std::nullopt;
    const std::optional<int> year = two_or_four_digits(all.substr(0, 4));
    const std::optional<int> month = two_or_four_digits(all.substr(5));
    if (!year || !month || *year < 1900 || *year > 2200 || *month < 1 || *month > 12)
        return std::nullopt;
    return calendar_month{*year, *month};
}

calendar_month checked_start(const std::string& text) {
    const std::optional<calendar_month> month = calendar_month_of(text);
    if (!month)
        throw usage_failure("--start " + text +
                            ": give a month YYYY-MM, the year 1900 to 2200 and the month 01 "
                            "to 12");
    return *month;
}

double checked_inflation(const std::string& text) {
    // Dividing by 1200 turns per cent into a fraction and a year into months in one step: 3
    // becomes 0.0025. This is a plain twelfth, not a compounded rate.
    return in_range("--inflation", text, 99.99, "0 to 99.99 per cent a year") / 1200.0;
}

// An empty text leaves the input's field as it was. For the start this matters to start_the_plan,
// which uses the plan's start only when the input has none.
void apply_plan_options(const plan_options& plan, schedule_input& input) {
    if (!plan.extra.empty()) {
        // The value is checked before the kind, so a malformed amount is reported first; on a
        // schedule other than debt even an extra of 0 is refused.
        input.extra = checked_extra(plan.extra);
        if (input.kind != schedule_kind::debt)
            throw usage_failure("--extra is paid on loans: it is for the debt schedule");
    }
    if (!plan.start.empty())
        input.start = checked_start(plan.start);
    if (!plan.inflation.empty())
        input.inflation = checked_inflation(plan.inflation);
}

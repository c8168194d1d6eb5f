// Money in the command line's own reports (statement, compare-payoff's verdict, what-if):
// two decimals, and a figure past a trillion in significant digits, whole, never cut off.
#include <gtest/gtest.h>

#include <string>

#include "cli/schedules/report_text.hpp"

namespace {

TEST(report_text, money_has_two_decimals_until_a_figure_passes_a_trillion) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "$0.00"},   {-1234.5, "$-1234.50"},   {999999999999.99, "$999999999999.99"},
        {1e12, "$1e+12"}, {-2.5e300, "$-2.5e+300"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(money(c.value), c.text) << c.value;
        EXPECT_EQ("$" + amount(c.value), c.text) << c.value;
    }
}

}  // namespace
